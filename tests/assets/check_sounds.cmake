# Checks the built sounds: every sound the game plays exists, is mono 22050 Hz
# Vorbis, has a sane length, is neither silent nor clipped, loops have no click at
# the loop point, and all of them together stay small.
# cmake -DSOUND_DIR=<build>/assets/sounds -DSOX=/usr/bin/sox -DWORK_DIR=<dir> -P check_sounds.cmake

foreach(var SOUND_DIR SOX WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_sounds.cmake needs -D${var}=...")
  endif()
endforeach()

# name  min-seconds  max-seconds  (loop: must also join end to start cleanly)
set(cases
  "click 0.02 0.3" "btnsound 0.02 0.3" "btn1sound 0.02 0.3" "popup 0.02 0.4"
  "letsplay 0.5 2.5" "tryagain 0.8 3"
  "1 0.4 2.5" "2 0.4 2.5" "3 0.4 2.5" "4 0.4 2.5" "5 0.4 2.5"
  "6 0.4 2.5" "7 0.4 2.5" "8 0.4 2.5" "9 0.4 2.5"
  "sound1 0.3 2" "sound2 0.3 2" "sound3 0.3 2" "sound4 0.3 2" "sound5 0.3 2"
  "sound6 0.3 2" "sound7 0.3 2" "sound8 0.3 2" "sound9 0.3 2"
  "barcode 0.05 0.5" "cashdrawer 0.3 2" "coin 0.1 1" "note 0.15 1" "bag 0.15 1"
  "key 0.02 0.3" "keyclear 0.05 0.4" "keywrong 0.1 0.6" "served 0.3 2"
  "clink1 0.1 0.6" "clink2 0.1 0.6" "clink3 0.1 0.6" "clink4 0.1 0.6" "clink5 0.1 0.6" "clink6 0.1 0.6"
  "win 2 3.2" "lose 1 3.5"
  "walksound 0.9 1.1 loop" "tick 0.9 1.1 loop" "music 16 30 loop")

function(stat_value stat key out)
  if(NOT stat MATCHES "${key}:[ \t]+(-?[0-9.]+)")
    message(FATAL_ERROR "no '${key}' in sox stat output:\n${stat}")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

function(sox_stat file out)
  execute_process(COMMAND "${SOX}" "${file}" -n stat RESULT_VARIABLE rc ERROR_VARIABLE stat)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "sox cannot read ${file}:\n${stat}")
  endif()
  set(${out} "${stat}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY "${WORK_DIR}")
set(errors)
set(total 0)
foreach(c IN LISTS cases)
  separate_arguments(c UNIX_COMMAND "${c}")
  list(GET c 0 name)
  list(GET c 1 min_len)
  list(GET c 2 max_len)
  list(LENGTH c n)
  set(f "${SOUND_DIR}/${name}.ogg")
  if(NOT EXISTS "${f}")
    list(APPEND errors "${name}: missing")
    continue()
  endif()
  file(SIZE "${f}" size)
  math(EXPR total "${total} + ${size}")

  execute_process(COMMAND "${SOX}" --i "${f}" OUTPUT_VARIABLE info)
  if(NOT info MATCHES "Channels[ :]+1\n" OR NOT info MATCHES "Sample Rate[ :]+22050\n"
     OR NOT info MATCHES "Sample Encoding: Vorbis")
    list(APPEND errors "${name}: not mono 22050 Hz Vorbis:\n${info}")
  endif()

  sox_stat("${f}" stat)
  stat_value("${stat}" "Length \\(seconds\\)" len)
  stat_value("${stat}" "RMS[ \t]+amplitude" rms)
  stat_value("${stat}" "Maximum amplitude" maxv)
  stat_value("${stat}" "Minimum amplitude" minv)
  if(len LESS min_len OR len GREATER max_len)
    list(APPEND errors "${name}: ${len} s, expected ${min_len}..${max_len} s")
  endif()
  if(rms LESS 0.02)
    list(APPEND errors "${name}: nearly silent (RMS ${rms})")
  endif()
  if(maxv GREATER 0.98 OR minv LESS -0.98)
    list(APPEND errors "${name}: clipped (peaks ${minv} / ${maxv})")
  endif()

  if(n GREATER 3)
    # Play the last 10 ms straight into the first 10 ms: the join must not jump
    # further between two samples than the sound itself ever does.
    stat_value("${stat}" "Maximum delta" inner)
    set(tail "${WORK_DIR}/${name}-tail.sox")
    set(head "${WORK_DIR}/${name}-head.sox")
    set(seam "${WORK_DIR}/${name}-seam.sox")
    execute_process(COMMAND "${SOX}" "${f}" "${tail}" trim -0.01)
    execute_process(COMMAND "${SOX}" "${f}" "${head}" trim 0 0.01)
    execute_process(COMMAND "${SOX}" "${tail}" "${head}" "${seam}")
    sox_stat("${seam}" seam_stat)
    stat_value("${seam_stat}" "Maximum delta" joint)
    if(joint GREATER inner)
      list(APPEND errors "${name}: clicks at the loop point (jump ${joint}, inside ${inner})")
    endif()
  endif()
endforeach()

# Every sound ships with the game; keep the download small.
if(total GREATER 1500000)
  list(APPEND errors "sounds total ${total} bytes, over 1.5 MB")
endif()

if(errors)
  list(JOIN errors "\n  " text)
  message(FATAL_ERROR "Sound check failed:\n  ${text}")
endif()
message(STATUS "All sounds fine, ${total} bytes in total")
