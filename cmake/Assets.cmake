# Build-time asset pipeline: SVG art -> PNG, sound recipes -> OGG, voices -> packs, fonts copied.
# Everything lands in ${CMAKE_BINARY_DIR}/assets/, laid out as the game loads it.
#
# This file has two roles:
#   include(cmake/Assets.cmake)                      defines the `minimart_assets` target;
#   cmake -DMM_ART_DIR=... -P Assets.cmake           lists the art's nominal sizes (run by that target).
# Sound recipes are rendered by scripts/sound_recipe.py.

if(CMAKE_SCRIPT_MODE_FILE AND CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE AND DEFINED MM_ART_DIR)
  # ------------------------------------------------------------------ nominal sizes of the art
  # PNGs are rendered at the size they are drawn, which differs from image to image; the game places them by
  # their nominal size, 2 PNG pixels per SVG pixel (200 a world unit), listed here as "name width height".
  file(GLOB_RECURSE svgs "${MM_ART_DIR}/*.svg")
  list(SORT svgs)
  set(text "")
  foreach(svg IN LISTS svgs)
    file(RELATIVE_PATH rel "${MM_ART_DIR}" "${svg}")
    if(rel MATCHES "(^|/)tools/")
      continue()
    endif()
    file(READ "${svg}" head LIMIT 1000)
    if(NOT head MATCHES "<svg[^>]* width=\"([0-9]+)\"[^>]* height=\"([0-9]+)\"")
      message(FATAL_ERROR "${svg}: the <svg> element needs whole-pixel width=\"..\" and height=\"..\"")
    endif()
    math(EXPR w "${CMAKE_MATCH_1} * 2")
    math(EXPR h "${CMAKE_MATCH_2} * 2")
    string(REGEX REPLACE "\\.svg$" "" rel "${rel}")
    string(APPEND text "${rel} ${w} ${h}\n")
  endforeach()
  file(WRITE "${MM_OUTPUT}.tmp" "${text}")
  file(RENAME "${MM_OUTPUT}.tmp" "${MM_OUTPUT}")
  return()
endif()

# ---------------------------------------------------------------------- build rules
include_guard(GLOBAL)

if(CMAKE_BINARY_DIR STREQUAL CMAKE_SOURCE_DIR)
  message(FATAL_ERROR "Build out of tree (e.g. cmake -S . -B build): the asset step "
                      "would write generated files into the source tree.")
endif()

