/*
 * Reads an input stream line by line with a cap on line length and answers each non-blank line.
 * answerEachLine drives nextLine, and reports an over-long line, or a folder given as standard
 * input, as a usage error.
 */
#include "batch.h"

#include <sys/stat.h>

#include <iostream>
#include <istream>
#include <ostream>
#include <streambuf>

#include "cli_command.h"

namespace cli {

LineRead nextLine(std::istream& in, std::string& line, std::size_t maxBytes) {
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  bool any = false;
  for (;;) {
    // Characters are peeked through the stream buffer and taken only once they are known to fit.
    // The length check comes before sbumpc, so on TooLong the offending character is still unread,
    // and a last line without "\n" still counts as a Line.
    const int c = buffer->sgetc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      return any ? LineRead::Line : LineRead::End;
    }
    any = true;
    if (c == '\n') {
      buffer->sbumpc();
      return LineRead::Line;
    }
    if (line.size() >= maxBytes) return LineRead::TooLong;
    buffer->sbumpc();
    line.push_back(static_cast<char>(c));
  }
}

std::string tooLongMessage(long long number) {
  return "line " + std::to_string(number) + " is longer than " + std::to_string(kMaxLineBytes >> 20) +
         " MB: not a request, and the rest of the input was not read";
}

std::string standardInputProblem() {
  struct stat seen {};
  if (::fstat(0, &seen) == 0 && S_ISDIR(seen.st_mode)) return "standard input is a folder";
  return {};
}

int answerEachLine(const std::string& command, std::istream& in, std::ostream& out,
                   const std::function<std::string(const std::string& line)>& answer) {
  if (const std::string problem = standardInputProblem(); !problem.empty() && &in == &std::cin)
    return usageError(command, problem);
  std::string line;
  // The count includes skipped blank lines, so the message names the line as it is numbered in the
  // input.
  for (long long number = 1;; ++number) {
    const LineRead read = nextLine(in, line);
    if (read == LineRead::End) break;
    if (read == LineRead::TooLong) {
      out.flush();
      return usageError(command, tooLongMessage(number));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    out << answer(line) << '\n';
  }
  out.flush();
  return 0;
}

}  // namespace cli
