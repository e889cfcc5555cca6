# gumbrawl_collect_sources(VAR folder...) gathers the .cpp files of each listed
# subfolder. Each subsystem folder owns its sources; adding a file needs no edit here.
function(gumbrawl_collect_sources out)
  set(result)
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()
