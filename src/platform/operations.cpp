#include "platform/operations.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace dt {

ArgumentKind kindOf(const Argument& argument) { return static_cast<ArgumentKind>(argument.index()); }

const char* nameOf(ArgumentKind kind)
{
    switch (kind) {
    case ArgumentKind::None:
        return "no argument";
    case ArgumentKind::Int:
        return "int";
    case ArgumentKind::Float:
        return "float";
    case ArgumentKind::String:
        return "string";
    }
    return "?";
}

const OperationTable::Operation* OperationTable::find(std::string_view name) const
{
    auto it = operations_.find(name);
    return it == operations_.end() ? nullptr : &it->second;
}

void OperationTable::put(std::string name, ArgumentKind kind, std::function<void(Component&, const Argument&)> call)
{
    operations_[std::move(name)] = Operation{kind, std::move(call)};
}

std::string componentClassName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

} // namespace dt
