// Characterisation of every reading the program prints, so that a change of how the readings
// are computed is proven not to move a character:
//   - the strength judgement, the six-relations reading and its marks, the board fill, the
//     board marks and the interaction readings of every realistic chart (60 year pillars × the
//     12 month pillars of the year stem × 60 day pillars × the 12 hour pillars of the day stem,
//     518,400 charts) for both sexes;
//   - the whole report text of 100,000 births drawn from a fixed seed (dates 1901..2100, any
//     hour and minute, both sexes, true solar time, summer time, the precise calendar and the
//     report's layout options).
// Each part is hashed and compared with tests/board/characterisation.hashes. Under the
// sanitizers a fixed subset is checked (every 16th chart and every 16th birth), whose hashes
// the same file keeps; the ordinary build checks the whole range.
//
// When a change is meant to move what the program prints, regenerate the file with the
// ordinary (not sanitized) build and commit it with the change:
//   TESS_CHARACTERISATION_WRITE=1 build/bin/characterisation_test
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "board/board_fill.h"
#include "board/interaction.h"
#include "calendar/engine.h"
#include "casting/cast_chart.h"
#include "casting/chart_state.h"
#include "casting/chart_texts.h"
#include "casting/gazetteer.h"
#include "casting/report_builder.h"
#include "vocabulary/vocabulary.h"

#if defined(__SANITIZE_ADDRESS__)
#define TESS_CHARACTERISATION_SUBSET 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define TESS_CHARACTERISATION_SUBSET 1
#endif
#endif

namespace tess {
namespace {

using vestrel::DateTime;

constexpr int kSubsetStride = 16;
#ifdef TESS_CHARACTERISATION_SUBSET
constexpr bool kSubsetOnly = true;
#else
constexpr bool kSubsetOnly = false;
#endif

// A 64-bit hash of a stream of texts and numbers that is the same on every compiler: each
// text is fed with its length, so that neighbouring texts cannot trade characters.
class Digest {
 public:
  void add(std::string_view text) {
    add(static_cast<std::uint64_t>(text.size()));
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
      std::uint64_t word = 0;
      for (int k = 0; k < 8; ++k)
        word |= std::uint64_t{static_cast<unsigned char>(text[i + k])} << (8 * k);
      mix(word);
    }
    std::uint64_t tail = 0;
    for (int k = 0; i < text.size(); ++i, ++k)
      tail |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * k);
    mix(tail);
  }
  void add(std::uint64_t n) { mix(n); }
  void add(int n) { mix(static_cast<std::uint64_t>(static_cast<std::int64_t>(n))); }
  void add(bool b) { mix(b ? 1 : 0); }
  std::uint64_t value() const { return h_; }

 private:
  void mix(std::uint64_t x) {
    h_ ^= x + 0x9E3779B97F4A7C15ULL + (h_ << 6) + (h_ >> 2);
    h_ *= 0xFF51AFD7ED558CCDULL;
    h_ ^= h_ >> 33;
  }
  std::uint64_t h_ = 0xCBF29CE484222325ULL;
};

void add(Digest& d, const ColouredText& c) {
  d.add(c.text);
  d.add(static_cast<std::uint64_t>(c.colour));
}

// The whole-range hash of one part, and the hash of the subset the sanitized build checks,
// both made of one digest per item.
struct PartHash {
  Digest all, subset;
  void add(std::uint64_t item, long index) {
    all.add(item);
    if (index % kSubsetStride == 0) subset.add(item);
  }
};

std::string hex(std::uint64_t v) {
  std::ostringstream out;
  out << std::hex << v;
  return out.str();
}

// ---- the chart part ---------------------------------------------------------------------

// A chart built as the cast builds it from its pillars: interpretation, nine luck pillars
// from the month pillar (forward for a yang year of a man or a yin year of a woman), ninety
// annual pillars; the dates vary with the index so that the texts built of them vary too.
ChartState chartFor(const ChartPillars& pillars, vestrel::Sex sex, long index) {
  ChartState s;
  s.pillars = pillars;
  interpretPillars(s);
  s.luckStartYears = static_cast<int>(index % 11);
  s.luckStartYear = 1901 + static_cast<int>(index % 200) + s.luckStartYears;
  s.luckChangeMonth = static_cast<int>(index % 12) + 1;
  s.luckChangeDay = static_cast<int>(index % 30) + 1;
  s.luckAge = vestrel::LuckAge{s.luckStartYears, static_cast<int>(index % 12),
                               5 * static_cast<int>(index % 6)};
  s.birthInstant = DateTime::fromCivil(1901 + static_cast<int>(index % 200),
                                       1 + static_cast<int>(index % 12),
                                       1 + static_cast<int>(index % 28),
                                       static_cast<int>(index % 24), 1);
  fillLuckAndAnnualPillars(s, sex);
  return s;
}

