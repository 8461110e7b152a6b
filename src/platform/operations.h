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

class Collider;
class Component;
struct Collision;

// The one argument a bound operation may take, fixed per binding.
using Argument = std::variant<std::monostate, int, float, std::string>;

enum class ArgumentKind { None, Int, Float, String };

ArgumentKind kindOf(const Argument& argument);
const char* nameOf(ArgumentKind kind);

// Which of the runtime's steps a component class overrides; the runtime skips
// the others, and the physics world reports solid contacts only where some
// component handles collision enter.
struct HandledSteps {
    bool physicsStep = true;
    bool frame = true;
    bool lateFrame = true;
    bool triggerStay = true;
    bool collisionEnter = true;
};

// The operations of one component class that controls, animation events and
// delayed calls reach by name, and the steps it handles.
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
        put(std::move(name), ArgumentKind::None, [op](Component& c, const Argument&) { (static_cast<C&>(c).*op)(); });
    }
    template <class C>
    void add(std::string name, void (C::*op)(int))
    {
        put(std::move(name), ArgumentKind::Int,
            [op](Component& c, const Argument& a) { (static_cast<C&>(c).*op)(std::get<int>(a)); });
    }
    template <class C>
    void add(std::string name, void (C::*op)(float))
    {
        put(std::move(name), ArgumentKind::Float,
            [op](Component& c, const Argument& a) { (static_cast<C&>(c).*op)(std::get<float>(a)); });
    }
    template <class C>
    void add(std::string name, void (C::*op)(const std::string&))
    {
        put(std::move(name), ArgumentKind::String,
            [op](Component& c, const Argument& a) { (static_cast<C&>(c).*op)(std::get<std::string>(a)); });
    }

    const Operation* find(std::string_view name) const;
    const std::string& className() const { return className_; }

    const HandledSteps& handledSteps() const { return handledSteps_; }
    void setHandledSteps(const HandledSteps& steps) { handledSteps_ = steps; }

private:
    void put(std::string name, ArgumentKind kind, std::function<void(Component&, const Argument&)> call);

    struct Hash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    std::string className_;
    HandledSteps handledSteps_;
    std::unordered_map<std::string, Operation, Hash, std::equal_to<>> operations_;
};

// The class name a component is known by in scenes and scripts: its C++ name
// without namespaces.
std::string componentClassName(const std::type_info& type);

// Looks at C's steps from a class derived from it, where protected ones are
// in reach: a step still declared by Component is not overridden. A step C
// declares private can not be seen and counts as handled.
template <class C>
struct StepProbe : C {
    static constexpr HandledSteps steps()
    {
        HandledSteps s;
        if constexpr (requires { &StepProbe::onPhysicsStep; })
            s.physicsStep = !std::is_same_v<decltype(&StepProbe::onPhysicsStep), void (Component::*)()>;
        if constexpr (requires { &StepProbe::onFrame; })
            s.frame = !std::is_same_v<decltype(&StepProbe::onFrame), void (Component::*)()>;
        if constexpr (requires { &StepProbe::onLateFrame; })
            s.lateFrame = !std::is_same_v<decltype(&StepProbe::onLateFrame), void (Component::*)()>;
        if constexpr (requires { &StepProbe::onTriggerStay; })
            s.triggerStay = !std::is_same_v<decltype(&StepProbe::onTriggerStay), void (Component::*)(Collider&)>;
        if constexpr (requires { &StepProbe::onCollisionEnter; })
            s.collisionEnter =
                !std::is_same_v<decltype(&StepProbe::onCollisionEnter), void (Component::*)(const Collision&)>;
        return s;
    }
};

// A final class can not be looked into: it gets every step.
template <class C>
constexpr HandledSteps handledStepsOf()
{
    if constexpr (std::is_final_v<C>)
        return {};
    else
        return StepProbe<C>::steps();
}

// A component class lists its bound operations in
//   static void bindOperations(OperationTable& table);
// Classes without one have an empty table.
template <class C>
const OperationTable& operationTableOf()
{
    static const OperationTable table = [] {
        OperationTable t(componentClassName(typeid(C)));
        if constexpr (requires(OperationTable & x) { C::bindOperations(x); })
            C::bindOperations(t);
        t.setHandledSteps(handledStepsOf<C>());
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
