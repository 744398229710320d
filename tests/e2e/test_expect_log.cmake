# expect-log looks back over the log so far; a miss, or an object not there, fails the run with status 3.
include(${CMAKE_CURRENT_LIST_DIR}/e2e.cmake)

e2e_script(good.txt "tap Ping\nexpect-log No method \"Ping\"\nexpect-log started a fresh one\n")
e2e_game(good --scene e2e_start --input good.txt --log run.log)
expect_eq("exit status, text in the log" "${good_rc}" 0)

# The text appears only after the line that expects it: "already" means already.
e2e_script(early.txt "frames 2\nexpect-log No method \"Ping\"\ntap Ping\n")
e2e_game(early --scene e2e_start --input early.txt --log early.log)
expect_eq("exit status, text not yet logged" "${early_rc}" 3)
expect_contains("stderr" "${early_err}" "early.txt:2: expect-log No method \"Ping\": no log line so far contains")
file(READ "${WORK}/early.log" log)
expect_lacks("the run stopped at the failing line" "${log}" "No method")

e2e_script(missing.txt "frames 1\n\ntap Nothing Here\n")
e2e_game(missing --scene e2e_start --input missing.txt)
expect_eq("exit status, no such object" "${missing_rc}" 3)
expect_contains("stderr" "${missing_err}"
  "missing.txt:3: tap Nothing Here: no object \"Nothing Here\" in scene \"e2e_start\"")

# --frames ends the run: a script still going then has not done what it says.
e2e_script(long.txt "wait 1\nexpect-log fresh\n")
e2e_game(cut --scene e2e_start --input long.txt --frames 30)
expect_eq("exit status, script cut short" "${cut_rc}" 3)
expect_contains("stderr" "${cut_err}" "long.txt:1: wait 1: the run reached --frames 30 before this line was done")
