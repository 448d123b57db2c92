/*
 * Turns sorting layer names into list positions to sort by, from one list shared by the whole
 * program. Define swaps in a new list without duplicates, and IndexOf falls back to the position
 * of "Default", which both the initial list and Define guarantee is present.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/Log.h"

namespace engine {

namespace {
struct State {
    std::vector<std::string> names{"Default"};
    std::set<std::string> reported;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void SortingLayers::Define(const std::vector<std::string>& names) {
    auto& s = S();
    s.names.clear();
    for (const auto& n : names)
        if (std::find(s.names.begin(), s.names.end(), n) == s.names.end()) s.names.push_back(n);
    // Repeats keep their first place: {"Back", "Front", "Back"} becomes Default, Back, Front, so
    // "Back" has index 1.
    if (std::find(s.names.begin(), s.names.end(), "Default") == s.names.end()) s.names.insert(s.names.begin(), "Default");
    // Names unknown to the new list are warned about afresh.
    s.reported.clear();
}

const std::vector<std::string>& SortingLayers::Names() { return S().names; }

bool SortingLayers::Exists(const std::string& name) {
    auto& n = S().names;
    return std::find(n.begin(), n.end(), name) != n.end();
}

int SortingLayers::IndexOf(const std::string& name) {
    auto& s = S();
    auto it = std::find(s.names.begin(), s.names.end(), name);
    if (it != s.names.end()) return static_cast<int>(it - s.names.begin());
    if (s.reported.insert(name).second) Log::Warning("Sorting layer '" + name + "' is not defined; drawn as Default");
    auto def = std::find(s.names.begin(), s.names.end(), "Default");
    return static_cast<int>(def - s.names.begin());
}

}  // namespace engine
