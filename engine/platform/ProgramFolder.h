#pragma once
// Where the running program's executable lives, so that an installed copy
// finds the data installed beside it wherever its prefix was moved.
#include <filesystem>

namespace engine {

// The executable's folder (what SDL's base path gives); empty when the system cannot say.
std::filesystem::path ProgramFolder();

}  // namespace engine
