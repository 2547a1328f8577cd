// tessarimbolux-cli rtf2txt FILE: the plain text the RTF reader gets from a file, as UTF-8 with
// the document's "\r\n" line breaks.
#include <iostream>

#include "cli_command.h"
#include "help_texts.h"
#include "read_problem.h"
#include "io/bounded_read.h"
#include "io/native_path.h"
#include "rtf/rtf_reader.h"

namespace {

constexpr const char* kName = "rtf2txt";

int runRtf2txt(const std::vector<std::string>& args) {
  std::string path;
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      std::cout << cli::help::kRtf2txt;
      return 0;
    }
    if (!path.empty()) return cli::usageError(kName, "unexpected argument \"" + arg + "\"");
    path = arg;
  }
  if (path.empty()) return cli::usageError(kName, "give the RTF file to read");
  // The name's own bytes: a name that is not UTF-8 (GBK, say) still names its file.
  const tess::ReadOutcome read =
      tess::readRegularFile(tess::pathFromNative(QByteArray::fromStdString(path)), tess::kMaxDocumentBytes);
  if (!read)
    return cli::usageError(kName, "cannot read \"" + path + "\": " + cli::readProblemText(read));
  const tess::rtf::ReadResult result = tess::rtf::readRtf(read.bytes);
  if (!result.isRtf) return cli::usageError(kName, "\"" + path + "\" is not an RTF file");
  const QByteArray text = tess::rtf::plainText(result.document).toUtf8();
  std::cout.write(text.constData(), text.size());
  std::cout.flush();
  return 0;
}

const bool registered = cli::registerCommand(
    {kName, "print the plain text of an RTF file", &runRtf2txt});

}  // namespace
