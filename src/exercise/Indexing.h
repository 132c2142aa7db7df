#pragma once
// At(table, i): entry i of a std::array or std::vector, for code that counts
// words, cells and pictures with int (as the window's members and the
// layout do) and would otherwise convert every index to std::size_t by hand.
// It checks nothing that operator[] does not: an index outside the table is
// the caller's fault, as it is with operator[].

#include <cstddef>

template <class Table>
constexpr decltype(auto) At(Table& table, int index) {
    return table[static_cast<std::size_t>(index)];
}
