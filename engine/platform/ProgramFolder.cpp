#include "engine/platform/ProgramFolder.h"

#include <SDL.h>

namespace engine {

std::filesystem::path ProgramFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
}

}  // namespace engine
