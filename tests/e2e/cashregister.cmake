# Level 1 from the shop floor's start to the winning page, played headless as a child would: the listed goods into
# the trolley, the next button, then at the calculator checkout each item's price keyed in and the item bagged,
# the notes tapped into the drawer and the receipt dragged into the purse.
#
# Included by CMakeLists.txt, this file registers e2e.cashregister; run with -P, it is the test. It runs on the
# real scenes (scenes/), since the scene data is what it checks. Every run replays the same seed, so each pass
# sees the same lists and prices as the one before: pass 1 reads the list, pass 2 the prices, pass 3 plays it all.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME e2e.cashregister
    COMMAND ${CMAKE_COMMAND} -DMINIMART=$<TARGET_FILE:minimart> -DSCENES=${PROJECT_SOURCE_DIR}/scenes
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/cashregister -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(e2e.cashregister PROPERTIES LABELS e2e TIMEOUT 120)
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/e2e.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/shop_floor.cmake)

# play_run(<prefix> <script text>): a run from the shop floor of level 1 with that script, on a store of its own
# (<prefix>-data) that holds what the level selection writes when first opened (level 1 open); fails the test
# with the script and the log when the run fails.
function(play_run prefix text)
  set(DATA "${WORK}/${prefix}-data")
  e2e_run(open settings --data-dir "${DATA}" set level 1)
  expect_eq("${prefix}: opening level 1 in the store" "${open_rc}" 0)
  file(WRITE "${WORK}/${prefix}.txt" "${text}")
  e2e_game(run --scene shopping --level 1 --input ${prefix}.txt --log ${prefix}.log)
  file(READ "${WORK}/${prefix}.log" log)
  if(NOT run_rc EQUAL 0)
    message(FATAL_ERROR "${prefix}: the scripted play failed (status ${run_rc}):\n${run_err}\nscript:\n${text}\nlog:\n${log}")
  endif()
  set(${prefix}_log "${log}" PARENT_SCOPE)
endfunction()

# ---- pass 1: the first customer's list, read off the demand panel, and where each good is shelved
play_run(look "${START}dump list.json\n")
file(READ "${WORK}/list.json" list)
read_list("${list}")

# The shop floor: walk to each good and drag it into the trolley, then on to the counter.
shop_script(walk)
set(shop "${START}${walk}")
# The scene loads, the customer walks in (1 s) and the first item slides along the belt (1 s).
string(APPEND shop "wait 3\nexpect-log nextBtn\ntap NextButton\nwait 2.3\n")

# ---- pass 2: the prices the counter gave its items, and the item waiting on the belt
play_run(prices "${shop}dump counter.json\n")
expect_contains("log, checkout" "${prices_log}" "Number Of Character Will play in the Cash counter scene = 1")
expect_contains("log, checkout" "${prices_log}" "Size Of Current Character Items${n}")
file(READ "${WORK}/counter.json" counter)
string(JSON count LENGTH "${counter}" objects)
math(EXPR last "${count} - 1")
set(items "")
set(waiting "")
foreach(i RANGE ${last})
  obj_field(path "${counter}" ${i} path)
  if(path MATCHES "^CounterCanvas/Counter/ItemsParent/([^/]+)/Tag/Price$")
    obj_field(price_${CMAKE_MATCH_1} "${counter}" ${i} text)
  elseif(path MATCHES "^CounterCanvas/Counter/ItemsParent/([^/]+)$")
    list(APPEND items "${CMAKE_MATCH_1}")
    obj_field(active "${counter}" ${i} activeInHierarchy)
    if(active STREQUAL "ON")
      list(APPEND waiting "${CMAKE_MATCH_1}")
    endif()
  endif()
endforeach()
list(LENGTH items goods)
if(NOT goods EQUAL 38)
  message(FATAL_ERROR "expected the 38 goods of the shop floor under ItemsParent, found ${goods}: [${items}]")
endif()
list(GET listed 0 first)
expect_eq("the item on the belt" "${waiting}" "${first}")

