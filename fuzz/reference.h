// What a prompt should store, worked out a second way (with the C library's
// strtod, strtof and strtoll in the C locale) to check the library against.
#ifndef FUZZ_REFERENCE_H
#define FUZZ_REFERENCE_H

#include <conval/conval.h>

#include <string>
#include <string_view>

// The reply that the first line of input gives: its first 39 characters,
// without the CR of a CR LF ending, up to the first NUL.
std::string expected_reply(std::string_view input);

// The bytes of the default brought to the variable of a numeric kind.
std::string expected_default(conval::fkind kind, double dflt);

// The bytes that a numeric variable holds after the reply.
std::string expected_value(conval::fkind kind, const std::string& reply, double dflt);

#endif
