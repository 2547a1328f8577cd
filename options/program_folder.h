#pragma once
// The program folder: the user's application data folder (option.ini, 保存命例/, 命理知识/ and
// the help documents). The install's copies of the shipped texts are compiled in under
// ":/program"; a start copies out those that are missing.
#include <QString>

namespace tess {

inline constexpr char kShippedDataRoot[] = ":/program";
// The application name, which names the program folder (QStandardPaths::AppDataLocation).
inline constexpr char kApplicationName[] = "Tessarimbolux";
// The case library's folder inside the program folder.
inline constexpr char kCaseFolder[] = "保存命例";

// The program folder of the application named kApplicationName (set by the program at start).
QString programFolder();
QString programFilePath(const QString& relative);  // a path inside the program folder

// Creates the program folder when it does not exist yet, and seeds it with each shipped text
// that is missing and an empty 保存命例/ when that is missing. Files already there, the user's
// own or edited copies, are never overwritten. Returns false when the folder cannot be created
// or a missing text cannot be copied.
bool ensureProgramFolder();

}  // namespace tess
