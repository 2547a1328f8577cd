#include "casting/report_options.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "casting/font_size_names.h"

namespace tess {

namespace {

bool isValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra;
    std::uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static constexpr std::array<std::uint32_t, 4> kMin{0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// `bytes` in `encoding` as UTF-8. A sequence that is no character of the encoding (or one cut
// off at the end) becomes U+FFFD and decoding goes on after it, `unit` bytes further.
std::string decodeWith(const char* encoding, std::string_view bytes, std::size_t unit) {
  iconv_t cd = iconv_open("UTF-8", encoding);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(bytes);
  std::string out;
  std::vector<char> in(bytes.begin(), bytes.end());
  char* src = in.data();
  std::size_t srcLeft = in.size();
  std::array<char, 1024> buf;
  while (srcLeft > 0) {
    char* dst = buf.data();
    std::size_t dstLeft = buf.size();
    const std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buf.data(), buf.size() - dstLeft);
    if (r == static_cast<std::size_t>(-1)) {
      if (errno == E2BIG) continue;
      out += "\xEF\xBF\xBD";
      const std::size_t skip = std::min(unit, srcLeft);
      src += skip;
      srcLeft -= skip;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}

std::string_view trimBlanks(std::string_view s) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view valueOf(std::string_view line) {
  line = trimBlanks(line);
  const auto eq = line.find('=');
  return eq == std::string_view::npos ? line : line.substr(eq + 1);
}

bool parseWhole(std::string_view s, long long& out) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}

// Sizes a report can be read in: smaller is invisible, larger fills a page with one character.
constexpr double kMinFontPoints = 4;
constexpr double kMaxFontPoints = 200;

bool parsePoints(std::string_view s, double& out) {
  if (s.empty() || s.front() == '+') return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out) &&
         out >= kMinFontPoints && out <= kMaxFontPoints;
}

// A font name as a font dialog writes it: at most 31 characters (the longest face name
// Windows keeps), none of them a control character, a private-use or replacement character.
// Bytes that are no text decode to such characters; their line gives the default font.
bool isUsableFontName(std::string_view utf8) {
  int count = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (i + static_cast<std::size_t>(length) > utf8.size()) return false;
    char32_t cp = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += static_cast<std::size_t>(length);
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0xFFFD || (cp >= 0xE000 && cp <= 0xF8FF) ||
        cp >= 0xF0000 || (cp & 0xFFFE) == 0xFFFE)
      return false;
    if (++count > 31) return false;
  }
  return count > 0;
}

}  // namespace

std::string decodeOptionsText(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  if (isValidUtf8(bytes)) return std::string(bytes);
  return decodeWith("GB18030", bytes, 1);
}

std::string decodePlainText(std::string_view bytes) {
  if (bytes.substr(0, 2) == "\xFF\xFE") return decodeWith("UTF-16LE", bytes.substr(2), 2);
  if (bytes.substr(0, 2) == "\xFE\xFF") return decodeWith("UTF-16BE", bytes.substr(2), 2);
  return decodeOptionsText(bytes);
}

ReportOptions parseReportOptions(std::string_view bytes) {
  ReportOptions o;
  // Each line is decoded on its own (a "\n" byte is a line break in UTF-8 and in GBK alike), so
  // that damage on one line cannot turn the text of another into the wrong encoding.
  std::vector<std::string> decoded;
  std::string_view rest = bytes;
  while (!rest.empty() && decoded.size() < kOptionLines) {
    const auto nl = rest.find('\n');
    decoded.push_back(decodeOptionsText(rest.substr(0, nl)));
    rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
  }
  const std::vector<std::string_view> lines(decoded.begin(), decoded.end());
  const auto line = [&](std::size_t n) -> std::string_view {
    return n <= lines.size() ? valueOf(lines[n - 1]) : std::string_view();
  };
  // Blanks inside a value after the "=" are no part of a font name or a number.
  const auto word = [&](std::size_t n) { return trimBlanks(line(n)); };
  if (isUsableFontName(word(1))) o.fontName = std::string(word(1));
  if (lines.size() >= 2) {
    double points;
    const std::string converted = fontSizeToPoints(word(2));
    if (parsePoints(converted, points)) {
      o.fontSizeText = std::string(word(2));
      o.fontPoints = points;
    }
  }
  long long n;
  if (lines.size() >= 3 && parseWhole(word(3), n) && n >= 0 && n <= 0xFFFFFF)
    o.textColour = static_cast<std::uint32_t>(n);
  if (lines.size() >= 4 && parseWhole(word(4), n) && n >= 0 && n <= 0xFFFFFF)
    o.backgroundColour = static_cast<std::uint32_t>(n);
  if (lines.size() >= 5 && parseWhole(word(5), n) && (n == 0 || n == 1))
    o.sixRelationsPrinciple = static_cast<int>(n);
  if (lines.size() >= 6) o.predictorInfo = std::string(line(6));
  o.precise = lines.size() >= 7 && word(7) == "1";
  o.withDetails = lines.size() >= 8 && word(8) == "1";
  if (lines.size() >= 9 && word(9) == vestrel::ziHourConventionKey(vestrel::ZiHourConvention::DayChangesAtMidnight))
    o.ziHour = vestrel::ZiHourConvention::DayChangesAtMidnight;
  return o;
}

ReportOptions readReportOptions(const std::string& path) {
  // A few short lines: anything but a regular file (a link to /dev/zero, a pipe), or a file
  // larger than this, is not an option file and gives the defaults.
  constexpr std::uintmax_t kMaxBytes = 64 * 1024;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) > kMaxBytes ||
      error)
    return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string bytes(kMaxBytes + 1, '\0');
  in.read(bytes.data(), std::streamsize(bytes.size()));
  if (std::uintmax_t(in.gcount()) > kMaxBytes) return {};
  bytes.resize(std::size_t(in.gcount()));
  return parseReportOptions(bytes);
}

}  // namespace tess
