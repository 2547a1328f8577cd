#include "vocabulary/vocabulary.h"

namespace tess {
namespace {

constexpr std::size_t kCharBytes = 3;  // every stem and branch is a three-byte UTF-8 character

constexpr std::string_view character(std::string_view list, int number) {
  return list.substr(static_cast<std::size_t>(number - 1) * kCharBytes, kCharBytes);
}

template <int N>
constexpr OneBased<std::string_view, N> splitCharacters(std::string_view list) {
  OneBased<std::string_view, N> table{};
  for (int i = 1; i <= N; ++i) table.items[static_cast<std::size_t>(i - 1)] = character(list, i);
  return table;
}

// The sixty pairs as one run of characters, stem then branch.
constexpr std::array<char, kPairCount * 2 * kCharBytes> makePairBytes() {
  std::array<char, kPairCount * 2 * kCharBytes> bytes{};
  std::size_t at = 0;
  for (int i = 1; i <= kPairCount; ++i) {
    for (std::string_view c : {character(kStemText, stemOfPair(i)),
                               character(kBranchText, branchOfPair(i))}) {
      for (char b : c) bytes[at++] = b;
    }
  }
  return bytes;
}
constexpr auto kPairBytes = makePairBytes();

constexpr OneBased<std::string_view, kPairCount> makePairNames() {
  OneBased<std::string_view, kPairCount> table{};
  for (int i = 1; i <= kPairCount; ++i) {
    table.items[static_cast<std::size_t>(i - 1)] = std::string_view(
        kPairBytes.data() + static_cast<std::size_t>(i - 1) * 2 * kCharBytes, 2 * kCharBytes);
  }
  return table;
}

// Sound elements of the thirty consecutive couples of pairs (甲子 乙丑, 丙寅 丁卯, …).
constexpr std::array<std::string_view, kPairCount / 2> kSoundElementOfCouple = {
    "海中金", "炉中火", "大林木", "路旁土", "剑锋金", "山头火", "洞下水", "城墙土",
    "白蜡金", "杨柳木 ", "泉中水", "屋上土", "霹雷火", "松柏木", "长流水", "沙中金",
    "山下火", "平地木", "壁上土", "金箔金", "佛灯火", "天河水", "大驿土", "钗钐金",
    "桑松木", "大溪水", "沙中土", "天上火", "石榴木", "大海水"};

constexpr OneBased<std::string_view, kPairCount> makeSoundElementNames() {
  OneBased<std::string_view, kPairCount> table{};
  for (int i = 1; i <= kPairCount; ++i) {
    table.items[static_cast<std::size_t>(i - 1)] = kSoundElementOfCouple[static_cast<std::size_t>((i - 1) / 2)];
  }
  return table;
}

// Ten-god names by (relation of the other stem's element to the day stem's) × 2 + polarity
// difference: same element, produced by the day stem, controlled by it, controlling it,
// producing it; each same polarity first.
constexpr OneBased<std::string_view, kTenGodCount> kTenGodOrder =
    splitCharacters<kTenGodCount>("比劫食伤财才杀官枭印");

constexpr int tenGodNumberOf(int otherStem, int dayStem) {
  // With elements numbered along the producing cycle, the difference mod 5 is
  // 0 same, 1 produced by the day stem, 2 controlled by it, 3 controlling it, 4 producing it.
  const int relation = ((stemElement(otherStem) - stemElement(dayStem)) % 5 + 5) % 5;
  const int opposite = isYangStem(otherStem) == isYangStem(dayStem) ? 0 : 1;
  return relation * 2 + opposite + 1;
}

constexpr OneBased<OneBased<std::string_view, kStemCount>, kStemCount> makeTenGodTable() {
  OneBased<OneBased<std::string_view, kStemCount>, kStemCount> table{};
  for (int other = 1; other <= kStemCount; ++other) {
    for (int day = 1; day <= kStemCount; ++day) {
      table.items[static_cast<std::size_t>(other - 1)].items[static_cast<std::size_t>(day - 1)] =
          kTenGodOrder[tenGodNumberOf(other, day)];
    }
  }
  return table;
}

template <int N>
int positionIn(const OneBased<std::string_view, N>& table, std::string_view text) {
  for (int i = 1; i <= N; ++i) {
    if (table[i] == text) return i;
  }
  return 0;
}

template <typename T, std::size_t N, typename Name>
std::optional<T> named(const std::array<T, N>& all, std::string_view text, Name name) {
  for (const T& item : all)
    if (name(item) == text) return item;
  return std::nullopt;
}

}  // namespace

constinit const OneBased<std::string_view, kStemCount> StemNames = splitCharacters<kStemCount>(kStemText);
constinit const OneBased<std::string_view, kBranchCount> BranchNames =
    splitCharacters<kBranchCount>(kBranchText);
constinit const OneBased<std::string_view, kPairCount> PairNames = makePairNames();
constinit const OneBased<std::string_view, kPairCount> SoundElementNames = makeSoundElementNames();
constinit const OneBased<OneBased<std::string_view, kStemCount>, kStemCount> TenGodTable = makeTenGodTable();
constinit const OneBased<std::string_view, kTenGodCount> TenGodOrder = kTenGodOrder;

std::string_view tenGodCharacter(TenGod god) {
  const int k = static_cast<int>(god) + 1;
  return k >= 1 && k <= kTenGodCount ? kTenGodOrder[k] : std::string_view{};
}

std::optional<TenGod> tenGodOfCharacter(std::string_view character) {
  for (int k = 1; k <= kTenGodCount; ++k)
    if (kTenGodOrder[k] == character) return static_cast<TenGod>(k - 1);
  return std::nullopt;
}

std::string_view pillarName(vestrel::Pillar pillar) {
  const int pair = pillar.cycleNumber();
  return pair == 0 ? std::string_view{} : PairNames[pair];
}

std::string_view soundElement(vestrel::Pillar pillar) {
  const int pair = pillar.cycleNumber();
  return pair == 0 ? std::string_view{} : SoundElementNames[pair];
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

int tenGodNumber(int otherStem, int dayStem) { return tenGodNumberOf(otherStem, dayStem); }

int tenGodNumber(std::string_view name) {
  // The order is the row of day stem 甲: the name's number is the other stem k bearing it.
  for (int k = 1; k <= kStemCount; ++k) {
    if (TenGodTable[k][1] == name) return k;
  }
  return 0;
}

int pairOf(int stem, int branch) {
  if (stem < 1 || stem > kStemCount || branch < 1 || branch > kBranchCount) return 0;
  for (int i = stem; i <= kPairCount; i += kStemCount) {
    if (branchOfPair(i) == branch) return i;
  }
  return 0;
}

int pairPosition(std::string_view pair) { return positionIn(PairNames, pair); }
int stemNumber(std::string_view character) { return positionIn(StemNames, character); }
int branchNumber(std::string_view character) { return positionIn(BranchNames, character); }

int pairOfYear(int year) {
  const int r = ((year - 3) % kPairCount + kPairCount) % kPairCount;
  return r == 0 ? kPairCount : r;
}

}  // namespace tess
