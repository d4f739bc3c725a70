# What Debian's build flags give every package: a stack protector, checked
# ("fortified") C library calls, full RELRO with immediate binding,
# control-flow protection and position-independent executables.
# Fortification needs optimisation, so Debug builds go without it; builds
# with a sanitizer or the fuzzer go without all of it, since their runtimes
# stand in for the checked calls.
option(CONVAL_HARDENING "Build with the hardening flags of Debian's packages" ON)
if(CONVAL_HARDENING AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong -fcf-protection
                      "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=3>")
  add_link_options(-Wl,-z,relro,-z,now)
  set(CONVAL_HARDENED ON)
endif()
