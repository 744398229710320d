# Runs the sound recipe renderer in cmake/Assets.cmake on small recipes: a tune
# must land on its exact length, and each kind of bad recipe must stop with a
# message that names the problem, leaving no output behind.
# cmake -DASSETS_CMAKE=.../Assets.cmake -DSOX=... -DESPEAK=... -DWORK_DIR=<dir> -P recipe_cases.cmake

foreach(var ASSETS_CMAKE SOX ESPEAK WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "recipe_cases.cmake needs -D${var}=...")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

set(errors)

# render(<name> <recipe text>) -> rc, log, out (path of the .ogg)
macro(render name body)
  set(recipe "${WORK_DIR}/${name}.recipe")
  set(out "${WORK_DIR}/out/${name}.ogg")
  file(WRITE "${recipe}" "${body}")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" "-DMM_RECIPE=${recipe}" "-DMM_OUTPUT=${out}"
            "-DMM_WORK_DIR=${WORK_DIR}/work/${name}" "-DMM_SOX=${SOX}" "-DMM_ESPEAK=${ESPEAK}"
            -P "${ASSETS_CMAKE}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
endmacro()

# Fractional beats, rests, chords, sharps, comments and a continued line: 5 beats
# of 0.08 s must come out as exactly 0.4 s (8820 samples at 22050 Hz).
render(timing [=[
# a comment line
tune @out voice=triangle beat=0.08 release=0.5   # trailing comment
    C5:1.5 -:0.25 E5+G5:2.25
    F#4
peak -3
]=])
if(NOT rc EQUAL 0)
  list(APPEND errors "timing: render failed:\n${log}")
else()
  execute_process(COMMAND "${SOX}" --i -s "${out}" OUTPUT_VARIABLE samples OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT samples EQUAL 8820)
    list(APPEND errors "timing: ${samples} samples, expected 8820")
  endif()
endif()

# Speech mixed with a synth tone: both sides must be at one rate for sox to mix.
render(speech [=[
say @v -v en-us -s 160 : Hello
sox -n @tone synth 0.3 sine 880
sox -m @v @tone @out
]=])
if(NOT rc EQUAL 0)
  list(APPEND errors "speech: render failed:\n${log}")
endif()

# name | recipe (\n: new line, SEMI: a semicolon) | expected message
set(bad_cases
  "clip|sox -n @out synth 0.2 square 440 lowpass 2000|clipped"
  "silent|sox -n @out trim 0 0.5|is silent"
  "unknown|sox -n @a synth 0.1 sine 440\nplay @out|:2: unknown step"
  "no_out|sox -n @a synth 0.1 sine 440|never writes @out"
  "bad_note|tune @out C5 H5|'H5' is not a note"
  "bad_beat|tune @out beat=fast C5|'fast' is not a plain decimal"
  "semicolon|sox -n @out synth 0.1 sine 440 SEMI echo hi|may not contain"
  "bad_tool_args|sox -n @out synth 0.1 nosuchvoice 440|command failed"
  "say_no_words|say @out -v en-us|say needs ': words'"
  "bad_peak|sox -n @out synth 0.1 sine 440\npeak 3|peak takes a negative dB")
foreach(c IN LISTS bad_cases)
  string(REPLACE "|" ";" c "${c}")
  list(GET c 0 name)
  list(GET c 1 body)
  list(GET c 2 expect)
  string(REPLACE "\\n" "\n" body "${body}")
  string(REPLACE "SEMI" ";" body "${body}")
  render(${name} "${body}\n")
  string(REPLACE "\n" " " flat "${log}")
  string(REGEX REPLACE "[ \t]+" " " flat "${flat}")
  string(FIND "${flat}" "${expect}" found)
  if(rc EQUAL 0)
    list(APPEND errors "${name}: rendered, expected an error with '${expect}'")
  elseif(found LESS 0)
    list(APPEND errors "${name}: error lacks '${expect}':\n${log}")
  elseif(EXISTS "${out}")
    list(APPEND errors "${name}: failed but left ${out} behind")
  endif()
endforeach()

if(errors)
  list(JOIN errors "\n  " text)
  message(FATAL_ERROR "Recipe cases failed:\n  ${text}")
endif()
message(STATUS "Recipe renderer cases passed")
