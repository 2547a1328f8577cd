#pragma once
// The desktop program's command line: `tessarimbolux [FILE…]`, as a desktop's "Open with" starts
// it, plus --help and --version.
#include <QStringList>

namespace tess {

struct CommandLine {
  QStringList files;  // absolute paths of the documents to open after start-up, in order
};

// Answers --help and --version (printing their text and ending the process with status 0)
// before the application object exists, so they work without a display. Returns when neither
// is asked for.
void answerInformationOptions(int argc, char* argv[]);

// Reads the program's arguments from `argv` as the application object left it (Qt's own options
// taken out), each kept as its bytes: a file named in GBK is still that file. An unknown option
// prints the reason and ends the process with status 1. The application object must exist.
CommandLine parseCommandLine(int argc, char* argv[]);
// The same for a given argument list (the program name first) that holds no information
// option, for tests.
CommandLine parseCommandLine(const QStringList& arguments);

}  // namespace tess
