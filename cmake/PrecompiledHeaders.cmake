# Precompiled headers for the engine, the studio libraries and the game: the
# standard and third-party headers most of their sources parse, compiled once
# for the engine and reused by the targets that share its flags. A project
# header here would rebuild every object whenever it changed.
option(GUMBRAWL_PCH "Precompile the standard and third-party headers of the engine, libs and game" ON)
set(GUMBRAWL_PCH_HEADERS <algorithm> <any> <array> <chrono> <cmath> <cstdint> <deque> <filesystem> <functional>
  <limits> <map> <memory> <optional> <set> <sstream> <stdexcept> <string> <string_view> <tuple> <typeindex>
  <unordered_map> <utility> <vector> <coroutine> <fmt/core.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

if(GUMBRAWL_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  # ccache caches objects built on a precompiled header only when told to
  # (GCC marks the header's use in the preprocessed text); otherwise it
  # compiles them uncached.
  add_compile_options(-fpch-preprocess)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros
    ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# gumbrawl_make_pch(TARGET): TARGET compiles the shared precompiled headers.
function(gumbrawl_make_pch target)
  if(GUMBRAWL_PCH)
    target_precompile_headers(${target} PRIVATE ${GUMBRAWL_PCH_HEADERS})
  endif()
endfunction()
# gumbrawl_reuse_pch(TARGET): TARGET compiles with the engine's precompiled headers.
function(gumbrawl_reuse_pch target)
  if(GUMBRAWL_PCH)
    target_precompile_headers(${target} REUSE_FROM engine)
  endif()
endfunction()
