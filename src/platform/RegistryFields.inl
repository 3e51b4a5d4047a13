// Template parts of Registry: how each kind of scene reference is bound and queried.
#pragma once
#include <cstdio>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace engine {

template <class P>
P Registry::Convert(const Arg& a) {
    if constexpr (std::is_same_v<P, bool>) {
        if (auto* b = std::get_if<bool>(&a)) return *b;
        if (auto* i = std::get_if<long long>(&a)) return *i != 0;
        throw std::invalid_argument("expected true or false");
    } else if constexpr (std::is_integral_v<P> || std::is_enum_v<P>) {
        using Whole =
            typename std::conditional_t<std::is_enum_v<P>, std::underlying_type<P>, std::type_identity<P>>::type;
        if (auto* i = std::get_if<long long>(&a)) {
            // Never narrowed: 4294967298 is not key 2.
            if (!std::in_range<Whole>(*i))
                throw std::invalid_argument(std::to_string(*i) + " is out of range for this parameter");
            return static_cast<P>(*i);
        }
        throw std::invalid_argument("expected an integer");
    } else if constexpr (std::is_floating_point_v<P>) {
        if (auto* d = std::get_if<double>(&a)) return static_cast<P>(*d);
        if (auto* i = std::get_if<long long>(&a)) return static_cast<P>(*i);
        throw std::invalid_argument("expected a number");
    } else if constexpr (std::is_same_v<P, std::string>) {
        if (auto* s = std::get_if<std::string>(&a)) return *s;
        throw std::invalid_argument("expected a quoted text");
    } else {
        static_assert(sizeof(P) == 0, "unsupported handler parameter type");
    }
}

namespace registry_detail {
inline std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}
template <class T>
T* Pick(GameObject* node) {
    if constexpr (std::is_same_v<T, GameObject>) return node;
    else return node ? node->GetComponent<T>() : nullptr;
}
template <class T>
GameObject* ObjectOf(T* w) {
    if constexpr (std::is_same_v<T, GameObject>) return w;
    else return w ? w->gameObject : nullptr;
}
template <class T>
std::string Describe(T* w) {
    if (!w) return "(none)";
    if constexpr (std::is_same_v<T, Text> || std::is_same_v<T, InputField>) return w->text;
    else if constexpr (std::is_same_v<T, GameObject>) return w->activeInHierarchy() ? "active" : "inactive";
    else if constexpr (std::is_same_v<T, Image>)
        return Num(w->color.r) + "," + Num(w->color.g) + "," + Num(w->color.b) + "," + Num(w->color.a);
    else if constexpr (std::is_same_v<T, Button>)
        return std::string(w->enabled ? "enabled" : "disabled") + ", " +
               (w->interactable ? "interactable" : "not interactable");
    else if constexpr (std::is_same_v<T, Slider>) return Num(w->value());
    else {
        GameObject* o = ObjectOf(w);
        return o && o->activeInHierarchy() ? "active" : "inactive";
    }
}
template <class T>
const char* TypeName() {
    if constexpr (std::is_same_v<T, Text>) return "Text";
    else if constexpr (std::is_same_v<T, GameObject>) return "GameObject";
    else if constexpr (std::is_same_v<T, Image>) return "Image";
    else if constexpr (std::is_same_v<T, Button>) return "Button";
    else if constexpr (std::is_same_v<T, Slider>) return "Slider";
    else if constexpr (std::is_same_v<T, InputField>) return "InputField";
    else if constexpr (std::is_same_v<T, ScrollRect>) return "ScrollRect";
    else if constexpr (std::is_same_v<T, Animation>) return "Animation";
    else if constexpr (std::is_same_v<T, AudioSource>) return "AudioSource";
    else return "Component";
}
}  // namespace registry_detail

template <class T>
void Registry::FieldSlot(const std::string& cls, int index, const std::string& name, T*& slot) {
    Field f;
    f.type = registry_detail::TypeName<T>();
    T** p = &slot;
    f.bind = [p](GameObject* node, int) {
        T* w = registry_detail::Pick<T>(node);
        if (!w) return false;
        *p = w;
        return true;
    };
    f.query = [p](int) { return registry_detail::Describe(*p); };
    f.object = [p](int) { return registry_detail::ObjectOf(*p); };
    f.bound = [p] { return *p != nullptr; };
    fields_[Key(cls, index, name)] = std::move(f);
}

template <class T>
void Registry::FieldList(const std::string& cls, int index, const std::string& name, std::vector<T*>& slots) {
    Field f;
    f.type = registry_detail::TypeName<T>();
    f.list = true;
    std::vector<T*>* p = &slots;
    f.bind = [p](GameObject* node, int element) {
        T* w = registry_detail::Pick<T>(node);
        if (!w || element < 0 || element > 4096) return false;
        if (p->size() <= static_cast<size_t>(element)) p->resize(static_cast<size_t>(element) + 1, nullptr);
        (*p)[static_cast<size_t>(element)] = w;
        return true;
    };
    f.query = [p](int element) {
        if (element < 0 || static_cast<size_t>(element) >= p->size()) return std::string("(none)");
        return registry_detail::Describe((*p)[static_cast<size_t>(element)]);
    };
    f.object = [p](int element) -> GameObject* {
        if (element < 0 || static_cast<size_t>(element) >= p->size()) return nullptr;
        return registry_detail::ObjectOf((*p)[static_cast<size_t>(element)]);
    };
    f.bound = [p] {
        if (p->empty()) return false;
        for (T* w : *p)
            if (!w) return false;
        return true;
    };
    fields_[Key(cls, index, name)] = std::move(f);
}

}  // namespace engine
