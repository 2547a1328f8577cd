/*
 * Builds the help text on the stars: each introduction line, then for every entry of the star
 * table its name in 【】 and its lookup text, with each line of that lookup indented four spaces.
 */
#include "details/star_help.h"

#include <algorithm>

#include "details/stars.h"

namespace tess {
namespace {

// How the table is searched: the conventions that hold for every star of it.
constexpr const char* kIntroduction[] = {
    "神煞",
    "",
    "    各家神煞查法不一。本软件只用下面这一张表，每个神煞只取一种查法；专业细盘中把鼠标停在神煞上，提示里列出的就是这里的查法和口诀，并注明此盘由哪一柱查得。",
    "",
    "查法总则",
    "    以天干（年干、日干）查的神煞，在四柱地支中找。",
    "    以月支查的神煞，在四柱天干或四柱地支中找，所以月柱也能带自己的月德。",
    "    以年支或日支查的神煞，只在其余三柱的地支中找：一柱不因自己的地支而带上它查出的神煞；年支、日支都是辰的命局，年柱和日柱各由对方查得华盖。",
    "    日柱神煞只看日柱；金神看日柱或时柱；空亡看年、月、时三柱的地支是否在日柱的旬空之中。",
    "    同一柱上同一个神煞只列一次，按下表的次序排列，注明由何处查得。",
    "    学堂、词馆、福星、天罗地网等神煞不在此表之中。",
};

}  // namespace

std::string starHelpText() {
  std::string text;
  for (const char* line : kIntroduction) text.append(line).append("\n");
  for (const StarInfo& info : starTable()) {
    text.append("\n【").append(info.name).append("】\n");
    const std::string lookup = starLookupText(info);
    // The loop runs while from <= size, and find's npos is clamped to the size, so the last piece
    // after a newline is still written. For "a\nb" it writes "a" (0..1), then "b" (2..3), then
    // stops at from 4.
    for (std::size_t from = 0; from <= lookup.size();) {
      const std::size_t end = std::min(lookup.find('\n', from), lookup.size());
      text.append("    ").append(lookup, from, end - from).append("\n");
      from = end + 1;
    }
  }
  return text;
}

}  // namespace tess
