#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "state/DateTime.h"
#include "state/SaveValueTypes.h"

// Constants of the binary object-graph stream the save files use, and how the C++ types of the
// saved records map onto its member types.
namespace nrbf {

enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// The only array form the records use besides primitive and string arrays.
enum class BinaryArrayType : uint8_t { Single = 0 };

// Stream values of DateTime: ticks in the low 62 bits, the kind in the top two
// (01 universal, 10 local, 11 local in an ambiguous daylight-saving hour).
constexpr uint64_t kDateTimeTicksMask = (uint64_t{1} << 62) - 1;

// Byte size of a primitive in the stream; 0 for those of variable size or none.
constexpr int PrimitiveSize(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte: return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime: return 8;
        default: return 0;
    }
}

// The stream type of one member: kind, primitive type (for primitives and primitive arrays)
// and, for record members, the class (an array of records when classArray).
struct MemberType {
    BinaryType binary = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::None;
    std::string_view className;
    bool classArray = false;
};

// Maps the C++ type of a record field to its stream member type.
template <class T>
struct FieldType;

template <PrimitiveType P>
struct PrimitiveField {
    static constexpr MemberType type{BinaryType::Primitive, P, {}, false};
};
template <>
struct FieldType<int32_t> : PrimitiveField<PrimitiveType::Int32> {};
template <>
struct FieldType<uint64_t> : PrimitiveField<PrimitiveType::UInt64> {};
template <>
struct FieldType<bool> : PrimitiveField<PrimitiveType::Boolean> {};
template <>
struct FieldType<float> : PrimitiveField<PrimitiveType::Single> {};
template <>
struct FieldType<DateTime> : PrimitiveField<PrimitiveType::DateTime> {};
template <>
struct FieldType<NullableString> {
    static constexpr MemberType type{BinaryType::String, PrimitiveType::None, {}, false};
};
template <>
struct FieldType<NullableArray<NullableString>> {
    static constexpr MemberType type{BinaryType::StringArray, PrimitiveType::None, {}, false};
};
template <class T>
struct FieldType<NullableArray<T>> {
    static constexpr MemberType type{BinaryType::PrimitiveArray, FieldType<T>::type.primitive, {}, false};
};
template <class R>
struct FieldType<std::shared_ptr<R>> {
    static constexpr MemberType type{BinaryType::Class, PrimitiveType::None, R::kClassName, false};
};
template <class R>
struct FieldType<NullableArray<std::shared_ptr<R>>> {
    static constexpr MemberType type{BinaryType::Class, PrimitiveType::None, R::kClassName, true};
};

}  // namespace nrbf
