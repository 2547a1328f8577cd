#pragma once
// The batch loop of the commands that read one request per line of standard input.
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>

namespace cli {

// No request is this long: a longer line is not a request (a device or a binary file given as
// input), and reading it to its end could take all memory.
inline constexpr std::size_t kMaxLineBytes = 1 << 20;

enum class LineRead { Line, End, TooLong };

// The next line of `in` without its "\n" (a trailing "\r" is kept), read no further than
// `maxBytes` characters into it: TooLong then, with the rest of the line left unread.
LineRead nextLine(std::istream& in, std::string& line, std::size_t maxBytes = kMaxLineBytes);

// The message for line `number` that was too long: "line 3 is longer than 1 MB …".
std::string tooLongMessage(long long number);

// Why standard input cannot be read as lines ("standard input is a folder"), or empty.
std::string standardInputProblem();

// Writes answer(line) and a line break for each line of `in`: a trailing "\r" is dropped and
// lines of blanks and tabs only are skipped. Returns 0, or 2 after telling `command`'s error
// when a line was too long to be a request (the rest of the input is not read).
int answerEachLine(const std::string& command, std::istream& in, std::ostream& out,
                   const std::function<std::string(const std::string& line)>& answer);

}  // namespace cli
