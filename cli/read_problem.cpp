#include "cli/read_problem.h"

namespace cli {

std::string readProblemText(const tess::ReadOutcome& outcome) {
  switch (outcome.problem) {
    case tess::ReadProblem::None: return {};
    case tess::ReadProblem::Missing: return "no such file";
    case tess::ReadProblem::NotRegular: return "not a regular file (a folder, device or pipe)";
    case tess::ReadProblem::TooLarge:
      return "larger than the " + tess::sizeLimitText(outcome.limit).toStdString() + " limit";
    case tess::ReadProblem::Unreadable:
      return outcome.systemError.isEmpty() ? "read error" : outcome.systemError.toStdString();
  }
  return {};
}

}  // namespace cli
