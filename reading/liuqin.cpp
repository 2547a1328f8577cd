#include "reading/liuqin.h"

#include <initializer_list>

#include "vocabulary/vocabulary.h"
#include "reading/relations.h"

namespace tess {
namespace {

constexpr int kOfficer = 8;  // 官 in the ten-god order

std::string cat(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view p : parts) text += p;
  return text;
}

std::string_view usefulWord(bool useful) { return useful ? "是个用神," : "是个忌神,"; }

// One of the four relative positions as its paragraph and the career paragraph name it.
struct Place {
  std::string_view stemLabel;    // 年干 月干 时干
  std::string_view branchLabel;  // 年支 月支 时支
  std::string_view voidSentence;  // the relation paragraph's sentence for a void branch
  // Career paragraph, void branch: officer form {useful, harmful}, substitute form likewise.
  std::string_view officerVoid[2];
  std::string_view substituteVoid[2];
  std::string_view officerUsefulWord;  // the month form alone has a leading blank
};

constexpr Place kYear = {"年干", "年支", "", {"", ""}, {"", ""}, "是个用神,"};
constexpr Place kMonth = {
    "月干",
    "月支",
    "但月令空亡,大运出现时仍然没有，流年出现时，吉凶反断。大运地支可直接填实到局中空亡处，"
    "此时大运支可直接作用其坐上天干。",
    {"是个用神,但月令旬空,运支填实后越生扶越吉。", "是个忌神,但月令旬空,运支填实后越克制越吉。"},
    {"是个用神,但月令旬空,运支填实后越克制越吉。", "是个忌神,但月令旬空,运支填实后越生扶越吉。"},
    " 是个用神,"};
constexpr Place kHour = {
    "时干",
    "时支",
    "但时支空亡,大运出现时仍然没有，流年出现时，吉凶反断。大运地支可直接填实到局中空亡处，"
    "此时大运支可直接作用其坐上天干。",
    {"是个用神,但时支空亡,运支填实后越生扶越吉。", "是个忌神,但时支空亡,运支填实后越克制越吉。"},
    {"是个用神,但时支旬空,运支填实后越克制越吉。", "是个忌神,但时支旬空,运支填实后越生扶越吉。"},
    "是个用神,"};

// The stem and branch of one pillar as a reading sees them.
struct Pillar {
  const Place& place;
  int stem;
  int branch;
  bool isVoid;
  bool useful;
  bool supported() const { return branchOnStem(branch, stem) == Relation::Supports; }
};

// "<branch label><B>生扶|克制<stem label>,<B>": the own branch acting on its stem.
std::string ownBranchClause(const Pillar& p) {
  const std::string_view b = BranchNames[p.branch];
  return cat({p.place.branchLabel, b, p.supported() ? "生扶" : "克制", p.place.stemLabel, ",", b});
}

std::string relationParagraph(std::string_view number, const Pillar& p, int dayStem) {
  std::string text = cat({number, p.place.stemLabel, StemNames[p.stem], "正六亲为：",
                          TenGodTable[p.stem][dayStem], ", ", usefulWord(p.useful)});
  if (p.isVoid) return text + std::string(p.place.voidSentence);
  const bool thriving = p.supported() == p.useful;
  return text + ownBranchClause(p) + (thriving ? "旺了,此六亲吉。" : "弱了,此六亲吉。");
}

std::string dayBranchParagraph(int dayStem, int dayBranch, bool useful) {
  const std::string_view d = BranchNames[dayBranch];
  const bool supports = branchOnStem(dayBranch, dayStem) == Relation::Supports;
  return cat({"3、日支", d, "代表命主本人的身体。", usefulWord(useful),
              supports ? "生扶日干," : "克制日干,", d, useful ? "旺身体好。" : "弱身体好。"});
}

// Closing of a career paragraph. The substitute form reads the standing the other way round.
std::string_view careerClosing(const Pillar& p, bool substitute) {
  const bool thriving = (p.supported() == p.useful) != substitute;
  if (!thriving) return "弱,工作顺利。";
  return p.supported() ? "旺,工作顺利。" : "旺了,工作顺利。";
}

std::string officerForm(std::string_view lead, const Pillar& p) {
  std::string text = cat({lead, StemNames[p.stem], "为正官为第一事业,"});
  if (p.isVoid) return text + std::string(p.place.officerVoid[p.useful ? 0 : 1]);
  return text + cat({p.useful ? p.place.officerUsefulWord : usefulWord(false), ownBranchClause(p),
                     careerClosing(p, false)});
}

std::string substituteForm(const Pillar& p) {
  std::string text = cat({p.place.stemLabel, StemNames[p.stem], "为正官的百神六亲为第一事业,"});
  if (p.isVoid) return text + std::string(p.place.substituteVoid[p.useful ? 0 : 1]);
  return text + cat({usefulWord(p.useful), ownBranchClause(p), careerClosing(p, true)});
}

std::string careerParagraph(const Pillar& year, const Pillar& month, const Pillar& hour,
                            int dayStem) {
  const bool y = tenGodNumber(year.stem, dayStem) == kOfficer;
  const bool m = tenGodNumber(month.stem, dayStem) == kOfficer;
  const bool h = tenGodNumber(hour.stem, dayStem) == kOfficer;
  if (y && m && h) return officerForm("天干三官,以月干", month);
  if (m && (y || h)) return officerForm("天干两官,以月干", month);
  if (y && h) return officerForm("天干年时两官,以时干", hour);
  if (m) return officerForm("月干", month);
  if (h) return officerForm("时干", hour);
  if (y) return officerForm("年干", year);
  // No officer: the stem standing in for it.
  const bool dayYang = isYangStem(dayStem);
  const bool hourTaken =
      isYangStem(month.stem) == dayYang && isYangStem(hour.stem) != dayYang;
  return substituteForm(hourTaken ? hour : month);
}

// Walks `count` UTF-8 characters forward from byte `at`; npos when the text ends first.
std::size_t advanceCharacters(std::string_view text, std::size_t at, int count) {
  for (int i = 0; i < count && at < text.size(); ++i) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return at < text.size() ? at : std::string_view::npos;
}

struct MarkPlace {
  std::string_view key;
  int offset;
};
constexpr MarkPlace kMarkPlaces[8] = {
    {"1、年干", 15}, {"1、年干", 27}, {"2、月干", 15}, {"2、月干", 27},
    {"3、日支", 17}, {"3、日支", 26}, {"4、时干", 15}, {"4、时干", 27},
};

}  // namespace