std::uint64_t readingsDigest(const ChartState& s) {
  Digest d;
  const StrengthJudgement& j = s.strength;
  d.add(strengthText(j, s.pillars));
  d.add(verdictName(j.verdict));
  for (bool b : {j.yearStemUseful, j.monthStemUseful, j.dayBranchUseful, j.hourStemUseful}) d.add(b);
  d.add(static_cast<int>(j.monthStemReversal));
  d.add(static_cast<int>(j.hourStemReversal));
  for (Relation r : j.slotCodes) d.add(static_cast<int>(r));
  d.add(s.voidBranches.first.number());
  d.add(s.voidBranches.second.number());
  d.add(s.monthVoid);
  d.add(s.hourVoid);
  d.add(sixRelationsText(s));
  for (const std::string& m : sixRelationsMarkTexts(s.sixRelationsMarks)) d.add(m);
  for (std::string_view g : s.stemGods) d.add(g);
  for (std::string_view n : s.soundElements) d.add(n);
  return d.value();
}

std::uint64_t boardDigest(const ChartState& s, const ChartRequest& r, int sixRelationsPrinciple) {
  const BoardFill f = boardFill(s, r, "预测师 某某", sixRelationsPrinciple);
  Digest d;
  for (std::string_view t : {std::string_view(f.predictorLine), std::string_view(f.personName),
                             std::string_view(f.birthTimeLines), std::string_view(f.sexTitle),
                             std::string_view(f.startOfLuckLine), std::string_view(f.luckChangeLine),
                             std::string_view(f.strengthVerdict),
                             std::string_view(f.monthStemReversalMark),
                             std::string_view(f.hourStemReversalMark),
                             std::string_view(f.patternAnalysis),
                             std::string_view(f.voidBranchesLine),
                             std::string_view(f.monthUprightMark), std::string_view(f.hourUprightMark),
                             std::string_view(f.yearSoundLine), std::string_view(f.yearPillarLine),
                             std::string_view(f.monthPillarLine), std::string_view(f.dayPillarLine),
                             std::string_view(f.hourPillarLine)})
    d.add(t);
  d.add(f.birthTimeWithTrueSolar);
  d.add(f.monthBranchVoid);
  d.add(f.hourBranchVoid);
  for (std::size_t i = 0; i < 4; ++i) {
    d.add(f.tenGods[i]);
    d.add(f.stems[i]);
    d.add(f.branches[i]);
    d.add(static_cast<std::uint64_t>(f.stemColours[i]));
    d.add(static_cast<std::uint64_t>(f.branchColours[i]));
  }
  for (const BoardLuckColumn& c : f.luck) {
    for (std::string_view t : {c.tenGod, c.stem, c.branch, c.startAge, c.startYear, c.endYear})
      d.add(t);
    d.add(c.branchVoid);
  }
  for (const BoardAnnualCell& c : f.annual) {
    d.add(c.age);
    d.add(c.stem);
    d.add(c.branch);
  }
  const BoardMarks m = boardMarks(s);
  const auto addMarks = [&d](const PillarMarks& p) {
    d.add(p.stemReal);
    d.add(p.branchReal);
    d.add(p.branchVoid);
  };
  for (const PillarMarks& p : m.luck) addMarks(p);
  for (const PillarMarks& p : m.annual) addMarks(p);
  d.add(m.monthBranchVoid);
  d.add(m.hourBranchVoid);
  return d.value();
}

void addInteraction(Digest& d, const InteractionReading& r) {
  d.add(r.cell);
  d.add(r.luckColumn);
  d.add(r.pointedYear);
  d.add(r.luckTitle);
  d.add(r.annualTitle);
  d.add(r.monthBranchStandIn.has_value());
  d.add(r.monthBranchStandIn.value_or(""));
  d.add(r.hourBranchStandIn.has_value());
  d.add(r.hourBranchStandIn.value_or(""));
  for (const ColouredText* c : {&r.luckStemGod, &r.luckBranchGod, &r.annualStemGod, &r.annualBranchGod}) add(d, *c);
  for (const std::string* t : {&r.luckStemReading, &r.luckBranchReading, &r.annualStemReading, &r.annualBranchReading,
                               &r.luckStemNote, &r.luckBranchNote, &r.annualStemNote,
                               &r.annualBranchNote, &r.luckAnnualSummary})
    d.add(*t);
  d.add(r.annualStemReadingShown);
  d.add(r.annualBranchReadingShown);
  for (std::size_t i = 0; i < 4; ++i) {
    d.add(r.chartStemReadings[i]);
    d.add(r.chartBranchReadings[i]);
    add(d, r.chartStemArrows[i]);
    add(d, r.chartBranchArrows[i]);
  }
}

