# Third-party libraries, all from Debian's packages (scripts/setup installs them).
# The browser build makes the same targets from their web builds.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# stb's archive where there is one: the programs take the few parts they call
# (the font baker, the PNG writer) instead of loading all of libstb.
find_library(STB_ARCHIVE libstb.a HINTS ${STB_LIBRARY_DIRS})
if(STB_ARCHIVE)
  set_target_properties(PkgConfig::STB PROPERTIES INTERFACE_LINK_LIBRARIES "${STB_ARCHIVE};m"
    INTERFACE_LINK_DIRECTORIES "" INTERFACE_LINK_OPTIONS "")
endif()

# fmt and spdlog compiled into the programs rather than loaded as shared
# libraries: only what the game calls is linked (and mapped at run time), and
# a program starts with two libraries fewer to load and relocate. fmt's
# implementation is one object (cmake/fmt.cpp, what libfmt itself compiles);
# spdlog is header-only in the one source that includes it (engine/core/Log.cpp).
find_path(FMT_INCLUDE_DIR fmt/format-inl.h REQUIRED)
find_path(SPDLOG_INCLUDE_DIR spdlog/spdlog.h REQUIRED)
add_library(gumbrawl_fmt STATIC ${CMAKE_CURRENT_LIST_DIR}/fmt.cpp)
target_include_directories(gumbrawl_fmt SYSTEM PUBLIC ${FMT_INCLUDE_DIR})
add_library(fmt::fmt ALIAS gumbrawl_fmt)
gumbrawl_size_optimised(gumbrawl_fmt .)  # formats the log's lines
add_library(spdlog::spdlog INTERFACE IMPORTED)
set_target_properties(spdlog::spdlog PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${SPDLOG_INCLUDE_DIR}"
  INTERFACE_COMPILE_DEFINITIONS SPDLOG_FMT_EXTERNAL INTERFACE_LINK_LIBRARIES "fmt::fmt;Threads::Threads")

# Recast/Detour ship neither a CMake config nor a .pc file. A self-contained
# program (a target with the GUMBRAWL_SELF_CONTAINED property, see
# cmake/ReleaseFlags.cmake) compiles it in from Debian's source of the
# installed version (scripts/setup release unpacks it); the rest link the
# packaged shared libraries. Both are the one version, with one set of headers.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
add_library(recast_detour INTERFACE)
target_include_directories(recast_detour INTERFACE ${RECAST_INCLUDE_DIR})
set(self_contained "$<BOOL:$<TARGET_PROPERTY:GUMBRAWL_SELF_CONTAINED>>")
foreach(lib ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})
  target_link_libraries(recast_detour INTERFACE "$<$<NOT:${self_contained}>:${lib}>")
endforeach()
if(GUMBRAWL_NATIVE_RELEASE)
  set(GUMBRAWL_RECAST_SOURCE "" CACHE PATH "Recast/Detour's source folder (default: the one scripts/setup release unpacked)")
  set(recast_source "${GUMBRAWL_RECAST_SOURCE}")
  set(recast_dir_file "${PROJECT_SOURCE_DIR}/build/deps/src/recastnavigation.dir")
  if(NOT recast_source AND EXISTS "${recast_dir_file}")
    file(STRINGS "${recast_dir_file}" recast_folder LIMIT_COUNT 1)
    set(recast_source "${PROJECT_SOURCE_DIR}/build/deps/src/${recast_folder}")
  endif()
  if(NOT EXISTS "${recast_source}/DetourCrowd/Source/DetourCrowd.cpp")
    message(FATAL_ERROR "No Recast/Detour source for the release build ('${recast_source}'): "
      "run scripts/setup release, or set GUMBRAWL_RECAST_SOURCE")
  endif()
  file(GLOB RECAST_SOURCES CONFIGURE_DEPENDS "${recast_source}/Recast/Source/*.cpp"
    "${recast_source}/Detour/Source/*.cpp" "${recast_source}/DetourCrowd/Source/*.cpp")
  add_library(recast_detour_static STATIC ${RECAST_SOURCES})
  target_include_directories(recast_detour_static PRIVATE "${recast_source}/Recast/Include"
    "${recast_source}/Detour/Include" "${recast_source}/DetourCrowd/Include")
  target_compile_options(recast_detour_static PRIVATE -w)
  # Recast builds the navmesh at a level's load; Detour and its crowd run in the frames.
  file(GLOB RECAST_BUILDER_SOURCES CONFIGURE_DEPENDS "${recast_source}/Recast/Source/*.cpp")
  set_source_files_properties(${RECAST_BUILDER_SOURCES} PROPERTIES COMPILE_OPTIONS -Os)
  target_link_libraries(recast_detour INTERFACE "$<${self_contained}:recast_detour_static>")
endif()

if(GUMBRAWL_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(GUMBRAWL_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
