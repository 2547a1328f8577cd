#pragma once
// The file commands of the report documents: open a named file into a new document, Open, Save,
// Save As, Print, Print through the word processor, and the help documents. Files are RTF or
// plain text; saving is atomic and a failure is told in a message box, never reported as saved.
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QPrinter;
class QWidget;

namespace tess {

class MainWindow;
class ReportDocument;

inline constexpr char kSavedMessage[] = "文件已保存！";
inline constexpr char kNotSavedMessage[] = "文件没有保存！";
// Asked before saving over a file changed elsewhere since the document read or wrote it.
inline constexpr char kChangedElsewhereQuestion[] = "文件已在别处修改…\n“%1”\n是否仍要保存，用这里的内容覆盖它？";
inline constexpr char kChangedElsewhereMessage[] = "文件已在别处修改：%1";
inline constexpr char kTextOnlyQuestion[] = "将只保存文字，格式和图片会丢失。继续吗？";
inline constexpr char kPrintWordTitle[] = "调用Word打印";
inline constexpr char kSaveBeforePrintQuestion[] =
    "文档有未保存的修改。先保存再交给文字处理程序打印吗？\n选“否”则打印文件中已保存的内容。";
inline constexpr char kNoWordProcessorMessage[] =
    "无法启动文字处理程序。文档保存在 %1，请安装 LibreOffice Writer，或用“打印”命令打印。";
inline constexpr char kOverwriteQuestion[] = "该文件已经存在，是否要覆盖？";
inline constexpr char kOverwriteTitle[] = "文件覆盖";
inline constexpr char kOpenTitle[] = "打开";
inline constexpr char kSaveTitle[] = "保存";
inline constexpr char kSaveAsTitle[] = "另存为...";
inline constexpr char kPrintTitle[] = "Print";
// The document filter of the open and save dialogs.
inline constexpr char kDocumentFilter[] = "word文件(*.rtf);;文本文件 (*.txt)";
inline constexpr char kUpdateHistoryFile[] = "历次更新.rtf";
inline constexpr char kQuestionsFile[] = "问题反馈.txt";
inline constexpr char kInstructionsFile[] = "软件使用说明.txt";
inline constexpr char kRecentFilesTitle[] = "最近的文件";

enum class Answer { Yes, No, Cancel };

// Everything the commands ask the user or the desktop; tests answer in their place.
struct FileDialogs {
  // The chosen file, or empty when cancelled.
  std::function<QString(QWidget* parent, const QString& title, const QString& folder)> openFile;
  // The chosen file name (the default extension ".rtf" added when none was typed), or empty.
  std::function<QString(QWidget* parent, const QString& title, const QString& proposedPath)> saveFile;
  // Yes (true) or No to "该文件已经存在，是否要覆盖？".
  std::function<bool(QWidget* parent, const QString& path)> confirmOverwrite;
  // A failure to read or write a file.
  std::function<void(QWidget* parent, const QString& title, const QString& message)> showError;
  // The print dialog on `printer`, whose print range is preset; true when the user prints.
  std::function<bool(QWidget* parent, QPrinter& printer, bool hasSelection)> print;
  // Starts a program with its arguments (never through a shell); true when it started.
  std::function<bool(const QString& program, const QStringList& arguments)> startDetached;
  // The full path of an installed program, or empty.
  std::function<QString(const QString& name)> findProgram;
  // The PDF file to export to (proposed: `proposedPath`), or empty when cancelled.
  std::function<QString(QWidget* parent, const QString& proposedPath)> exportFile;
  // Shows the print preview of `printer`; `paint` draws the pages on the printer it is given.
  std::function<void(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& paint)> preview;
  // A question with Yes and No (and Cancel when asked for). Unset: Yes.
  std::function<Answer(QWidget* parent, const QString& title, const QString& question, bool withCancel)> ask;
};

// The desktop's own dialogs and process start.
FileDialogs standardFileDialogs();

// The content of a document as a plain-text file: lines ended by "\r\n", UTF-8.
QByteArray plainTextFileBytes(const ReportDocument& document);

class DocumentFiles : public QObject {
  Q_OBJECT
 public:
  explicit DocumentFiles(MainWindow& window, FileDialogs dialogs = standardFileDialogs());

  // Puts the commands miFOpen, miFSave, miFSaveAs, miFPrint, miFPrintWord, miHupdate,
  // miHQuestionF and miHInstructions into the window's dispatcher, and makes this the window's
  // way to open folder-menu files and to save documents.
  void install();

  // A new document window holding the file at 12 points, captioned with the path, which becomes
  // currentDocumentPath. When the file cannot be read a message is shown and no window is left.
  ReportDocument* openDocumentFile(const QString& path);
  ReportDocument* open();
  bool save(ReportDocument& document);
  bool saveAs(ReportDocument& document);
  void print(ReportDocument& document);
  void printThroughWordProcessor(ReportDocument& document);
  void printPreview(ReportDocument& document);
  // The whole document as a PDF of the pages printing gives; false when not written.
  bool exportPdf(ReportDocument& document);
  bool writePdf(ReportDocument& document, const QString& path);

  // The last ten documents opened or saved, newest first (the File menu's 最近的文件).
  QStringList recentFiles() const { return recent_; }
  void openRecent(const QString& path);
  // A help document of the program folder; nothing happens when its file is missing.
  void openHelpDocument(const QString& fileName);

  FileDialogs& dialogs() { return dialogs_; }

 private:
  enum class SizeRule { KeepSizes, AllTwelvePoints };
  ReportDocument* openInto(const QString& path, SizeRule sizes);
  bool saveThroughDialog(ReportDocument& document, const QString& title);
  // Writes the document to `path` (plain text for ".txt", RTF otherwise); false after telling
  // the user why it failed.
  bool writeFile(ReportDocument& document, const QString& path);
  bool launchWordProcessor(const QString& path);
  // Records the file as `document` now has it, and watches it for changes made elsewhere.
  void rememberFileState(ReportDocument& document, const QString& path);
  // True when the file at `path` is no longer as `document` last read or wrote it.
  bool changedElsewhere(const ReportDocument& document, const QString& path) const;
  void fileChangedOnDisk(const QString& path);
  // The RTF of `document` for its own file, carrying the case record now on disk when the
  // document has not changed its case (the case library may have written tags and a note).
  QByteArray keepCaseOnDisk(ReportDocument& document, const QString& path, QByteArray bytes);
  Answer ask(const QString& title, const QString& question, bool withCancel);
  void remember(const QString& path);
  // Writes the recent-files list; a failure is shown once until a write succeeds again.
  void storeRecentFiles();
  void fillRecentMenu();

  MainWindow& window_;
  FileDialogs dialogs_;
  QFileSystemWatcher watcher_;
  QStringList recent_;
  bool recentFilesFailing_ = false;
};

}  // namespace tess
