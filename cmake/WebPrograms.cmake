# The two programs as the browser build links them (included by app/ under
# emcmake): gumbrawl as the page's module in GUMBRAWL_WEB_OUT, with the assets
# and the UI fonts preloaded, gumbrawl-sim for node in GUMBRAWL_WEB_OUT/sim,
# with them embedded.
set(WEB ${PROJECT_SOURCE_DIR}/web)
set(WEB_OUT ${GUMBRAWL_WEB_OUT})

# The UI fonts cut down to the glyphs the game can show (Latin-1, Latin
# Extended-A, Cyrillic), without hinting: a tenth of their size.
# Debian's fontTools (python3-fonttools) belongs to Debian's own python.
set(FONT_SUBSET /usr/bin/python3 -m fontTools.subset)
set(WEB_FONTS)
foreach(font DejaVuSans DejaVuSans-Bold)
  set(out ${CMAKE_BINARY_DIR}/fonts/${font}.ttf)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
    COMMAND ${FONT_SUBSET} /usr/share/fonts/truetype/dejavu/${font}.ttf --output-file=${out}
      --unicodes=U+0020-017F,U+0400-04FF,U+2010-2027,U+20AC,U+2122 --no-hinting --desubroutinize
      --layout-features= --name-IDs=1,2 --drop-tables+=FFTM,GDEF,GPOS,GSUB,kern
    DEPENDS /usr/share/fonts/truetype/dejavu/${font}.ttf
    COMMENT "Subsetting ${font}")
  list(APPEND WEB_FONTS ${out})
endforeach()
add_custom_target(web_fonts DEPENDS ${WEB_FONTS})
file(GLOB_RECURSE WEB_ASSET_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)

# A program's link: where it goes, how its files come (--preload-file: a .data
# file the page downloads; --embed-file: inside the module), what the page or
# node adds.
function(gumbrawl_web_link target out_dir files)
  add_dependencies(${target} web_fonts)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${out_dir} SUFFIX .js)
  target_link_options(${target} PRIVATE "SHELL:${files} ${PROJECT_SOURCE_DIR}/assets@/assets"
    "SHELL:${files} ${CMAKE_BINARY_DIR}/fonts@/fonts" -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sTOTAL_STACK=1MB ${ARGN})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${WEB_FONTS} ${WEB_ASSET_FILES})
endfunction()

gumbrawl_web_link(gumbrawl ${WEB_OUT} --preload-file
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sEXIT_RUNTIME=0 -lidbfs.js
  "SHELL:--pre-js ${WEB}/page-module.js" "SHELL:--js-library ${WEB}/library.js")
set_property(TARGET gumbrawl APPEND PROPERTY LINK_DEPENDS ${WEB}/page-module.js ${WEB}/library.js)
# The page around the module: its HTML, and the install-to-home-screen
# manifest with the icon (copied without relinking the module).
set(WEB_PAGE_FILES ${WEB}/index.html ${WEB}/manifest.webmanifest ${PROJECT_SOURCE_DIR}/app/desktop/gumbrawl.svg)
set(WEB_PAGE_COPIES)
foreach(file IN LISTS WEB_PAGE_FILES)
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${WEB_OUT}/${name} COMMAND ${CMAKE_COMMAND} -E copy ${file} ${WEB_OUT}/${name}
    DEPENDS ${file})
  list(APPEND WEB_PAGE_COPIES ${WEB_OUT}/${name})
endforeach()
add_custom_target(web_page DEPENDS ${WEB_PAGE_COPIES})
add_dependencies(gumbrawl web_page)

gumbrawl_web_link(gumbrawl-sim ${WEB_OUT}/sim --embed-file
  -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0 -sNODEJS_CATCH_EXIT=0
  "SHELL:--pre-js ${WEB}/sim-module.js")
set_property(TARGET gumbrawl-sim APPEND PROPERTY LINK_DEPENDS ${WEB}/sim-module.js)
