#pragma once
// The place of a request as a file or a command line gives it, checked the one way wherever it
// comes from: a county-list index is a whole number in the province's list, a province and a
// county named by text are ones the gazetteer knows.
#include <optional>
#include <string>

#include "casting/chart_state.h"

namespace tess {

// A JSON number as a county-list index: a whole number that fits an int (5.9, 1e30 and 2^31+5
// are none).
std::optional<int> wholeIndex(double value);

// Resolves `place`: the province must be known when one is named or an index is given, the
// index must lie in its county list (-1 for none), and a county named by text is looked up in
// it (setting the index). Empty when sound, else a message naming the problem.
std::string resolvePlace(BirthPlace& place, bool countyIndexGiven);

}  // namespace tess
