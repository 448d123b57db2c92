#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "garden/KFriendGarden.h"

// The root component of the garden scene. For now the refresh that the player state asks for
// when the potion count changes.
class KSceneGarden : public engine::Component {
public:
    static constexpr const char* kSceneName = "SceneGarden";

    static inline engine::Handle<KSceneGarden> instance;
    // Set before the scene loads: it shows the player's own garden.
    static inline bool isMyGarden = false;
    // The friend's garden the scene shows, when it shows one.
    static inline std::optional<KFriendGarden> loadedGarden;
    // While set, the back key does nothing (the garden runs a step that must not be left).
    static inline bool backDisabled = false;
    // The first 15 garden stars were handed to the garden; its first-stars notice is due.
    static inline bool isFirstStarsCollected = false;

    // Every way into the garden goes through here: the map's garden button, a garden quest's go
    // action and the owl's garden notices. While the game has no garden scene the player is told
    // so in an info popup that OK closes, and stays where they are.
    static void LoadGardenScene();

    // The garden scene is the active scene: its elements take their states from the new potion
    // count. Otherwise nothing happens.
    static void Inst_PlayerPotion();

    // The garden tutorial's step after its second dialogue: the player may zoom again, the gold
    // button works again and the pointer shows the way to the friends. Nothing without a garden.
    static void Inst_DialogEndIndex2();
    // The next garden entry is the first one: the garden introduction runs.
    static inline bool isFirstEnter = false;

    // The camera may be zoomed; the tutorial holds it still until its second dialogue ends.
    bool zoomEnabled = false;
    engine::Handle<engine::Button> goldButton;
    engine::Handle<engine::GameObject> friendsTutorialPointer;

    // What re-reads each element's state; the scene's elements register here.
    std::vector<std::function<void()>> elementStateRefreshers;

    void Awake() override { instance = handle<KSceneGarden>(); }
    void OnDestroy() override {
        if (instance.get() == this) instance = {};
    }

private:
    void RefreshElementStates();
};
