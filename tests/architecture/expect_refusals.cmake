# Runs a checker on a fixture that breaks its rule and holds it to its refusals: it fails, each line of
# EXPECTED (a file) is a line of what it says, and nothing it says matches UNEXPECTED (a regular expression, the
# fixture's allowed cases).
#   cmake -DCOMMAND="a;b" -DEXPECTED=file [-DUNEXPECTED=regex] -P expect_refusals.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(said "${out}${err}")
if(code EQUAL 0)
    message(FATAL_ERROR "the checker passed a fixture that breaks its rule:\n${said}")
endif()
string(REPLACE "\n" ";" said_lines "${said}")
file(STRINGS ${EXPECTED} expected_lines)
foreach(line IN LISTS expected_lines)
    if(NOT line IN_LIST said_lines)
        message(FATAL_ERROR "the checker did not say \"${line}\"; it said:\n${said}")
    endif()
endforeach()
if(UNEXPECTED AND said MATCHES "${UNEXPECTED}")
    message(FATAL_ERROR "the checker refused an allowed case (${CMAKE_MATCH_0}):\n${said}")
endif()
