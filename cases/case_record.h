#pragma once
// One case of the library: the birth data it was cast from, its four pillars, day master and
// strength verdict, and what the practitioner adds (tags, a one-line note). Reports carry it
// as JSON inside the document; the library's index is built from it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "casting/chart_state.h"

namespace tess::cases {

struct CaseRecord {
  ChartRequest request;     // its ziHour the 子时换日 it was cast under (23:00 换日 when unsaid)
  bool summerTime = false;  // the birth time was read on summer time
  bool precise = false;     // cast on the astronomical calendar
  FourPillars pillars;
  std::string dayMaster;    // the day stem
  std::string verdict;      // 身旺 身弱 从强 从弱, empty when unknown
  std::string lunarDate;    // the lunar date and hour as the report's first birth line gives them
  std::vector<std::string> tags;
  std::string note;         // one line

  bool operator==(const CaseRecord& other) const;
};

// The record of a chart just cast from `request`.
CaseRecord caseRecordOf(const ChartRequest& request, const ChartState& state);

// The record as one line of JSON (UTF-8 kept, no line breaks), and back. Fields missing from
// the JSON keep their defaults; a text that is no JSON object, or a field of the wrong kind,
// gives nothing and a message in `error`.
std::string toJson(const CaseRecord& record);
std::optional<CaseRecord> caseFromJson(std::string_view json, std::string* error = nullptr);

// The record as the document's case destination holds it: the same JSON with every character
// beyond ASCII escaped, so that the RTF stays 7-bit.
std::string toEmbeddedJson(const CaseRecord& record);

// Tags typed as one text: separated by blanks, commas or the Chinese comma, duplicates dropped.
std::vector<std::string> splitTags(std::string_view text);
std::string joinTags(const std::vector<std::string>& tags);  // "a b c"

// "1990-06-10 05:30": the birth date and the time of the request.
std::string birthText(const ChartRequest& request);
// "北京--北京", "纽约市(美国)" for a birth abroad, or empty without a place.
std::string placeText(const ChartRequest& request);

// The stem or the branch of a pillar written as one of the sixty pairs (甲子); empty for any
// other text, which is no pillar and whose bytes cut in two would show as mojibake.
std::string stemOf(std::string_view pillar);
std::string branchOf(std::string_view pillar);

}  // namespace tess::cases
