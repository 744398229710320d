# Headless screenshots: --screenshot at a game time and the script's screenshot, at the --size of the run.
include(${CMAKE_CURRENT_LIST_DIR}/e2e.cmake)

function(expect_png what file width height)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${what}: ${file} was not written")
  endif()
  file(READ "${file}" head LIMIT 24 HEX)
  string(SUBSTRING "${head}" 0 16 signature)
  expect_eq("${what}: PNG signature" "${signature}" "89504e470d0a1a0a")
  string(SUBSTRING "${head}" 32 8 w)
  string(SUBSTRING "${head}" 40 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  expect_eq("${what}: size" "${w}x${h}" "${width}x${height}")
endfunction()

e2e_script(shoot.txt "wait 0.5\nscreenshot scripted.png\n")
e2e_game(shots --scene e2e_start --size 640x480 --input shoot.txt --screenshot 0.25:timed.png)
expect_eq("exit status" "${shots_rc}" 0)
expect_png("--screenshot" "${WORK}/timed.png" 640 480)
expect_png("script screenshot" "${WORK}/scripted.png" 640 480)

# A picture due after the run ends is a failed run, not a silent miss.
e2e_game(late --scene e2e_start --frames 10 --screenshot 5:late.png)
expect_eq("exit status, screenshot never due" "${late_rc}" 1)
expect_contains("stderr" "${late_err}" "--screenshot 5 s:late.png: the run ended at")