std::string readLiuqin(int hourStem, int hourBranch, int dayStem, int dayBranch, int monthStem,
                       int monthBranch, int yearStem, int yearBranch, bool monthVoid,
                       bool hourVoid, const StrengthJudgement& strength) {
  const Pillar year{kYear, yearStem, yearBranch, false, strength.yearStemUseful};
  const Pillar month{kMonth, monthStem, monthBranch, monthVoid, strength.monthStemUseful};
  const Pillar hour{kHour, hourStem, hourBranch, hourVoid, strength.hourStemUseful};
  return cat({relationParagraph("1、", year, dayStem), "\r\n",
              relationParagraph("2、", month, dayStem), "\r\n",
              dayBranchParagraph(dayStem, dayBranch, strength.dayBranchUseful), "\r\n",
              relationParagraph("4、", hour, dayStem), "\r\n", "\r\n",
              careerParagraph(year, month, hour, dayStem)});
}

std::string characterAfterKey(std::string_view text, std::string_view key, int offset) {
  const std::size_t start = text.find(key);
  if (start == std::string_view::npos || offset < 0) return {};
  const std::size_t at = advanceCharacters(text, start, offset);
  if (at == std::string_view::npos) return {};
  const std::size_t end = advanceCharacters(text, at, 1);
  return std::string(text.substr(at, end == std::string_view::npos ? text.npos : end - at));
}

std::array<std::string, 8> readLiuqinMarks(std::string_view liuqinText) {
  std::array<std::string, 8> marks;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    marks[i] = characterAfterKey(liuqinText, kMarkPlaces[i].key, kMarkPlaces[i].offset);
  }
  return marks;
}

}  // namespace tess
