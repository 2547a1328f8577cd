#pragma once
// The program's component folder: the component libraries beside the program (bin/components)
// or, installed, in the program's library folder (lib/<triplet>/tessarimbolux/components),
// each described by its metadata, found by class identifier or programmatic identifier without
// being loaded. Loading a library keeps it for the rest of the run.
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

namespace component {

class ComponentServer;

struct ComponentInfo {
  QString typeLibrary;  // Vestrel2
  QString className;    // Vestrel
  QString progId;       // Vestrel2.Vestrel
  QUuid classId;
  QString defaultInterfaceName;
  QUuid defaultInterfaceId;
  QString eventInterfaceName;
  QUuid eventInterfaceId;
  QString libraryPath;
};

class ComponentRegistry {
 public:
  // <program folder>/components, else the installed component folder, unless a test has set
  // another folder.
  static QString folder();
  static void setFolder(const QString& path);  // empty restores the program's own

  // Every class described by the libraries of the folder.
  static QList<ComponentInfo> scan(const QString& folder);
  // A class identifier ("{D8327C80-...}", braces and case free) or a programmatic identifier
  // (case free). On failure, nothing and a one-line reason.
  static std::optional<ComponentInfo> find(const QString& identity, QString* error = nullptr);
  // The library's root object, loading the library on first use; nullptr and a reason on failure.
  static ComponentServer* server(const ComponentInfo& info, QString* error = nullptr);
};

}  // namespace component
