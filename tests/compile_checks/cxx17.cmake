# Compiles cxx17.cpp as C++17 and as C++14: the compiler must refuse it
# with exactly one error, the header's own, which says it needs C++20.
# Variables: CXX, INCLUDE, SOURCE.
foreach(standard IN ITEMS c++17 c++14)
  execute_process(
    COMMAND ${CXX} -std=${standard} -fsyntax-only -I${INCLUDE} ${SOURCE}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(status EQUAL 0)
    message(FATAL_ERROR "${standard}: compiled, but should be refused")
  endif()
  string(REGEX MATCHALL "error:" errors "${output}")
  list(LENGTH errors count)
  if(NOT count EQUAL 1 OR NOT output MATCHES "needs C\\+\\+20: compile with -std=c\\+\\+20")
    message(FATAL_ERROR "${standard}: want one error saying the header needs C++20, got ${count}:\n${output}")
  endif()
endforeach()
