#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "state/EntireData.h"
#include "state/GeneralData.h"
#include "state/LineData.h"

namespace nrbf {

// The library our streams record their classes under. Readers accept any name.
inline constexpr std::string_view kDefaultLibraryName = "Metro, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Writes the saved records as a binary object-graph stream, record by record as .NET's
// BinaryFormatter lays out the same graph: header, library, class records with member
// names and types (the short id form for a class seen before), strings, references, null
// records and runs, arrays and the end marker. Records shared by two members are written once.
// Texts are written once per distinct value (BinaryFormatter does so per string object).
class NrbfWriter {
public:
    static std::string Write(const GeneralData& root, std::string_view library = kDefaultLibraryName);
    static std::string Write(const std::vector<std::shared_ptr<LineData>>& root,
                             std::string_view library = kDefaultLibraryName);
    static std::string Write(const EntireData& root, std::string_view library = kDefaultLibraryName);

    // The same into out, replacing what it held and using its memory again: a caller that
    // writes often (the auto-save) keeps one buffer and allocates nothing once it is large
    // enough. On an NrbfError out is left empty.
    static void Write(const GeneralData& root, std::string& out, std::string_view library = kDefaultLibraryName);
    static void Write(const std::vector<std::shared_ptr<LineData>>& root, std::string& out,
                      std::string_view library = kDefaultLibraryName);
    static void Write(const EntireData& root, std::string& out, std::string_view library = kDefaultLibraryName);
};

}  // namespace nrbf
