#pragma once
// 香港, 澳门 and 台湾 kept clocks of their own (Hong Kong summer time 1941–1979, Taiwan's
// 1945–1979), so a place of theirs chosen in the province and county lists is a birth in its
// own zone, cast at local true solar time as a city abroad is. The rest of China keeps Beijing
// time.
#include <optional>
#include <string_view>

#include "casting/chart_state.h"

namespace tess {

// The IANA zone of the province named `province` when it keeps a clock of its own, else empty.
std::optional<std::string_view> provinceZone(std::string_view province);

// The chosen county of such a province as a place in its zone (its name, the province as the
// country, the gazetteer's coordinates); empty for every other place and without a county.
std::optional<WorldPlace> zonedCountyPlace(const BirthPlace& place);

}  // namespace tess
