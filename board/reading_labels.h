#pragma once
// The board's labels that show an interaction reading, each with the reading's field it shows:
// the one place where the fields meet the labels' object names. The object names are the
// widgets' contract with their tests and, as they are, the keys of the command line's board
// JSON, so they never change with the fields' names.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "board/interaction.h"

namespace tess {

// Overloaded{f, g, …}: one visitor for the alternatives of a Field.
template <typename... F>
struct Overloaded : F... {
  using F::operator()...;
};

struct ReadingLabel {
  using Field = std::variant<std::string InteractionReading::*,
                             std::optional<std::string> InteractionReading::*,
                             ColouredText InteractionReading::*, bool InteractionReading::*,
                             std::array<std::string, 4> InteractionReading::*,
                             std::array<ColouredText, 4> InteractionReading::*>;

  // The label's object name; a four-label row's labels are named name_0 .. name_3 (year to
  // hour), and a flag field shows or hides the label so named.
  std::string_view objectName;
  // The field's key in the board JSON: the object name, or for a flag the name + "Visible".
  std::string_view key;
  Field field;
  std::string_view meaning;  // what the field holds, in the command line's help
};

namespace reading_label {

using R = InteractionReading;

inline const ReadingLabel luckTitle{"Label8", "Label8", &R::luckTitle,
                                    "the luck step: 大运:, pillar, sound element, first and last year"};
inline const ReadingLabel annualTitle{"Label7", "Label7", &R::annualTitle,
                                      "the year: 流年:, pillar, sound element, year, the person's age"};
inline const ReadingLabel monthBranchStandIn{
    "Label_yz", "Label_yz", &R::monthBranchStandIn,
    "the branch shown for a void month branch (the luck branch, or the year's when that is void "
    "too); null when the chart's own branch stays"};
inline const ReadingLabel hourBranchStandIn{"Label_sz", "Label_sz", &R::hourBranchStandIn,
                                            "the same for the hour branch"};
inline const ReadingLabel luckStemGod{
    "Label_ygsx", "Label_ygsx", &R::luckStemGod,
    "the luck stem, real (实, blue: the chart holds it) or unreal (虚), and its ten god"};
inline const ReadingLabel luckBranchGod{"Label_yzsx", "Label_yzsx", &R::luckBranchGod,
                                        "the same for the luck branch"};
inline const ReadingLabel annualStemGod{"Label_ngsx", "Label_ngsx", &R::annualStemGod,
                                        "the same for the year's stem"};
inline const ReadingLabel annualBranchGod{"Label_nzsx", "Label_nzsx", &R::annualBranchGod,
                                          "the same for the year's branch"};
inline const ReadingLabel luckStemReading{"result_dyg", "result_dyg", &R::luckStemReading,
                                          "how the year's stem acts on the luck stem"};
inline const ReadingLabel luckBranchReading{"result_dyz", "result_dyz", &R::luckBranchReading,
                                            "how the year's branch acts on the luck branch"};
inline const ReadingLabel annualStemReading{"result_lng", "result_lng", &R::annualStemReading,
                                            "how the luck stem acts on the year's stem"};
inline const ReadingLabel annualBranchReading{"result_lnz", "result_lnz", &R::annualBranchReading,
                                              "how the luck branch acts on the year's branch"};
inline const ReadingLabel annualStemReadingShown{
    "result_lng", "result_lngVisible", &R::annualStemReadingShown,
    "whether the board shows result_lng (false when luck and year share their polarity)"};
inline const ReadingLabel annualBranchReadingShown{"result_lnz", "result_lnzVisible",
                                                   &R::annualBranchReadingShown,
                                                   "the same for result_lnz"};
inline const ReadingLabel luckStemNote{"result_dyg_buding", "result_dyg_buding", &R::luckStemNote,
                                       "the note on the luck stem (real gods, void branches)"};
inline const ReadingLabel luckBranchNote{"result_dyz_buding", "result_dyz_buding",
                                         &R::luckBranchNote, "the note on the luck branch"};
inline const ReadingLabel annualStemNote{"result_lng_buding", "result_lng_buding",
                                         &R::annualStemNote, "the note on the year's stem"};
inline const ReadingLabel annualBranchNote{"result_lnz_buding", "result_lnz_buding",
                                           &R::annualBranchNote, "the note on the year's branch"};
inline const ReadingLabel luckAnnualSummary{"Label_ynzuoyong", "Label_ynzuoyong",
                                            &R::luckAnnualSummary,
                                            "how luck and year act on the chart, in one sentence"};
inline const ReadingLabel chartStemReadings{
    "result_g", "result_g", &R::chartStemReadings,
    "how luck and year act on each of the chart's stems (year, month, day, hour)"};
inline const ReadingLabel chartBranchReadings{"result_z", "result_z", &R::chartBranchReadings,
                                              "the same for the chart's branches"};
inline const ReadingLabel chartStemArrows{
    "Label_gbj", "Label_gbj", &R::chartStemArrows,
    "whether each chart stem is raised (↑) or lowered (↓); red when that suits its use"};
inline const ReadingLabel chartBranchArrows{"Label_zbj", "Label_zbj", &R::chartBranchArrows,
                                            "whether each chart branch is raised (↑) or lowered (↓)"};

}  // namespace reading_label

// Every field of the reading, in the order of the board JSON.
inline const std::array<const ReadingLabel*, 23> kReadingLabels{
    &reading_label::luckTitle,           &reading_label::annualTitle,
    &reading_label::monthBranchStandIn,  &reading_label::hourBranchStandIn,
    &reading_label::luckStemGod,         &reading_label::luckBranchGod,
    &reading_label::annualStemGod,       &reading_label::annualBranchGod,
    &reading_label::luckStemReading,     &reading_label::luckBranchReading,
    &reading_label::annualStemReading,   &reading_label::annualBranchReading,
    &reading_label::annualStemReadingShown, &reading_label::annualBranchReadingShown,
    &reading_label::luckStemNote,        &reading_label::luckBranchNote,
    &reading_label::annualStemNote,      &reading_label::annualBranchNote,
    &reading_label::luckAnnualSummary,   &reading_label::chartStemReadings,
    &reading_label::chartBranchReadings, &reading_label::chartStemArrows,
    &reading_label::chartBranchArrows};

}  // namespace tess
