#include "control/host/component_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>

#include <utility>

#include "control/component_interfaces.h"

namespace component {

namespace {

QString& folderOverride() {
  static QString path;
  return path;
}

QString text(const QJsonObject& o, const char* key) { return o.value(QLatin1String(key)).toString(); }

ComponentInfo infoFrom(const QJsonObject& cls, const QString& typeLibrary, const QString& path) {
  const QJsonObject def = cls.value(QLatin1String("DefaultInterface")).toObject();
  const QJsonObject evt = cls.value(QLatin1String("EventInterface")).toObject();
  return ComponentInfo{typeLibrary,
                       text(cls, "Name"),
                       text(cls, "ProgId"),
                       QUuid::fromString(text(cls, "ClassId")),
                       text(def, "Name"),
                       QUuid::fromString(text(def, "Iid")),
                       text(evt, "Name"),
                       QUuid::fromString(text(evt, "Iid")),
                       path};
}

}  // namespace

QString ComponentRegistry::folder() {
  if (!folderOverride().isEmpty()) return folderOverride();
  // Built programs keep their components beside them; installed ones in the library folder
  // of the installation they belong to, found from the program's own folder.
  const QDir programDir(QCoreApplication::applicationDirPath());
  const QString built = programDir.filePath(QStringLiteral("components"));
  if (QFileInfo(built).isDir()) return built;
  return QDir::cleanPath(programDir.filePath(QStringLiteral(TESSARIMBOLUX_INSTALLED_COMPONENT_DIR)));
}

void ComponentRegistry::setFolder(const QString& path) { folderOverride() = path; }

QList<ComponentInfo> ComponentRegistry::scan(const QString& folder) {
  QList<ComponentInfo> out;
  const QDir dir(folder);
  const QStringList files = dir.entryList(QDir::Files | QDir::Readable, QDir::Name);
  for (const QString& file : files) {
    const QString path = dir.filePath(file);
    if (!QLibrary::isLibrary(path)) continue;
    // Reads the metadata without running any of the library's code.
    const QJsonObject meta = QPluginLoader(path).metaData();
    if (meta.value(QLatin1String("IID")).toString() !=
        QLatin1String(TESSARIMBOLUX_COMPONENT_SERVER_IID))
      continue;
    const QJsonObject data = meta.value(QLatin1String("MetaData")).toObject();
    const QString typeLibrary = text(data, "TypeLibrary");
    for (const QJsonValue& cls : data.value(QLatin1String("Classes")).toArray()) {
      ComponentInfo info = infoFrom(cls.toObject(), typeLibrary, path);
      if (!info.classId.isNull()) out.append(info);
    }
  }
  return out;
}

std::optional<ComponentInfo> ComponentRegistry::find(const QString& identity, QString* error) {
  const QString dirPath = folder();
  const QUuid asClassId = QUuid::fromString(identity.trimmed());
  for (const ComponentInfo& info : scan(dirPath)) {
    if (!asClassId.isNull() ? info.classId == asClassId
                            : info.progId.compare(identity.trimmed(), Qt::CaseInsensitive) == 0)
      return info;
  }
  if (error)
    *error = QStringLiteral("no component \"%1\" in the component folder %2")
                 .arg(identity, QDir::toNativeSeparators(dirPath));
  return std::nullopt;
}

ComponentServer* ComponentRegistry::server(const ComponentInfo& info, QString* error) {
  // Libraries stay loaded for the whole run: controls they created may outlive any host. The
  // table is never destroyed, so its loaders stay reachable to the end rather than leaked.
  static auto& loaded = *new QHash<QString, std::pair<QPluginLoader*, ComponentServer*>>;
  if (auto it = loaded.constFind(info.libraryPath); it != loaded.constEnd()) return it->second;
  auto* loader = new QPluginLoader(info.libraryPath);
  QObject* root = loader->instance();
  auto* server = qobject_cast<ComponentServer*>(root);
  if (!server) {
    if (error)
      *error = QStringLiteral("component library %1 cannot be loaded: %2")
                   .arg(QDir::toNativeSeparators(info.libraryPath), loader->errorString());
    delete loader;
    return nullptr;
  }
  loaded.insert(info.libraryPath, {loader, server});
  return server;
}

}  // namespace component
