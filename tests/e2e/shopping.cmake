# The real shop floor, played through headless as a child would: level 1, play, each listed good dragged from its
# shelf into the trolley, then the way on to the counter.
#
# Included by CMakeLists.txt, this file registers e2e.shopping; run with -P, it is the test. It runs on the real
# scenes (scenes/), not on the fixtures, because the scene data is what it checks.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME e2e.shopping
    COMMAND ${CMAKE_COMMAND} -DMINIMART=$<TARGET_FILE:minimart> -DSCENES=${PROJECT_SOURCE_DIR}/scenes
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/shopping -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(e2e.shopping PROPERTIES LABELS e2e TIMEOUT 120)
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/e2e.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/shop_floor.cmake)

# ---- pass 1: the start page's labels, and the list the first customer brings (read off the demand panel)
e2e_script(look.txt "wait 0.7\ndump start.json\ntap PlayButton\nwait 2.2\ndump list.json\n")
e2e_game(look --scene shopping --level 1 --input look.txt --log look.log)
expect_eq("exit status, first look" "${look_rc}" 0)
file(READ "${WORK}/look.log" look_log)
expect_contains("log" "${look_log}" "Game is in the starting state")

file(READ "${WORK}/start.json" start)
string(JSON count LENGTH "${start}" objects)
math(EXPR last "${count} - 1")
set(labels "")
foreach(i RANGE ${last})
  obj_field(path "${start}" ${i} path)
  if(path MATCHES "^Canvas/StartPage/(CustomerCountText|LevelCountText)$")
    obj_field(text "${start}" ${i} text)
    string(APPEND labels "${CMAKE_MATCH_1}=${text};")
  endif()
endforeach()
expect_eq("start page labels, level 1" "${labels}" "LevelCountText=1;CustomerCountText=1;")

file(READ "${WORK}/list.json" list)
read_list("${list}")
list(LENGTH shelved goods)
if(goods LESS 30)
  message(FATAL_ERROR "expected at least 30 goods on the shelves, found ${goods}")
endif()

# ---- pass 2: walk to each listed good and drag it to the trolley
shop_script(walk)
set(script "${START}${walk}")
string(APPEND script "wait 3\nexpect-log chracter call with next button\nexpect-log nextBtn\ndump end.json\n")
file(WRITE "${WORK}/play.txt" "${script}")
e2e_game(play --scene shopping --level 1 --input play.txt --log play.log)
file(READ "${WORK}/play.log" play_log)
if(NOT play_rc EQUAL 0)
  message(FATAL_ERROR "the scripted play failed (status ${play_rc}):\n${play_err}\nscript:\n${script}\nlog:\n${play_log}")
endif()

# The list is done, the customer left, the floor is over: the next button is up, no page came in.
file(READ "${WORK}/end.json" end)
string(JSON count LENGTH "${end}" objects)
math(EXPR last "${count} - 1")
set(state "")
foreach(i RANGE ${last})
  obj_field(path "${end}" ${i} path)
  if(path MATCHES "^(Canvas/NextButton|Canvas/MovementButtonContainer|Main Camera/DemandPanel/Grid|Characters)$")
    obj_field(active "${end}" ${i} activeInHierarchy)
    string(APPEND state "${path}=${active};")
  elseif(path MATCHES "^Characters/")
    string(APPEND state "${path};")
  endif()
endforeach()
expect_eq("end of the shop floor" "${state}"
  "Main Camera/DemandPanel/Grid=OFF;Characters=ON;Canvas/MovementButtonContainer=OFF;Canvas/NextButton=ON;")
expect_lacks("log" "${play_log}" "losing state")
