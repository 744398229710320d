# Shared by the end-to-end tests: run the real binary headless and check what it did.
# Each test is run as: cmake -DMINIMART=<binary> -DSCENES=<fixture scenes> -DWORK=<empty dir> -P test_<name>.cmake
foreach(var MINIMART SCENES WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "e2e: -D${var}=... is required")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(ENV{MINIMART_SCENES} "${SCENES}")
set(DATA "${WORK}/data")

# e2e_run(<prefix> args...): runs minimart in WORK; sets <prefix>_rc, <prefix>_out, <prefix>_err.
function(e2e_run prefix)
  execute_process(COMMAND "${MINIMART}" ${ARGN}
    WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  set(${prefix}_rc "${rc}" PARENT_SCOPE)
  set(${prefix}_out "${out}" PARENT_SCOPE)
  set(${prefix}_err "${err}" PARENT_SCOPE)
endfunction()

# A headless game run on the fixture scene with a fixed seed and its own store.
function(e2e_game prefix)
  e2e_run(run --headless --seed 1 --data-dir "${DATA}" ${ARGN})
  foreach(part rc out err)
    set(${prefix}_${part} "${run_${part}}" PARENT_SCOPE)
  endforeach()
endfunction()

function(e2e_script name text)
  file(WRITE "${WORK}/${name}" "${text}")
endfunction()

function(expect_eq what actual expected)
  if(NOT "${actual}" STREQUAL "${expected}")
    message(FATAL_ERROR "${what}:\n  expected: [${expected}]\n  got:      [${actual}]")
  endif()
endfunction()

function(expect_contains what text part)
  string(FIND "${text}" "${part}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what}: expected to contain [${part}]\n  got: [${text}]")
  endif()
endfunction()

function(expect_lacks what text part)
  string(FIND "${text}" "${part}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${what}: expected not to contain [${part}]\n  got: [${text}]")
  endif()
endfunction()