get_filename_component(_mm_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(MINIMART_ART_DIR "${_mm_root}/assets/art" CACHE PATH "SVG art sources")
set(MINIMART_SOUND_DIR "${_mm_root}/assets/sounds" CACHE PATH "Sound recipes")
set(MINIMART_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "DejaVu fonts")
set(MINIMART_ASSET_OUT "${CMAKE_BINARY_DIR}/assets")

function(_mm_require_tool var exe package)
  find_program(${var} ${exe})
  if(NOT ${var})
    message(FATAL_ERROR "${exe} not found; it builds the game's assets. "
                        "Install it with: apt-get install ${package}")
  endif()
endfunction()
_mm_require_tool(MINIMART_RSVG_CONVERT rsvg-convert librsvg2-bin)
_mm_require_tool(MINIMART_OPTIPNG optipng optipng)
_mm_require_tool(MINIMART_PYFTSUBSET pyftsubset fonttools)
_mm_require_tool(MINIMART_SOX sox sox)
_mm_require_tool(MINIMART_ESPEAK espeak-ng espeak-ng)
find_package(Python3 3.9 REQUIRED COMPONENTS Interpreter)
set(MINIMART_SOUND_RECIPE "${_mm_root}/scripts/sound_recipe.py")

# The Vorbis writer is a separate sox plug-in package.
execute_process(COMMAND "${MINIMART_SOX}" -h OUTPUT_VARIABLE _mm_sox_help ERROR_QUIET)
if(NOT _mm_sox_help MATCHES "AUDIO FILE FORMATS:[^\n]* vorbis")
  message(FATAL_ERROR "sox cannot write OGG Vorbis. Install it with: apt-get install libsox-fmt-base")
endif()

set(_mm_fonts DejaVuSans-Bold.ttf DejaVuSans.ttf)
foreach(f IN LISTS _mm_fonts)
  if(NOT EXISTS "${MINIMART_FONT_DIR}/${f}")
    message(FATAL_ERROR "Font ${MINIMART_FONT_DIR}/${f} not found. "
                        "Install it with: apt-get install fonts-dejavu-core")
  endif()
endforeach()

set(_mm_outputs)

# The zoom each SVG is rendered at (scripts/art-sizes.sh measures them): its largest size on a 1920x1080 screen.
set(_mm_zoom_table "${MINIMART_ART_DIR}/sizes.txt")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_mm_zoom_table}")
if(EXISTS "${_mm_zoom_table}")
  file(STRINGS "${_mm_zoom_table}" _mm_zoom_lines REGEX "^[^#]")
  foreach(line IN LISTS _mm_zoom_lines)
    if(line MATCHES "^([^ ]+) +([0-9]+\\.?[0-9]*)")
      set("_mm_zoom_${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
    endif()
  endforeach()
endif()

# Art: one command per SVG so only edited files re-render. tools/ folders hold generator
# scripts and their scratch files, not art.
file(GLOB_RECURSE _mm_svgs CONFIGURE_DEPENDS "${MINIMART_ART_DIR}/*.svg")
set(_mm_art_svgs)
foreach(svg IN LISTS _mm_svgs)
  file(RELATIVE_PATH rel "${MINIMART_ART_DIR}" "${svg}")
  if(rel MATCHES "(^|/)tools/")
    continue()
  endif()
  list(APPEND _mm_art_svgs "${svg}")
  string(REGEX REPLACE "\\.svg$" "" name "${rel}")
  set(rel "${name}.png")
  set(png "${MINIMART_ASSET_OUT}/art/${rel}")
  get_filename_component(dir "${png}" DIRECTORY)
  # Zoom 2 is the nominal size, 100 SVG px -> 200 PNG px, one world unit; art drawn smaller is rendered smaller.
  set(zoom 2)
  if(DEFINED "_mm_zoom_${name}")
    set(zoom "${_mm_zoom_${name}}")
  endif()
  # Render to a temp name so a failed render never leaves a half-written PNG that looks up to date; optipng
  # squeezes it losslessly.
  add_custom_command(
    OUTPUT "${png}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${dir}"
    COMMAND "${MINIMART_RSVG_CONVERT}" --zoom ${zoom} --format png -o "${png}.tmp" "${svg}"
    COMMAND "${MINIMART_OPTIPNG}" -quiet -o2 -strip all "${png}.tmp"
    COMMAND "${CMAKE_COMMAND}" -E rename "${png}.tmp" "${png}"
    DEPENDS "${svg}"
    COMMENT "Rendering art/${rel}"
    VERBATIM)
  list(APPEND _mm_outputs "${png}")
endforeach()

set(_mm_nominal "${MINIMART_ASSET_OUT}/art/nominal_sizes.txt")
add_custom_command(
  OUTPUT "${_mm_nominal}"
  COMMAND "${CMAKE_COMMAND}" "-DMM_ART_DIR=${MINIMART_ART_DIR}" "-DMM_OUTPUT=${_mm_nominal}"
          -P "${CMAKE_CURRENT_LIST_FILE}"
  DEPENDS ${_mm_art_svgs} "${CMAKE_CURRENT_LIST_FILE}"
  COMMENT "Listing the art's nominal sizes"
  VERBATIM)
list(APPEND _mm_outputs "${_mm_nominal}")

# Sounds: one recipe file per sound; see assets/sounds/README for the format.
file(GLOB _mm_recipes CONFIGURE_DEPENDS "${MINIMART_SOUND_DIR}/*.recipe")
if(NOT _mm_recipes)
  message(FATAL_ERROR "No sound recipes (*.recipe) in ${MINIMART_SOUND_DIR}")
endif()
foreach(recipe IN LISTS _mm_recipes)
  get_filename_component(name "${recipe}" NAME_WE)
  set(ogg "${MINIMART_ASSET_OUT}/sounds/${name}.ogg")
  add_custom_command(
    OUTPUT "${ogg}"
    COMMAND "${Python3_EXECUTABLE}" -B "${MINIMART_SOUND_RECIPE}" "${recipe}" "${ogg}"
            --work "${CMAKE_BINARY_DIR}/asset-work/sounds/${name}"
            --sox "${MINIMART_SOX}" --espeak "${MINIMART_ESPEAK}"
    DEPENDS "${recipe}" "${MINIMART_SOUND_RECIPE}"
    COMMENT "Making sounds/${name}.ogg"
    VERBATIM)
  list(APPEND _mm_outputs "${ogg}")
endforeach()

# Voices: for each language with a text table, its numbers up to the largest total a level makes (Voice.h's
# kLargestNumber) and its pages' lines, in one pack (scripts/voices.py).
file(READ "${_mm_root}/src/flow/Voice.h" _mm_voice_h)
if(NOT _mm_voice_h MATCHES "kLargestNumber = ([0-9]+);")
  message(FATAL_ERROR "src/flow/Voice.h: no kLargestNumber")
endif()
set(_mm_voice_largest "${CMAKE_MATCH_1}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_mm_root}/src/flow/Voice.h")
file(GLOB _mm_text_tables CONFIGURE_DEPENDS "${_mm_root}/scenes/texts/*.json")
foreach(table IN LISTS _mm_text_tables)
  get_filename_component(code "${table}" NAME_WE)
  set(pack "${MINIMART_ASSET_OUT}/sounds/voices/${code}.pack")
  add_custom_command(
    OUTPUT "${pack}"
    COMMAND "${Python3_EXECUTABLE}" -B "${_mm_root}/scripts/voices.py" ${code} --texts "${_mm_root}/scenes/texts"
            --largest ${_mm_voice_largest} --out "${pack}" --work "${CMAKE_BINARY_DIR}/asset-work/voices/${code}"
            --sox "${MINIMART_SOX}" --espeak "${MINIMART_ESPEAK}"
    DEPENDS "${table}" "${_mm_root}/scenes/texts/en.json" "${_mm_root}/scripts/voices.py"
    COMMENT "Making sounds/voices/${code}.pack"
    VERBATIM)
  list(APPEND _mm_outputs "${pack}")
endforeach()

# Fonts keep what a label may use (the Latin alphabets, punctuation, currency, letter-like signs, arrows, the
# minus, stars and check marks), with their hinting and layout tables, so text draws as with the whole font at
# an eighth of the size.
set(_mm_font_chars "U+0020-007E,U+00A0-017F,U+2000-206F,U+20A0-20CF,U+2100-215F,U+2190-21FF,U+2212,U+2605-2606,U+2713-2717")
foreach(f IN LISTS _mm_fonts)
  set(out "${MINIMART_ASSET_OUT}/fonts/${f}")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${MINIMART_ASSET_OUT}/fonts"
    COMMAND "${MINIMART_PYFTSUBSET}" "${MINIMART_FONT_DIR}/${f}" "--unicodes=${_mm_font_chars}"
            "--layout-features=*" "--drop-tables+=FFTM" "--output-file=${out}.tmp"
    COMMAND "${CMAKE_COMMAND}" -E rename "${out}.tmp" "${out}"
    DEPENDS "${MINIMART_FONT_DIR}/${f}"
    COMMENT "Making fonts/${f}"
    VERBATIM)
  list(APPEND _mm_outputs "${out}")
endforeach()

add_custom_target(minimart_assets ALL DEPENDS ${_mm_outputs})
