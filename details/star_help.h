#pragma once
// The help's text on the stars (神煞): how this program looks them up, then each star of the
// table in its order with its lookup, the verse or rule and what it means, as the chart's
// tooltips show them. The shipped knowledge text 命理知识/14神煞.txt is written from it as the
// program is built (write_star_help), so the help and the chart cannot say different things.
#include <string>

namespace tess {

// The whole text, UTF-8, lines ended by "\n".
std::string starHelpText();

}  // namespace tess
