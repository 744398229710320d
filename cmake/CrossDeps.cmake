# For the builds whose libraries are built from source into a prefix (the web's and Android's): the targets the
# desktop build gets from find_package, over that prefix. minimart_cross_deps(PREFIX NAME) makes the header-only
# libraries (from Debian's own packages, seen through a folder of their own, so that the rest of /usr/include,
# the host's C library, never mixes with the cross compiler's) and SQLite; the caller adds PkgConfig::SDL2.
function(minimart_cross_deps prefix name)
  set(include "${CMAKE_BINARY_DIR}/${name}-include")
  file(MAKE_DIRECTORY "${include}")
  foreach(dir nlohmann glm CLI)
    if(NOT EXISTS "/usr/include/${dir}")
      message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup.sh")
    endif()
    file(CREATE_LINK "/usr/include/${dir}" "${include}/${dir}" SYMBOLIC)
  endforeach()
  foreach(target nlohmann_json::nlohmann_json glm::glm CLI11::CLI11)
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    target_include_directories(${target} SYSTEM INTERFACE "${include}")
  endforeach()
  add_library(SQLite::SQLite3 STATIC IMPORTED GLOBAL)
  set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION "${prefix}/lib/libsqlite3.a"
                        INTERFACE_INCLUDE_DIRECTORIES "${prefix}/include")
endfunction()
