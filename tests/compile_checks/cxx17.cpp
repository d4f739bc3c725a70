// A program that uses only the library's C names, compiled as C++17.
#include <conval/conval.h>

int main() { return 0; }
