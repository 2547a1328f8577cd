/*
 * Checks a typed pillar text against the vocabulary and sets a position's filter; any other text
 * returns false and leaves the filter as it was.
 */
#include "cases/case_query.h"

#include "vocabulary/vocabulary.h"

namespace tess::cases {

bool setPillarFilter(PillarFilter& filter, const std::string& text) {
  constexpr std::size_t kChar = 3;  // every stem and branch is three bytes of UTF-8
  if (text.empty()) {
    filter = {};
    return true;
  }
  if (text.size() == 2 * kChar) {
    const std::string stem = text.substr(0, kChar), branch = text.substr(kChar);
    if (!stemNamed(stem) || !branchNamed(branch)) return false;
    filter = {stem, branch};
    return true;
  }
  if (text.size() != kChar) return false;
  // A single character is tried as a stem first, then as a branch.
  if (stemNamed(text)) filter = {text, ""};
  else if (branchNamed(text)) filter = {"", text};
  else return false;
  return true;
}

}  // namespace tess::cases
