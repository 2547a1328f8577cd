#include "commands/command_dispatcher.h"

#include <QAction>

#include "commands/command_table.h"

namespace tess {
namespace {
const char* const kFamilies[] = {"miWmingli", "miWKnowledge", "miliuNian"};
}

CommandDispatcher::CommandDispatcher(QObject* parent) : QObject(parent) {
  setObjectName(QStringLiteral("commandDispatcher"));
}

QAction* CommandDispatcher::action(const QString& key) {
  if (QAction* a = existingAction(key)) return a;
  auto* a = new QAction(this);
  adoptAction(key, a);
  return a;
}

QAction* CommandDispatcher::existingAction(const QString& key) const { return actions_.value(key).data(); }

void CommandDispatcher::adoptAction(const QString& key, QAction* a) {
  a->setObjectName(key);
  actions_.insert(key, a);
  connect(a, &QAction::triggered, this, [this, key, a] {
    // A format tick shows the document's format; a click that finds no document leaves it.
    if (a->isCheckable() && documentHandlers_.contains(key) && !activeDocument()) {
      a->setChecked(!a->isChecked());
      return;
    }
    dispatch(key);
  });
}

void CommandDispatcher::setHandler(const QString& key, Handler handler) {
  handlers_.insert(key, std::move(handler));
}

void CommandDispatcher::setDocumentHandler(const QString& key, DocumentHandler handler) {
  documentHandlers_.insert(key, std::move(handler));
}

void CommandDispatcher::setIndexHandler(const QString& prefix, IndexHandler handler) {
  indexHandlers_.insert(prefix, std::move(handler));
}

void CommandDispatcher::setActiveDocumentSource(std::function<ReportDocument*()> source) {
  activeDocument_ = std::move(source);
}

ReportDocument* CommandDispatcher::activeDocument() const {
  return activeDocument_ ? activeDocument_() : nullptr;
}

std::optional<int> CommandDispatcher::familyIndex(const QString& key, const QString& prefix) {
  if (!key.startsWith(prefix) || key.size() <= prefix.size()) return std::nullopt;
  const QString digits = key.size() == prefix.size() + 1 ? key.right(1) : key.right(2);
  bool ok = false;
  const int n = digits.toInt(&ok);
  if (!ok || digits.front() == u'+' || digits.front() == u'-') return std::nullopt;
  return n;
}

void CommandDispatcher::dispatch(const QString& key) {
  for (const char* family : kFamilies) {
    const QString prefix = QString::fromLatin1(family);
    if (key.startsWith(prefix) && key.size() > prefix.size()) {
      const auto n = familyIndex(key, prefix);
      const auto handler = indexHandlers_.value(prefix);
      if (n && handler) handler(*n);
      return;
    }
  }
  if (isInertKey(key.toStdString())) return;
  if (const auto h = handlers_.value(key)) {
    h();
    return;
  }
  if (const auto h = documentHandlers_.value(key)) {
    if (ReportDocument* doc = activeDocument()) h(*doc);
  }
}

}  // namespace tess
