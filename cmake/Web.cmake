# The web build (emscripten): the libraries come from MINIMART_WEB_DEPS (scripts/build-web-deps.sh), under the
# target names the desktop build gets from find_package, so the rest of the build is the same for both.
set(MINIMART_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps" CACHE PATH "Folder of scripts/build-web-deps.sh")
set(MINIMART_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page and its files go")
set(_web_prefix "${MINIMART_WEB_DEPS}/prefix")
if(NOT EXISTS "${_web_prefix}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${_web_prefix}: run scripts/build-web-deps.sh (make web does)")
endif()

# Every byte of the game's code comes down before the page's first frame: -Os, for size.
string(REPLACE "-O2" "-Os" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")

# Exceptions on everywhere (the code throws and catches, as on the desktop), as the browser's own (WebAssembly
# exception handling: Chrome 95, Firefox 100, Safari 15.2 and later): the code an eighth smaller than with
# emscripten's exceptions in JavaScript, and the start before the first frame a fifth shorter. No threads.
add_compile_options(-fwasm-exceptions)
# The page's art is lossless WebP, a third smaller than the PNGs (minimart_web_page below makes it).
add_compile_definitions([[MINIMART_ART_EXTENSION=".webp"]])
add_link_options(-fwasm-exceptions)
# What emscripten's libc++ lacks: <coroutine> and the floating-point <charconv>.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/src/compat/web")
add_library(minimart_web_compat STATIC "${CMAKE_SOURCE_DIR}/src/compat/web/charconv.cpp")

include(cmake/CrossDeps.cmake)
minimart_cross_deps("${_web_prefix}" web)
# By path: a plain -lSDL2_mixer would make emcc fetch its own port.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE "${_web_prefix}/include/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE
  "${_web_prefix}/lib/libSDL2_mixer.a" "${_web_prefix}/lib/libSDL2_image.a" "${_web_prefix}/lib/libwebpdecoder.a"
  "${_web_prefix}/lib/libSDL2_ttf.a" "${_web_prefix}/lib/libfreetype.a" "${_web_prefix}/lib/libSDL2.a")

# The page (web/pack.mjs puts it together in MINIMART_WEB_OUT): index.html with the loading screen inline, the
# game's index.js and index.wasm, the first scene's files and the rest's in two packages, the manifest, icons and
# the service worker; the big files carry their content's hash in their names, and each file has .br and .gz
# beside it. The link itself writes index.js and index.wasm into web-page/.
find_program(MINIMART_NODE node REQUIRED)
find_program(MINIMART_CWEBP cwebp)
if(NOT MINIMART_CWEBP)
  message(FATAL_ERROR "cwebp not found; it makes the page's art. Install it with: apt-get install webp")
endif()
function(minimart_web_page target)
  set(page "${CMAKE_BINARY_DIR}/web-page")
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${page}")
  target_link_libraries(${target} PRIVATE minimart_web_compat)
  set(web "${CMAKE_SOURCE_DIR}/web")
  target_link_options(${target} PRIVATE "--pre-js=${web}/pre.js" "--pre-js=${web}/files.js"
    "--pre-js=${web}/fullscreen.js" -lidbfs.js -sFORCE_FILESYSTEM=1
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
    -sENVIRONMENT=web -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    # From a file: the names start with '$', which no shell should see. SDL's audio needs them.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-funcs.json")
  # Most of a file's compile time here goes on the same few big headers: parse them once per library.
  foreach(lib minimart_platform minimart_game minimart_app minimart_sdl)
    target_precompile_headers(${lib} PRIVATE <nlohmann/json.hpp> <glm/glm.hpp> <functional> <map> <memory>
                              <string> <string_view> <vector>)
  endforeach()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${web}/pre.js" "${web}/files.js" "${web}/fullscreen.js"
               "${web}/library-funcs.json")

  # Each PNG of the art as lossless WebP, one command a file so that only a changed one is made again.
  set(art "${CMAKE_BINARY_DIR}/web-art")
  set(inputs)
  foreach(png IN LISTS ARGN)
    if(png MATCHES "/assets/art/(.+)\\.png$")
      set(webp "${art}/${CMAKE_MATCH_1}.webp")
      get_filename_component(dir "${webp}" DIRECTORY)
      add_custom_command(OUTPUT "${webp}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${dir}"
        COMMAND "${MINIMART_CWEBP}" -quiet -lossless -z 9 -exact "${png}" -o "${webp}.tmp"
        COMMAND "${CMAKE_COMMAND}" -E rename "${webp}.tmp" "${webp}"
        DEPENDS "${png}" VERBATIM)
      list(APPEND inputs "${webp}")
    else()
      list(APPEND inputs "${png}")
    endif()
  endforeach()
  # The icons the page names beside the 512 px one the desktop's set has: Android's 192 and Apple's 180.
  foreach(size 180 192)
    set(png "${CMAKE_BINARY_DIR}/web-icons/icon-${size}.png")
    add_custom_command(OUTPUT "${png}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/web-icons"
      COMMAND "${MINIMART_RSVG_CONVERT}" -w ${size} -h ${size} --format png -o "${png}" "${_mm_icon_svg}"
      DEPENDS "${_mm_icon_svg}" VERBATIM)
    list(APPEND inputs "${png}")
  endforeach()
  set(icon512 "${_mm_icon_dir}/hicolor/512x512/apps/${MINIMART_APP_ID}.png")
  file(GLOB_RECURSE scenes CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/scenes/*")
  file(GLOB webfiles CONFIGURE_DEPENDS "${web}/*")
  set(stamp "${CMAKE_BINARY_DIR}/web-page.stamp")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND "${MINIMART_NODE}" "${web}/pack.mjs" --page "${page}" --assets "${CMAKE_BINARY_DIR}/assets"
            --art "${art}" --scenes "${CMAKE_SOURCE_DIR}/scenes" --icons "${CMAKE_BINARY_DIR}/web-icons"
            --icon512 "${icon512}" --iconsvg "${_mm_icon_svg}" --out "${MINIMART_WEB_OUT}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS ${target} ${inputs} "${icon512}" ${scenes} ${webfiles}
    COMMENT "Putting the page together in ${MINIMART_WEB_OUT}" VERBATIM)
  add_custom_target(minimart_web ALL DEPENDS "${stamp}")
endfunction()

# The browser test: the page on a local server, in Debian's Chromium (tests/web/browser.mjs).
enable_testing()
add_test(NAME web.browser
         COMMAND node "${CMAKE_SOURCE_DIR}/tests/web/browser.mjs" "${MINIMART_WEB_OUT}"
                 "${MINIMART_WEB_DEPS}" "${CMAKE_BINARY_DIR}")
set_tests_properties(web.browser PROPERTIES LABELS browser TIMEOUT 900)
