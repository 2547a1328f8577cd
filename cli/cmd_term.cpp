// tessarimbolux-cli term: the instant of one solar term, or of one per line of standard input.
#include <charconv>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/engine.h"
#include "calendar/precise_tables.h"
#include "batch.h"
#include "cli_command.h"
#include "help_texts.h"

namespace {

// Accepts only a string that is a complete base-10 int within [low, high], so "12a", "", "+5" and
// out-of-range values give nullopt.
std::optional<int> wholeNumber(const std::string& s, int low, int high) {
  int v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v < low || v > high)
    return std::nullopt;
  return v;
}

// The answer line for YEAR and N, or a message naming the problem.
bool answer(vestrel::EngineCalendar& cal, const std::string& yearText, const std::string& termText,
            std::string& out) {
  // The year is bounded to the 16-bit range because it is cast to std::int16_t for
  // getChineseSolarDay below. The bound keeps that cast lossless.
  const auto year = wholeNumber(yearText, -32768, 32767);
  if (!year) {
    out = "malformed year \"" + yearText + "\"";
    return false;
  }
  const auto n = wholeNumber(termText, 1, vestrel::kTermCount);
  if (!n) {
    out = "malformed term number \"" + termText + "\" (1..24)";
    return false;
  }
  // This is checked before getChineseSolarDay is called. The message quotes the precise tables'
  // first and last term years whichever calendar kind is in use.
  if (!cal.calendar().ownsTermYear(*year)) {
    out = "year " + yearText + " lies outside the astronomical calendar (" +
          std::to_string(vestrel::precise_tables::kFirstTermYear) + ".." +
          std::to_string(vestrel::precise_tables::kLastTermYear) + ")";
    return false;
  }
  const double instant =
      cal.getChineseSolarDay(static_cast<std::int16_t>(*year), static_cast<std::int16_t>(*n));
  const vestrel::DateTime t = vestrel::DateTime::fromAutomation(instant);
  // Seconds are shown only for the Precise calendar. Standard prints toString().
  out = cal.calendarKind() == vestrel::CalendarKind::Precise ? t.toStringWithSeconds() : t.toString();
  return true;
}

// Every line is answered, a bad one with "error: MESSAGE", so that answers stay in step with
// the lines asked; the exit status tells at the end whether any line failed.
int runBatch(vestrel::EngineCalendar& cal) {
  // Unsyncing iostreams from C stdio speeds up line-by-line reading and writing for large batches.
  std::ios::sync_with_stdio(false);
  // A problem with standard input ends the run as a usage error before any line is read.
  if (const std::string problem = cli::standardInputProblem(); !problem.empty())
    return cli::usageError("term", problem);
  std::string line;
  bool failed = false;
  // Blank lines still advance number, so every error names the line's real position in the input.
  for (long long number = 1;; ++number) {
    const cli::LineRead read = cli::nextLine(std::cin, line);
    if (read == cli::LineRead::End) break;
    // An over-long line stops the whole batch. Flushing first puts the answers already written
    // ahead of the usage error.
    if (read == cli::LineRead::TooLong) {
      std::cout.flush();
      return cli::usageError("term", cli::tooLongMessage(number));
    }
    // Words are split on any whitespace, so "2024   3" is read the same as "2024 3". A line of
    // only spaces is skipped without output.
    std::istringstream fields(line);
    std::vector<std::string> words;
    for (std::string w; fields >> w;) words.push_back(w);
    if (words.empty()) continue;
    std::string out;
    // A line with anything but two words, such as "2024", prints "error: line N: expected YEAR N".
    // Otherwise answer's own message is shown.
    if (words.size() != 2 || !answer(cal, words[0], words[1], out)) {
      failed = true;
      std::cout << "error: line " << number << ": " << (words.size() != 2 ? "expected YEAR N" : out) << '\n';
      continue;
    }
    std::cout << out << '\n';
  }
  std::cout.flush();
  // Exit status 1 if any line failed, even though every good line was answered.
  return failed ? 1 : 0;
}

int runTerm(const std::vector<std::string>& args) {
  std::vector<std::string> positional;
  bool precise = false;
  for (const auto& a : args) {
    if (a == "--help" || a == "-h") {
      std::cout << cli::help::kTerm;
      return 0;
    }
    if (a == "--precise")
      precise = true;
    else
      positional.push_back(a);
  }
  vestrel::EngineCalendar cal(0.0, precise ? vestrel::CalendarKind::Precise
                                           : vestrel::CalendarKind::Standard);
  // With no YEAR and N given, lines are read from standard input. --precise still applies to every
  // one of them.
  if (positional.empty()) return runBatch(cal);
  if (positional.size() != 2) return cli::usageError("term", "expected YEAR N (see --help)");
  std::string out;
  if (!answer(cal, positional[0], positional[1], out)) return cli::usageError("term", out);
  std::cout << out << "\n";
  return 0;
}

const bool registered =
    cli::registerCommand({"term", "instant of solar term N of a year", &runTerm});

}  // namespace
