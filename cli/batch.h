#pragma once
// The batch loop of the commands that read one JSON request per line of standard input.
#include <functional>
#include <iosfwd>
#include <string>

namespace cli {

// Writes answer(line) and a line break for each line of `in`: a trailing "\r" is dropped and
// lines of blanks and tabs only are skipped. Returns 0, the batch's exit status.
int answerEachLine(std::istream& in, std::ostream& out,
                   const std::function<std::string(const std::string& line)>& answer);

}  // namespace cli
