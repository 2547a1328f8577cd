#include "vocabulary/vocabulary.h"

namespace tess {
namespace {

constexpr std::size_t kCharBytes = 3;  // every stem and branch is a three-byte UTF-8 character

// The sixty pairs as one run of characters, stem then branch, so that a pair's name is a view
// that outlives any call.
constexpr std::array<char, kPairCount * 2 * kCharBytes> makePairBytes() {
  std::array<char, kPairCount * 2 * kCharBytes> bytes{};
  std::size_t at = 0;
  for (const vestrel::Pillar& p : kPillars) {
    for (const auto& [list, number] : {std::pair{vestrel::kStemCharacters, p.stem.number()},
                                       std::pair{vestrel::kBranchCharacters, p.branch.number()}}) {
      for (char b : list.substr(static_cast<std::size_t>(number - 1) * kCharBytes, kCharBytes))
        bytes[at++] = b;
    }
  }
  return bytes;
}
constexpr auto kPairBytes = makePairBytes();

// Sound elements of the thirty consecutive couples of pairs (甲子 乙丑, 丙寅 丁卯, …).
constexpr std::array<std::string_view, kPairCount / 2> kSoundElementOfCouple = {
    "海中金", "炉中火", "大林木", "路旁土", "剑锋金", "山头火", "洞下水", "城墙土",
    "白蜡金", "杨柳木 ", "泉中水", "屋上土", "霹雷火", "松柏木", "长流水", "沙中金",
    "山下火", "平地木", "壁上土", "金箔金", "佛灯火", "天河水", "大驿土", "钗钐金",
    "桑松木", "大溪水", "沙中土", "天上火", "石榴木", "大海水"};

// The ten gods' characters in the order of TenGod, each three bytes.
constexpr std::string_view kTenGodCharacters = "比劫食伤财才杀官枭印";

template <typename T, std::size_t N, typename Name>
std::optional<T> named(const std::array<T, N>& all, std::string_view text, Name name) {
  for (const T& item : all)
    if (name(item) == text) return item;
  return std::nullopt;
}

}  // namespace

std::string_view tenGodCharacter(TenGod god) {
  const auto k = static_cast<std::size_t>(god);
  return k < kTenGodCount ? kTenGodCharacters.substr(k * kCharBytes, kCharBytes) : std::string_view{};
}

std::optional<TenGod> tenGodOfCharacter(std::string_view character) {
  for (int k = 0; k < kTenGodCount; ++k)
    if (tenGodCharacter(static_cast<TenGod>(k)) == character) return static_cast<TenGod>(k);
  return std::nullopt;
}

std::string_view pillarName(vestrel::Pillar pillar) {
  const int pair = pillar.cycleNumber();
  if (pair == 0) return {};
  return {kPairBytes.data() + static_cast<std::size_t>(pair - 1) * 2 * kCharBytes, 2 * kCharBytes};
}

std::string_view soundElement(vestrel::Pillar pillar) {
  const int pair = pillar.cycleNumber();
  return pair == 0 ? std::string_view{} : kSoundElementOfCouple[static_cast<std::size_t>((pair - 1) / 2)];
}

std::optional<vestrel::Stem> stemNamed(std::string_view character) {
  return named(kStems, character, [](vestrel::Stem s) { return s.name(); });
}
std::optional<vestrel::Branch> branchNamed(std::string_view character) {
  return named(kBranches, character, [](vestrel::Branch b) { return b.name(); });
}
std::optional<vestrel::Pillar> pillarNamed(std::string_view pair) {
  if (pair.size() != 2 * kCharBytes) return std::nullopt;
  const auto stem = stemNamed(pair.substr(0, kCharBytes));
  const auto branch = branchNamed(pair.substr(kCharBytes));
  if (!stem || !branch) return std::nullopt;
  return pillarOf(*stem, *branch);
}

std::optional<vestrel::Pillar> pillarOf(vestrel::Stem stem, vestrel::Branch branch) {
  if (stem.isYang() != branch.isYang()) return std::nullopt;
  return vestrel::Pillar{stem, branch};
}

}  // namespace tess
