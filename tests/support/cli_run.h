#pragma once
// tessarimbolux-cli run as a user runs it, from the tests beside which it is built, and what its
// answers are read for: the keys of a JSON answer, a word named in its help.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace tess::testing {

struct CliRun {
  std::string out;  // standard output; standard error is dropped
  int status = -1;  // the exit status, -1 when the program did not end normally
};

inline std::filesystem::path cliPath() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tessarimbolux-cli";
}

// Runs `tessarimbolux-cli COMMAND ARGUMENTS` through the shell with standard input from `input`
// when given. The arguments are the test's own fixed text: no outside text reaches the shell.
inline CliRun runCli(const std::string& command, const std::string& arguments,
                     const std::string& input = {}) {
  std::string line = "'" + cliPath().string() + "' " + command + " " + arguments + " 2>/dev/null";
  std::filesystem::path inputFile;
  if (!input.empty()) {
    inputFile = std::filesystem::path(::testing::TempDir()) /
                (command + "_cli_input_" + std::to_string(getpid()));
    std::ofstream(inputFile, std::ios::binary) << input;
    line += " < '" + inputFile.string() + "'";
  }
  CliRun r;
  FILE* pipe = popen(line.c_str(), "r");
  if (pipe) {
    char buf[65536];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) r.out.append(buf, n);
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  if (!inputFile.empty()) std::filesystem::remove(inputFile);
  return r;
}

// The keys of a JSON text: every "name": outside the string values (ASCII names only).
inline std::set<std::string> jsonKeys(const std::string& json) {
  std::set<std::string> keys;
  static const std::regex key("\"([A-Za-z_][A-Za-z0-9_]*)\":");
  for (std::sregex_iterator it(json.begin(), json.end(), key), end; it != end; ++it) keys.insert((*it)[1]);
  return keys;
}

// Whether `text` names `word` as a word of its own.
inline bool namesWord(const std::string& text, const std::string& word) {
  const auto isNamePart = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const std::size_t after = at + word.size();
    if ((at == 0 || !isNamePart(text[at - 1])) && (after == text.size() || !isNamePart(text[after]))) return true;
  }
  return false;
}

// The fixture of the command-line tests: the program must be built beside them.
class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(cliPath())) << "tessarimbolux-cli is not built beside the tests";
  }
};

}  // namespace tess::testing
