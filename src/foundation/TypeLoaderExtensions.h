#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "foundation/TypeNames.h"

// Discovery of classes at run time. C++ has no reflection, so a class that wants to be found
// registers itself once with the bases and interfaces it can be found by, usually from a static
// in its own .cpp; registration order stands for declaration order.
//
//     static const bool registered = TypeLoaderExtensions::Register<DebugMenuLevels, IDebugMenu>();
class TypeLoaderExtensions {
public:
    template <class Base>
    struct LoadableType {
        std::string name;  // the class name without namespaces
        std::type_index type;
        bool isAbstract = false;
        // A new instance; empty for an abstract class.
        std::function<std::unique_ptr<Base>()> create;
    };

    // Registers T under each of Bases (T itself is never one of them). Registering the same pair
    // again changes nothing. Returns true, so that it can initialise a static.
    template <class T, class... Bases>
    static bool Register() {
        static_assert(sizeof...(Bases) > 0, "name the bases or interfaces T is found by");
        static_assert((!std::is_same_v<T, Bases> && ...), "a type is not found by itself");
        static_assert((std::is_base_of_v<Bases, T> && ...), "T must derive from each of Bases");
        std::lock_guard lock(registry().mutex);
        AddName(TypeNames::Short<T>(), typeid(T));
        (Add<T, Bases>(), ...);
        return true;
    }

    // The names of every registered class, in registration order.
    static std::vector<std::string> GetLoadableTypes();

    // Every registered class assignable to Interface, abstract ones included, in registration order.
    template <class Interface>
    static std::vector<LoadableType<Interface>> GetTypesWithInterface() {
        std::lock_guard lock(registry().mutex);
        std::vector<LoadableType<Interface>> out;
        auto it = registry().byBase.find(std::type_index(typeid(Interface)));
        if (it == registry().byBase.end()) return out;
        for (const std::any& entry : it->second)
            out.push_back(std::any_cast<const LoadableType<Interface>&>(entry));
        return out;
    }

    // Every concrete registered class that derives from Base, in registration order.
    template <class Base>
    static std::vector<LoadableType<Base>> GetInheritedClassTypes() {
        auto all = GetTypesWithInterface<Base>();
        std::erase_if(all, [](const LoadableType<Base>& t) { return t.isAbstract; });
        return all;
    }

private:
    struct Registry {
        std::mutex mutex;
        std::map<std::type_index, std::vector<std::any>> byBase;
        std::vector<std::pair<std::string, std::type_index>> names;
    };
    static Registry& registry();
    static void AddName(std::string name, const std::type_info& type);

    template <class T, class Base>
    static void Add() {
        auto& entries = registry().byBase[std::type_index(typeid(Base))];
        for (const std::any& entry : entries)
            if (std::any_cast<const LoadableType<Base>&>(entry).type == std::type_index(typeid(T))) return;
        LoadableType<Base> type{TypeNames::Short<T>(), std::type_index(typeid(T)), std::is_abstract_v<T>, {}};
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            type.create = [] { return std::unique_ptr<Base>(std::make_unique<T>()); };
        }
        entries.emplace_back(std::move(type));
    }
};
