#include <iostream>
#include <string>
#include <vector>

#include "cli_command.h"
#include "places/city_index.h"
#include "tessarimbolux_version.h"

namespace {

void printHelp(std::ostream& out) {
  out << "Usage: tessarimbolux-cli <command> [arguments]\n"
         "       tessarimbolux-cli <command> --help\n"
         "       tessarimbolux-cli --version\n\n"
         "Commands:\n";
  for (const auto& c : cli::commands()) out << "  " << c.name << "\t" << c.summary << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  places::useChineseCatalogues();  // the world's cities named in Chinese
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    printHelp(std::cout);
    return args.empty() ? 2 : 0;
  }
  if (args[0] == "--version") {
    std::cout << "tessarimbolux-cli " TESSARIMBOLUX_VERSION "\n";
    return 0;
  }
  for (const auto& c : cli::commands()) {
    if (c.name == args[0]) return c.run(std::vector<std::string>(args.begin() + 1, args.end()));
  }
  std::cerr << "tessarimbolux-cli: unknown command \"" << args[0] << "\"\n";
  printHelp(std::cerr);
  return 2;
}
