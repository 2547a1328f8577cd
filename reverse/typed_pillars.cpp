#include "reverse/typed_pillars.h"

#include <array>
#include <optional>
#include <vector>

#include "vocabulary/vocabulary.h"
#include "reverse/pillar_lists.h"

namespace tess {

namespace {

constexpr std::size_t kPillarTextLength = 11;  // "甲子 丙寅 戊辰 庚午"

// The length in bytes of the UTF-8 character at `i`; a stray byte is a character of its own.
std::size_t characterLength(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  std::size_t n = 1;
  while (n < length && i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
  return n;
}

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); i += characterLength(text, i)) ++count;
  return count;
}

// The text's characters, each a UTF-8 sequence.
std::vector<std::string_view> charactersOf(std::string_view text) {
  std::vector<std::string_view> chars;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = characterLength(text, i);
    chars.push_back(text.substr(i, n));
    i += n;
  }
  return chars;
}

std::string_view trimBlanks(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The text as `rounds` passes of "replace each double blank by one" leave it, in one pass: a
// pass turns a run of k blanks into ceil(k / 2), and runs never touch each other.
std::string collapseBlankRuns(std::string_view s, std::size_t rounds) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] != ' ') {
      out.push_back(s[i++]);
      continue;
    }
    std::size_t run = 0;
    for (; i < s.size() && s[i] == ' '; ++i) ++run;
    for (std::size_t r = 0; r < rounds && run > 1; ++r) run = (run + 1) / 2;
    out.append(run, ' ');
  }
  return out;
}

}  // namespace

TypedPillars parseTypedPillars(std::string_view text, vestrel::ZiHourConvention zi) {
  TypedPillars result;
  const std::string_view trimmed = trimBlanks(text);
  const std::size_t length = characterCount(trimmed);
  if (length < kPillarTextLength) return result;
  const std::string s = collapseBlankRuns(trimmed, length - kPillarTextLength);

  result.caption = kTypedCaption;
  const auto chars = charactersOf(s);
  if (chars.size() < kPillarTextLength) {
    result.outcome = TypedPillars::Outcome::Refused;
    result.caption += "  输入文字有误!";
    return result;
  }
  // Stems and branches of the year, month, day and hour pillars.
  std::array<std::optional<vestrel::Stem>, 4> stemRead;
  std::array<std::optional<vestrel::Branch>, 4> branchRead;
  bool known = true;
  for (std::size_t p = 0; p < 4; ++p) {
    stemRead[p] = stemNamed(chars[3 * p]);
    branchRead[p] = branchNamed(chars[3 * p + 1]);
    known = known && stemRead[p] && branchRead[p];
  }
  if (!known) {
    result.outcome = TypedPillars::Outcome::Refused;
    result.caption += "  输入文字有误!";
    return result;
  }
  const std::array<vestrel::Stem, 4> stem{*stemRead[0], *stemRead[1], *stemRead[2], *stemRead[3]};
  const std::array<vestrel::Branch, 4> branch{*branchRead[0], *branchRead[1], *branchRead[2],
                                              *branchRead[3]};
  for (std::size_t p = 0; p < 4; ++p) {
    if (stem[p].isYang() != branch[p].isYang()) {
      result.outcome = TypedPillars::Outcome::Refused;
      result.caption += "  干支不匹配!";
      return result;
    }
  }

  enum : std::size_t { kYear, kMonth, kDay, kHour };
  PillarChoice& c = result.choice;
  c.yearStemIndex = stem[kYear].number() - 1;
  c.yearBranchIndex = polarityIndexOfBranch(branch[kYear].number());
  c.monthIndex = (branch[kMonth].number() - 3 + 12) % 12;
  c.dayStemIndex = stem[kDay].number() - 1;
  c.dayBranchIndex = polarityIndexOfBranch(branch[kDay].number());
  c.hourIndex = branch[kHour].number() - 1;

  // The lists hold pair numbers.
  const auto listed = [](const std::array<int, 12>& pairs, int index) {
    return vestrel::Pillar::fromCycle(pairs[static_cast<unsigned>(index)]);
  };
  const vestrel::Pillar month = listed(monthPairsOfYearStem(stem[kYear].number()), c.monthIndex);
  if (month.stem != stem[kMonth]) {
    result.caption += std::string("  ?") + std::string(stem[kYear].name()) + "年" +
                      std::string(branch[kMonth].name()) + "月应是:" + month.text();
  }
  const vestrel::Pillar hour = listed(hourPairsOfDayStem(stem[kDay].number()), c.hourIndex);
  const vestrel::Stem nextDay = vestrel::Stem::cyclic(stem[kDay].number() + 1);
  const vestrel::Pillar nextDayZi = listed(hourPairsOfDayStem(nextDay.number()), 0);
  c.lateZiHour = zi == vestrel::ZiHourConvention::DayChangesAtMidnight && c.hourIndex == 0 &&
                 nextDayZi.stem == stem[kHour];
  const bool monthCorrected = month.stem != stem[kMonth];
  const bool hourCorrected = hour.stem != stem[kHour] && !c.lateZiHour;
  if (hourCorrected) {
    result.caption += std::string("  ?") + std::string(stem[kDay].name()) + "日" +
                      std::string(branch[kHour].name()) + "时应是:" + hour.text();
  }
  // After a correction the caption says which four pillars the search looks for.
  if (monthCorrected || hourCorrected) {
    const auto pillar = [&](std::size_t p) { return vestrel::Pillar{stem[p], branch[p]}.text(); };
    result.caption += "  已按 " + pillar(kYear) + " " + month.text() + " " + pillar(kDay) + " " +
                      (c.lateZiHour ? pillar(kHour) : hour.text()) + " 查找";
  }
  result.outcome = TypedPillars::Outcome::Parsed;
  return result;
}

}  // namespace tess
