#pragma once

#include <string>
#include <vector>

namespace dravik {

// The words after the program's name, in UTF-8. On Windows they are read from the wide
// command line, so that any name can be given, and a word holding * or ? in its last part
// stands for the names it matches there, in order (as Windows programs expand them), or for
// itself when it matches none.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace dravik
