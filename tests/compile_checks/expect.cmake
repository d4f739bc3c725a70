# Compiles one case of calls.cpp: with MESSAGE empty it must compile without
# a warning; otherwise the compiler must refuse it with a message matching
# MESSAGE and, when given, TYPE.
# Variables: CXX, INCLUDE, SOURCE, CASE, MESSAGE, TYPE.
execute_process(
  COMMAND ${CXX} -std=c++20 -Wall -Wextra -Wpedantic -Werror -fsyntax-only -I${INCLUDE} -D${CASE} ${SOURCE}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(MESSAGE STREQUAL "")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${CASE} should compile:\n${output}")
  endif()
  return()
endif()
if(status EQUAL 0)
  message(FATAL_ERROR "${CASE} compiled, but should be refused")
endif()
foreach(expected IN ITEMS "${MESSAGE}" "${TYPE}")
  if(NOT expected STREQUAL "" AND NOT output MATCHES "${expected}")
    message(FATAL_ERROR "${CASE} was refused without naming '${expected}':\n${output}")
  endif()
endforeach()
