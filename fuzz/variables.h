// The caller's variable in a fuzz target: its type chosen from an input
// byte, apart from the conversion text, and a heap block of exactly that
// type's size, so that AddressSanitizer sees a read or write one byte past
// it.
#ifndef FUZZ_VARIABLES_H
#define FUZZ_VARIABLES_H

#include <conval/kinds.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

// The variable types, by the first kind whose variable each is.
inline constexpr conval::fkind variable_kinds[] = {conval::FK_CHAR,
                                                   conval::FK_STRING,
                                                   conval::FK_SHORT,
                                                   conval::FK_USHORT,
                                                   conval::FK_LONG,
                                                   conval::FK_ULONG,
                                                   conval::FK_FLOAT,
                                                   conval::FK_DOUBLE};

inline conval::fkind variable_kind(std::uint8_t choice) {
    return variable_kinds[choice % std::size(variable_kinds)];
}

// Calls fn with a heap variable of the kind's type holding the first bytes
// of init (zeros after them): a T*, or for a string a char (*)[N] with N
// the pick-th of string_sizes.
template <const auto& string_sizes, class Fn>
void with_heap_variable(conval::fkind kind, std::uint8_t pick, const std::string& init, Fn&& fn) {
    if (kind == conval::FK_STRING) {
        [&]<std::size_t... i>(std::index_sequence<i...>) {
            const std::size_t chosen = pick % sizeof...(i);
            auto call = [&](auto size) {
                constexpr std::size_t n = decltype(size)::value;
                auto text = std::make_unique<char[]>(n);
                std::memcpy(text.get(), init.data(), std::min(n, init.size()));
                fn(reinterpret_cast<char(*)[n]>(text.get()));
            };
            ((chosen == i ? call(std::integral_constant<std::size_t, string_sizes[i]>{}) : void()), ...);
        }
        (std::make_index_sequence<std::size(string_sizes)>{});
        return;
    }
    conval::visit_kind(kind, [&](auto tag) {
        using T = typename decltype(tag)::type;
        if constexpr (!std::is_array_v<T>) {
            auto var = std::make_unique<T>();
            std::memcpy(var.get(), init.data(), std::min(sizeof(T), init.size()));
            fn(var.get());
        }
    });
}

#endif
