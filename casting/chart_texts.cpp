#include "casting/chart_texts.h"

namespace tess {

std::string lunarDateText(const std::optional<vestrel::LunarDate>& date) {
  return date ? vestrel::chineseDateText(*date) : std::string();
}

std::string lunarHourBranchText(const ChartState& s) {
  return s.lunarHourBranch ? std::string(s.lunarHourBranch->name()) : std::string();
}

std::string qiyunText(const ChartState& s) {
  return s.luckAge ? vestrel::luckText(*s.luckAge) : std::string();
}

std::string lunarCodeText(const ChartState& s) {
  return s.pickedLunarDate ? vestrel::toLunarCode(*s.pickedLunarDate) : std::string();
}

std::string strengthSign(const ChartState& s) { return std::string(verdictSign(s.strength.verdict)); }

}  // namespace tess
