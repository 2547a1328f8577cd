#include "commands/command_table.h"

#include <algorithm>
#include <array>

namespace tess {
namespace {

// command, key, caption, tooltip, description, bar caption, own icon, checkable; in the order
// of the Command values
constexpr std::array<CommandInfo, 52> kCommands{{
    {Command::FileNew, "miFNew", "新建(&N)...", "新建一个文档", "", "", "", false},
    {Command::FileOpen, "miFOpen", "打开(&O)...", "打开一个已经存在的文档", "", "", "", false},
    {Command::FileSave, "miFSave", "保存(&S)", "保存活动文档", "", "", "", false},
    {Command::FileSaveAs, "miFSaveAs", "另存为(&A)...", "活动文档以新文件名另外保存", "", "", "", false},
    {Command::FilePrint, "miFPrint", "打印(&P)...", "打印活动文档", "", "", "", false},
    {Command::FileRecent, "miFRecent", "最近的文件(&R)", "重新打开最近打开或保存过的文档", "", "", "", false},
    {Command::FilePrintPreview, "miFPrintPreview", "打印预览(&V)...", "预览活动文档打印出来的样子", "", "", "", false},
    {Command::FileExportPdf, "miFExportPdf", "导出为PDF…", "把活动文档导出为PDF文件，页面与打印的相同", "", "", "export-pdf", false},
    {Command::FilePrintWord, "miFPrintWord", "调用Word打印(&W)", "调用Word程序打印当前的文档", "", "", "print-word", false},
    {Command::FileExit, "miFExit", "退出(&X)", "退出程序,提示保存未保存的文档", "", "", "", false},
    {Command::EditUndo, "miEUndo", "撤销(&U)", "撤销上一步操作", "", "", "", false},
    {Command::EditRedo, "miERedo", "重做(&R)", "重做刚撤销的操作", "", "", "", false},
    {Command::EditCut, "miECut", "剪切(&X)", "剪切所选内容并把它放到剪贴板上", "", "", "", false},
    {Command::EditCopy, "miECopy", "复制(&C)", "复制所选内容并把它放到剪贴板上", "", "", "", false},
    {Command::EditPaste, "miEPaste", "粘贴(&P)", "在文档的当前位置插入剪贴板上的内容", "", "", "", false},
    {Command::EditClear, "miEClear", "清除(&D)", "清除所选内容", "", "", "", false},
    {Command::EditSelectAll, "miESelectAll", "全选(&A)", "选中文档的全部内容", "", "", "", false},
    {Command::ViewBirthForm, "miVWnl", "万年历(&W)", "显示/隐藏万年历窗口", "", "", "perpetual-calendar", true},
    {Command::ViewReverseLookup, "miVFtbz", "反推八字(&B)", "显示/隐藏反推八字窗口", "", "", "reverse-lookup", true},
    {Command::ViewBoard, "miVBoard", "命局分析(&A)", "显示/隐藏命局全面分析窗口", "", "", "chart-analysis", true},
    {Command::ViewDetails, "miVDetails", "专业细盘(&D)", "显示专业细盘窗口", "显示最近一次排盘的专业细盘:藏干、星运、神煞、宫位、刑冲合会、大运流年", "", "detailed-chart", false},
    {Command::ViewStandardBar, "miVStandardToolbar", "工具栏(&T)", "显示/隐藏标准工具栏", "", "", "", true},
    {Command::ViewFormatBar, "miVFormatToolbar", "格式栏(&F)", "显示/隐藏格式栏", "", "", "", true},
    {Command::ViewStatusBar, "miVStatusBar", "状态栏(&S)", "显示/隐藏状态栏", "", "", "", true},
    {Command::ViewOptions, "miVOptions", "选项(&O)", "设置程序的选项", "", "", "", false},
    {Command::InsertDate, "miIDate", "日期(&D)", "在文档的当前位置插入今天的日期", "", "", "insert-date", false},
    {Command::InsertTime, "miITime", "时间(&T)", "在文档的当前位置插入现在的时间", "", "", "insert-time", false},
    {Command::InsertPicture, "miIPicture", "图片(&P)", "在文档的当前位置插入一幅图片", "", "", "", false},
    {Command::FormatFont, "miFoFont", "字体(&F)...", " 字体", "对当前选中的内容设置字体", "", "", false},
    {Command::FormatBold, "miFoBold", "加粗(&B)", "加粗", "应用/取消粗体设置", "", "", true},
    {Command::FormatItalic, "miFoItalic", "倾斜(&I)", "倾斜", "应用/取消斜体设置", "", "", true},
    {Command::FormatUnderline, "miFoUnderline", "下划线(&U)", "下划线", "应用/取消下划线设置", "", "", true},
    {Command::FormatTextColor, "miFoWordFontColor", "文字颜色", "修改选中文字的颜色", "", "", "text-color", false},
    {Command::FormatLeft, "miFoLeft", "左对齐(&L)", "左对齐", "左对齐当前段落", "", "", true},
    {Command::FormatCenter, "miFoCenter", "居中(&C)", "居中", "居中对齐当前段落", "", "", true},
    {Command::FormatRight, "miFoRight", "右对齐(&R)", "右对齐", "右对齐当前段落", "", "", true},
    {Command::FormatForeground, "miFoFrontColor", "前景色(&Q)...", "修改文档的文字颜色", "", "前景色(&Q)", "foreground-color", false},
    {Command::FormatBackground, "miFoBackColor", "背景色(&H)...", "修改文档的背景色", "修改文档的背景颜色", "背景色(&H)", "background-color", false},
    {Command::FormatFontName, "miFoFontName", "字体(&F)", "字体", "为当前选中的内容设置字体", "", "", false},
    {Command::FormatFontSize, "miFoFontSize", "字号(&Z)", "字号", "为当前选中的内容设置字号", "", "", false},
    {Command::WindowNew, "miWNew", "新窗口(&N)", "新建一个窗口", "", "", "", false},
    {Command::WindowTileHorizontal, "miWTileH", "横向平铺窗口(&H)", "多个窗口横向平铺排列", "", "", "tile-horizontal", false},
    {Command::WindowTileVertical, "miWTileV", "纵向平铺窗口(&V)", "多个窗口纵向平铺排列", "", "", "tile-vertical", false},
    {Command::WindowCascade, "miWCascade", "层叠窗口(&C)", "多个窗口层叠排列", "", "", "cascade", false},
    {Command::WindowCases, "miWmingli", "已有命例(&M)", "已保存命例的列表显示", "", "", "case-library", false},
    {Command::WindowKnowledge, "miWKnowledge", "命理知识(&Z)", "一些重要的命理知识", "", "", "knowledge", false},
    {Command::WindowList, "miWWindowList", "窗口列表", "", "", "", "", false},
    {Command::HelpInstructions, "miHInstructions", "使用说明(&I)", "显示软件的功能介绍文档", "", "", "", false},
    {Command::HelpQuestions, "miHQuestionF", "问题反馈(&Q)", "显示已发现的程序存在的问题及解决办法", "", "", "", false},
    {Command::HelpUpdates, "miHupdate", "更新记录(&G)", "软件更新记录", "", "", "update-history", false},
    {Command::HelpAbout, "miHAbout", "关于(&A)...", "关于...", "", "", "", false},
    {Command::TaskbarWindowList, "miTaskbarWindowList", "文档标签", "", "", "", "", false},
}};

constexpr bool inCommandOrder() {
  for (std::size_t i = 0; i < kCommands.size(); ++i)
    if (kCommands[i].command != static_cast<Command>(i)) return false;
  return kCommands.back().command == Command::TaskbarWindowList;
}
static_assert(inCommandOrder(), "one row for each Command, in the order of the values");

constexpr std::array<Command, 7> kAnchors{Command::FileRecent,      Command::WindowCases,
                                          Command::WindowKnowledge, Command::WindowList,
                                          Command::TaskbarWindowList, Command::FormatFontName,
                                          Command::FormatFontSize};

constexpr std::array<std::string_view, 3> kFamilyPrefixes{"miWmingli", "miWKnowledge", "miliuNian"};

constexpr std::array<BandInfo, 16> kBands{{
    {"mnuMain", "菜单", BandKind::MenuBar,
     "mnuFile mnuEdit mnuView mnuInsert mnuFormat mnuWindow mnuHelp"},
    {"mnuFile", "文件", BandKind::Popup,
     "miFNew miFOpen miFRecent | miFSave miFSaveAs | miFPrint miFPrintPreview miFExportPdf "
     "miFPrintWord | miFExit"},
    {"mnuEdit", "编辑", BandKind::Popup, "miEUndo miERedo | miECut miECopy miEPaste | miEClear miESelectAll"},
    {"mnuView", "视图(&V)", BandKind::Popup,
     "miVWnl miVFtbz miVBoard miVDetails | miVStandardToolbar miVFormatToolbar miVStatusBar | miVOptions"},
    {"mnuInsert", "插入(&I)", BandKind::Popup, "miIDate miITime | miIPicture"},
    {"mnuFormat", "格式(&O)", BandKind::Popup,
     "miFoFont | miFoBold miFoItalic miFoUnderline miFoWordFontColor | miFoLeft miFoCenter "
     "miFoRight | miFoFrontColor miFoBackColor"},
    {"mnuWindow", "窗口", BandKind::Popup,
     "miWNew miWTileH miWTileV miWCascade miWmingli miWKnowledge miWWindowList"},
    {"mnuHelp", "帮助(&H)", BandKind::Popup, "miHInstructions miHQuestionF miHupdate | miHAbout"},
    {"barStandard", "标准", BandKind::Toolbar,
     "miFNew miFOpen miFSave | miFPrint miFPrintWord | miEUndo miERedo | miECut miECopy miEPaste | miEClear "
     "miESelectAll | miIDate miITime miIPicture | miWNew miWTileH miWTileV miWCascade | miVWnl "
     "miVFtbz miVDetails | miWmingli miWKnowledge | miHInstructions miHQuestionF miHupdate"},
    {"barFormat", "格式", BandKind::Toolbar,
     "miFoFontName miFoFontSize | miFoBold miFoItalic miFoUnderline miFoWordFontColor | miFoLeft "
     "miFoCenter miFoRight | miFoFrontColor miFoBackColor"},
    {"sb", "Status Bar", BandKind::StatusBar, "miStatus tInsertStatus tCAPSStatus tNUMStatus tDate"},
    {"bartaskbarBottom", "文档标签栏", BandKind::TabBar, "miTaskbarWindowList"},
    {"mnuMingli", "已有命例", BandKind::Popup, ""},
    {"mnuKnowledge", "命理知识", BandKind::Popup, ""},
    {"mnuRecent", "最近的文件", BandKind::Popup, ""},
    {"mnuLiunian", "流年", BandKind::Popup, ""},
}};

constexpr std::array<MenuTitle, 7> kMenuTitles{{
    {"mnuFile", "文件(&F)"},
    {"mnuEdit", "编辑(&E)"},
    {"mnuView", "视图(&V)"},
    {"mnuInsert", "插入(&I)"},
    {"mnuFormat", "格式(&O)"},
    {"mnuWindow", "窗口(&W)"},
    {"mnuHelp", "帮助(&H)"},
}};

constexpr std::array<std::string_view, 15> kInertKeys{
    "miFoFontName", "miFoFontSize", "miClrAutomatic", "miClrTeal",     "miClrDarkBlue",
    "miClrViolet",  "miClrWhite",   "miClrGray25",    "miClrRed",      "miClrYellow",
    "miClrBrightGreen", "miClrTurquoise", "miClrBlue", "miClrPink",    "tToolbarStyle"};

}  // namespace

std::span<const CommandInfo> commandTable() { return kCommands; }

std::string_view keyOf(Command command) { return kCommands[static_cast<std::size_t>(command)].key; }

std::optional<Command> commandOfKey(std::string_view key) {
  if (const CommandInfo* c = findCommand(key)) return c->command;
  return std::nullopt;
}

bool isAnchor(Command command) {
  return std::find(kAnchors.begin(), kAnchors.end(), command) != kAnchors.end();
}

std::string_view prefixOf(CommandFamily family) {
  return kFamilyPrefixes[static_cast<std::size_t>(family)];
}

const CommandInfo* findCommand(std::string_view key) {
  const auto it = std::find_if(kCommands.begin(), kCommands.end(),
                               [key](const CommandInfo& c) { return c.key == key; });
  return it == kCommands.end() ? nullptr : &*it;
}

std::span<const BandInfo> bandTable() { return kBands; }

const BandInfo* findBand(std::string_view key) {
  const auto it = std::find_if(kBands.begin(), kBands.end(),
                               [key](const BandInfo& b) { return b.key == key; });
  return it == kBands.end() ? nullptr : &*it;
}

bool isInertKey(std::string_view key) {
  return std::find(kInertKeys.begin(), kInertKeys.end(), key) != kInertKeys.end();
}

std::span<const MenuTitle> menuBarTitles() { return kMenuTitles; }

}  // namespace tess
