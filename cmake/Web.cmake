# The web build (emscripten): the libraries come from MINIMART_WEB_DEPS (scripts/build-web-deps.sh), under the
# target names the desktop build gets from find_package, so the rest of the build is the same for both.
set(MINIMART_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps" CACHE PATH "Folder of scripts/build-web-deps.sh")
set(MINIMART_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page and its files go")
set(_web_prefix "${MINIMART_WEB_DEPS}/prefix")
if(NOT EXISTS "${_web_prefix}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${_web_prefix}: run scripts/build-web-deps.sh (make web does)")
endif()

# Exceptions on everywhere (the code throws and catches, as on the desktop); no threads.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# What emscripten's libc++ lacks: <coroutine> and the floating-point <charconv>.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/src/compat/web")
add_library(minimart_web_compat STATIC "${CMAKE_SOURCE_DIR}/src/compat/web/charconv.cpp")

include(cmake/CrossDeps.cmake)
minimart_cross_deps("${_web_prefix}" web)
# By path: a plain -lSDL2_mixer would make emcc fetch its own port.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE "${_web_prefix}/include/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE
  "${_web_prefix}/lib/libSDL2_mixer.a" "${_web_prefix}/lib/libSDL2_image.a" "${_web_prefix}/lib/libSDL2_ttf.a"
  "${_web_prefix}/lib/libfreetype.a" "${_web_prefix}/lib/libSDL2.a")

# The page: index.html (ours, web/shell.html), index.js, index.wasm and index.data (assets and scenes).
function(minimart_web_page target)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                        RUNTIME_OUTPUT_DIRECTORY "${MINIMART_WEB_OUT}")
  target_link_libraries(${target} PRIVATE minimart_web_compat)
  set(web "${CMAKE_SOURCE_DIR}/web")
  target_link_options(${target} PRIVATE
    "--shell-file=${web}/shell.html" "--pre-js=${web}/pre.js" -lidbfs.js
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/assets@/assets"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/scenes@/scenes"
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
    -sENVIRONMENT=web -sMINIFY_HTML=0 -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    # From a file: the names start with '$', which no shell should see. SDL's audio needs them.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-funcs.json")
  # Most of a file's compile time here goes on the same few big headers: parse them once per library.
  foreach(lib minimart_platform minimart_game minimart_app minimart_sdl)
    target_precompile_headers(${lib} PRIVATE <nlohmann/json.hpp> <glm/glm.hpp> <functional> <map> <memory>
                              <string> <string_view> <vector>)
  endforeach()
  # The packed assets and scenes are read at link time: link again when one changes.
  file(GLOB_RECURSE scenes CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/scenes/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${web}/shell.html" "${web}/pre.js"
               "${web}/library-funcs.json" ${scenes} ${ARGN})
endfunction()

# The browser test: the page on a local server, in Debian's Chromium (tests/web/browser.mjs).
enable_testing()
add_test(NAME web.browser
         COMMAND node "${CMAKE_SOURCE_DIR}/tests/web/browser.mjs" "${MINIMART_WEB_OUT}"
                 "${MINIMART_WEB_DEPS}")
set_tests_properties(web.browser PROPERTIES LABELS browser TIMEOUT 900)
