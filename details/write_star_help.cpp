// write_star_help FILE: writes the help's text on the stars (details/star_help.h) to FILE, as
// the build does for the shipped knowledge text 命理知识/14神煞.txt.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "details/star_help.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: write_star_help FILE\n";
    return 2;
  }
  const std::string text = tess::starHelpText();
  const std::string partial = std::string(argv[1]) + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      std::cerr << "write_star_help: cannot write " << partial << '\n';
      return 1;
    }
  }
  if (std::rename(partial.c_str(), argv[1]) != 0) {
    std::cerr << "write_star_help: cannot replace " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
