# The way into a level and back, on the real scenes: the title screen's first-start notice, the level selection,
# a level button, the loading bar, the interstitial that may come before the shop floor, and the selection again
# after a won level, with its stars and the next level open.
#
# Included by CMakeLists.txt, this file registers e2e.menus; run with -P, it is the test.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME e2e.menus
    COMMAND ${CMAKE_COMMAND} -DMINIMART=$<TARGET_FILE:minimart> -DSCENES=${PROJECT_SOURCE_DIR}/scenes
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/menus -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(e2e.menus PROPERTIES LABELS e2e TIMEOUT 120)
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/e2e.cmake)

# A fresh install: the notice first, then Play, level 1 (the only open one), the bar, the first level start's
# interstitial (closable after a moment), and the shop floor's start page.
e2e_script(first.txt "
wait 1
expect-log Not initialize
tap Canvas/start_Privacy/Panel/OK
wait 1.5
tap Play
wait 1
expect-log levelstars0
tap Level1
expect-log time for level120
wait 3.6
expect-log HandleInterstitialOpened event received
wait 2.5
tap AdsOverlay/Interstitial/Card/Close
wait 1
expect-log ------------- Game is in the starting state ---------------
")
e2e_game(first --input first.txt --log first.log)
expect_eq("exit status, first start" "${first_rc}" 0)
e2e_run(privacy settings --data-dir "${DATA}" get PRIVACY)
expect_eq("the notice is acknowledged for good" "${privacy_out}" "1\n")
e2e_run(level settings --data-dir "${DATA}" get level)
expect_eq("level 1 is open" "${level_out}" "1\n")

# After level 1 was won with two stars: no notice, and the selection shows them with level 2 open.
e2e_run(won settings --data-dir "${DATA}" set level 2)
e2e_run(stars settings --data-dir "${DATA}" set level1star 2)
e2e_script(again.txt "
wait 1.5
tap Play
wait 1
expect-log levelstars2
expect-log levelstars0
tap Level2
expect-log time for level160
back
wait 0.5
expect-log mainmenu
")
e2e_game(again --input again.txt --log again.log)
expect_eq("exit status, after a win" "${again_rc}" 0)
file(READ "${WORK}/again.log" again_log)
expect_lacks("no notice on a second start" "${again_log}" "Not initialize")
