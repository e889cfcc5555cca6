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
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)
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

# Recast/Detour ship neither a CMake config nor a .pc file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
add_library(recast_detour INTERFACE)
target_include_directories(recast_detour INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recast_detour INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})

if(GUMBRAWL_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(GUMBRAWL_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
