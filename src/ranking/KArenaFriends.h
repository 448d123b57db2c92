#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "ranking/KArenaData.h"

// The arena scene's list of friends who play the same arena, ranked by their total arena
// score, the player's own entry among them. The scores come from the backend when the list is
// created.
class KArenaFriends : public engine::Component {
public:
    // One entry of the list.
    struct DataHolder {
        // The social id.
        std::string Name;
        // The arena version first, then the level scores in play order.
        std::vector<int32_t> Scores;
        // The sum of every element, the version included.
        int64_t SortValue = 0;
        // The second element (the first level's score); 0 when there is none.
        int32_t SortValueSpecial = 0;
    };

    // The last list created, while it exists.
    static inline engine::Handle<KArenaFriends> instance;

    // The stored arena; none without one (arenaVersion is -1 then).
    std::optional<KArenaData> arenaData;
    int32_t arenaVersion = -1;
    // The entries shown, best total first.
    std::vector<DataHolder> entries;

    // Reads the stored arena and asks the backend for the friends' scores.
    void Awake() override;
    void OnDestroy() override;

    // Reads the backend's answer (friend id to score list, bare or as a JSON string of its text)
    // and ranks the player's own entry with every friend of the same arena version. An answer
    // that does not read leaves only the player's entry, with a warning.
    void SetArenaFriends(const std::string& json);

    static DataHolder MakeEntry(std::string name, std::vector<int32_t> scores);
};
