#pragma once
// How one character of a chart acts on another: supports (生扶), restrains (克制) or neither.
// Three constant tables, read by (source, target). Stem on stem and branch on stem are always
// Supports or Restrains.
#include "calendar/stem_branch.h"

namespace tess {

enum class Relation : int { Supports = 1, Restrains = 2, Neither = 3 };

Relation stemOnStem(vestrel::Stem source, vestrel::Stem target);
Relation branchOnStem(vestrel::Branch source, vestrel::Stem target);
Relation branchOnBranch(vestrel::Branch source, vestrel::Branch target);

}  // namespace tess
