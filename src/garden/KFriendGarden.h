#pragma once

#include <map>
#include <string>

// A friend's garden as the backend sends it: each element's state text, which names its level
// after "lvl" ("tree_lvl4").
class KFriendGarden {
public:
    KFriendGarden() = default;
    explicit KFriendGarden(std::map<std::string, std::string> elementStates)
        : elementStates(std::move(elementStates)) {}

    std::map<std::string, std::string> elementStates;
};
