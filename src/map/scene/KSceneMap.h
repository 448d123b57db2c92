#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "map/quests/KQuestsSidebar.h"
#include "shell/startup/KScene.h"

// The root component of the world map scene. For now what the player state and the chapters read
// of it: the live map, whether it shows infinite lives, and the state that outlives the scene.
class KSceneMap : public KScene {
public:
    // The map scene's root while the scene exists; empty otherwise.
    static inline engine::Handle<KSceneMap> instance;

    // The map's events sidebar, when the map has one.
    engine::Handle<KQuestsSidebar> sideBar;
    // The map shows infinite lives.
    bool infinityLivesActive = false;
    // The player has just reached 15 stars: the garden-opening potion plays on this map.
    bool firstTime15Stars = false;
    // The 1-based map part the map shows.
    static inline int32_t currentMapPart = 1;
    // The zero-based level index that decides the map part on the next entry; -1 until known.
    static inline int32_t lastPlayedLevel = -1;
    // The map shows the previous map part next time; set when a boss level ends.
    static inline bool decreaseCurrentMapPart = false;
    // The chapter whose completion the chapters popup announces next; 0 for none.
    static inline int32_t chapterCompleted = 0;
    // The garden-unlocked owl note is due.
    static inline bool showGardenButtonInfo = false;
    // The garden button's star bar may show.
    static inline bool showGardenButtonBar = true;
    // The start dialogue of map part 1 has been shown in this process.
    static inline bool alreadyShowedFirstDialogueEver = false;
    // The gold-vault popup is due once (raised every few won levels).
    static inline bool showGoldVaultPopup = false;
    // The full gold vault was announced in this process.
    static inline bool goldVaultCompletedShown = false;

    // The map's gold-vault button and what it stands in, when the map has them.
    engine::Handle<engine::GameObject> goldVaultRoot;
    engine::Handle<engine::Button> goldVaultButton;
    // Brings the gold vault's state up to date and announces it when it is due.
    void CheckGoldVaultPopup();

    // The 1-based map part that holds a zero-based level index, from the map parts' boundaries
    // (KGameSettings::mapLevelParts); index 0 gives the current map part, an index past the last
    // boundary the last part.
    static int32_t GetMapPart(int32_t levelIndex);

    // Takes the stored chapter whose completion is still to be shown into chapterCompleted.
    static void ShowNewChaptersFlag();
    // One more new chapter waits to be shown (stored).
    static void IncrementShowNewChapters();
    // The statics above back to a fresh process's values, for tests.
    static void ResetStatics();

    // lastPlayedLevel, first taken from the scored count; one less when it equals the number of
    // all levels, so it stays a level's index.
    static int32_t GetLastPlayedLevel();

    // The end of the garden-opening potion animation: the owl tells of the garden, when the
    // 15 stars were just reached.
    void First15StarsAnimationEnd();

    // The reminder to enter a name, when the map has one.
    engine::Handle<engine::GameObject> enterNameIndicator;
    // Shown once more than 9 levels have a score and the player still has no name.
    void ToggleEnterNameIndicator();

    void Awake() override { instance = handle<KSceneMap>(); }
    void OnDestroy() override {
        if (instance.get() == this) instance = {};
    }
};
