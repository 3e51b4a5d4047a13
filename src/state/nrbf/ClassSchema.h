#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Compat.h"  // make_shared_for_overwrite
#include "state/GeneralData.h"
#include "state/nrbf/NrbfFormat.h"

namespace nrbf {

// The members of one saved record class as the stream describes them, taken from the record's
// field list so that reading and writing can never disagree on names, order or types.
struct ClassSchema {
    struct Member {
        std::string_view name;
        MemberType type;
    };
    std::string_view name;
    std::vector<Member> members;

    // Index of the member with this name, or -1.
    int Find(std::string_view memberName) const {
        for (size_t i = 0; i < members.size(); ++i)
            if (members[i].name == memberName) return static_cast<int>(i);
        return -1;
    }

    // The class record's bytes after the class name, as our writer and BinaryFormatter lay
    // them out for the library with this id: member count, names, kinds, type details and the
    // library id. The reader takes a layout with exactly these bytes without looking further.
    const std::string& Layout(int32_t library) const {
        struct Entry {
            const ClassSchema* schema;
            int32_t library;
            std::string bytes;
        };
        thread_local std::vector<Entry> cache;
        for (const Entry& e : cache)
            if (e.schema == this && e.library == library) return e.bytes;
        if (cache.size() > 64) cache.clear();  // streams with many libraries are not worth keeping
        std::string b;
        auto i32 = [&b](int32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); };
        auto text = [&b](std::string_view t) {
            uint32_t n = static_cast<uint32_t>(t.size());
            for (; n >= 0x80; n >>= 7) b.push_back(static_cast<char>(n | 0x80));
            b.push_back(static_cast<char>(n));
            b.append(t);
        };
        i32(static_cast<int32_t>(members.size()));
        for (const auto& m : members) text(m.name);
        for (const auto& m : members) b.push_back(static_cast<char>(m.type.binary));
        for (const auto& m : members) {
            if (m.type.binary == BinaryType::Primitive || m.type.binary == BinaryType::PrimitiveArray)
                b.push_back(static_cast<char>(m.type.primitive));
            if (m.type.binary == BinaryType::Class) {
                text(std::string(m.type.className) + (m.type.classArray ? "[]" : ""));
                i32(library);
            }
        }
        i32(library);
        cache.push_back({this, library, std::move(b)});
        return cache.back().bytes;
    }

    // A record for a reader to fill: the general record without its sub-records (each comes
    // from the stream), any other as its constructor makes it. Default-initialised: every
    // member has its initialiser, and make_shared would zero the whole record first.
    template <class R>
    static std::shared_ptr<R> Blank() {
        if constexpr (std::is_same_v<R, GeneralData>)
            return std::make_shared<GeneralData>(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                 nullptr, nullptr, nullptr);
        else return std::make_shared_for_overwrite<R>();
    }

    template <class R>
    static const ClassSchema& Of() {
        static const ClassSchema schema = Make<R>();
        return schema;
    }

private:
    struct Collector {
        ClassSchema& s;
        template <class T>
        void Field(std::string_view fieldName, T&) {
            s.members.push_back({fieldName, FieldType<T>::type});
        }
    };
    template <class R>
    static ClassSchema Make() {
        ClassSchema s;
        s.name = R::kClassName;
        Collector c{s};
        if constexpr (std::is_default_constructible_v<R>) {
            R sample;
            R::Visit(c, sample);
        } else {
            R sample(nullptr, std::nullopt);
            R::Visit(c, sample);
        }
        return s;
    }
};

}  // namespace nrbf
