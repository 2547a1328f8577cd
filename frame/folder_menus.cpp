#include "frame/folder_menus.h"

#include "io/native_path.h"

namespace tess {

QStringList listFolderMenuFiles(const QString& folder, const QString& suffix, int limit) {
  // Names read as bytes: a file named in GBK is listed and opens like any other.
  QStringList names;
  for (const FolderEntry& entry : listRegularFiles(folder)) {
    if (!entry.name.endsWith(suffix, Qt::CaseInsensitive)) continue;
    names << entry.name;
    if (names.size() == limit) break;
  }
  return names;
}

QString folderMenuCaption(const QString& fileName) {
  const QString shown = displayPath(fileName);
  return shown.chopped(qMin(4, shown.size()));
}

}  // namespace tess
