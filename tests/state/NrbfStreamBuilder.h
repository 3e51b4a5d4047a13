#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "state/nrbf/ClassSchema.h"
#include "state/nrbf/NrbfFormat.h"

// Hand-made object-graph streams for the reader's tests: the forms other writers use and the
// damage a file can carry. Class records take their members from the records' own field lists.
class NrbfStreamBuilder {
public:
    using RT = nrbf::RecordType;

    std::string bytes;

    NrbfStreamBuilder& U8(uint8_t v) {
        bytes.push_back(static_cast<char>(v));
        return *this;
    }
    NrbfStreamBuilder& Rec(RT t) { return U8(static_cast<uint8_t>(t)); }
    NrbfStreamBuilder& I32(int32_t v) {
        bytes.append(reinterpret_cast<const char*>(&v), 4);
        return *this;
    }
    NrbfStreamBuilder& U64(uint64_t v) {
        bytes.append(reinterpret_cast<const char*>(&v), 8);
        return *this;
    }
    NrbfStreamBuilder& Text(std::string_view s) {
        uint32_t n = static_cast<uint32_t>(s.size());
        while (n >= 0x80) {
            U8(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        U8(static_cast<uint8_t>(n));
        bytes.append(s);
        return *this;
    }

    NrbfStreamBuilder& Header(int32_t root = 1) {
        return Rec(RT::SerializedStreamHeader).I32(root).I32(-1).I32(1).I32(0);
    }
    NrbfStreamBuilder& Library(int32_t id, std::string_view name = "Metro") {
        return Rec(RT::BinaryLibrary).I32(id).Text(name);
    }
    NrbfStreamBuilder& End() { return Rec(RT::MessageEnd); }
    NrbfStreamBuilder& Null() { return Rec(RT::ObjectNull); }
    NrbfStreamBuilder& Nulls256(uint8_t n) { return Rec(RT::ObjectNullMultiple256).U8(n); }
    NrbfStreamBuilder& Nulls(int32_t n) { return Rec(RT::ObjectNullMultiple).I32(n); }
    NrbfStreamBuilder& Ref(int32_t id) { return Rec(RT::MemberReference).I32(id); }
    NrbfStreamBuilder& String(int32_t id, std::string_view s) { return Rec(RT::BinaryObjectString).I32(id).Text(s); }
    NrbfStreamBuilder& ClassWithId(int32_t id, int32_t metadataId) {
        return Rec(RT::ClassWithId).I32(id).I32(metadataId);
    }
    NrbfStreamBuilder& BoolArray(int32_t id, std::initializer_list<uint8_t> values) {
        Rec(RT::ArraySinglePrimitive).I32(id).I32(static_cast<int32_t>(values.size()));
        U8(static_cast<uint8_t>(nrbf::PrimitiveType::Boolean));
        for (uint8_t v : values) U8(v);
        return *this;
    }
    NrbfStreamBuilder& IntArray(int32_t id, std::initializer_list<int32_t> values) {
        Rec(RT::ArraySinglePrimitive).I32(id).I32(static_cast<int32_t>(values.size()));
        U8(static_cast<uint8_t>(nrbf::PrimitiveType::Int32));
        for (int32_t v : values) I32(v);
        return *this;
    }
    NrbfStreamBuilder& StringArray(int32_t id, int32_t length) {
        return Rec(RT::ArraySingleString).I32(id).I32(length);
    }
    NrbfStreamBuilder& LineArray(int32_t id, int32_t length, int32_t library = 2) {
        Rec(RT::BinaryArray).I32(id).U8(0).I32(1).I32(length);
        return U8(static_cast<uint8_t>(nrbf::BinaryType::Class)).Text("LineData").I32(library);
    }

    // A class record with member names and types for record R; `keep` drops members, `rename`
    // changes a member's name in the stream.
    template <class R>
    NrbfStreamBuilder& Class(int32_t id, int32_t library = 2,
                             const std::function<bool(std::string_view)>& keep = nullptr,
                             const std::function<std::string(std::string_view)>& rename = nullptr) {
        const auto& schema = nrbf::ClassSchema::Of<R>();
        std::vector<const nrbf::ClassSchema::Member*> members;
        for (const auto& m : schema.members)
            if (!keep || keep(m.name)) members.push_back(&m);
        Rec(RT::ClassWithMembersAndTypes).I32(id).Text(schema.name).I32(static_cast<int32_t>(members.size()));
        for (auto* m : members) Text(rename ? rename(m->name) : std::string(m->name));
        for (auto* m : members) U8(static_cast<uint8_t>(m->type.binary));
        for (auto* m : members) {
            if (m->type.binary == nrbf::BinaryType::Primitive || m->type.binary == nrbf::BinaryType::PrimitiveArray)
                U8(static_cast<uint8_t>(m->type.primitive));
            if (m->type.binary == nrbf::BinaryType::Class) {
                Text(std::string(m->type.className) + (m->type.classArray ? "[]" : ""));
                I32(library);
            }
        }
        return I32(library);
    }

    // Member values of a LineData after its class record: four counters, then the six arrays
    // as references (0 for null).
    NrbfStreamBuilder& LineValues(int32_t limitTrain, int32_t hasStation, int32_t trainExpandStatus = 0) {
        I32(limitTrain).I32(0).I32(0).I32(0);
        hasStation ? Ref(hasStation) : Null();
        Null().Null().Null();
        trainExpandStatus ? Ref(trainExpandStatus) : Null();
        return Null();
    }

    // Replaces the first occurrence of `from` with `to`; the test fails if there is none.
    bool Replace(std::string_view from, std::string_view to) {
        auto at = bytes.find(from);
        if (at == std::string::npos) return false;
        bytes.replace(at, from.size(), to);
        return true;
    }
};
