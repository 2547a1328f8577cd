/*
 * Turns one cast chart and its request into the board's captions, colours and marks, and supplies
 * the board's dated caption, usage text and saved-picture names. boardFill copies names straight
 * from the chart's pillars, nine luck pillars and ninety annual pillars, and builds the composite
 * lines through the formatting helpers above it. boardMarks works out, from the same chart, the
 * real-god and void flags of every luck and annual pillar. The remaining functions stand alone and
 * need no call before them. Every text is UTF-8, with "\r\n" between lines.
 */
#include "board/board_fill.h"

#include <cstdio>

#include "board/board_tables.h"
#include "casting/chart_texts.h"
#include "casting/file_name_length.h"
#include "casting/report_builder.h"
#include "vocabulary/vocabulary.h"

namespace tess {
namespace {

using vestrel::DateTime;

// Zero-pads to at least two digits: 5 gives "05" and 12 gives "12"; a wider or negative value is
// printed whole, and the buffer fits any int.
std::string twoDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

// "2024年01月05日"
std::string chineseDate(DateTime t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d", t.year());
  return std::string(buf) + "年" + twoDigits(t.month()) + "月" + twoDigits(t.day()) + "日";
}

// A number with the leading blank of a non-negative number.
std::string signedNumber(int n) { return n < 0 ? std::to_string(n) : " " + std::to_string(n); }

// Gives two lines, or three when true solar time is used or the birth is abroad; boardFill sets
// birthTimeWithTrueSolar from the same two conditions, so the label's height matches the line
// count.
std::string birthTimeBlock(const ChartState& s, const ChartRequest& r) {
  // A birth abroad: its own clock, the local true solar time its day and hour come from, and
  // its place with the zone; the report adds the instant in Beijing time.
  if (s.abroad)
    return abroadLocalClockLine(r, s) + "\r\n" + abroadTrueSolarLine(s) + "\r\n" + abroadPlaceLine(s, false);
  std::string text = "(北京时间)  公历 " + chineseDate(s.birthInstant) + hourText(r.hour) + minuteText(r.minute) +
                     "  " + lunarDateText(s.lunarDate, calendarKind(s)) + "   " + lunarHourBranchText(s) + "时\r\n";
  // The second line restates the instant in true solar time, with its own lunar day and the branch
  // of the chart's hour pillar.
  if (r.useTrueSolar) {
    const DateTime t = s.trueSolarInstant;
    text += "(真太阳时)  公历 " + chineseDate(t) + " " + twoDigits(t.hour()) + ":" +
            twoDigits(t.minute()) + "    " + lunarDateText(s.trueSolarLunarDay, calendarKind(s)) + "   " +
            std::string(s.pillars.hour.branch.name()) +
            "时\r\n";
  }
  text += "出生地:" + r.place.province + "--" + r.place.county;
  if (r.useTrueSolar) {
    text += " 经度:" + shortestDecimal(s.longitude) + " 纬度:" + shortestDecimal(s.latitude) +
            "   本地当日时差:" + std::to_string(s.solarCorrection) + "分";
  }
  return text;
}

std::string pillarCaption(std::string_view pillar, std::string_view soundElement) {
  return std::string(pillar) + " " + std::string(soundElement);
}

bool isVoid(const ChartState& s, int branch) {
  return s.voidBranches.contains(vestrel::Branch(branch));
}

}  // namespace

BoardFill boardFill(const ChartState& s, const ChartRequest& r, std::string_view predictorInfo,
                    int sixRelationsPrinciple) {
  BoardFill f;
  f.predictorLine = predictorInfo;
  f.personName = r.name;
  f.birthTimeLines = birthTimeBlock(s, r);
  f.birthTimeWithTrueSolar = r.useTrueSolar || s.abroad;
  f.sexTitle = r.sex == vestrel::Sex::Male ? "乾造 " : "坤造 ";
  f.startOfLuckLine = "起运:命主从" + startOfLuckText(s) + "起运";
  // Each number keeps a leading blank unless negative: 2024, 3 and 15 give "交运:命主于公历  2024年 3月
  // 15日交运".
  f.luckChangeLine = "交运:命主于公历 " + signedNumber(s.luckStartYear) + "年" +
                    signedNumber(s.luckChangeMonth) + "月" + signedNumber(s.luckChangeDay) + "日交运";
  f.monthBranchVoid = s.monthVoid;
  f.hourBranchVoid = s.hourVoid;

  const StrengthJudgement& j = s.strength;
  // Reversal codes 1 and 2 both mark the stem "反"; any other code leaves the mark empty.
  const auto reversed = [](int code) { return code == 1 || code == 2; };
  f.strengthVerdict = verdictName(j.verdict);
  f.monthStemReversalMark = reversed(j.monthStemReversal) ? "反" : "";
  f.hourStemReversalMark = reversed(j.hourStemReversal) ? "反" : "";
  f.patternAnalysis = "此八字:" + strengthText(s) + "\r\n\r\n" + sixRelationsText(s);

  // The day column shows "日" instead of a god, so stemGods holds only the year, month and hour
  // gods, at indices 0..2.
  f.tenGods = {std::string(s.stemGods[0]), std::string(s.stemGods[1]), "日",
               std::string(s.stemGods[2])};
  const ChartPillars& p = s.pillars;
  f.stems = {std::string(p.year.stem.name()), std::string(p.month.stem.name()),
             std::string(p.day.stem.name()), std::string(p.hour.stem.name())};
  f.branches = {std::string(p.year.branch.name()), std::string(p.month.branch.name()),
                std::string(p.day.branch.name()), std::string(p.hour.branch.name())};
  f.voidBranchesLine = "(" + std::string(s.voidBranches.first.name()) + "、" +
                       std::string(s.voidBranches.second.name()) + "空)";

  const SixRelationsMarks& m = s.sixRelationsMarks;
  const auto red = [](bool on) { return on ? board::kRed : board::kBlack; };
  const auto thriving = [](const RelationMark& mark) { return mark.state == BranchState::Thriving; };
  // The day stem is always black. The day branch is red when it is useful; the year, month and
  // hour branches are red when their column's stem mark is thriving.
  f.stemColours = {red(m.yearStem.useful), red(m.monthStem.useful), board::kBlack,
                   red(m.hourStem.useful)};
  f.branchColours = {red(thriving(m.yearStem)), red(thriving(m.monthStem)),
                     red(m.dayBranch.useful), red(thriving(m.hourStem))};

  // Month takes "正" when the hour and month stems share polarity, or the day and hour stems do.
  // Hour takes it when hour and month differ but day and month agree, or, for a woman under
  // principle 1, when hour and month agree. Example: day yang, month yang, hour yin: no month
  // mark, and the hour gets "正".
  const vestrel::Stem h = p.hour.stem, mo = p.month.stem, d = p.day.stem;
  const bool hmSame = board::samePolarity(h, mo);
  f.monthUprightMark = hmSame || board::samePolarity(d, h) ? "正" : "";
  f.hourUprightMark = (!hmSame && board::samePolarity(d, mo)) ||
                           (hmSame && r.sex == vestrel::Sex::Female && sixRelationsPrinciple == 1)
                       ? "正"
                       : "";

  f.yearSoundLine = "年柱纳音:" + std::string(s.soundElements[0]);
  f.yearPillarLine = "年柱:" + pillarCaption(p.year.text(), s.soundElements[0]);
  f.monthPillarLine = "月柱:" + pillarCaption(p.month.text(), s.soundElements[1]);
  f.dayPillarLine = std::string(verdictName(j.verdict)) + " 日柱:" + pillarCaption(p.day.text(), s.soundElements[2]);
  f.hourPillarLine = "时柱:" + pillarCaption(p.hour.text(), s.soundElements[3]);

  for (std::size_t k = 0; k < 9; ++k) {
    const LuckPillar& step = s.luckPillars[k];
    BoardLuckColumn& c = f.luck[k];
    c.tenGod = step.tenGod;
    c.stem = step.pillar.stem.name();
    c.branch = step.pillar.branch.name();
    c.branchVoid = s.voidBranches.contains(step.pillar.branch);
    c.startAge = std::to_string(step.startAge);
    c.startYear = std::to_string(step.startYear);
    c.endYear = std::to_string(step.endYear);
  }
  for (std::size_t n = 0; n < 90; ++n) {
    const AnnualPillar& a = s.annualPillars[n];
    f.annual[n] = {std::to_string(a.age), std::string(a.pillar.stem.name()),
                   std::string(a.pillar.branch.name())};
  }
  return f;
}

std::optional<int> currentYearCell(const ChartState& s, int thisYear) {
  // Cell n counts years from the luck start year: with luckStartYear 2010, 2024 gives cell 14,
  // while 2009 or 2100 give none.
  const int n = thisYear - s.luckStartYear;
  if (n < 0 || n >= 90) return std::nullopt;
  return n;
}

BoardMarks boardMarks(const ChartState& s) {
  const ChartPillars& p = s.pillars;
  const std::array<int, 4> stems{p.year.stem.number(), p.month.stem.number(), p.day.stem.number(),
                                 p.hour.stem.number()};
  const std::array<int, 4> branches{p.year.branch.number(), p.month.branch.number(),
                                    p.day.branch.number(), p.hour.branch.number()};
  // A luck or annual stem is real when it equals any of the four chart stems, the day stem
  // included; a branch likewise against the four chart branches.
  const auto marksOf = [&](vestrel::Pillar pillar) {
    const int stem = pillar.stem.number(), branch = pillar.branch.number();
    PillarMarks m;
    for (int x : stems) m.stemReal = m.stemReal || x == stem;
    for (int x : branches) m.branchReal = m.branchReal || x == branch;
    m.branchVoid = isVoid(s, branch);
    return m;
  };
  BoardMarks b;
  for (std::size_t k = 0; k < 9; ++k) b.luck[k] = marksOf(s.luckPillars[k].pillar);
  for (std::size_t n = 0; n < 90; ++n) b.annual[n] = marksOf(s.annualPillars[n].pillar);
  b.monthBranchVoid = isVoid(s, p.month.branch.number());
  b.hourBranchVoid = isVoid(s, p.hour.branch.number());
  return b;
}

std::string consultationDateText(DateTime now) {
  return "求测日期 " + chineseDate(now) + " " + twoDigits(now.hour()) + ":" +
         twoDigits(now.minute()) + ":" + twoDigits(now.second());
}

std::string_view boardUsageText() {
  return "命局分析使用说明：\r\n\r\n"
         "1、年干、月干、日支和时干中的用神用红色字体显示，忌神用黑色字体显示；\r\n\r\n"
         "2、四柱、大运、流年中空亡的字用粗体加斜体显示；\r\n\r\n"
         "3、大运、流年中的实神用蓝色字体显示；\r\n\r\n"
         "4、大运、流年作用命局：\r\n\r\n"
         "①、年支、月支、日支和时支，结果弱了用↓表示，旺了用↑表示；\r\n\r\n"
         "②、年干、月干和时干中，用神旺了用红色↑表示，用神弱了黑色↓表示；\r\n\r\n"
         "③、年干、月干和时干中，忌神旺了用黑色↑表示，忌神弱了用红色↓表示。\r\n";
}

std::string boardPictureName(std::string_view personName, DateTime now) {
  // With no name the time names the file: 2024-01-05 09:03:07 gives "202401050903-07".
  if (personName.empty()) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d-%02d", now.year(), now.month(), now.day(),
                  now.hour(), now.minute(), now.second());
    return buf;
  }
  std::string safe;
  for (std::size_t i = 0; i < personName.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(personName[i]);
    // Each ".." becomes one "_" and the scan skips its second dot, so "a..b" gives "a_b" and "..."
    // gives "_."; a lone dot is kept.
    if (c == '.' && i + 1 < personName.size() && personName[i + 1] == '.') {
      safe += '_';
      ++i;
    } else if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) {
      safe += '_';
    } else {
      safe += static_cast<char>(c);
    }
  }
  return std::string(utf8Prefix(safe, kMaxFileNameBytes));
}

}  // namespace tess
