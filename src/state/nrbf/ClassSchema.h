#pragma once
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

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
