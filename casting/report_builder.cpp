#include "casting/report_builder.h"

#include "casting/edge_warnings.h"

#include <cstdio>
#include <cstdlib>

#include "calendar/tables.h"
#include "casting/chart_texts.h"
#include "casting/report_details.h"
#include "data/annual_fortune.h"
#include "vocabulary/vocabulary.h"

namespace tess {

namespace {

using vestrel::DateTime;

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// "1990年06月10日"
std::string chineseDate(DateTime t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d年%02d月%02d日", t.year(), t.month(), t.day());
  return buf;
}

// "05:30", or "05:30:00" with seconds.
std::string clockTime(DateTime t, bool withSeconds) {
  char buf[16];
  if (withSeconds)
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour(), t.minute(), t.second());
  else
    std::snprintf(buf, sizeof buf, "%02d:%02d", t.hour(), t.minute());
  return buf;
}

// A number with the sign place of a non-negative number: " 5", "-5".
std::string signed_(int n) { return n < 0 ? std::to_string(n) : " " + std::to_string(n); }

// Right-aligned in two characters; longer numbers are written in full.
std::string twoWide(int n) {
  std::string s = std::to_string(n);
  return s.size() < 2 ? " " + s : s;
}

std::string stemMarker(const RelationMark& mark) { return mark.useful ? "↑" : "↓"; }

std::string branchMarker(const RelationMark& mark, int width) {
  switch (mark.state) {
    case BranchState::Thriving: return "↑";
    case BranchState::Weak: return "↓";
    case BranchState::Void: break;
  }
  return blanks(width);
}

std::string pillarLines(const ChartState& s, bool horizontal) {
  const SixRelationsMarks& m = s.sixRelationsMarks;
  const std::string smYear = stemMarker(m.yearStem);
  const std::string smMonth = stemMarker(m.monthStem);
  const std::string smHour = stemMarker(m.hourStem);
  const std::string bmYear = branchMarker(m.yearStem, 1);
  const std::string bmMonth = branchMarker(m.monthStem, 2);
  const std::string bmDay = branchMarker(m.dayBranch, 1);
  const std::string bmHour = branchMarker(m.hourStem, 2);
  const std::string voidText = "(" + std::string(s.voidBranches.first.name()) + "、" +
                               std::string(s.voidBranches.second.name()) + "空)";
  const std::string sign = strengthSign(s);
  const ChartPillars& p = s.pillars;
  const std::string gap = blanks(4);
  if (horizontal) {
    return "\r\n" + blanks(8) + p.year.text() + gap + p.month.text() + gap + p.day.text() +
           gap + p.hour.text() + gap + voidText + "\r\n" + blanks(8) + smYear + bmYear + gap +
           smMonth + bmMonth + gap + sign + bmDay + gap + smHour + bmHour;
  }
  const auto name = [](auto part) { return std::string(part.name()); };
  return "\r\n" + blanks(8) + name(p.year.stem) + smYear + gap + name(p.month.stem) + smMonth + gap +
         name(p.day.stem) + sign + gap + name(p.hour.stem) + smHour + gap + voidText + "\r\n" +
         blanks(8) + name(p.year.branch) + bmYear + gap + name(p.month.branch) + bmMonth + gap +
         name(p.day.branch) + bmDay + gap + name(p.hour.branch) + bmHour;
}

std::string luckLines(const ChartState& s) {
  std::string gods = "\r\n" + blanks(5), pillars = "\r\n" + blanks(5), ages = "\r\n" + blanks(6),
              years = "\r\n始于:";
  for (const LuckPillar& p : s.luckPillars) {
    gods.append(p.tenGod).append(blanks(6));
    pillars.append(p.pillar.text()).append(blanks(4));
    ages.append(std::to_string(p.startAge)).append(blanks(p.startAge >= 0 && p.startAge < 10 ? 7 : 6));
    years.append(std::to_string(p.startYear)).append(blanks(4));
  }
  return gods + pillars + ages + years;
}

std::string annualGrid(const ChartState& s) {
  std::string out = "\r\n流年:\r\n" + blanks(4);
  out.reserve(1200);
  for (int r = 0; r < 10; ++r) {
    for (int step = 0; step < 9; ++step) {
      const AnnualPillar& a = s.annualPillars[static_cast<std::size_t>(10 * step + r)];
      out.append(twoWide(a.age)).append(a.pillar.text()).append(blanks(2));
    }
    out.append("\r\n").append(blanks(4));
  }
  return out;
}

std::string annualFortune(const ChartState& s) {
  std::string out = "\r\n流年运程:\r\n";
  out.reserve(20000);
  for (int i = 1; i <= 9; ++i) {
    const LuckPillar& luck = s.luckPillars[static_cast<std::size_t>(i - 1)];
    out.append("第").append(signed_(i)).append("步运:").append(luck.pillar.text()).append("\r\n");
    const vestrel::Stem dayStem = s.pillars.day.stem;
    const TenGod luckGod = tenGodOf(luck.pillar.stem, dayStem);
    for (int k = 10 * (i - 1); k < 10 * i; ++k) {
      const AnnualPillar& a = s.annualPillars[static_cast<std::size_t>(k)];
      // The annual pillar is the pair of its year, so its stem follows from the year.
      const TenGod annualGod = tenGodOf(pillarOfYear(a.year).stem, dayStem);
      out.append(signed_(a.year)).append(a.pillar.text()).append("年  命主").append(signed_(a.age));
      out.append("岁 ").append(annualFortuneText(annualGod, luckGod)).append("\r\n");
    }
    out.append("\r\n");
  }
  return out;
}

}  // namespace

