# cmake -DEXE=ringside -DOUT=ringside.6 -DVERSION=v -DDATE=yyyy-mm-dd -P ManPage.cmake
# Writes the manual page from the game's own usage text (`ringside --help`), so the two
# never disagree: the usage line, each option with its text, the scene names.
execute_process(COMMAND "${EXE}" --help OUTPUT_VARIABLE usage RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${EXE} --help failed (${rc})")
endif()
# roff: backslashes doubled, dashes as minus signs, no line may start with a dot.
function(roff text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  if(text MATCHES "^[.']")
    set(text "\\&${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(REPLACE "\n" ";" lines "${usage}")
set(options "")
set(scenes "")
set(open_item FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^usage: (.*)$")
    roff("${CMAKE_MATCH_1}" synopsis)
  elseif(line MATCHES "^scenes: (.*)$")
    roff("${CMAKE_MATCH_1}" scenes)
  elseif(line MATCHES "^  (--[^ ]+( [^ ]+)?)  +(.*)$")
    roff("${CMAKE_MATCH_1}" flag)
    roff("${CMAKE_MATCH_3}" text)
    string(APPEND options ".TP\n.B ${flag}\n${text}\n")
  elseif(line MATCHES "^   +(.*)$")
    roff("${CMAKE_MATCH_1}" text)
    string(APPEND options "${text}\n")
  endif()
endforeach()
string(REPLACE "[" "" synopsis "${synopsis}")
file(WRITE "${OUT}"
".\\\" Made at build time from `ringside --help`.
.TH RINGSIDE 6 \"${DATE}\" \"ringside ${VERSION}\" \"Games\"
.SH NAME
ringside \\- physics\\-driven ragdoll boxing for one or two players
.SH SYNOPSIS
.B ringside
[\\fIoptions\\fR]
.SH DESCRIPTION
Two active\\-ragdoll boxers fight on a ring; walking, punching, falling and the knock\\-out
all come out of the physics. Play against the computer or against a friend on the same
keyboard or screen. Without options the game opens its intro in a window.
.SH OPTIONS
${options}.SH SCENES
${scenes}
.SH ENVIRONMENT
.TP
.B SDL_VIDEODRIVER=offscreen
draw without a display (with \\fB\\-\\-screenshot\\fR).
.TP
.B RINGSIDE_DEBUG_LOG=1
show the game's debug lines on the terminal.
.SH EXIT STATUS
0 on success, 1 when a run failed (a physics check, a screenshot or event log not
written), 2 for a bad option, value, file or scene name.
")
