#pragma once
// Why a file given to the tool could not be read, in the tool's words.
#include <string>

#include "io/bounded_read.h"

namespace cli {

// "no such file", "not a regular file (a folder, device or pipe)", "larger than the 64 MB limit"…
std::string readProblemText(const tess::ReadOutcome& outcome);

}  // namespace cli
