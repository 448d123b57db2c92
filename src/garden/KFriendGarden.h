#pragma once

#include <cstdint>
#include <map>
#include <string>

// A friend's garden as the backend sends it: each element's state text, which names its level
// after "lvl" ("tree_lvl4").
class KFriendGarden {
public:
    KFriendGarden() = default;
    explicit KFriendGarden(std::map<std::string, std::string> elementStates)
        : elementStates(std::move(elementStates)) {}

    // What a friend's garden shows when the friend's own cannot be had: every element of the
    // default garden table at its starting level.
    static KFriendGarden GetDefaultGarden();
    // An element's state text for its name and level.
    static std::string StateText(const std::string& elementName, int32_t level);

    std::map<std::string, std::string> elementStates;

    bool operator==(const KFriendGarden&) const = default;
};
