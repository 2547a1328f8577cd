#pragma once
// One QAction per command key (object name = key); a click runs the handler registered for the
// key. Keys of a family (miWmingli<n>, miWKnowledge<n>, miliuNian<n>) go to the family's handler
// with their index. Document commands run only when the active child is a report document. A
// key that is no command is a fault of the program: it stops a debug build and is logged as an
// error otherwise; a command without a handler is logged as a warning.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <iterator>
#include <optional>

#include "commands/command_keys.h"

class QAction;

namespace tess {

class ReportDocument;

class CommandDispatcher : public QObject {
  Q_OBJECT
 public:
  using Handler = std::function<void()>;
  using DocumentHandler = std::function<void(ReportDocument&)>;
  using IndexHandler = std::function<void(int)>;

  explicit CommandDispatcher(QObject* parent = nullptr);

  // The action of a command or of a family's entry (its key), created on first use; clicking it
  // dispatches the key.
  QAction* action(Command command);
  QAction* action(const QString& key);
  QAction* existingAction(const QString& key) const;
  // Registers an action made elsewhere (e.g. a menu's own action) as the tool of a command.
  void adoptAction(Command command, QAction* action);

  void setHandler(Command command, Handler handler);
  // Runs only when the active child window is a report document (the document guard).
  void setDocumentHandler(Command command, DocumentHandler handler);
  void setIndexHandler(CommandFamily family, IndexHandler handler);
  void setActiveDocumentSource(std::function<ReportDocument*()> source);
  // True when a click on the command runs something (a handler of either kind).
  bool hasHandler(Command command) const;

  ReportDocument* activeDocument() const;
  void dispatch(Command command);
  void dispatch(const QString& key);

  // The index of a family key: the last character when the key is one longer than the prefix,
  // otherwise the last two characters. Nothing when the key is not of the family or the
  // characters are not digits.
  static std::optional<int> familyIndex(const QString& key, const QString& prefix);
  // The key of entry n of a family.
  static QString familyKey(CommandFamily family, int n);

 private:
  void adoptAction(const QString& key, QAction* action);

  QHash<QString, QPointer<QAction>> actions_;  // an action deleted elsewhere reads as none
  QHash<QString, Handler> handlers_;
  QHash<QString, DocumentHandler> documentHandlers_;
  std::array<IndexHandler, std::size(kCommandFamilies)> indexHandlers_;
  std::function<ReportDocument*()> activeDocument_;
};

}  // namespace tess