std::string shortestDecimal(float value) {
  char buf[64];
  for (int decimals = 0; decimals <= 9; ++decimals) {
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value) return buf;
  }
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
  return buf;
}

std::string abroadLocalClockLine(const ChartRequest& request, const ChartState& s) {
  return "(当地时间)  公历 " + chineseDate(s.birthInstant) + hourText(request.hour) +
         minuteText(request.minute) + blanks(2) + lunarDateText(s.lunarDate, calendarKind(s)) +
         blanks(3) + lunarHourBranchText(s) + "时";
}

std::string abroadTrueSolarLine(const ChartState& s) {
  return "(真太阳时)  公历 " + chineseDate(s.trueSolarInstant) + " " +
         clockTime(s.trueSolarInstant, false) + blanks(4) +
         lunarDateText(s.trueSolarLunarDay, calendarKind(s)) + blanks(3) +
         std::string(s.pillars.hour.branch.name()) + "时";
}

std::string abroadPlaceLine(const ChartState& s, bool withCoordinates) {
  const WorldPlace& w = s.worldPlace;
  std::string place = w.name.empty() ? std::string("经度 ") + shortestDecimal(s.longitude) : w.name;
  if (!w.country.empty()) place += "(" + w.country + ")";
  std::string line = "出生地:" + place + " 时区:" + w.zone + " " +
                     places::offsetText(s.clockOffset.seconds) +
                     (s.clockOffset.summerTime ? " 夏令时" : " 标准时");
  if (withCoordinates)
    line += " 经度:" + shortestDecimal(s.longitude) + " 纬度:" + shortestDecimal(s.latitude);
  return line + "  本地当日时差:" + std::to_string(s.solarCorrection) + "分";
}

// A birth abroad: the local clock with its lunar date, the instant in Beijing time (which the
// year, month and start of luck are read at), local true solar time (day and hour), and the
// place with its zone and the offset its clock had.
std::string abroadBirthBlock(const ChartRequest& request, const ChartState& s,
                             const std::string& sexMark) {
  return "\r\n" + abroadLocalClockLine(request, s) + "\r\n(北京时间)  公历 " +
         chineseDate(s.beijingInstant) + " " + clockTime(s.beijingInstant, false) +
         "  年柱、月柱与起运依此时刻" + "\r\n" + abroadTrueSolarLine(s) + "\r\n" + sexMark + "  " +
         abroadPlaceLine(s, true);
}

