/*
 * Reads a case back from a report's plain text. The head of the text is split into lines, and each
 * line is matched by its leading label. These lines supply the name, the standard-time birth line
 * with its lunar date, the true-solar flag, sex and place, the verdict, the four pillars and the
 * option flags. The helpers return string_views into the input, so the parsed pieces are copied
 * into std::string before they go into the record. A record is returned only when a person line, a
 * valid birth line and a readable pillar block were all found.
 */
#include "cases/report_header.h"

#include <cstdio>
#include <vector>

#include "vocabulary/vocabulary.h"

namespace tess::cases {

namespace {

using std::string_view;

// Splits on CRLF, lone CR, LF and U+2028 (three bytes in UTF-8). The last piece is always kept, so
// "a\n" gives {"a", ""} and empty text gives one empty line.
std::vector<string_view> splitLines(string_view text) {
  std::vector<string_view> lines;
  constexpr string_view kLineSeparator = "\u2028";
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t breakLength = 0;
    // CRLF counts as one break; otherwise "\r\n" would add an empty line between the two halves.
    if (text[i] == '\r') breakLength = i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
    else if (text[i] == '\n') breakLength = 1;
    else if (text.substr(i, 3) == kLineSeparator) breakLength = 3;
    if (breakLength == 0) {
      ++i;
      continue;
    }
    lines.push_back(text.substr(start, i - start));
    i += breakLength;
    start = i;
  }
  lines.push_back(text.substr(start));
  return lines;
}

// Only spaces and tabs are stripped; other whitespace such as full-width spaces stays.
string_view trimmed(string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Runs of blanks as one blank, the ends trimmed.
std::string collapsed(string_view s) {
  // Tabs become spaces and repeated blanks are dropped, so " a\t\t b " gives "a b".
  std::string out;
  for (char c : trimmed(s)) {
    if (c == ' ' || c == '\t') {
      if (!out.empty() && out.back() == ' ') continue;
      c = ' ';
    }
    out += c;
  }
  return out;
}

// The UTF-8 characters of a line, each as a view.
std::vector<string_view> characters(string_view s) {
  std::vector<string_view> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The length is taken from the lead byte: below 0x80 one byte, below 0xE0 two, below 0xF0
    // three, otherwise four. substr clamps at the end, so a cut-off sequence gives a shorter view.
    const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

// Reads "YYYY年MM月DD日HH时MM分" at the start of s.
bool readBirth(string_view s, ChartRequest& r) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0;
  // At most 64 bytes are copied; the std::string also supplies the terminating null that sscanf
  // needs.
  const std::string text(s.substr(0, 64));
  // The CJK literals in the format match byte by byte, and each %d allows at most the given
  // digits. For example "1990年5月3日8时7分" yields 1990, 5, 3, 8, 7.
  if (std::sscanf(text.c_str(), "%4d年%2d月%2d日%2d时%2d分", &y, &mo, &d, &h, &mi) != 5) return false;
  // The year must be 1901..2100 and the day must exist in its month, so 2月30日 is refused.
  if (y < 1901 || y > 2100 || mo < 1 || mo > 12 || d < 1 || d > vestrel::daysInMonth(y, mo) ||
      h < 0 || h > 23 || mi < 0 || mi > 59)
    return false;
  r.pickedDate = vestrel::DateTime::fromCivil(y, mo, d);
  r.hour = h;
  r.minute = mi;
  return true;
}

// The four pillars from the lines that follow "四柱:" and its ten-god line.
bool readPillars(const std::vector<string_view>& lines, std::size_t at, CaseRecord& c) {
  // lines[at] is the ten-god line after "四柱:"; the pillars are on lines[at + 1] and, when
  // vertical, the branches are on lines[at + 2], so both must exist.
  if (at + 2 >= lines.size()) return false;
  const string_view first = trimmed(lines[at + 1]);
  const auto chars = characters(first);
  const bool horizontal =
      chars.size() >= 2 && stemNamed(chars[0]) && branchNamed(chars[1]);
  std::vector<std::string> stems, branches;
  if (horizontal) {
    // Horizontal layout: stem-branch pairs are taken left to right, up to four, and other
    // characters between them are skipped.
    for (std::size_t i = 0; i + 1 < chars.size() && stems.size() < 4; ++i) {
      if (stemNamed(chars[i]) && branchNamed(chars[i + 1])) {
        stems.emplace_back(chars[i]);
        branches.emplace_back(chars[i + 1]);
        // Skips the branch just taken so that it cannot start the next pair.
        ++i;
      }
    }
  } else {
    for (string_view ch : chars)
      if (stems.size() < 4 && stemNamed(ch)) stems.emplace_back(ch);
    // Vertical layout: stems come from the first line and branches from the next, each up to four;
    // any other characters are ignored.
    for (string_view ch : characters(lines[at + 2]))
      if (branches.size() < 4 && branchNamed(ch)) branches.emplace_back(ch);
  }
  if (stems.size() != 4 || branches.size() != 4) return false;
  c.request.horizontalLayout = horizontal;
  c.pillars = {stems[0] + branches[0], stems[1] + branches[1], stems[2] + branches[2],
               stems[3] + branches[3]};
  // The pillars are in year, month, day, hour order, so the third stem is the day master.
  c.dayMaster = stems[2];
  return true;
}

bool startsWith(string_view s, string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

std::optional<CaseRecord> caseFromReportText(std::string_view text) {
  // Only the head of a report is read; a large document is no report.
  const auto lines = splitLines(text.substr(0, 256 * 1024));
  CaseRecord c;
  bool person = false, birth = false, pillars = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const string_view line = lines[i];
    // Only the first person line counts; later ones are ignored.
    if (!person && startsWith(line, "求测人")) {
      string_view rest = line.substr(string_view("求测人").size());
      // If "求测日期" is absent, rfind gives npos and substr keeps the whole rest as the name.
      const std::size_t date = rest.rfind("求测日期");
      c.request.name = std::string(trimmed(rest.substr(0, date)));
      person = true;
    } else if (!birth && startsWith(line, "(北京时间)")) {
      string_view rest = trimmed(line.substr(string_view("(北京时间)").size()));
      if (!startsWith(rest, "公历")) continue;
      rest = trimmed(rest.substr(string_view("公历").size()));
      if (!readBirth(rest, c.request)) continue;
      const std::size_t minute = rest.find("分");
      // readBirth succeeded, so "分" is present; whatever follows it, with its blanks collapsed, is
      // taken as the lunar date.
      c.lunarDate = collapsed(rest.substr(minute + string_view("分").size()));
      birth = true;
    } else if (startsWith(line, "(真太阳时)")) {
      c.request.useTrueSolar = true;
    } else if (startsWith(line, "乾造") || startsWith(line, "坤造")) {
      c.request.sex = startsWith(line, "乾造") ? vestrel::Sex::Male : vestrel::Sex::Female;
      const std::size_t at = line.find("出生地:");
      if (at == string_view::npos) continue;
      string_view place = line.substr(at + string_view("出生地:").size());
      place = place.substr(0, place.find(' '));
      const std::size_t dash = place.find("--");
      if (dash == string_view::npos) continue;
      c.request.place.province = std::string(place.substr(0, dash));
      c.request.place.county = std::string(place.substr(dash + 2));
    } else if (c.verdict.empty() && startsWith(line, "此八字:")) {
      // Six bytes are two CJK characters in UTF-8, the length of each accepted verdict word; any
      // other word leaves the verdict empty for a later line.
      const string_view word = line.substr(string_view("此八字:").size(), 6);
      if (word == "身旺" || word == "身弱" || word == "从强" || word == "从弱") c.verdict = word;
    } else if (!pillars && trimmed(line) == "四柱:") {
      // A failed pillar block leaves pillars false, so a later "四柱:" line is tried again.
      pillars = readPillars(lines, i + 1, c);
    } else if (startsWith(line, "袁天罡称骨算命:")) {
      c.request.withBoneWeight = true;
    } else if (startsWith(line, "流年运程:")) {
      c.request.withAnnualFortune = true;
    }
  }
  if (!person || !birth || !pillars) return std::nullopt;
  return c;
}

}  // namespace tess::cases
