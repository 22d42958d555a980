# vn_module(NAME DIR LIBS ...): a static library of the .cpp files directly in DIR.
# A folder without sources yet becomes an interface library with the same links.
function(vn_module name dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC vn_deps ${ARG_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE vn_deps ${ARG_LIBS})
  endif()
endfunction()
