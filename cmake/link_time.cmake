# One optimisation across the library's files, for a build of this tree
# with g++ that optimises: a display passes through a dozen small functions
# in as many files, and their calls and entries cost about a sixth of it.
# The library's objects carry their machine code beside (fat LTO objects),
# so that its static archive still links into any program, built by any
# compiler, with or without this; the tree's own programs that link the
# static archive (the calculator, the benchmarks) are optimised with it when
# they are linked. clang++, Debug builds and the sanitizers go without.
option(CONVAL_LINK_TIME_OPTIMISATION "Optimise the library across its files at link time (g++)" ON)
set(conval_link_time OFF)
if(CONVAL_LINK_TIME_OPTIMISATION AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
   AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  include(CheckIPOSupported)
  check_ipo_supported(RESULT conval_link_time LANGUAGES CXX)
endif()

function(conval_optimise_at_link target)
  if(conval_link_time)
    set_target_properties(${target} PROPERTIES INTERPROCEDURAL_OPTIMIZATION ON)
  endif()
endfunction()
