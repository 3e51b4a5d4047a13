#pragma once
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/GameObject.h"

namespace engine {

// One argument of a bound call, as written in scene data or a script.
using Arg = std::variant<long long, double, bool, std::string>;

// Where scene data, the front ends, the headless runner and tests reach the game: every
// handler a control can call and every scene reference a class holds, by class, instance
// index (the line for per-line classes, -1 otherwise) and member name.
class Registry {
public:
    using Handler = std::function<void(const std::vector<Arg>&)>;

    // A scene reference slot of a class.
    struct Field {
        std::string type;                                    // "Text", "Image", "GameObject", ...
        std::function<bool(GameObject*, int element)> bind;  // puts the node's widget in the slot
        std::function<std::string(int element)> query;       // what `query` prints
        std::function<GameObject*(int element)> object;      // the bound object, or null
        std::function<bool()> bound;                         // slot filled; list non-empty, no gaps
        bool list = false;
        bool optional = false;  // may stay unbound (see Optional)
    };

    static Registry& Get();
    void Clear();

    static std::string Key(const std::string& cls, int index, const std::string& member);

    // Registers a handler taking `arity` arguments; the handler converts them.
    void AddHandler(const std::string& cls, int index, const std::string& method, int arity, Handler h);

    // Registers a member function; arguments are converted to its parameter types.
    template <class T, class R, class... P>
    void Method(const std::string& cls, int index, const std::string& name, T* obj, R (T::*fn)(P...)) {
        AddHandler(cls, index, name, sizeof...(P), [obj, fn](const std::vector<Arg>& args) {
            CallWith<T, R, P...>(obj, fn, args, std::index_sequence_for<P...>{});
        });
    }

    // Registers a scene reference slot (T* member) or a list of them.
    template <class T>
    void FieldSlot(const std::string& cls, int index, const std::string& name, T*& slot);
    template <class T>
    void FieldList(const std::string& cls, int index, const std::string& name, std::vector<T*>& slots);

    // Marks a registered scene reference that a layout may leave unbound, so the check after
    // assembly does not count it as miswired.
    void Optional(const std::string& cls, int index, const std::string& name);
    // Scene references no layout bound (slots still empty, lists empty or with gaps), less
    // the optional ones.
    std::vector<std::string> Unbound() const;

    // Parses and runs "Class[i].Method(args)"; returns an error text, empty on success.
    std::string Invoke(const std::string& expr);
    // Parses "Class[i].Method(args)" without running it; error text or empty.
    std::string Check(const std::string& expr) const;
    // Finds "Class[i].field" or "Class[i].field[k]"; element is -1 for plain slots.
    const Field* FindField(const std::string& expr, int* element, std::string* error) const;

    bool HasHandler(const std::string& key) const { return handlers_.count(key) != 0; }
    const std::map<std::string, std::pair<int, Handler>>& handlers() const { return handlers_; }
    const std::map<std::string, Field>& fields() const { return fields_; }

    // Splits "Class[i].member(args)" into its parts; false with an error text otherwise.
    static bool ParseCall(const std::string& expr, std::string& cls, int& index, std::string& member,
                          std::vector<Arg>& args, bool& hasArgs, std::string& error);

    template <class P>
    static P Convert(const Arg& a);

private:
    template <class T, class R, class... P, size_t... I>
    static void CallWith(T* obj, R (T::*fn)(P...), const std::vector<Arg>& args, std::index_sequence<I...>) {
        (obj->*fn)(Convert<std::decay_t<P>>(args[I])...);
    }
    template <class T>
    static std::string Describe(T* w);

    std::map<std::string, std::pair<int, Handler>> handlers_;
    std::map<std::string, Field> fields_;
};

}  // namespace engine

// A class's `Register` names each member once: the layouts' key is the member's own name, so
// the two cannot drift apart. METRO_METHOD is used inside the member function.
#define METRO_FIELD(reg, cls, index, member) (reg).FieldSlot((cls), (index), #member, member)
#define METRO_FIELD_LIST(reg, cls, index, member) (reg).FieldList((cls), (index), #member, member)
#define METRO_METHOD(reg, cls, index, member) \
    (reg).Method((cls), (index), #member, this, &std::remove_pointer_t<decltype(this)>::member)

#include "platform/RegistryFields.inl"
