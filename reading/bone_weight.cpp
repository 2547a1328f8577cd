#include "reading/bone_weight.h"

#include <array>
#include <charconv>
#include <string_view>

#include "vocabulary/vocabulary.h"
#include "data/embedded_data.h"

namespace tess {
namespace {

// Traditional weights (称骨), in whole 钱.
// By pair of the year, in the order of the sixty pairs (甲子 … 癸亥), one decade a row.
constexpr std::array<int, 60> kYearQian = {
    12, 9, 6, 7, 12, 5, 9, 8, 7, 8,     // 甲子 乙丑 丙寅 丁卯 戊辰 己巳 庚午 辛未 壬申 癸酉
    15, 9, 16, 8, 8, 19, 12, 6, 8, 7,   // 甲戌 乙亥 丙子 丁丑 戊寅 己卯 庚辰 辛巳 壬午 癸未
    5, 15, 6, 16, 15, 7, 9, 12, 10, 7,  // 甲申 乙酉 丙戌 丁亥 戊子 己丑 庚寅 辛卯 壬辰 癸巳
    15, 6, 5, 14, 14, 9, 7, 7, 9, 12,   // 甲午 乙未 丙申 丁酉 戊戌 己亥 庚子 辛丑 壬寅 癸卯
    8, 7, 13, 5, 14, 5, 9, 17, 5, 7,    // 甲辰 乙巳 丙午 丁未 戊申 己酉 庚戌 辛亥 壬子 癸丑
    12, 8, 8, 6, 19, 6, 8, 16, 10, 7,   // 甲寅 乙卯 丙辰 丁巳 戊午 己未 庚申 辛酉 壬戌 癸亥
};
// By lunar month 1..12 (a leap month weighs as the month of its number).
constexpr std::array<int, 12> kMonthQian = {6, 7, 18, 9, 5, 16, 9, 15, 18, 8, 9, 5};
// By lunar day 1..30.
constexpr std::array<int, 30> kDayQian = {5,  10, 8,  15, 16, 15, 8,  16, 8,  16,
                                          9,  17, 8,  17, 10, 8,  9,  18, 5,  15,
                                          10, 9,  8,  9,  15, 18, 7,  8,  16, 6};
// By hour branch 子 … 亥.
constexpr std::array<int, 12> kHourQian = {16, 6, 7, 10, 9, 16, 10, 8, 8, 9, 6, 6};

constexpr int kLightest = 21;
constexpr int kHeaviest = 71;
constexpr std::size_t kVerseCount = kHeaviest - kLightest + 1;

std::string_view nextLine(std::string_view& text) {
  const auto cut = text.find('\n');
  std::string_view line = text.substr(0, cut);
  text.remove_prefix(cut == std::string_view::npos ? text.size() : cut + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// Reads data/bone_verses.txt: "== N" opens the entry of N 钱, the lines after it are the
// entry's lines, joined here by CR LF.
std::array<std::string, kVerseCount> loadVerses() {
  std::array<std::string, kVerseCount> verses;
  std::string* current = nullptr;
  std::string_view text = data::boneVersesText();
  while (!text.empty()) {
    const std::string_view line = nextLine(text);
    if (line.starts_with("== ")) {
      int key = 0;
      std::from_chars(line.data() + 3, line.data() + line.size(), key);
      current = key >= kLightest && key <= kHeaviest ? &verses[key - kLightest] : nullptr;
    } else if (current != nullptr && !line.empty()) {
      if (!current->empty()) current->append("\r\n");
      current->append(line);
    }
  }
  return verses;
}

}  // namespace

std::optional<int> boneWeightQian(vestrel::Pillar year, int lunarMonth, int lunarDay,
                                  vestrel::Branch hourBranch) {
  if (lunarMonth < 1 || lunarMonth > 12 || lunarDay < 1 || lunarDay > 30) return std::nullopt;
  const auto pillar = pillarOf(year.stem, year.branch);
  if (!pillar) return std::nullopt;
  // The year table is read by the pair's place in the cycle, the hour table by the branch.
  return kYearQian[static_cast<std::size_t>(pillar->cycleNumber() - 1)] +
         kMonthQian[static_cast<std::size_t>(lunarMonth - 1)] +
         kDayQian[static_cast<std::size_t>(lunarDay - 1)] +
         kHourQian[static_cast<std::size_t>(hourBranch.number() - 1)];
}

const std::string& boneVerse(int totalQian) {
  static const std::array<std::string, kVerseCount> verses = loadVerses();
  static const std::string none;
  if (totalQian < kLightest || totalQian > kHeaviest) return none;
  return verses[static_cast<std::size_t>(totalQian - kLightest)];
}

std::string readBoneWeight(vestrel::Pillar year, int lunarMonth, int lunarDay,
                           vestrel::Branch hourBranch) {
  const std::optional<int> total = boneWeightQian(year, lunarMonth, lunarDay, hourBranch);
  return total ? boneVerse(*total) : std::string();
}

}  // namespace tess