# ---- pass 3: the checkout. Each price keyed, confirmed with plus (equal for the last), the item into the bag.
set(calc "CounterCanvas/Counter/Calculator")
set(script "${shop}")
set(total 0)
set(k 0)
foreach(good ${listed})
  set(price "${price_${good}}")
  if(NOT price MATCHES "^[0-9]+$" OR price LESS 3 OR price GREATER 14)
    message(FATAL_ERROR "${good}: expected a price of 3 to 14 on its label, got [${price}]")
  endif()
  math(EXPR total "${total} + ${price}")
  math(EXPR k "${k} + 1")
  string(LENGTH "${price}" digits)
  math(EXPR lastDigit "${digits} - 1")
  foreach(d RANGE ${lastDigit})
    string(SUBSTRING "${price}" ${d} 1 digit)
    string(APPEND script "tap ${calc}/Button (${digit})\n")
  endforeach()
  if(k LESS n)
    string(APPEND script "tap ${calc}/Button (Plus)\nexpect-log Values are matched\n")
  else()
    string(APPEND script "tap ${calc}/Button (Equal)\n")
  endif()
  string(APPEND script "down CounterCanvas/Counter/ItemsParent/${good}\nframes 1\nmove Bag\nwait 0.2\nup\n")
  if(k LESS n)
    string(APPEND script "wait 2.2\n")  # the fall into the bag, the next item's slide
  endif()
endforeach()
# The fall, the drawer opening and the purse coming forward, the notes flying out of it.
string(APPEND script "wait 2.8\n")

# The notes the counter counts out for the total, largest first: a column per denomination from x 1.201
# leftwards 0.41 apart, each from y -0.55 upwards 0.21 apart. Upright notes fan up a stack, so each is tapped
# low, below the note over it (the ones under it are taken by then). World to pixels: 800 px for the view's 6.7 units, origin at the screen centre.
set(rest ${total})
set(column 1201)
set(tapped 0)
foreach(value 100 50 20 10 5 2 1)
  math(EXPR notes "${rest} / ${value}")
  math(EXPR rest "${rest} % ${value}")
  if(notes GREATER 0)
    if(NOT value EQUAL 100)
      math(EXPR column "${column} - 410")
    endif()
    math(EXPR lastNote "${notes} - 1")
    foreach(i RANGE ${lastNote})
      math(EXPR px "600 + ${column} * 800 / 6700")
      math(EXPR py "400 - (-550 + 210 * ${i} - 200) * 800 / 6700")
      string(APPEND script "down ${px} ${py}\nframes 1\nup\nframes 1\n")
      math(EXPR tapped "${tapped} + 1")
    endforeach()
  endif()
endforeach()
# The drawer closes and the receipt comes out of the till where its template is; into the purse with it, then the
# purse leaves, the coins are counted, the customer walks out and, with no one left, the level is won.
string(APPEND script "wait 2\ndown CashierMachine/receipt\nframes 1\nmove Purse\nwait 0.2\nup\nwait 6\n")
string(APPEND script "expect-log User Earned Coins Until Now50\nexpect-log Players Pref level value2\n")
string(APPEND script "wait 0.6\ndump win.json\n")
play_run(play "${script}")
expect_lacks("log" "${play_log}" "losing state")
expect_lacks("log" "${play_log}" "CashRegisterScene:")

# The winning page is up with the level's number and the first star lit; every note went into the drawer, where
# the seven slots are.
file(READ "${WORK}/win.json" win)
string(JSON count LENGTH "${win}" objects)
math(EXPR last "${count} - 1")
set(state "")
set(inDrawer 0)
foreach(i RANGE ${last})
  obj_field(path "${win}" ${i} path)
  if(path MATCHES "^Canvas/WinningPage(/LevelCountText)?$")
    string(JSON sx GET "${win}" objects ${i} scale 0)
    obj_field(text "${win}" ${i} text)
    string(APPEND state "${path}: scale ${sx} [${text}];")
  elseif(path STREQUAL "Canvas/WinningPage/Star (0)/Lit")
    obj_field(active "${win}" ${i} active)
    string(APPEND state "${path}: ${active};")
  elseif(path MATCHES "^CashDrawerTray/[0-9]+$")
    math(EXPR inDrawer "${inDrawer} + 1")
  endif()
endforeach()
expect_eq("winning page" "${state}"
  "Canvas/WinningPage: scale 1.0 [];Canvas/WinningPage/Star (0)/Lit: ON;Canvas/WinningPage/LevelCountText: scale 1.0 [1];")
math(EXPR inDrawer "${inDrawer} - 7")
expect_eq("notes in the drawer (total ${total})" "${inDrawer}" "${tapped}")

e2e_run(coins settings --data-dir "${WORK}/play-data" get Coins)
string(STRIP "${coins_out}" coins)
expect_eq("Coins after one customer" "${coins}" "50")
e2e_run(star settings --data-dir "${WORK}/play-data" get level1star)
string(STRIP "${star_out}" stars)
if(NOT star_rc EQUAL 0 OR stars LESS 1)
  message(FATAL_ERROR "level1star: expected at least 1, got [${stars}] (status ${star_rc}) ${star_err}")
endif()
e2e_run(level settings --data-dir "${WORK}/play-data" get level)
string(STRIP "${level_out}" level)
expect_eq("level after winning level 1" "${level}" "2")
