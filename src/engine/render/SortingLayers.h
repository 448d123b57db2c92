#pragma once

#include <string>
#include <vector>

namespace engine {

// The named sorting layers, drawn in list order (later layers on top). "Default" always exists.
class SortingLayers {
public:
    // Replaces the list; "Default" is added at the front when missing.
    static void Define(const std::vector<std::string>& names);
    static const std::vector<std::string>& Names();
    // Position of the layer; an unknown name is logged once and sorts as "Default".
    static int IndexOf(const std::string& name);
    static bool Exists(const std::string& name);
};

}  // namespace engine