std::vector<ReportInsertion> buildReport(const ChartRequest& request, const ChartState& s,
                                         std::string_view predictorInfo, DateTime now, bool withDetails) {
  std::vector<ReportInsertion> out;
  out.reserve(28);
  const auto add = [&out](std::string text) { out.push_back({std::move(text), false}); };

  out.push_back({"求测人  " + request.name + "    求测日期 " + chineseDate(now) + " " +
                     clockTime(now, true) + "\r\n" + "预测师  " + std::string(predictorInfo),
                 true});
  add("\r\n");
  const std::string sexMark = request.sex == vestrel::Sex::Male ? "乾造 " : "坤造 ";
  if (s.abroad) {
    add(abroadBirthBlock(request, s, sexMark));
  } else {
    add("\r\n(北京时间)  公历 " + chineseDate(s.birthInstant) + hourText(request.hour) + minuteText(request.minute));
    add(blanks(2) + lunarDateText(s.lunarDate, calendarKind(s)) + blanks(3) + lunarHourBranchText(s) + "时");
    if (request.useTrueSolar) {
      add("\r\n(真太阳时)  公历 " + chineseDate(s.trueSolarInstant) + " " +
          clockTime(s.trueSolarInstant, false));
      add(blanks(4) + lunarDateText(s.trueSolarLunarDay, calendarKind(s)) + blanks(3) +
          std::string(s.pillars.hour.branch.name()) + "时");
      add("\r\n" + sexMark + "  出生地:" + request.place.province + "--" + request.place.county +
          " 经度:" + shortestDecimal(s.longitude) + " 纬度:" + shortestDecimal(s.latitude) +
          "  本地当日时差:" + std::to_string(s.solarCorrection) + "分");
    } else {
      add("\r\n" + sexMark + "  出生地:" + request.place.province + "--" + request.place.county);
    }
  }
  if (s.summerTimeMinutes != 0)
    add("\r\n(夏令时)  出生时钟为夏令时,已减去" + std::to_string(s.summerTimeMinutes) +
        "分钟:北京标准时间 公历 " + chineseDate(s.standardInstant) + " " +
        clockTime(s.standardInstant, false));
  if (s.precise) {
    std::string line = "\r\n(天文历)  节气与农历按天文算法;年柱、月柱与起运依 " +
                       chineseDate(s.calendarInstant) + " " + clockTime(s.calendarInstant, false);
    if (s.luckTermNumber != 0)
      line += ",起运节 " + std::string(vestrel::termName(s.luckTermNumber)) + " " +
              chineseDate(s.luckTermInstant) + " " + clockTime(s.luckTermInstant, true);
    add(line);
  }
  if (request.ziHour != vestrel::ZiHourConvention::DayChangesAt23)
    add("\r\n(子时换日)  " + std::string(ziHourConventionText(request.ziHour)) +
        ":日柱依出生当日,子时取次日子时干支;年柱、月柱与起运依出生时刻");
  for (const vestrel::EdgeWarning w : edgeWarnings(s)) add("\r\n(提示)  " + std::string(vestrel::edgeWarningText(w)));
  add("\r\n命主从" + startOfLuckText(s) + "起运");
  add("\r\n命主于公历 " + signed_(s.luckStartYear) + "年" + signed_(s.luckChangeMonth) + "月" +
      signed_(s.luckChangeDay) + "日交运");
  add("\r\n");
  add("\r\n");
  add("此八字:" + strengthText(s));
  add("\r\n\r\n");
  add(sixRelationsText(s) + "\r\n");
  add("\r\n四柱:");
  add("\r\n" + blanks(8) + std::string(s.stemGods[0]) + blanks(6) + std::string(s.stemGods[1]) +
      blanks(6) + "日" + blanks(6) + std::string(s.stemGods[2]));
  add(pillarLines(s, request.horizontalLayout));
  add("\r\n");
  add("\r\n年柱纳音:" + std::string(s.soundElements[0]));
  add("\r\n大运:");
  add(luckLines(s));
  add(annualGrid(s));
  if (withDetails) add(detailsSection(request, s));
  if (request.withBoneWeight) {
    add("\r\n袁天罡称骨算命:");
    add("\r\n" + s.boneText);
    add("\r\n");
  }
  if (request.withAnnualFortune) add(annualFortune(s));
  return out;
}

std::string reportText(const std::vector<ReportInsertion>& insertions) {
  std::size_t size = 0;
  for (const auto& i : insertions) size += i.text.size();
  std::string text;
  text.reserve(size);
  for (const auto& i : insertions) text += i.text;
  return text;
}

}  // namespace tess
