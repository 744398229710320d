# minimart settings: set, get and list round trip through the store on disk; bad values change nothing.
include(${CMAKE_CURRENT_LIST_DIR}/e2e.cmake)

foreach(kv "sound 1" "level -7" "aisles 2147483647")
  separate_arguments(kv)
  e2e_run(set settings --data-dir "${DATA}" set ${kv})
  expect_eq("set ${kv}" "${set_rc}" 0)
  expect_eq("set prints nothing" "${set_out}" "")
endforeach()
e2e_run(set settings --data-dir "${DATA}" set sound 0)  # overwrite
e2e_run(get settings --data-dir "${DATA}" get level)
expect_eq("get status" "${get_rc}" 0)
expect_eq("get" "${get_out}" "-7\n")
e2e_run(list settings --data-dir "${DATA}" list)
expect_eq("list status" "${list_rc}" 0)
expect_eq("list, sorted" "${list_out}" "aisles=2147483647\nlevel=-7\nsound=0\n")

foreach(bad 2147483648 1.5 loud)
  e2e_run(badset settings --data-dir "${DATA}" set sound "${bad}")
  expect_eq("set sound '${bad}'" "${badset_rc}" 2)
  expect_contains("message" "${badset_err}" "is not a 32-bit integer")
endforeach()
e2e_run(get settings --data-dir "${DATA}" get sound)
expect_eq("value kept after bad sets" "${get_out}" "0\n")

e2e_run(absent settings --data-dir "${DATA}" get volume)
expect_eq("get of an absent key" "${absent_rc}" 1)
expect_eq("stdout" "${absent_out}" "")
expect_contains("stderr" "${absent_err}" "no setting \"volume\"")

# The game reads the same store: a run leaves the values where they were.
e2e_run(run --headless --seed 1 --data-dir "${DATA}" --scene e2e_start --frames 2)
expect_eq("game run" "${run_rc}" 0)
e2e_run(list settings --data-dir "${DATA}" list)
expect_eq("list after a run" "${list_out}" "aisles=2147483647\nlevel=-7\nsound=0\n")