// Cells read of each chart: three, in luck steps three apart and at rows that turn with the
// index, so that over the range every luck step and every row is read.
std::uint64_t interactionDigest(const ChartState& s, long index) {
  Digest d;
  for (int k = 0; k < 3; ++k) {
    const int step = static_cast<int>((index + 3 * k) % 9);
    addInteraction(d, readInteraction(s, 10 * step + static_cast<int>((index / 9 + k) % 10)));
  }
  return d.value();
}

// Every realistic chart, in a fixed order, with its running index.
template <typename Visit>
void forEveryRealisticChart(Visit visit) {
  long index = 0;
  for (int year = 1; year <= 60; ++year) {
    const vestrel::Pillar y = vestrel::Pillar::fromCycle(year);
    // The 寅 month of a 甲 or 己 year is 丙寅, of 乙 or 庚 戊寅, and so on.
    const int firstMonthStem = ((y.stem.number() - 1) % 5 * 2 + 2) % 10 + 1;
    for (int m = 0; m < 12; ++m) {
      const vestrel::Pillar mo{vestrel::Stem::cyclic(firstMonthStem + m), vestrel::Branch::cyclic(3 + m)};
      for (int day = 1; day <= 60; ++day) {
        const vestrel::Pillar d = vestrel::Pillar::fromCycle(day);
        // The 子 hour of a 甲 or 己 day is 甲子, of 乙 or 庚 丙子, and so on.
        const int firstHourStem = (d.stem.number() - 1) % 5 * 2 + 1;
        for (int h = 0; h < 12; ++h) {
          const vestrel::Pillar hr{vestrel::Stem::cyclic(firstHourStem + h), vestrel::Branch(h + 1)};
          visit(ChartPillars{y, mo, d, hr}, index++);
        }
      }
    }
  }
}

// ---- the report part --------------------------------------------------------------------

// Raw draws of a fixed generator: std::mt19937_64 is the same everywhere, its distributions
// are not, so the draws are reduced by hand.
class Draws {
 public:
  explicit Draws(std::uint64_t seed) : engine_(seed) {}
  int below(int n) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(n)); }
  bool oneIn(int n) { return below(n) == 0; }

 private:
  std::mt19937_64 engine_;
};

ChartRequest randomRequest(Draws& draw) {
  static const std::array<const char*, 5> kNames = {"某君", "张三", "李四四", "", "欧阳明月"};
  ChartRequest r;
  const auto firstDay = DateTime::fromCivil(1901, 1, 1).dayNumber();
  const auto lastDay = DateTime::fromCivil(2100, 12, 31).dayNumber();
  r.pickedDate =
      DateTime::fromDayNumber(firstDay + draw.below(static_cast<int>(lastDay - firstDay + 1)));
  r.hour = draw.below(24);
  r.minute = draw.below(60);
  r.sex = draw.oneIn(2) ? vestrel::Sex::Male : vestrel::Sex::Female;
  r.name = kNames[static_cast<std::size_t>(draw.below(static_cast<int>(kNames.size())))];
  r.horizontalLayout = draw.oneIn(2);
  r.withBoneWeight = draw.oneIn(2);
  r.withAnnualFortune = draw.oneIn(3);
  r.precise = draw.oneIn(6);
  r.summerTime = draw.oneIn(8);
  if (draw.oneIn(3)) {
    const auto all = provinces();
    const Province& p = all[static_cast<std::size_t>(draw.below(static_cast<int>(all.size())))];
    r.place.province = p.name;
    r.place.countyIndex = draw.below(static_cast<int>(p.places.size()));
    r.place.county = p.places[static_cast<std::size_t>(r.place.countyIndex)].name;
    r.useTrueSolar = draw.oneIn(2);
  }
  return r;
}

std::uint64_t reportDigest(const ChartRequest& r, const std::string& predictor, DateTime now) {
  vestrel::EngineCalendar calendar(r.pickedDate.toAutomation(), r.precise
                                                                     ? vestrel::CalendarKind::Precise
                                                                     : vestrel::CalendarKind::Standard);
  ChartState s;
  const CastResult result = castChart(r, calendar, s);
  Digest d;
  d.add(static_cast<int>(result.kind));
  d.add(result.message);
  if (result) {
    for (const ReportInsertion& i : buildReport(r, s, predictor, now)) {
      d.add(i.text);
      d.add(i.bold);
    }
  }
  return d.value();
}

