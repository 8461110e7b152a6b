#pragma once

#include "platform/ref.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <variant>

namespace dt {

class Component;
struct Collision;

// The one argument a bound operation may take, fixed per binding.
using Argument = std::variant<std::monostate, int, float, std::string>;

enum class ArgumentKind { None, Int, Float, String };

ArgumentKind kindOf(const Argument& argument);
const char* nameOf(ArgumentKind kind);

// The operations of one component class that controls, animation events and
// delayed calls reach by name.
class OperationTable {
public:
    struct Operation {
        ArgumentKind kind = ArgumentKind::None;
        std::function<void(Component&, const Argument&)> call;
    };

    explicit OperationTable(std::string className) : className_(std::move(className)) {}

    template <class C>
    void add(std::string name, void (C::*op)())
    {
        put(std::move(name), ArgumentKind::None, [op](Component& c, const Argument&) {
            (static_cast<C&>(c).*op)();
        });
    }
    template <class C>
    void add(std::string name, void (C::*op)(int))
    {
        put(std::move(name), ArgumentKind::Int, [op](Component& c, const Argument& a) {
            (static_cast<C&>(c).*op)(std::get<int>(a));
        });
    }
    template <class C>
    void add(std::string name, void (C::*op)(float))
    {
        put(std::move(name), ArgumentKind::Float, [op](Component& c, const Argument& a) {
            (static_cast<C&>(c).*op)(std::get<float>(a));
        });
    }
    template <class C>
    void add(std::string name, void (C::*op)(const std::string&))
    {
        put(std::move(name), ArgumentKind::String, [op](Component& c, const Argument& a) {
            (static_cast<C&>(c).*op)(std::get<std::string>(a));
        });
    }

    const Operation* find(std::string_view name) const;
    const std::string& className() const { return className_; }

    // Whether the class overrides onCollisionEnter: the physics world reports
    // solid contacts only where some component listens.
    bool handlesCollisionEnter() const { return handlesCollisionEnter_; }
    void setHandlesCollisionEnter(bool handles) { handlesCollisionEnter_ = handles; }

private:
    void put(std::string name, ArgumentKind kind, std::function<void(Component&, const Argument&)> call);

    struct Hash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    std::string className_;
    bool handlesCollisionEnter_ = true;
    std::unordered_map<std::string, Operation, Hash, std::equal_to<>> operations_;
};

// The class name a component is known by in scenes and scripts: its C++ name
// without namespaces.
std::string componentClassName(const std::type_info& type);

// Looks at C's steps from a class derived from it, where protected ones are
// in reach. A step C declares private can not be seen and counts as handled.
template <class C>
struct StepProbe : C {
    static constexpr bool overridesCollisionEnter()
    {
        if constexpr (requires { &StepProbe::onCollisionEnter; })
            return !std::is_same_v<decltype(&StepProbe::onCollisionEnter), void (Component::*)(const Collision&)>;
        else
            return true;
    }
};

template <class C>
constexpr bool overridesCollisionEnter()
{
    if constexpr (std::is_final_v<C>)
        return true;
    else
        return StepProbe<C>::overridesCollisionEnter();
}

// A component class lists its bound operations in
//   static void bindOperations(OperationTable& table);
// Classes without one have an empty table.
template <class C>
const OperationTable& operationTableOf()
{
    static const OperationTable table = [] {
        OperationTable t(componentClassName(typeid(C)));
        if constexpr (requires(OperationTable& x) { C::bindOperations(x); })
            C::bindOperations(t);
        t.setHandlesCollisionEnter(overridesCollisionEnter<C>());
        return t;
    }();
    return table;
}

// What a button, slider or animation event stores: whom to call, what, with what.
struct Binding {
    Ref<Component> target;
    std::string operation;
    Argument argument;
};

} // namespace dt
