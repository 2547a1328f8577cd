#pragma once
// The questions about unsaved documents: one per document on its close, one for all on exit.
#include <QStringList>

#include "documents/report_document.h"

class QWidget;

namespace tess {

enum class ExitAnswer { SaveAll, DiscardAll, Cancel };

// "保存" is offered only when the program can save (`canSave`).
ReportDocument::CloseAnswer askSaveDocument(QWidget* parent, const QString& caption, bool canSave);
ExitAnswer askSaveOnExit(QWidget* parent, const QStringList& captions, bool canSave);

}  // namespace tess
