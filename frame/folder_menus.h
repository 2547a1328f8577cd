#pragma once
// The file lists behind the knowledge and case-library menus.
#include <QString>
#include <QStringList>

namespace tess {

inline constexpr int kFolderMenuLimit = 41;

// File names in `folder` ending in `suffix` (".txt", ".rtf"; case-insensitive), sorted by name,
// at most `limit`, each keeping the bytes of a name that is not UTF-8 (native_path.h). A
// missing or empty folder gives an empty list.
QStringList listFolderMenuFiles(const QString& folder, const QString& suffix,
                                int limit = kFolderMenuLimit);
// The menu caption of a file: its name as people read it without the last four characters.
QString folderMenuCaption(const QString& fileName);

}  // namespace tess
