#pragma once
// One QAction per command key (object name = key); a click runs the handler registered for the
// key. Keys of a family (miWmingli<n>, miWKnowledge<n>, miliuNian<n>) go to the family's handler
// with their index. Document commands run only when the active child is a report document.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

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

  // The action of a key, created on first use; clicking it dispatches the key.
  QAction* action(const QString& key);
  QAction* existingAction(const QString& key) const;
  // Registers an action made elsewhere (e.g. a menu's own action) as the tool of a key.
  void adoptAction(const QString& key, QAction* action);

  void setHandler(const QString& key, Handler handler);
  // Runs only when the active child window is a report document (the document guard).
  void setDocumentHandler(const QString& key, DocumentHandler handler);
  // For the families: prefix is "miWmingli", "miWKnowledge" or "miliuNian".
  void setIndexHandler(const QString& prefix, IndexHandler handler);
  void setActiveDocumentSource(std::function<ReportDocument*()> source);

  ReportDocument* activeDocument() const;
  void dispatch(const QString& key);

  // The index of a family key: the last character when the key is one longer than the prefix,
  // otherwise the last two characters. Nothing when the key is not of the family or the
  // characters are not digits.
  static std::optional<int> familyIndex(const QString& key, const QString& prefix);

 private:
  QHash<QString, QPointer<QAction>> actions_;  // an action deleted elsewhere reads as none
  QHash<QString, Handler> handlers_;
  QHash<QString, DocumentHandler> documentHandlers_;
  QHash<QString, IndexHandler> indexHandlers_;
  std::function<ReportDocument*()> activeDocument_;
};

}  // namespace tess
