#pragma once

#include <stdexcept>

// Raised when a number does not fit the type it is converted to or computed in
// (decimal results beyond 96 bits, a decimal whole part beyond 64 bits).
class OverflowException : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};
