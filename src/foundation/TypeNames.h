#pragma once

#include <string>
#include <typeinfo>

// Readable class names for objects named after their class and for error messages.
namespace TypeNames {

// "Util::CoroutineRunner" for a std::type_info of that class.
std::string Full(const std::type_info& type);
// The name without its namespaces: "CoroutineRunner".
std::string Short(const std::type_info& type);

template <class T>
std::string Full() {
    return Full(typeid(T));
}
template <class T>
std::string Short() {
    return Short(typeid(T));
}

}  // namespace TypeNames
