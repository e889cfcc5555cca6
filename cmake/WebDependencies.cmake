# Third-party libraries of the browser build (emcmake). The same targets as the
# desktop's Dependencies.cmake, made by hand: the emscripten sysroot hides the
# system's package files. scripts/web passes
#   GUMBRAWL_WEB_DEPS     prefix of SDL2 and Recast/Detour built for wasm
#   GUMBRAWL_WEB_HEADERS  a folder of links to the header-only libraries
#                         (glm, nlohmann, fmt, spdlog, stb), never all of /usr/include
#   GUMBRAWL_IMGUI_SOURCE Dear ImGui's sources (the inspector builds them)
#   GUMBRAWL_WEB_FLAGS    the optimisation flags ("-O3 -flto")
#   GUMBRAWL_WEB_OUT      where the page and the node simulation go
foreach(var GUMBRAWL_WEB_DEPS GUMBRAWL_WEB_HEADERS GUMBRAWL_IMGUI_SOURCE)
  if(NOT IS_DIRECTORY "${${var}}")
    message(FATAL_ERROR "${var} is not a folder ('${${var}}'): build with scripts/web build")
  endif()
endforeach()

function(gumbrawl_web_interface name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(ARGN)
    set_target_properties(${name} PROPERTIES ${ARGN})
  endif()
endfunction()

gumbrawl_web_interface(SDL2::SDL2
  INTERFACE_INCLUDE_DIRECTORIES "${GUMBRAWL_WEB_DEPS}/include/SDL2"
  INTERFACE_LINK_LIBRARIES "${GUMBRAWL_WEB_DEPS}/lib/libSDL2.a")
gumbrawl_web_interface(glm::glm INTERFACE_INCLUDE_DIRECTORIES "${GUMBRAWL_WEB_HEADERS}")
gumbrawl_web_interface(nlohmann_json::nlohmann_json INTERFACE_INCLUDE_DIRECTORIES "${GUMBRAWL_WEB_HEADERS}")
gumbrawl_web_interface(fmt::fmt
  INTERFACE_INCLUDE_DIRECTORIES "${GUMBRAWL_WEB_HEADERS}"
  INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY)
gumbrawl_web_interface(spdlog::spdlog
  INTERFACE_INCLUDE_DIRECTORIES "${GUMBRAWL_WEB_HEADERS}"
  INTERFACE_LINK_LIBRARIES fmt::fmt)
gumbrawl_web_interface(Threads::Threads)  # no threads: the browser build is single-threaded

# stb: Debian's libstb carries the implementations; here one file compiles them.
add_library(web_stb STATIC ${PROJECT_SOURCE_DIR}/web/stb.c)
target_include_directories(web_stb PUBLIC "${GUMBRAWL_WEB_HEADERS}/stb")
add_library(PkgConfig::STB ALIAS web_stb)
# GL: GLES 3 straight from emscripten; web/include/epoxy/gl.h stands in for the loader's header.
gumbrawl_web_interface(PkgConfig::EPOXY INTERFACE_INCLUDE_DIRECTORIES "${PROJECT_SOURCE_DIR}/web/include/gl")

add_library(recast_detour INTERFACE)
target_include_directories(recast_detour INTERFACE "${GUMBRAWL_WEB_DEPS}/include/recastnavigation")
target_link_libraries(recast_detour INTERFACE "${GUMBRAWL_WEB_DEPS}/lib/libDetourCrowd.a"
  "${GUMBRAWL_WEB_DEPS}/lib/libDetour.a" "${GUMBRAWL_WEB_DEPS}/lib/libRecast.a")

# Dear ImGui from its sources, for the inspector (its back-ends are compiled there).
file(GLOB IMGUI_CORE_SOURCES "${GUMBRAWL_IMGUI_SOURCE}/imgui*.cpp")
list(FILTER IMGUI_CORE_SOURCES EXCLUDE REGEX "imgui_demo\\.cpp$")
add_library(web_imgui STATIC ${IMGUI_CORE_SOURCES})
target_include_directories(web_imgui SYSTEM PUBLIC "${GUMBRAWL_IMGUI_SOURCE}")
target_compile_options(web_imgui PRIVATE -w)
add_library(PkgConfig::IMGUI ALIAS web_imgui)
set(GUMBRAWL_IMGUI_BACKENDS "${GUMBRAWL_IMGUI_SOURCE}/backends" CACHE PATH "Dear ImGui back-end sources")

# Every web target: C++ exceptions (the frame loop's guards catch them) as
# WebAssembly's own (far faster and smaller than emscripten's JavaScript
# ones; the "-except" variants of Debian's prebuilt libc++ are built so),
# tail calls (the coroutines' symmetric transfer), the optimisation of
# scripts/web, and <coroutine> from web/include.
separate_arguments(WEB_FLAGS UNIX_COMMAND "${GUMBRAWL_WEB_FLAGS}")
add_compile_options(-fwasm-exceptions -mtail-call ${WEB_FLAGS})
add_link_options(-fwasm-exceptions -mtail-call ${WEB_FLAGS})
include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/web/include)
