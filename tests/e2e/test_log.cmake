# The debug log: one line per entry, exactly its text, on stdout or in --log FILE; the runner's own words on stderr.
include(${CMAKE_CURRENT_LIST_DIR}/e2e.cmake)

# A fresh store says so in the log, once; a tap on the button logs its (unbound) click, once per click.
# The second click is by pixel from the top left: the button's centre is 300 px in and 200 px down.
e2e_script(clicks.txt "
# click the button by name, then by pixel
tap Ping
down 300 200
up
")
e2e_game(first --scene e2e_start --input clicks.txt --log run.log)
expect_eq("exit status" "${first_rc}" 0)
expect_eq("stdout with --log" "${first_out}" "")
expect_eq("stderr" "${first_err}" "")
file(READ "${WORK}/run.log" log)
# One line per entry: the store's notice, then one line for each click.
string(REPLACE ";" "," flat "${log}")  # a CMake list splits at ';'
string(REGEX MATCHALL "[^\n]*\n" lines "${flat}")
list(LENGTH lines count)
expect_eq("log lines" "${count}" 3)
list(GET lines 0 store)
expect_contains("first line" "${store}" "${DATA}/settings.db")
list(GET lines 1 click1)
list(GET lines 2 click2)
expect_contains("a click's line" "${click1}" "No method \"Ping\"")
expect_eq("both clicks log the same" "${click2}" "${click1}")

# The same run with the log on stdout writes the very same text there, and nothing else.
file(REMOVE_RECURSE "${DATA}")
e2e_game(again --scene e2e_start --input clicks.txt)
expect_eq("exit status, log on stdout" "${again_rc}" 0)
expect_eq("stdout is the log" "${again_out}" "${log}")

# Same store again: no notice; a press off the button (top left corner) logs nothing, the tap once.
e2e_script(miss.txt "down 5 5\nup\ntap Ping\n")
e2e_game(second --scene e2e_start --input miss.txt)
expect_eq("exit status" "${second_rc}" 0)
expect_eq("stdout log" "${second_out}" "${click1}")

# A log file that can't be written stops the run before it starts.
e2e_game(nolog --scene e2e_start --frames 1 --log "${WORK}/no/such/dir/run.log")
expect_eq("exit status, unwritable log" "${nolog_rc}" 1)
expect_contains("stderr, unwritable log" "${nolog_err}" "--log: can't write ${WORK}/no/such/dir/run.log")
