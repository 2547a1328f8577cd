#include "batch.h"

#include <istream>
#include <ostream>

namespace cli {

int answerEachLine(std::istream& in, std::ostream& out,
                   const std::function<std::string(const std::string& line)>& answer) {
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    out << answer(line) << '\n';
  }
  out.flush();
  return 0;
}

}  // namespace cli
