#pragma once
// Where the controls of the birth-data form sit: left, top, width and height in twips (1440 to
// the inch) inside the form's client area, or inside their frame for the controls of a frame.
// Converted to pixels at the screen's resolution when the form is built.
#include <array>
#include <string_view>

namespace tess::form_layout {

struct Place {
  std::string_view name;  // the control's object name
  int left, top, width, height;
};

inline constexpr int kClientWidth = 5550;
inline constexpr int kClientHeight = 6990;
// The distance between the rows of check boxes (Check1, Check2, Check_szhp).
inline constexpr int kCheckRowPitch = 240;

inline constexpr std::array<Place, 22> kPlaces{{
    {"Vestrel1", 60, 60, 5400, 3525},
    {"Frame1", 60, 3795, 975, 1020},
    // The captions carry their Alt letters ("男(N)", "称骨算命(C)"): the option buttons and
    // check boxes are wider than at design, as far as their neighbours leave room.
    {"Option1_1", 90, 240, 855, 375},  // in Frame1
    {"Option1_2", 90, 615, 855, 300},  // in Frame1
    {"Frame2", 1200, 3795, 975, 1020},
    {"Combo2", 120, 230, 735, 300},     // in Frame2
    {"Combo3", 120, 600, 735, 300},     // in Frame2
    {"Text1", 2640, 3840, 975, 315},
    {"Check1", 2640, 4200, 1425, 180},
    {"Check2", 2640, 4440, 1425, 180},
    {"Check_szhp", 2640, 4680, 1425, 180},
    {"Check3", 4080, 3840, 1425, 255},
    {"ComSheng", 4080, 4200, 1335, 300},
    {"ComXian", 4080, 4560, 1335, 300},
    {"Check4", 4080, 4860, 1335, 180},  // 夏令时校正, under the place lists
    // A place abroad, in the free row under the sex and hour frames: the button opens the
    // city search field in its place; the earlier/later choice shows beside the field only
    // for a clock reading the zone skipped or showed twice.
    {"CmdWorldCity", 60, 4845, 1800, 240},
    {"TextWorldCity", 60, 4845, 1800, 240},
    {"ComboFold", 1905, 4845, 675, 240},
    // 子时换日 on its own row, one check-box row (240 twips) below Check4's top, so that the
    // box's full height stays clear of it; then Label1, with room for five lines.
    {"Label_ziDay", 60, 5160, 1080, 240},
    {"Combo_ziDay", 1200, 5130, 2400, 300},
    {"Label1", 60, 5460, 5415, 1050},
    {"Command1", 60, 6540, 5415, 420},
}};

constexpr const Place* find(std::string_view name) {
  for (const Place& p : kPlaces)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace tess::form_layout
