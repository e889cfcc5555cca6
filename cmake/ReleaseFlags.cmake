# How the native release programs are compiled and linked: small, at the same
# frame time (scripts/sizes prints the sizes, scripts/bench-pair compares two
# builds' benchmarks side by side).
# - Link-time optimisation over the whole program: code that only inlining
#   used and functions nothing calls are dropped (most of the saving).
# - Each function and datum in a section of its own; the linker collects
#   the unreferenced ones.
# - -O2 rather than -O3: -O3's extra unrolling and cloning made a third of the
#   code, and the round, lane, board and tween benchmarks do not miss it once
#   glm's vector functions are always inlined (at -O2 GCC calls them).
# - Relative relocations packed (DT_RELR): a twentieth of the file, ASLR kept.
# - Code that runs once, not in a frame, optimised for size
#   (gumbrawl_size_optimised below): a sixth of each program, frame times as
#   they were (scripts/bench-pair), start-up a few percent slower.
# The browser build keeps its own flags (docs/web.md); sanitizer builds and
# debug builds get none of these.

# gumbrawl_self_contained(TARGET): in the native release, the program links
# all its C++ code statically: libstdc++, libgcc and Recast/Detour (see the
# GUMBRAWL_SELF_CONTAINED property in cmake/Dependencies.cmake). Only the parts
# it calls are linked and mapped, and the dynamic linker has only the C
# library to load and relocate against. Elsewhere it does nothing: the
# sanitizers need the shared runtime, and the tests and benchmarks link
# packaged test libraries built on the shared libstdc++.
function(gumbrawl_self_contained target)
  if(GUMBRAWL_NATIVE_RELEASE)
    set_target_properties(${target} PROPERTIES GUMBRAWL_SELF_CONTAINED ON)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()

# gumbrawl_size_optimised(TARGET FOLDER...): in the native release, the
# target's sources under these folders (relative to the calling list file;
# "." for all of them) are optimised for size: code that runs once (building
# scenes and screens, loading data and saves, menus, the inspector), not in a
# round's frame. They skip the precompiled header, built for the speed flags.
function(gumbrawl_size_optimised target)
  if(NOT GUMBRAWL_NATIVE_RELEASE)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    foreach(folder IN LISTS ARGN)
      if(folder STREQUAL "." OR source MATCHES "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
        set_source_files_properties(${source} PROPERTIES COMPILE_OPTIONS -Os SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endforeach()
  endforeach()
endfunction()

if(EMSCRIPTEN OR GUMBRAWL_SANITIZE OR GUMBRAWL_TSAN OR NOT CMAKE_BUILD_TYPE STREQUAL "Release")
  return()
endif()

set(GUMBRAWL_NATIVE_RELEASE ON)
set(GUMBRAWL_LTO_JOBS 2 CACHE STRING "Parallel link-time optimisation jobs of one link")

set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
add_compile_definitions(GLM_FORCE_INLINE)
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(LINKER:--gc-sections)

include(CheckLinkerFlag)
check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" GUMBRAWL_PACKED_RELOCS)
if(GUMBRAWL_PACKED_RELOCS)
  add_link_options(LINKER:-z,pack-relative-relocs)
endif()

include(CheckIPOSupported)
check_ipo_supported(RESULT GUMBRAWL_IPO_OK OUTPUT GUMBRAWL_IPO_ERROR LANGUAGES C CXX)
if(GUMBRAWL_IPO_OK)
  set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
  # -flto=auto would start a job per core in every link; links run one at a time.
  add_link_options(-flto=${GUMBRAWL_LTO_JOBS})
  set_property(GLOBAL APPEND PROPERTY JOB_POOLS gumbrawl_link=1)
  set(CMAKE_JOB_POOL_LINK gumbrawl_link)
else()
  message(STATUS "No link-time optimisation: ${GUMBRAWL_IPO_ERROR}")
endif()
