// The C++ headers need C++20. Compiled as an older C++, a translation unit
// meets this one error and none of the headers' declarations.
#ifndef CONVAL_CXX20_H
#define CONVAL_CXX20_H

#if __cplusplus >= 202002L
#define CONVAL_CXX20 1
#else
#error "conval's C++ header needs C++20: compile with -std=c++20 (C programs include <conval/conval_c.h>)"
#endif

#endif
