#pragma once

#include <any>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "foundation/Extensions.h"

// A tutorial popup's parameters by their exact type, at most one of each.
class TutorialPopupData {
public:
    // Empty entries are skipped; a second parameter of a type replaces the first, with a log line.
    explicit TutorialPopupData(const Extensions::Parameters& parameters);

    template <class T>
    bool TryGet(T& value) const {
        auto it = parametersByType.find(std::type_index(typeid(T)));
        if (it == parametersByType.end()) return false;
        value = std::any_cast<const T&>(it->second);
        return true;
    }
    template <class T>
    bool Has() const {
        return parametersByType.count(std::type_index(typeid(T))) > 0;
    }

    std::unordered_map<std::type_index, std::any> parametersByType;
};
