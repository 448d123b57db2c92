#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <map>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ranking/KArenaData.h"
#include "social/network/KFBUser.h"

class KSceneArena;

// One row of the arena's friends list.
class KArenaFriend : public engine::Component {
public:
    engine::Handle<engine::Image> profilna, placeImage;
    engine::Handle<engine::Text> ime, scoretext, placeText;

    // Fills the row; a friend who is not among the player's friends using the game hides it and
    // gives none. A picture not loaded yet is replaced by a quest avatar for now.
    const KFBUser* SetFriendData(engine::GameObject& parent, const std::string& id, const std::vector<int32_t>& scores,
                                 const KArenaData& record, bool isMe);
    bool waitsForPicture = false;
};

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

    static constexpr const char* kRowTemplate = "ArenaFriendRow";
    static constexpr const char* kFriendBoxTemplate = "ArenaFriendBox";
    // The row and pin-picture templates.
    static void RegisterTemplates();
    // The list along the bottom of the arena scene.
    static void Build(engine::GameObject& root, KSceneArena& scene);

    // Reads the stored arena and asks the backend for the friends' scores.
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // The rows' parent and the list's view.
    engine::Handle<engine::GameObject> content, view;
    engine::Handle<KSceneArena> scene;
    engine::SpritePtr firstPlace, secondPlace, thirdPlace;
    std::map<std::string, engine::Handle<KArenaFriend>> fbUsersWithNoImage;
    std::map<std::string, engine::Handle<engine::GameObject>> friendsOnPin;
    std::vector<int32_t> pinFrCntrs;

    void SetFriendOnPin(const KFBUser& user, const std::vector<int32_t>& scores);

    // Reads the backend's answer (friend id to score list, bare or as a JSON string of its text)
    // and ranks the player's own entry with every friend of the same arena version. An answer
    // that does not read leaves only the player's entry, with a warning.
    void SetArenaFriends(const std::string& json);

    static DataHolder MakeEntry(std::string name, std::vector<int32_t> scores);

private:
    engine::Routine Fading();
    engine::Routine FadeIn();
    engine::Routine Pictures();
    engine::RoutineHandle pictures_;
};
