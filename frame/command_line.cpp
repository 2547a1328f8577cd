/*
 * Turns the program's arguments into an ordered list of absolute document paths and answers --help
 * and --version before any window exists. answerInformationOptions scans the raw argv bytes, and
 * only when an information option is present does it build a console application and let the
 * parser print and exit. parseCommandLine re-reads each argv entry through pathFromNative so that
 * non-UTF-8 file names survive, then lets filesOf turn the positional arguments into cleaned
 * absolute paths. All three parsers are set up by describe, so they accept the same options and
 * print the same help.
 */
#include "frame/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <cstring>

#include "frame/app_setup.h"
#include "io/native_path.h"

namespace tess {
namespace {

// Shared by every parser here, so the options accepted by parseCommandLine and the text printed
// for --help always agree.
void describe(QCommandLineParser& parser) {
  parser.setApplicationDescription(QStringLiteral(
      "Tessarimbolux 八字排盘: casts and reads Four-Pillars birth charts.\n"
      "Each FILE named (an RTF or plain-text report document) is opened in a document window\n"
      "of its own once the main window has started."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(QStringLiteral("FILE"),
                               QStringLiteral("A report document (.rtf or .txt) to open."),
                               QStringLiteral("[FILE…]"));
}

// A desktop may hand over file: URLs instead of paths.
QString localPath(const QString& argument) {
  // Case-insensitive, so "FILE:" and "File:" are also taken as URLs.
  if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
    const QUrl url(argument);
    // The escaped bytes of the name, kept as bytes: toLocalFile() would read them as UTF-8.
    if (url.isLocalFile() && url.host().isEmpty())
      return pathFromNative(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
    // A local URL with a host part is left to toLocalFile, which reads its escaped bytes as UTF-8.
    if (url.isLocalFile()) return url.toLocalFile();
  }
  // Plain paths and non-local URLs come back unchanged and are then resolved as ordinary paths.
  return argument;
}

CommandLine filesOf(const QCommandLineParser& parser) {
  CommandLine line;
  for (const QString& argument : parser.positionalArguments()) {
    // Empty arguments are dropped and duplicates are kept. Relative names resolve against the
    // current directory, and cleanPath folds "." and "..": run in /home/u, "docs/../a.rtf" becomes
    // /home/u/a.rtf.
    if (argument.isEmpty()) continue;
    line.files.append(QDir::cleanPath(QFileInfo(localPath(argument)).absoluteFilePath()));
  }
  return line;
}

}  // namespace

void answerInformationOptions(int argc, char* argv[]) {
  bool asked = false;
  // argv[0] is skipped, and the scan stops at "--", so a file named "--help" placed after it is
  // not taken as the option.
  for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    for (const char* option : {"-h", "--help", "-?", "--help-all", "-v", "--version"})
      asked = asked || std::strcmp(argv[i], option) == 0;
  }
  if (!asked) return;
  // A QCoreApplication needs no display, and process() answers the option and ends with status 0.
  QCoreApplication app(argc, argv);
  setApplicationIdentity();
  QCommandLineParser parser;
  describe(parser);
  parser.process(app);  // prints and exits
}

CommandLine parseCommandLine(int argc, char* argv[]) {
  // Not QCoreApplication::arguments(): it reads each argument as UTF-8 and loses other bytes.
  QStringList arguments;
  // argv[0] is kept because the parser takes the first entry as the program name.
  for (int i = 0; i < argc; ++i) arguments << pathFromNative(QByteArray(argv[i]));
  QCommandLineParser parser;
  describe(parser);
  // process() ends the program on an unknown option, which is why the test overload below uses
  // parse() instead.
  parser.process(arguments);
  return filesOf(parser);
}

CommandLine parseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  describe(parser);
  // parse() reports errors without exiting; they are not checked, and the positional arguments are
  // still read.
  parser.parse(arguments);
  return filesOf(parser);
}

}  // namespace tess
