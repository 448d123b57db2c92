#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "player/ListenerList.h"

class KFriendGarden;
class Garden;

// The scene switcher. Every change of scene goes through LoadScene, which runs on the persistent
// object "SceneLoader": it announces the change, sends the gold balance to the backend when
// leaving a scene other than the title, on the web build fetches the asset bundles the new scene
// needs, and then has the engine load the scene.
class KSceneLoading : public engine::Component {
public:
    static constexpr const char* kObjectName = "SceneLoader";

    // The name passed to the latest LoadScene: the scene being left when the next change starts.
    static inline std::string sceneToLoad;
    // Raised at the start of every scene change.
    static inline ListenerList<> SceneBeginLoad;

    // The switcher; made (persistent, on "SceneLoader") when there is none. Nullptr when no
    // world runs.
    static KSceneLoading* Instance();

    // Starts the change and returns at once. `actionToDo` (may be empty) runs in the frame the
    // engine is asked to load the scene, right after the request. Changes are not serialised:
    // the last load request wins.
    static void LoadScene(const std::string& scene, std::function<void()> actionToDo = {});

    // Web build: starts the two loads of map part `currentMapPart`'s bundle; does not wait.
    void LoadMapPart(int32_t currentMapPart);

    static std::string GetActiveScene();
    static bool IsActiveScene(std::string_view sceneName);
    // A marble level or the colour-sort game.
    static bool IsActiveSceneAGameScene();

    // The gold sync's answer: a confirmed first sync of a new game ends the new game.
    static void ResetGold(bool connect, bool sync);

    // The garden bundles of the player's own garden: each element's level and the next two, none
    // above 10.
    static std::set<int32_t> OwnGardenBundles(const Garden& garden);
    // The garden bundles of a friend's garden: each element's level and, up to 9, the next one.
    static std::set<int32_t> FriendGardenBundles(const KFriendGarden& garden);
    // The level after the last "lvl" of a state text: one digit, or two when two follow.
    // Nullopt when no digit follows (or there is no "lvl").
    static std::optional<int32_t> FriendElementLevel(std::string_view state);

    static void ResetForTests();

private:
    engine::Routine Switch(std::string scene, std::function<void()> actionToDo);
    engine::Routine PreloadBundles(std::string scene);
    void PreloadLevelBackground();
    engine::Routine PreloadGarden();
    static void ShowLoadingPopup();

    static inline engine::Handle<KSceneLoading> instance;
};