// ---- the stored hashes ------------------------------------------------------------------

const char* hashFile() { return TESS_SOURCE_DIR "/tests/board/characterisation.hashes"; }

std::map<std::string, std::string> storedHashes() {
  std::map<std::string, std::string> hashes;
  std::ifstream in(hashFile());
  std::string key, value;
  while (in >> key >> value) hashes[key] = value;
  return hashes;
}

// The computed hashes by name, "<part>" for the whole range and "<part>.subset".
std::map<std::string, std::string>& computed() {
  static std::map<std::string, std::string> hashes;
  return hashes;
}

void record(const std::string& part, const PartHash& h) {
  if (!kSubsetOnly) computed()[part] = hex(h.all.value());
  computed()[part + ".subset"] = hex(h.subset.value());
}

bool writing() {
  const char* w = std::getenv("TESS_CHARACTERISATION_WRITE");
  return w != nullptr && std::strcmp(w, "1") == 0;
}

void expectStored(const std::string& part) {
  if (writing()) return;
  const auto stored = storedHashes();
  const std::string key = kSubsetOnly ? part + ".subset" : part;
  const auto it = stored.find(key);
  ASSERT_NE(it, stored.end()) << "no hash '" << key << "' in " << hashFile();
  EXPECT_EQ(computed()[key], it->second)
      << "what the program prints moved (" << key << "); if that is meant, regenerate with\n"
      << "  TESS_CHARACTERISATION_WRITE=1 build/bin/characterisation_test";
}

TEST(Characterisation, ReadingsBoardAndInteractionsOfEveryRealisticChart) {
  PartHash readings, board, interactions;
  long charts = 0;
  forEveryRealisticChart([&](const ChartPillars& pillars, long index) {
    for (const vestrel::Sex sex : {vestrel::Sex::Male, vestrel::Sex::Female}) {
      const long item = 2 * index + (sex == vestrel::Sex::Female ? 1 : 0);
      if (kSubsetOnly && item % kSubsetStride != 0) continue;
      ++charts;
      const ChartState s = chartFor(pillars, sex, item);
      ChartRequest r;
      r.sex = sex;
      r.name = item % 3 == 0 ? "" : "某君";
      r.hour = static_cast<int>(item % 24);
      r.minute = static_cast<int>(item % 60);
      readings.add(readingsDigest(s), item);
      board.add(boardDigest(s, r, static_cast<int>(item % 2)), item);
      interactions.add(interactionDigest(s, item), item);
    }
  });
  EXPECT_EQ(charts, kSubsetOnly ? 2 * 518400 / kSubsetStride : 2 * 518400);
  record("readings", readings);
  record("board", board);
  record("interactions", interactions);
  expectStored("readings");
  expectStored("board");
  expectStored("interactions");
}

TEST(Characterisation, ReportTextOfSeededRandomBirths) {
  constexpr int kBirths = 100000;
  static const std::array<std::string, 3> kPredictors = {"", "王师傅 13800000000", "预测:某某"};
  Draws draw(20261213);
  // The standard calendar's reports apart from the astronomical calendar's, which follow
  // today's published standard and may move on their own.
  PartHash reports, preciseReports;
  int cast = 0;
  for (int i = 0; i < kBirths; ++i) {
    const ChartRequest r = randomRequest(draw);
    const std::string& predictor = kPredictors[static_cast<std::size_t>(draw.below(3))];
    const DateTime now = DateTime::fromCivil(2000 + draw.below(30), 1 + draw.below(12),
                                             1 + draw.below(28), draw.below(24), draw.below(60),
                                             draw.below(60));
    if (kSubsetOnly && i % kSubsetStride != 0) continue;
    ++cast;
    (r.precise ? preciseReports : reports).add(reportDigest(r, predictor, now), i);
  }
  EXPECT_EQ(cast, kSubsetOnly ? kBirths / kSubsetStride : kBirths);
  record("reports", reports);
  record("reports.precise", preciseReports);
  expectStored("reports");
  expectStored("reports.precise");
}

// After every part has been computed: rewrites the file when asked to.
class HashWriter : public ::testing::Environment {
 public:
  void TearDown() override {
    if (!writing()) return;
    if (kSubsetOnly) {
      ADD_FAILURE() << "regenerate with the ordinary build, which computes every hash";
      return;
    }
    std::ofstream out(hashFile(), std::ios::trunc);
    for (const auto& [key, value] : computed()) out << key << ' ' << value << '\n';
    if (!out.good()) ADD_FAILURE() << "cannot write " << hashFile();
  }
};
const auto* const kHashWriter = ::testing::AddGlobalTestEnvironment(new HashWriter);

}  // namespace
}  // namespace tess
