# A first scene that can't be loaded ends the run with status 1 and says why, naming the file.
include(${CMAKE_CURRENT_LIST_DIR}/e2e.cmake)

e2e_game(broken --scene e2e_broken --frames 1)
expect_eq("exit status, broken scene" "${broken_rc}" 1)
expect_contains("stderr" "${broken_err}" "e2e_broken.json")
expect_contains("stderr" "${broken_err}" "NoSuchComponent")

e2e_game(absent --scene no_such_scene --frames 1)
expect_eq("exit status, missing scene" "${absent_rc}" 1)
expect_contains("stderr" "${absent_err}" "no_such_scene")
