#include "commands/command_dispatcher.h"

#include <QAction>
#include <QtGlobal>

#include "commands/command_table.h"

namespace tess {
namespace {

QString keyText(Command command) {
  const std::string_view key = keyOf(command);
  return QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
}

}  // namespace

CommandDispatcher::CommandDispatcher(QObject* parent) : QObject(parent) {
  setObjectName(QStringLiteral("commandDispatcher"));
}

QAction* CommandDispatcher::action(Command command) { return action(keyText(command)); }

QAction* CommandDispatcher::action(const QString& key) {
  if (QAction* a = existingAction(key)) return a;
  auto* a = new QAction(this);
  adoptAction(key, a);
  return a;
}

QAction* CommandDispatcher::existingAction(const QString& key) const { return actions_.value(key).data(); }

void CommandDispatcher::adoptAction(Command command, QAction* a) { adoptAction(keyText(command), a); }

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

void CommandDispatcher::setHandler(Command command, Handler handler) {
  handlers_.insert(keyText(command), std::move(handler));
}

void CommandDispatcher::setDocumentHandler(Command command, DocumentHandler handler) {
  documentHandlers_.insert(keyText(command), std::move(handler));
}

void CommandDispatcher::setIndexHandler(CommandFamily family, IndexHandler handler) {
  indexHandlers_[static_cast<std::size_t>(family)] = std::move(handler);
}

void CommandDispatcher::setActiveDocumentSource(std::function<ReportDocument*()> source) {
  activeDocument_ = std::move(source);
}

bool CommandDispatcher::hasHandler(Command command) const {
  const QString key = keyText(command);
  return static_cast<bool>(handlers_.value(key)) || static_cast<bool>(documentHandlers_.value(key));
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

QString CommandDispatcher::familyKey(CommandFamily family, int n) {
  const std::string_view prefix = prefixOf(family);
  return QString::fromLatin1(prefix.data(), static_cast<qsizetype>(prefix.size())) + QString::number(n);
}

void CommandDispatcher::dispatch(Command command) { dispatch(keyText(command)); }

void CommandDispatcher::dispatch(const QString& key) {
  for (const CommandFamily family : kCommandFamilies) {
    const std::string_view p = prefixOf(family);
    const QString prefix = QString::fromLatin1(p.data(), static_cast<qsizetype>(p.size()));
    if (key.startsWith(prefix) && key.size() > prefix.size()) {
      const auto n = familyIndex(key, prefix);
      const auto& handler = indexHandlers_[static_cast<std::size_t>(family)];
      if (n && handler) handler(*n);
      return;
    }
  }
  const std::string keyBytes = key.toStdString();
  if (isInertKey(keyBytes)) return;
  if (const auto h = handlers_.value(key)) {
    h();
    return;
  }
  if (const auto h = documentHandlers_.value(key)) {
    if (ReportDocument* doc = activeDocument()) h(*doc);
    return;
  }
  const std::optional<Command> command = commandOfKey(keyBytes);
  if (!command) {
    const QByteArray text = QStringLiteral("No command has the key “%1”").arg(key).toUtf8();
    Q_ASSERT_X(false, "CommandDispatcher::dispatch", text.constData());
    qCritical("%s", text.constData());
  } else if (!isAnchor(*command)) {
    // Every command has its handler once the program's windows are wired; a window made alone
    // (in a test) lacks those of the rooms above it.
    qWarning("The command %s has no handler", keyBytes.c_str());
  }
}

}  // namespace tess
