# Build-time asset pipeline: SVG art -> PNG, sound recipes -> OGG, fonts copied.
# Everything lands in ${CMAKE_BINARY_DIR}/assets/, laid out as the game loads it.
#
# This file has two roles:
#   include(cmake/Assets.cmake)         defines the `minimart_assets` target;
#   cmake -DMM_RECIPE=... -P Assets.cmake renders one sound recipe (run by that target).
# Keeping the recipe renderer here means a sound rebuilds when the renderer changes.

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

if(CMAKE_SCRIPT_MODE_FILE AND CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  # ------------------------------------------------------------------ recipe renderer
  cmake_minimum_required(VERSION 3.21)
  # Scratch audio is 44.1 kHz mono (sox's pluck voice needs that rate) so every step
  # can mix and join; only the finished sound is resampled to the game's 22050 Hz.
  set(MM_WORK_RATE 44100)
  set(MM_OUT_RATE 22050)
  foreach(var MM_RECIPE MM_OUTPUT MM_WORK_DIR MM_SOX MM_ESPEAK)
    if(NOT DEFINED ${var})
      message(FATAL_ERROR "Assets.cmake script mode needs -D${var}=...")
    endif()
  endforeach()
  get_filename_component(mm_name "${MM_RECIPE}" NAME_WE)

  function(mm_fail msg)
    message(FATAL_ERROR "${MM_RECIPE}:${mm_lineno}: ${msg}")
  endfunction()

  # Runs a tool and fails on a non-zero exit or on any clipping report: the final
  # normalise would otherwise hide an intermediate that was already distorted.
  function(mm_run)
    set(args ${ARGN})
    list(GET args 0 tool)
    if(tool STREQUAL MM_SOX)
      # Repeatable: noise and dither from a fixed seed, so every build makes the same sound (and clips or not alike).
      list(INSERT args 1 -R)
    endif()
    execute_process(COMMAND ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      string(REPLACE ";" " " cmd "${ARGN}")
      mm_fail("command failed (${rc}): ${cmd}\n${out}${err}")
    endif()
    if(err MATCHES "clipped")
      string(REPLACE ";" " " cmd "${ARGN}")
      mm_fail("sox clipped: ${cmd}\n${err}\nLower a -v or add a gain step.")
    endif()
  endfunction()

  # "0.125" -> 125000 (micro units). Plain decimals only, so CMake's integer math can
  # place every note on an exact sample and loops keep their length.
  function(mm_micro str out)
    if(NOT str MATCHES "^([0-9]*)(\\.([0-9]*))?$" OR str STREQUAL "" OR str STREQUAL ".")
      mm_fail("'${str}' is not a plain decimal number")
    endif()
    set(whole "${CMAKE_MATCH_1}")
    set(frac "${CMAKE_MATCH_3}000000")
    string(SUBSTRING "${frac}" 0 6 frac)
    if(whole STREQUAL "")
      set(whole 0)
    endif()
    # math() reads leading zeros as decimal.
    math(EXPR v "${whole} * 1000000 + ${frac}")
    set(${out} ${v} PARENT_SCOPE)
  endfunction()

  function(mm_ref token out)
    if(token MATCHES "^@([A-Za-z0-9_]+)$")
      set(${out} "${MM_WORK_DIR}/${CMAKE_MATCH_1}.sox" PARENT_SCOPE)
    else()
      set(${out} "" PARENT_SCOPE)
    endif()
  endfunction()

  file(REMOVE_RECURSE "${MM_WORK_DIR}")
  file(MAKE_DIRECTORY "${MM_WORK_DIR}/notes")

  file(READ "${MM_RECIPE}" text)
  # '#' opens a comment at a line start or after a space; F#4 stays a note.
  string(REGEX REPLACE "(\n|[ \t])#[^\n]*" "\\1" text "\n${text}")
  string(SUBSTRING "${text}" 1 -1 text)
  if(text MATCHES "[;\\\\]|\\[|\\]")
    message(FATAL_ERROR "${MM_RECIPE}: recipes may not contain ';', '\\', '[' or ']'")
  endif()
  string(REPLACE "\n" ";" raw_lines "${text}")

  # Join indented lines onto the step above them, so long tunes can be one bar a line.
  set(steps)
  set(step_lines)
  set(n 0)
  foreach(line IN LISTS raw_lines)
    math(EXPR n "${n} + 1")
    string(REGEX MATCH "^[ \t]" indented "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    if(indented)
      if(NOT steps)
        set(mm_lineno ${n})
        mm_fail("indented line with no step above it")
      endif()
      list(POP_BACK steps last)
      list(APPEND steps "${last} ${line}")
    else()
      list(APPEND steps "${line}")
      list(APPEND step_lines ${n})
    endif()
  endforeach()

  set(peak -1)
  set(quality 3)
  set(i 0)
  foreach(line IN LISTS steps)
    list(GET step_lines ${i} mm_lineno)
    math(EXPR i "${i} + 1")
    string(REGEX MATCH "^[a-z]+" step "${line}")

    if(step STREQUAL "sox")
      # Literal sox arguments; @name is a scratch file, -n a silent mono input at the work rate.
      string(REGEX REPLACE "^sox[ \t]*" "" rest "${line}")
      separate_arguments(args UNIX_COMMAND "${rest}")
      # Effects never name files, so everything before the last @name is the file
      # section; only a -n there is the null input (gain -n is an effect option).
      set(last_ref -1)
      set(k 0)
      foreach(a IN LISTS args)
        if(a MATCHES "^@")
          set(last_ref ${k})
        endif()
        math(EXPR k "${k} + 1")
      endforeach()
      set(cmd "${MM_SOX}")
      set(k 0)
      foreach(a IN LISTS args)
        mm_ref("${a}" path)
        set(in_files FALSE)
        if(k LESS last_ref)
          set(in_files TRUE)
        endif()
        math(EXPR k "${k} + 1")
        if(path)
          list(APPEND cmd "${path}")
        elseif(a STREQUAL "-n" AND in_files)
          list(APPEND cmd -r ${MM_WORK_RATE} -c 1 -n)
        else()
          list(APPEND cmd "${a}")
        endif()
      endforeach()
      mm_run(${cmd})

    elseif(step STREQUAL "say")
      # say @name [espeak-ng options] : words
      string(FIND "${line}" ":" colon)
      if(colon LESS 0)
        mm_fail("say needs ': words'")
      endif()
      string(SUBSTRING "${line}" 0 ${colon} head)
      math(EXPR colon "${colon} + 1")
      string(SUBSTRING "${line}" ${colon} -1 words)
      string(STRIP "${words}" words)
      separate_arguments(head UNIX_COMMAND "${head}")
      list(POP_FRONT head _ target)
      mm_ref("${target}" path)
      if(NOT path OR words STREQUAL "")
        mm_fail("say @name [options] : words")
      endif()
      mm_run("${MM_ESPEAK}" ${head} -w "${MM_WORK_DIR}/speech.wav" "${words}")
      # espeak-ng pads words with silence; trim it so a word plays the moment it is due.
      mm_run("${MM_SOX}" "${MM_WORK_DIR}/speech.wav" "${path}" rate ${MM_WORK_RATE}
             silence 1 0.005 0.2% reverse silence 1 0.005 0.2% reverse)

    elseif(step STREQUAL "tune")
      # tune @name [voice=.. beat=.. attack=.. release=..] notes...
      # A note is C5, F#4, Bb3 or a chord C4+E4+G4, optionally :beats (C5:2, E5:0.5);
      # '-' is a rest. Each note rises over `attack` s and fades over `release` of its length.
      separate_arguments(args UNIX_COMMAND "${line}")
      list(POP_FRONT args _ target)
      mm_ref("${target}" path)
      if(NOT path)
        mm_fail("tune @name ... notes")
      endif()
      set(voice sine)
      set(beat 0.25)
      set(attack 0.005)
      set(release 0.9)
      set(notes)
      foreach(a IN LISTS args)
        if(a MATCHES "^(voice|beat|attack|release)=(.+)$")
          set(${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
        else()
          list(APPEND notes "${a}")
        endif()
      endforeach()
      if(NOT notes)
        mm_fail("tune without notes")
      endif()
      mm_micro("${beat}" beat_us)
      mm_micro("${attack}" attack_us)
      mm_micro("${release}" release_u)
      math(EXPR attack_s "${attack_us} * ${MM_WORK_RATE} / 1000000")

      set(pos_ub 0)   # position in micro-beats, so the total stays exact
      set(parts)
      foreach(n IN LISTS notes)
        set(len 1)
        if(n MATCHES "^([^:]+):(.+)$")
          set(n "${CMAKE_MATCH_1}")
          set(len "${CMAKE_MATCH_2}")
        endif()
        mm_micro("${len}" len_ub)
        math(EXPR from "${pos_ub} * ${beat_us} / 1000000 * ${MM_WORK_RATE} / 1000000")
        math(EXPR pos_ub "${pos_ub} + ${len_ub}")
        math(EXPR to "${pos_ub} * ${beat_us} / 1000000 * ${MM_WORK_RATE} / 1000000")
        math(EXPR samples "${to} - ${from}")
        math(EXPR fade_s "${samples} * ${release_u} / 1000000")
        math(EXPR room "${samples} - ${attack_s}")
        if(fade_s GREATER room)
          set(fade_s ${room})
        endif()
        string(MAKE_C_IDENTIFIER "${voice}_${n}_${samples}_${fade_s}_${attack_s}" key)
        set(file "${MM_WORK_DIR}/notes/${key}.sox")
        if(NOT EXISTS "${file}")
          if(n STREQUAL "-")
            mm_run("${MM_SOX}" -r ${MM_WORK_RATE} -c 1 -n "${file}" trim 0 ${samples}s)
          else()
            string(REPLACE "+" ";" tones "${n}")
            set(tone_files)
            foreach(t IN LISTS tones)
              if(NOT t MATCHES "^[A-G][#b]?[0-9]$")
                mm_fail("'${t}' is not a note like C5, F#4 or Bb3")
              endif()
              string(MAKE_C_IDENTIFIER "${key}_${t}" tkey)
              set(tfile "${MM_WORK_DIR}/notes/${tkey}.sox")
              mm_run("${MM_SOX}" -r ${MM_WORK_RATE} -c 1 -n "${tfile}"
                     synth ${samples}s ${voice} ${t}
                     fade h ${attack_s}s ${samples}s ${fade_s}s)
              list(APPEND tone_files "${tfile}")
            endforeach()
            list(LENGTH tone_files count)
            if(count EQUAL 1)
              file(RENAME "${tone_files}" "${file}")
            else()
              mm_run("${MM_SOX}" -m ${tone_files} "${file}")
            endif()
          endif()
        endif()
        list(APPEND parts "${file}")
      endforeach()
      list(LENGTH parts count)
      if(count EQUAL 1)
        file(COPY_FILE "${parts}" "${path}")
      else()
        mm_run("${MM_SOX}" ${parts} "${path}")
      endif()

    elseif(step STREQUAL "peak")
      # peak <dBFS>: level the finished sound is normalised to (default -1).
      string(REGEX REPLACE "^peak[ \t]+" "" peak "${line}")
      if(NOT peak MATCHES "^-[0-9]+(\\.[0-9]+)?$")
        mm_fail("peak takes a negative dB value, e.g. peak -3")
      endif()

    elseif(step STREQUAL "quality")
      # quality <0-10>: Vorbis quality (default 3, plenty for short mono effects); long tracks can go lower.
      string(REGEX REPLACE "^quality[ \t]+" "" quality "${line}")
      if(NOT quality MATCHES "^([0-9]|10)$")
        mm_fail("quality takes 0..10")
      endif()

    else()
      mm_fail("unknown step '${line}' (expected sox, say, tune, peak or quality)")
    endif()
  endforeach()

  set(mm_lineno end)
  if(NOT EXISTS "${MM_WORK_DIR}/out.sox")
    mm_fail("the recipe never writes @out")
  endif()
  set(tmp "${MM_WORK_DIR}/final.ogg")
  mm_run("${MM_SOX}" "${MM_WORK_DIR}/out.sox" -C ${quality} "${tmp}"
         rate ${MM_OUT_RATE} channels 1 gain -n ${peak})
  execute_process(COMMAND "${MM_SOX}" "${tmp}" -n stat ERROR_VARIABLE stat)
  if(NOT stat MATCHES "RMS[ \t]+amplitude:[ \t]+([0-9.]+)")
    mm_fail("could not read the level of ${tmp}:\n${stat}")
  endif()
  if(CMAKE_MATCH_1 LESS 0.002)
    mm_fail("${mm_name} is silent (RMS ${CMAKE_MATCH_1})")
  endif()
  get_filename_component(outdir "${MM_OUTPUT}" DIRECTORY)
  file(MAKE_DIRECTORY "${outdir}")
  file(RENAME "${tmp}" "${MM_OUTPUT}")
  file(REMOVE_RECURSE "${MM_WORK_DIR}")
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
set(MINIMART_ASSETS_CMAKE "${CMAKE_CURRENT_LIST_FILE}")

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
    COMMAND "${CMAKE_COMMAND}"
            "-DMM_RECIPE=${recipe}" "-DMM_OUTPUT=${ogg}"
            "-DMM_WORK_DIR=${CMAKE_BINARY_DIR}/asset-work/sounds/${name}"
            "-DMM_SOX=${MINIMART_SOX}" "-DMM_ESPEAK=${MINIMART_ESPEAK}"
            -P "${CMAKE_CURRENT_LIST_FILE}"
    DEPENDS "${recipe}" "${CMAKE_CURRENT_LIST_FILE}"
    COMMENT "Making sounds/${name}.ogg"
    VERBATIM)
  list(APPEND _mm_outputs "${ogg}")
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
