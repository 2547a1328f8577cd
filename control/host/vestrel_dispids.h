#pragma once
// The dispatch numbers of the Vestrel calendar control's default interface and its event
// interface, as a host calls them late-bound (with its identity: Vestrel2.Vestrel).
#include <QtGlobal>

namespace vestrel::dispid {

inline constexpr char kProgId[] = "Vestrel2.Vestrel";
inline constexpr char kClassId[] = "{D8327C80-F563-484E-9F06-57D3EDB4C9C1}";

// Properties.
inline constexpr qint32 BottomBackColor = 0x68030009;
inline constexpr qint32 DateBackColor = 0x68030008;
inline constexpr qint32 GridLinesColor = 0x68030007;
inline constexpr qint32 SelectColor = 0x68030006;
inline constexpr qint32 ShowVerticalGrid = 0x68030005;
inline constexpr qint32 ShowHorizontalGrid = 0x68030004;
inline constexpr qint32 TitleBackColor = 0x68030003;
inline constexpr qint32 WeekBackColor = 0x68030002;
inline constexpr qint32 Value = 0x68030001;
inline constexpr qint32 Big = 0x68030000;
inline constexpr qint32 Precise = 0x6803000A;  // the astronomical calendar (flag)

// Methods.
inline constexpr qint32 GetChineseDate = 0x60030025;
inline constexpr qint32 GetChineseNumber = 0x60030026;
inline constexpr qint32 GetChineseYear = 0x60030027;
inline constexpr qint32 GetChineseMonth = 0x60030028;
inline constexpr qint32 GetChineseDay = 0x60030029;
inline constexpr qint32 GetChineseAnimal = 0x6003002A;
inline constexpr qint32 GetConstellation = 0x6003002B;
inline constexpr qint32 getyearGZH = 0x6003002C;
inline constexpr qint32 getmonthGZH = 0x6003002D;
inline constexpr qint32 getdayGZH = 0x6003002E;
inline constexpr qint32 gettimeGZH = 0x6003002F;
inline constexpr qint32 getqiyun = 0x60030030;
inline constexpr qint32 getChineseSolarDay = 0x60030031;

// Event interface.
inline constexpr qint32 Click = 1;

}  // namespace vestrel::dispid
