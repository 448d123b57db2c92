/*
 * Turns each element of the default garden table into its state text, such as "tree" at level 4
 * into "tree_lvl4"; an empty table gives an empty garden.
 */
#include "garden/KFriendGarden.h"

#include "garden/KGarden.h"
#include "player/Garden.h"

KFriendGarden KFriendGarden::GetDefaultGarden() {
    std::map<std::string, std::string> states;
    for (const auto& [name, element] : KGarden::GetDefaultGarden().gardenElements)
        states[name] = StateText(name, element.level);
    return KFriendGarden(std::move(states));
}

std::string KFriendGarden::StateText(const std::string& elementName, int32_t level) {
    return elementName + "_lvl" + std::to_string(level);
}
