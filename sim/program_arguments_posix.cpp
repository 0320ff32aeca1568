#include "sim/program_arguments.h"

namespace dravik {

// The shell has already expanded the wildcards, and a name is the bytes given.
std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

}  // namespace dravik
