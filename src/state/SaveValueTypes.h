#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// A text member of a saved record. Records made in memory hold texts, but a save file may
// hold a null in any text slot, and a null must survive a load and a save unchanged.
using NullableString = std::optional<std::string>;

// An array member of a saved record: absent (null) or an array of any length. A loaded
// record keeps the lengths it was saved with, so code must check size() before indexing.
template <class T>
using NullableArray = std::optional<std::vector<T>>;

// An array of n zero, false or null elements, as a record's constructor makes it.
template <class T>
NullableArray<T> MakeArray(std::size_t n) {
    return NullableArray<T>(std::in_place, n);
}
