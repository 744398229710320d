# A script with a mistake, and a bad command line, are refused with status 2 before any frame runs.
include(${CMAKE_CURRENT_LIST_DIR}/e2e.cmake)

e2e_script(bad.txt "# fine so far\ntap Ping\nwait soon\ntap Ping\n")
e2e_game(bad --scene e2e_start --input bad.txt --log run.log)
expect_eq("exit status" "${bad_rc}" 2)
expect_eq("stderr" "${bad_err}" "minimart: bad.txt:3: wait: \"soon\" is not a number of seconds (0 or more)\n")
expect_eq("stdout" "${bad_out}" "")
if(EXISTS "${WORK}/run.log" OR EXISTS "${DATA}")
  message(FATAL_ERROR "a refused script must not start the run (log or store was created)")
endif()

e2e_game(nofile --scene e2e_start --input absent.txt)
expect_eq("exit status, no script file" "${nofile_rc}" 2)
expect_contains("stderr" "${nofile_err}" "can't read the input script absent.txt")

e2e_run(usage --headless --frames ten)
expect_eq("exit status, bad option value" "${usage_rc}" 2)
expect_eq("stderr" "${usage_err}" "minimart: --frames: \"ten\" is not a frame count of 1 or more\n")
e2e_run(unknown --headles)
expect_eq("exit status, unknown option" "${unknown_rc}" 2)
expect_contains("stderr" "${unknown_err}" "--headles")
e2e_run(forever --headless)
expect_eq("exit status, headless without an end" "${forever_rc}" 2)
