#pragma once
#include <stdexcept>
#include <string>

namespace nrbf {

// A stream that the reader refuses (or a graph the writer cannot write), with the reason.
class NrbfError : public std::runtime_error {
public:
    explicit NrbfError(const std::string& reason) : std::runtime_error(reason) {}
};

}  // namespace nrbf
