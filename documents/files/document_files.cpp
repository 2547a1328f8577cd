#include "documents/files/document_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QMenu>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

#include "cases/case_file_name.h"
#include "casting/report_options.h"
#include "commands/command_dispatcher.h"
#include "documents/file_problem.h"
#include "documents/recent_files.h"
#include "documents/report_document.h"
#include "frame/main_window.h"
#include "io/atomic_file.h"
#include "io/bounded_read.h"
#include "io/native_path.h"
#include "options/program_folder.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_textdocument.h"

namespace tess {
namespace {

const QString kOpenFailedTitle = QStringLiteral("打开失败");
const QString kSaveFailedTitle = QStringLiteral("保存失败");

// The extension test of Save: the last three characters, in any letter case.
bool endsWith(const QString& path, const char* extension) {
  return path.right(3).compare(QLatin1String(extension), Qt::CaseInsensitive) == 0;
}

QString casePath(const QString& name) {
  return programFilePath(QString::fromUtf8(kCaseFolder) + QLatin1Char('/') + name);
}

// Qt's line breaking looks for a word boundary from each line to the end of its paragraph: a
// paragraph of many thousand characters without one (a crafted file) takes minutes to lay out.
// A document holding such a paragraph wraps anywhere, which takes linear time.
// The number of characters of the longest line of `text`.
qsizetype longestLine(const QString& text) {
  qsizetype longest = 0;
  for (qsizetype start = 0; start <= text.size();) {
    qsizetype end = text.indexOf(u'\n', start);
    if (end < 0) end = text.size();
    longest = std::max(longest, end - start);
    start = end + 1;
  }
  return longest;
}

// The three help documents of the program folder are not documents of the user's.
bool isHelpDocument(const QString& path) {
  for (const char* name : {kUpdateHistoryFile, kQuestionsFile, kInstructionsFile})
    if (path == QFileInfo(programFilePath(QString::fromUtf8(name))).absoluteFilePath()) return true;
  return false;
}

}  // namespace

FileDialogs standardFileDialogs() {
  FileDialogs d;
  d.openFile = [](QWidget* parent, const QString& title, const QString& folder) {
    return QFileDialog::getOpenFileName(parent, title, folder, QString::fromUtf8(kDocumentFilter));
  };
  d.saveFile = [](QWidget* parent, const QString& title, const QString& proposedPath) {
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(QString::fromUtf8(kDocumentFilter).split(QStringLiteral(";;")));
    dialog.setDefaultSuffix(QStringLiteral("rtf"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);  // the command asks in its own words
    dialog.setDirectory(QFileInfo(proposedPath).absolutePath());
    dialog.selectFile(QFileInfo(proposedPath).fileName());
    if (dialog.exec() != QDialog::Accepted) return QString();
    return dialog.selectedFiles().value(0);
  };
  d.confirmOverwrite = [](QWidget* parent, const QString&) {
    return QMessageBox::question(parent, QString::fromUtf8(kOverwriteTitle),
                                 QString::fromUtf8(kOverwriteQuestion),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  };
  d.showError = [](QWidget* parent, const QString& title, const QString& message) {
    QMessageBox::warning(parent, title, message);
  };
  d.print = [](QWidget* parent, QPrinter& printer, bool hasSelection) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QString::fromUtf8(kPrintTitle));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, hasSelection);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
  };
  d.startDetached = [](const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
  };
  d.findProgram = [](const QString& name) { return QStandardPaths::findExecutable(name); };
  d.exportFile = [](QWidget* parent, const QString& proposedPath) {
    QFileDialog dialog(parent, QStringLiteral("导出为PDF"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("PDF文件 (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setDirectory(QFileInfo(proposedPath).absolutePath());
    dialog.selectFile(QFileInfo(proposedPath).fileName());
    if (dialog.exec() != QDialog::Accepted) return QString();
    return dialog.selectedFiles().value(0);
  };
  d.preview = [](QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("打印预览"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paint](QPrinter* p) { paint(p); });
    dialog.resize(dialog.sizeHint().expandedTo(QSize(900, 700)));
    dialog.exec();
  };
  d.ask = [](QWidget* parent, const QString& title, const QString& question, bool withCancel) {
    const auto buttons = withCancel ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                                    : QMessageBox::Yes | QMessageBox::No;
    switch (QMessageBox::question(parent, title, question, buttons)) {
      case QMessageBox::Yes:
        return Answer::Yes;
      case QMessageBox::No:
        return Answer::No;
      default:
        return Answer::Cancel;
    }
  };
  return d;
}

QByteArray plainTextFileBytes(const ReportDocument& document) {
  QString text = document.editor()->document()->toPlainText();
  text.remove(QChar::ObjectReplacementCharacter);
  text.replace(QChar::LineSeparator, u'\n');
  text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
  return text.toUtf8();
}

DocumentFiles::DocumentFiles(MainWindow& window, FileDialogs dialogs)
    : QObject(&window), window_(window), dialogs_(std::move(dialogs)) {
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &DocumentFiles::fileChangedOnDisk);
}

void DocumentFiles::install() {
  CommandDispatcher& d = window_.commands();
  d.setHandler(Command::FileOpen, [this] { open(); });
  d.setDocumentHandler(Command::FileSave, [this](ReportDocument& r) { save(r); });
  d.setDocumentHandler(Command::FileSaveAs, [this](ReportDocument& r) { saveAs(r); });
  d.setDocumentHandler(Command::FilePrint, [this](ReportDocument& r) { print(r); });
  d.setDocumentHandler(Command::FilePrintWord,
                       [this](ReportDocument& r) { printThroughWordProcessor(r); });
  d.setHandler(Command::HelpUpdates,
               [this] { openHelpDocument(QString::fromUtf8(kUpdateHistoryFile)); });
  d.setHandler(Command::HelpQuestions,
               [this] { openHelpDocument(QString::fromUtf8(kQuestionsFile)); });
  d.setHandler(Command::HelpInstructions,
               [this] { openHelpDocument(QString::fromUtf8(kInstructionsFile)); });
  d.setDocumentHandler(Command::FilePrintPreview, [this](ReportDocument& r) { printPreview(r); });
  d.setDocumentHandler(Command::FileExportPdf, [this](ReportDocument& r) { exportPdf(r); });
  window_.setDocumentFileOpener([this](const QString& path) { openDocumentFile(path); });
  recent_ = readRecentFiles(programFilePath(QString::fromUtf8(kRecentFilesName)));
  if (QMenu* m = window_.menu(QStringLiteral("mnuRecent"))) {
    m->setToolTipsVisible(true);
    connect(m, &QMenu::aboutToShow, this, &DocumentFiles::fillRecentMenu);
    fillRecentMenu();
  }
  window_.setDocumentSaver([this](ReportDocument& r) { return save(r); });
}

// ---------------------------------------------------------------- opening

ReportDocument* DocumentFiles::openDocumentFile(const QString& path) {
  return openInto(path, SizeRule::AllTwelvePoints);
}

ReportDocument* DocumentFiles::open() {
  const QString path =
      dialogs_.openFile(&window_, QString::fromUtf8(kOpenTitle), casePath(QString()));
  if (path.isEmpty()) return nullptr;
  return openInto(path, SizeRule::KeepSizes);
}

void DocumentFiles::openHelpDocument(const QString& fileName) {
  const QString path = programFilePath(fileName);
  if (!fileStatus(path).regular) return;
  openDocumentFile(path);
}

// The file is read before any window is made, so a file that cannot be read leaves nothing
// behind but the message. `path` keeps the bytes of a name that is not UTF-8 (native_path.h):
// the document reads and saves that very file, and shows its name as people read it.
ReportDocument* DocumentFiles::openInto(const QString& path, SizeRule sizes) {
  const QString fullPath = QFileInfo(path).absoluteFilePath();
  const QString shownPath = displayPath(fullPath);
  const FileStatus status = fileStatus(fullPath);
  QByteArray bytes;
  QString problem;
  if (!status.exists) problem = QStringLiteral("文件不存在。");
  else if (!status.regular) problem = QStringLiteral("它不是一个文件。");
  else if (ReadOutcome read = readRegularFile(fullPath, kMaxDocumentBytes)) bytes = std::move(read.bytes);
  else problem = read.problem == ReadProblem::Unreadable ? readProblem(fullPath) : readProblemText(read);
  const bool isRtf = problem.isEmpty() && rtf::looksLikeRtf(bytes);
  if (problem.isEmpty() && !isRtf && endsWith(fullPath, "rtf"))
    problem = QStringLiteral("它不是RTF文件。");
  if (!problem.isEmpty()) {
    dialogs_.showError(&window_, kOpenFailedTitle,
                       QStringLiteral("无法打开文件“%1”：%2").arg(QDir::toNativeSeparators(shownPath), problem));
    return nullptr;
  }

  ReportDocument* document = window_.loadNewDoc();
  QTextDocument& text = *document->editor()->document();
  // The wrap mode is chosen from the content before the document is filled: a long paragraph
  // laid out by word boundaries first would hold the program far longer than the whole opening.
  if (isRtf) {
    rtf::Document content = rtf::readRtf(bytes).document;
    // Sized in the content rather than over the finished document, which took another pass
    // over every paragraph and laid the whole document out a second time.
    if (sizes == SizeRule::AllTwelvePoints) content.setPointSize(12);
    document->editor()->admitParagraph(content.longestParagraph());
    rtf::setDocumentContent(text, content);
  } else {
    QString plain = QString::fromStdString(decodePlainText(std::string_view(bytes.constData(), size_t(bytes.size()))));
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(u'\r', u'\n');
    document->editor()->admitParagraph(longestLine(plain));
    text.setPlainText(plain);
    if (sizes == SizeRule::AllTwelvePoints) {
      QTextCursor all(&text);
      all.select(QTextCursor::Document);
      QTextCharFormat twelve;
      twelve.setFontPointSize(12);
      all.mergeCharFormat(twelve);
    }
  }
  document->editor()->setTextCursor(QTextCursor(&text));  // at the start
  document->setCaption(shownPath);
  document->setFilePath(fullPath);
  document->markSaved();
  rememberFileState(*document, fullPath);
  window_.setCurrentDocumentPath(fullPath);
  if (!isHelpDocument(fullPath)) remember(fullPath);
  return document;
}

// ---------------------------------------------------------------- changes made elsewhere

namespace {

ReportDocument::FileState diskState(const QString& path) {
  const FileStatus status = fileStatus(path);
  ReportDocument::FileState state;
  if (!status.exists) return state;
  state.size = status.size;
  state.modified = status.modified;
  return state;
}

}  // namespace

void DocumentFiles::rememberFileState(ReportDocument& document, const QString& path) {
  ReportDocument::FileState state = diskState(path);
  state.caseData = rtf::caseData(*document.editor()->document());
  document.setFileState(std::move(state));
  if (!watcher_.files().contains(path)) watcher_.addPath(path);
}

bool DocumentFiles::changedElsewhere(const ReportDocument& document, const QString& path) const {
  const ReportDocument::FileState now = diskState(path);
  if (now.size < 0) return false;  // gone: nothing there to lose
  return now.size != document.fileState().size || now.modified != document.fileState().modified;
}

void DocumentFiles::fileChangedOnDisk(const QString& path) {
  // A file replaced whole (as every writer here replaces files) is no longer watched.
  if (QFileInfo::exists(path) && !watcher_.files().contains(path)) watcher_.addPath(path);
  for (ReportDocument* document : window_.documents()) {
    if (document->filePath() == path && changedElsewhere(*document, path)) {
      window_.setStatusMessage(QString::fromUtf8(kChangedElsewhereMessage).arg(QDir::toNativeSeparators(displayPath(path))));
      return;
    }
  }
}

QByteArray DocumentFiles::keepCaseOnDisk(ReportDocument& document, const QString& path, QByteArray bytes) {
  const QByteArray ours = rtf::caseData(*document.editor()->document());
  if (ours != document.fileState().caseData) return bytes;  // the case was changed here
  const ReadOutcome disk = readRegularFile(path, kMaxDocumentBytes);
  if (!disk) return bytes;
  const auto onDisk = rtf::findCaseData(disk.bytes);
  if (!onDisk || onDisk->data == ours) return bytes;
  const QByteArray group = disk.bytes.mid(onDisk->begin, onDisk->end - onDisk->begin);
  if (const auto span = rtf::findCaseDestination(bytes)) {
    bytes.replace(span->begin, span->end - span->begin, group);
  } else {
    const qsizetype close = bytes.lastIndexOf('}');
    if (close < 0) return bytes;
    bytes.insert(close, group);
  }
  rtf::setCaseData(*document.editor()->document(), onDisk->data);
  return bytes;
}

// ---------------------------------------------------------------- saving

bool DocumentFiles::save(ReportDocument& document) {
  const QString path = window_.currentDocumentPath();
  if (!path.isEmpty() && document.filePath() == path &&
      (endsWith(path, "rtf") || endsWith(path, "txt"))) {
    if (changedElsewhere(document, path) &&
        ask(QString::fromUtf8(kSaveTitle),
            QString::fromUtf8(kChangedElsewhereQuestion).arg(QDir::toNativeSeparators(displayPath(path))), false) != Answer::Yes) {
      window_.setStatusMessage(QString::fromUtf8(kNotSavedMessage));
      return false;
    }
    if (!writeFile(document, path)) return false;
    document.markSaved();
    window_.setStatusMessage(QString::fromUtf8(kSavedMessage));
    remember(path);
    return true;
  }
  // A new document, one whose file another document has since replaced as the current path,
  // or a file of another kind: ask where to save.
  return saveThroughDialog(document, QString::fromUtf8(kSaveTitle));
}

bool DocumentFiles::saveAs(ReportDocument& document) {
  return saveThroughDialog(document, QString::fromUtf8(kSaveAsTitle));
}

bool DocumentFiles::saveThroughDialog(ReportDocument& document, const QString& title) {
  QDir().mkpath(casePath(QString()));
  // A name that is not UTF-8 is proposed as people read it: the dialog shows it so.
  const QString proposed = !document.filePath().isEmpty() ? displayPath(document.filePath())
                                                           : casePath(cases::safeFileName(document.caption()));
  QString chosen = dialogs_.saveFile(&window_, title, proposed);
  if (chosen.isEmpty()) return false;
  if (QFileInfo(chosen).suffix().isEmpty()) chosen += QStringLiteral(".rtf");
  chosen = QFileInfo(chosen).absoluteFilePath();
  if (fileStatus(chosen).exists && !dialogs_.confirmOverwrite(&window_, chosen)) return false;
  // A document that is not yet a text file is asked once before it becomes one.
  if (endsWith(chosen, "txt") && !endsWith(document.filePath(), "txt") &&
      ask(title, QString::fromUtf8(kTextOnlyQuestion), false) != Answer::Yes)
    return false;
  if (!writeFile(document, chosen)) return false;
  document.setCaption(chosen);
  document.setFilePath(chosen);
  document.markSaved();
  window_.setCurrentDocumentPath(chosen);
  window_.setStatusMessage(QString::fromUtf8(kSavedMessage));
  remember(chosen);
  return true;
}

bool DocumentFiles::writeFile(ReportDocument& document, const QString& path) {
  QByteArray bytes = endsWith(path, "txt") ? plainTextFileBytes(document)
                                           : rtf::documentToRtf(*document.editor()->document());
  if (!endsWith(path, "txt") && document.filePath() == path) bytes = keepCaseOnDisk(document, path, std::move(bytes));
  const WriteOutcome written = writeFileAtomically(path, bytes);
  if (written) {
    rememberFileState(document, path);
    return true;
  }
  window_.setStatusMessage(QString::fromUtf8(kNotSavedMessage));
  // The reason in the user's words; the system's own text is English.
  dialogs_.showError(&window_, kSaveFailedTitle,
                     QStringLiteral("无法保存文件“%1”：%2\n文件没有保存。")
                         .arg(QDir::toNativeSeparators(displayPath(path)), writeProblem(path, bytes.size())));
  return false;
}

// ---------------------------------------------------------------- printing

void DocumentFiles::print(ReportDocument& document) {
  QPrinter printer(QPrinter::HighResolution);
  const bool hasSelection = document.editor()->textCursor().hasSelection();
  printer.setPrintRange(hasSelection ? QPrinter::Selection : QPrinter::AllPages);
  if (!dialogs_.print(&window_, printer, hasSelection)) return;
  if (printer.printRange() == QPrinter::Selection && !hasSelection)
    printer.setPrintRange(QPrinter::AllPages);
  // QTextEdit prints only the selection when the range asks for it.
  document.editor()->print(&printer);
}

// The word processor gets the file as it is on disk: a file written by another program keeps
// what this editor cannot hold (tables, for one). Only unsaved changes are written first, and
// only when the user says so.
void DocumentFiles::printThroughWordProcessor(ReportDocument& document) {
  const auto hasFile = [&document] {
    return !document.filePath().isEmpty() && fileStatus(document.filePath()).regular;
  };
  if (!hasFile()) {
    while (!hasFile()) {
      if (!saveAs(document)) return;
    }
  } else if (document.hasUnsavedChanges()) {
    switch (ask(QString::fromUtf8(kPrintWordTitle), QString::fromUtf8(kSaveBeforePrintQuestion), true)) {
      case Answer::Yes:
        if (!writeFile(document, document.filePath())) return;
        document.markSaved();
        window_.setStatusMessage(QString::fromUtf8(kSavedMessage));
        break;
      case Answer::No:
        break;
      case Answer::Cancel:
        return;
    }
  }
  const QString path = document.filePath();
  if (!launchWordProcessor(path)) {
    const QString message = QString::fromUtf8(kNoWordProcessorMessage).arg(QDir::toNativeSeparators(path));
    window_.setStatusMessage(message);
    dialogs_.showError(&window_, QString::fromUtf8(kPrintWordTitle), message);
  }
}

// ---------------------------------------------------------------- preview and PDF

void DocumentFiles::printPreview(ReportDocument& document) {
  QPrinter printer(QPrinter::HighResolution);
  if (!dialogs_.preview) return;
  QTextEdit* editor = document.editor();
  dialogs_.preview(&window_, printer, [editor](QPrinter* p) { editor->document()->print(p); });
}

bool DocumentFiles::exportPdf(ReportDocument& document) {
  if (!dialogs_.exportFile) return false;
  const QString file = displayPath(document.filePath());
  QDir().mkpath(casePath(QString()));
  const QString base = !file.isEmpty() ? QFileInfo(file).absolutePath() + QLatin1Char('/') +
                                             QFileInfo(file).completeBaseName()
                                       : casePath(cases::safeFileName(document.caption()));
  QString chosen = dialogs_.exportFile(&window_, base + QStringLiteral(".pdf"));
  if (chosen.isEmpty()) return false;
  if (QFileInfo(chosen).suffix().isEmpty()) chosen += QStringLiteral(".pdf");
  chosen = QFileInfo(chosen).absoluteFilePath();
  if (fileStatus(chosen).exists && !dialogs_.confirmOverwrite(&window_, chosen)) return false;
  if (!writePdf(document, chosen)) return false;
  window_.setStatusMessage(QStringLiteral("已导出为PDF：%1").arg(QDir::toNativeSeparators(chosen)));
  return true;
}

// The pages of a printout: the printer's default page at its resolution, the document laid out
// on it as printing lays it out.
bool DocumentFiles::writePdf(ReportDocument& document, const QString& path) {
  const QPrinter printer(QPrinter::HighResolution);
  const WriteOutcome written = writeFileAtomically(path, [&](QIODevice& device) {
    QPdfWriter pdf(&device);
    pdf.setPageLayout(printer.pageLayout());
    pdf.setResolution(printer.resolution());
    pdf.setTitle(document.shownName());
    pdf.setCreator(QStringLiteral("Tessarimbolux"));
    document.editor()->document()->print(&pdf);
    return true;
  });
  if (written) return true;
  window_.setStatusMessage(QStringLiteral("没有导出PDF！"));
  dialogs_.showError(&window_, QStringLiteral("导出失败"),
                     QStringLiteral("无法导出文件“%1”：%2")
                         .arg(QDir::toNativeSeparators(path), writeProblem(path, 1 << 20)));
  return false;
}

// ---------------------------------------------------------------- recent files

void DocumentFiles::remember(const QString& path) {
  recent_ = withRecent(recent_, path);
  storeRecentFiles();
}

void DocumentFiles::storeRecentFiles() {
  const WriteOutcome written = writeRecentFiles(programFilePath(QString::fromUtf8(kRecentFilesName)), recent_);
  // Told once until a write succeeds again: the list is written after every open and save, and
  // a full disk or a read-only program folder stays so for a while.
  if (written) {
    recentFilesFailing_ = false;
  } else if (!recentFilesFailing_) {
    recentFilesFailing_ = true;
    dialogs_.showError(&window_, QString::fromUtf8(kRecentFilesTitle), written.error);
  }
}

void DocumentFiles::openRecent(const QString& path) {
  if (!fileStatus(path).regular) {
    recent_.removeAll(path);
    storeRecentFiles();
  }
  openInto(path, SizeRule::KeepSizes);  // tells the user when the file is gone
}

void DocumentFiles::fillRecentMenu() {
  QMenu* m = window_.menu(QStringLiteral("mnuRecent"));
  if (!m) return;
  m->clear();
  if (recent_.isEmpty()) {
    m->addAction(QStringLiteral("（无）"))->setEnabled(false);
    return;
  }
  for (int i = 0; i < recent_.size(); ++i) {
    const QString path = recent_[i];
    const QString number = i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QStringLiteral("1&0 ");
    const QString shown = displayPath(path);
    QString name = QFileInfo(shown).fileName();
    name.replace(QLatin1Char('&'), QLatin1String("&&"));
    QAction* a = m->addAction(number + name);
    a->setToolTip(QDir::toNativeSeparators(shown));
    a->setStatusTip(QDir::toNativeSeparators(shown));
    connect(a, &QAction::triggered, this, [this, path] { openRecent(path); });
  }
}

Answer DocumentFiles::ask(const QString& title, const QString& question, bool withCancel) {
  if (!dialogs_.ask) return Answer::Yes;
  return dialogs_.ask(&window_, title, question, withCancel);
}

// LibreOffice Writer when installed, else the desktop's program for the file's type.
bool DocumentFiles::launchWordProcessor(const QString& path) {
  for (const char* name : {"soffice", "libreoffice", "lowriter"}) {
    const QString program = dialogs_.findProgram(QString::fromLatin1(name));
    if (!program.isEmpty() && dialogs_.startDetached(program, {QStringLiteral("--writer"), path}))
      return true;
  }
  const QString opener = dialogs_.findProgram(QStringLiteral("xdg-open"));
  return !opener.isEmpty() && dialogs_.startDetached(opener, {path});
}

}  // namespace tess
