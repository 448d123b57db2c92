/*
 * Checks how the dialogue manager picks a dialogue file, seats the speakers in two slots, pauses
 * for the name entry and leads on to popups, rewards or scenes at the end. Tests start a dialogue
 * by index and type, step frames, tap OK, and then read the box, the popup stack and the static
 * flags. Most of them turn to small fixture dialogues, while others run the shipped ones. Much of
 * the state is static and outlives a test, so the fixtures' destructors put it back. A second
 * fixture draws the box and samples its pixels.
 */
#include "shell/dialogues/KDialogueManager.h"
#include "SourceDirs.h"

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/JsonRecord.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Image.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/LegacyHandler.h"
#include "gameplay/KMetaData.h"
#include "garden/KSceneGarden.h"
#include "garden/PopupGetPotion.h"
#include "map/chapters/ChapterLevelData.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KArenaData.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/SystemPopups.h"
#include "shell/startup/KSceneLoading.h"
#include "shell/ui/TutorialBubble.h"
#include "support/AnalyticsFixture.h"
#include "support/PresentationFixture.h"
#include "support/ScopedAssetsFolder.h"

using Dialogues = KDialogueManager;
using Type = KDialogueManager::DialogueType;
using Manager = KSingletonePopupController;
using PopupType = Manager::PopupType;
using PopupState = Manager::PopupState;

namespace {

// The shipped player's state, the popup manager with the system popups (placeholders for the
// rest) and the dialogue manager with its box; the dialogue files and texts are the game's unless
// a test turns to the fixture dialogues.
class DialogueManagerTest : public testsupport::AnalyticsTest {
protected:
    DialogueManagerTest() {
        // The game's own assets, in place of the player state's chapter data alone.
        shippedAssets.emplace(MARBLE_ASSETS_DIR);
        // Goes with each switch of the shipped assets folder, here and in the destructor, so that
        // chapter data taken from one folder does not serve for the next.
        ChapterLevelData::AssetEdited();
        engine::SortingLayers::Define({"Default", "Popup"});
        // The texts come from the assets folder, so the language is set up after the folder is in
        // force. UseFixtureDialogues repeats the call after its own switch for the same reason.
        KLocalization::InitLanguage("EN");
        TutorialBubble::RegisterTemplate();
        SystemPopups::RegisterTemplates();
        KPopupPlaceholder::Install();
        popups = engine::GameObject::Create("PopupController")->AddComponent<Manager>();
        dialogues = Dialogues::Ensure();
    }
    ~DialogueManagerTest() override {
        // The folders are lifted in the reverse of the order in which they were laid over each
        // other. Leaving this to the members' own destruction would be too late, as they go after
        // this body and AssetEdited below has to follow the switch.
        fixtureAssets.reset();
        shippedAssets.reset();
        ChapterLevelData::AssetEdited();
        KPopupPlaceholder::Uninstall();
        KLocalization::ResetForTests();
        // These statics would carry over into the next test. The tests count on the values set
        // here: the blocked garden case needs BlockGarden to be true, and others compare
        // sceneToLoad with an empty string.
        KSceneMap::decreaseCurrentMapPart = false;
        KSceneMap::showGardenButtonInfo = false;
        KSceneMap::showGardenButtonBar = true;
        KPlayer::showDialogueStart = false;
        KPlayer::playerName.reset();
        KGameSettings::dialogTest = false;
        LegacyHandler::BlockGarden = true;
        KSceneLoading::sceneToLoad.clear();
    }

    // The dialogues and texts of tests/support/fixtures/dialogues (the box keeps the game's art).
    void UseFixtureDialogues() {
        fixtureAssets.emplace(testsupport::FixturePath("dialogues"));
        KLocalization::InitLanguage("EN");
    }

    std::string BoxText() const { return dialogues->dialogueText->text(); }
    bool BoxShown() const { return dialogues->dialogueBox->activeSelf(); }
    static std::string NameOn(const engine::Handle<engine::Text>& text) { return text->text(); }
    // Child 1 of a slot holds the portrait, so the order of the slot's children matters here and
    // in the mirroring test. An image that is enabled but has no sprite does not count as shown.
    static bool PortraitShown(engine::GameObject* slot) {
        auto* image = slot->GetChild(1)->GetComponent<engine::Image>();
        return image->enabled() && image->sprite() != nullptr;
    }
    // Layer 1 of the animator tells which slot speaks; layer 0 plays the movement of the box, such
    // as its exit.
    std::string SpeakerState() const { return dialogues->dialogueBoxAnimator->GetCurrentAnimatorStateInfo(1).name; }

    // Taps OK (and gives a name when asked) until no dialogue runs or plays its way out.
    void PlayThrough() {
        Frames(1);
        // The limit of 400 rounds keeps a dialogue that never ends from hanging the run; the
        // caller's next check then fails instead.
        for (int i = 0; i < 400 && (dialogues->IsInDialogue() || BoxShown()); ++i) {
            // The name entry has to be closed first, because OK does not move the dialogue on
            // while it is open. Once the last sentence is done neither branch applies, and the
            // loop just steps frames until the box is gone.
            if (popups->IsPopupOpened(PopupType::PopupEnterName))
                popups->ClosePopupByType(PopupType::PopupEnterName);
            else if (dialogues->IsInDialogue())
                dialogues->OkButtonClicked();
            Frames(1);
        }
    }

    // "PopupQuests* PopupLoading*": bottom first, * shown, (h) hidden, (w) waiting.
    std::string Stack() const {
        std::string out;
        for (const auto& e : popups->popupStack.elements()) {
            if (!out.empty()) out += ' ';
            out += std::string(Manager::PopupTypeName(e->type));
            // Whatever is neither active nor hidden is written as waiting.
            out += e->state == PopupState::ACTIVE ? "*" : e->state == PopupState::HIDDEN ? "(h)" : "(w)";
        }
        return out;
    }

    Manager* popups = nullptr;
    Dialogues* dialogues = nullptr;
    // Optional, so that a folder comes into force with emplace and ends with reset at a chosen
    // moment. fixtureAssets stays empty in the tests that play the shipped dialogues.
    std::optional<testsupport::ScopedAssetsFolder> shippedAssets, fixtureAssets;
};

// Start dialogue 2 alone turns to its "_ab" file here: index 3 keeps the plain path even with no
// level done, and index 2 gets the plain one once five levels are done.
TEST_F(DialogueManagerTest, TheFileComesFromTypeAndIndexAndSkippingToTheMapPicksTheOtherSecondStart) {
    const struct {
        int32_t index;
        Type type;
        int32_t levelsDone;  // a player without a finished level skips to the map
        const char* path;
    } cases[] = {
        {3, Type::GardenDialogue, 0, "Dialogues/dialogue_garden_3"},
        {1, Type::ArenaDialogue, 0, "Dialogues/dialogue_arena_1"},
        {1, Type::EndMapDialogue, 0, "Dialogues/dialogue_end_1"},
        {2, Type::StartMapDialogue, 0, "Dialogues/dialogue_start_2_ab"},
        {3, Type::StartMapDialogue, 0, "Dialogues/dialogue_start_3"},
        {2, Type::StartMapDialogue, 5, "Dialogues/dialogue_start_2"},
        {12, Type::StartMapDialogue, 5, "Dialogues/dialogue_start_12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Cleared for each case, so that the path depends on the levels done and not on a flag
        // from the case before.
        KPlayerPrefs::SetShouldSkipToMap(false);
        // Levels are added and not taken away, so the cases with 0 must stay ahead of those with
        // 5. The first case with 5 completes the levels; the last one finds them done and adds
        // none.
        if (c.levelsDone > KPlayer::GetLevelScoresCount()) CompleteLevels(c.levelsDone);
        EXPECT_EQ(Dialogues::DialoguePath(c.index, c.type), c.path);
    }
}

TEST_F(DialogueManagerTest, TheSlotsShowWhoSpeaks) {
    UseFixtureDialogues();
    const struct {
        int32_t index;
        const char* what;
        // The second slot is hidden for a dialogue of a single sentence. One speaker with several
        // sentences gets the slot, but with no name and no portrait in it.
        bool secondSlot;
        const char* firstName;
        const char* secondName;
    } cases[] = {
        {11, "one sentence", false, "Liora", ""},
        {12, "several sentences of one speaker", true, "Vadu", ""},
        {13, "two speakers", true, "Liora", "Vadu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogues->StartDialogue(c.index, Type::ArenaDialogue);
        Frames(1);
        ASSERT_TRUE(BoxShown());
        EXPECT_EQ(BoxText(), "First line.");
        EXPECT_TRUE(dialogues->character1->activeSelf());
        EXPECT_TRUE(PortraitShown(dialogues->character1.get()));
        EXPECT_EQ(NameOn(dialogues->character1NameText), c.firstName);
        EXPECT_EQ(dialogues->character2->activeSelf(), c.secondSlot);
        EXPECT_EQ(dialogues->character2NameBackground->activeSelf(), c.secondSlot);
        EXPECT_EQ(NameOn(dialogues->character2NameText), c.secondName);
        // An empty second slot shows no portrait left from an earlier dialogue.
        EXPECT_EQ(PortraitShown(dialogues->character2.get()), *c.secondName != '\0');
        // Plays the dialogue out, so the next case starts from a closed box.
        PlayThrough();
        EXPECT_FALSE(BoxShown());
    }
}

TEST_F(DialogueManagerTest, TheSecondSpeakerFacesTheFirstAndTheHeroineIsMirrored) {
    UseFixtureDialogues();
    dialogues->StartDialogue(13, Type::ArenaDialogue);
    Frames(1);
    auto scaleX = [](engine::GameObject* slot) { return slot->GetChild(1)->transform().localScale().x; };
    // Liora in slot 1: her picture faces the other way, so it is turned.
    EXPECT_EQ(scaleX(dialogues->character1.get()), -1);
    // The second slot is turned towards the first, so Vadu has the same -1 as Liora, but because
    // of his place.
    EXPECT_EQ(scaleX(dialogues->character2.get()), -1);
    EXPECT_EQ(SpeakerState(), "SetCharacter1Active");
    // The tap changes both the text and the highlighted slot at once; no frame is needed in
    // between.
    dialogues->OkButtonClicked();
    EXPECT_EQ(BoxText(), "Second line.");
    EXPECT_EQ(SpeakerState(), "SetCharacter2Active");
}

// Two slots serve three speakers. The slot of whoever spoke last is kept, so the newcomer talks to
// someone still on screen, and the other slot is overwritten.
TEST_F(DialogueManagerTest, AThirdSpeakerTakesTheSlotThatIsNotTheCurrentSpeakers) {
    UseFixtureDialogues();
    const struct {
        int32_t index;
        int taps;  // OKs until the third speaker speaks
        const char* slot1;
        const char* slot2;
        const char* state;
    } cases[] = {
        // Vadu (slot 2) spoke last: Kyra replaces Liora.
        {14, 2, "Kyra", "Vadu", "SetCharacter1Active"},
        // Liora (slot 1) spoke last: Kyra replaces Vadu.
        {15, 3, "Liora", "Kyra", "SetCharacter2Active"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        dialogues->StartDialogue(c.index, Type::ArenaDialogue);
        Frames(1);
        for (int i = 0; i < c.taps; ++i) dialogues->OkButtonClicked();
        EXPECT_EQ(dialogues->currCharacter, "Kyra");
        // The manager's own record of the names and the labels on screen are both checked, as the
        // two have to change together.
        EXPECT_EQ(dialogues->character1Name, c.slot1);
        EXPECT_EQ(dialogues->character2Name, c.slot2);
        EXPECT_EQ(NameOn(dialogues->character1NameText), c.slot1);
        EXPECT_EQ(NameOn(dialogues->character2NameText), c.slot2);
        EXPECT_EQ(SpeakerState(), c.state);
        PlayThrough();
    }
}

TEST_F(DialogueManagerTest, ThePlayersNameTakesTheFirstPlaceOfTheWordPlayerOnly) {
    UseFixtureDialogues();
    // The search ignores case, so "PLAYER" is replaced too, and it stops after the first hit. With
    // an empty name or none the text stays as it is.
    const struct {
        const char* text;
        std::optional<std::string> name;
        const char* shown;
    } cases[] = {
        {"Welcome, player! Good to meet you, player.", "Mia", "Welcome, Mia! Good to meet you, player."},
        {"PLAYER, over here!", "Mia", "Mia, over here!"},
        {"Welcome, player!", "", "Welcome, player!"},
        {"Welcome, player!", std::nullopt, "Welcome, player!"},
        {"Nobody here.", "Mia", "Nobody here."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // PutPlayerName takes the name from this static, so no dialogue has to run. The fixture's
        // destructor resets it.
        KPlayer::playerName = c.name;
        EXPECT_EQ(Dialogues::PutPlayerName(c.text), c.shown);
    }
}

TEST_F(DialogueManagerTest, TheDialogueWaitsForTheNameEntryAndOtherwiseGoesOnAfterEightSeconds) {
    UseFixtureDialogues();
    dialogues->StartDialogue(16, Type::ArenaDialogue);
    Frames(1);
    EXPECT_EQ(BoxText(), "First line.");
    // Not quite the time yet.
    Frames(47, 1.0 / 6);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupEnterName));
    Frames(2, 1.0 / 6);
    // The name is asked for; the sentence before stays.
    ASSERT_TRUE(popups->IsPopupOpened(PopupType::PopupEnterName));
    EXPECT_EQ(BoxText(), "First line.");
    EXPECT_EQ(popups->popupStack.Top()->isNewType, true);

    // While the name entry is open neither a tap nor time moves the dialogue on: 12 seconds pass,
    // more than the usual eight, and one sentence is still in the queue.
    dialogues->OkButtonClicked();
    Frames(120, 0.1);
    EXPECT_EQ(BoxText(), "First line.");
    EXPECT_EQ(dialogues->sentences.size(), 1u);

    // The name goes into the text when the sentence is shown, so it must be set before the tap
    // that brings up the next one.
    KPlayer::playerName = "Mia";
    popups->ClosePopupByType(PopupType::PopupEnterName);
    dialogues->OkButtonClicked();
    EXPECT_EQ(BoxText(), "Welcome, Mia! Good to meet you, player.");
}

TEST_F(DialogueManagerTest, StartingClearsThePopupsButLoadingAndPopupsQueuedMeanwhileComeAfterIt) {
    UseFixtureDialogues();
    popups->ShowPopupNow(PopupType::PopupQuests);
    popups->ShowPopupLater(PopupType::PopupChapters);
    popups->ShowPopupOver(PopupType::PopupLoading);
    // Of the three popups the start destroys the shown Quests and the waiting Chapters, and just
    // Loading is left.
    dialogues->StartDialogue(13, Type::ArenaDialogue);
    EXPECT_TRUE(dialogues->IsInDialogue());
    EXPECT_EQ(Stack(), "PopupLoading*");

    popups->HidePopup();
    // During a dialogue a new popup is queued and not shown, even with nothing active on the
    // stack.
    popups->ShowPopupLater(PopupType::PopupTribes);
    popups->ShowPopupNext(PopupType::PopupSurvey);
    EXPECT_EQ(Stack(), "PopupTribes(w) PopupSurvey(w)");
    Frames(1);
    dialogues->OkButtonClicked();
    // Dialogue 13 has two sentences, so the second tap ends it. The topmost waiting popup opens at
    // once, without waiting for the box to finish its exit, and the one below it goes on waiting.
    dialogues->OkButtonClicked();
    EXPECT_FALSE(dialogues->IsInDialogue());
    EXPECT_EQ(Stack(), "PopupTribes(w) PopupSurvey*");
    // The box plays its way out, then goes.
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(dialogues->dialogueBoxAnimator->GetCurrentAnimatorStateInfo(0).name, "DialogueExitAnimation");
    Frames(25);
    EXPECT_FALSE(BoxShown());
    // The index falls back to -1, which stands for no dialogue, by the time the box has gone.
    EXPECT_EQ(dialogues->indexOFDialogue, -1);
}

TEST_F(DialogueManagerTest, ADialogueStartedWhileTheLastPlaysItsWayOutKeepsTheBox) {
    UseFixtureDialogues();
    dialogues->StartDialogue(11, Type::ArenaDialogue);
    Frames(1);
    // Dialogue 11 has one sentence, so this tap ends it and leaves the box on its way out.
    dialogues->OkButtonClicked();
    ASSERT_FALSE(dialogues->IsInDialogue());
    dialogues->StartDialogue(13, Type::ArenaDialogue);
    // 40 frames are more than the 25 in which the box goes away in the test above. If the end of
    // the old exit still took effect, it would hide the box or set the index to -1 within this
    // time.
    Frames(40);
    EXPECT_TRUE(dialogues->IsInDialogue());
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(dialogues->indexOFDialogue, 13);
    EXPECT_EQ(NameOn(dialogues->character2NameText), "Vadu");
}

TEST_F(DialogueManagerTest, AMissingDialogueDoesNotStartAndABrokenOneEndsAtOnceWithItsFollowUp) {
    UseFixtureDialogues();
    popups->ShowPopupNow(PopupType::PopupQuests);
    popups->ShowPopupOver(PopupType::PopupLoading);
    // The fixtures have no dialogue 99. The popups are cleared before that matters, so Quests is
    // gone although nothing starts.
    dialogues->StartDialogue(99, Type::ArenaDialogue);
    EXPECT_FALSE(dialogues->IsInDialogue());
    EXPECT_FALSE(BoxShown());
    // What the start destroyed stays destroyed.
    EXPECT_EQ(Stack(), "PopupLoading*");

    // A missing end dialogue only asks for the next start dialogue; the scene stays.
    KSceneMap::decreaseCurrentMapPart = true;
    dialogues->StartDialogue(7, Type::EndMapDialogue);
    EXPECT_FALSE(KSceneMap::decreaseCurrentMapPart);
    EXPECT_TRUE(KPlayer::showDialogueStart);
    EXPECT_EQ(KSceneLoading::sceneToLoad, "");
    // Takes away the Loading popup left from above, so that the stack check at the end sees just
    // what the garden dialogue opens.
    popups->HidePopup();

    // Broken text, a sentence key that is no text, no sentences at all: over before a frame.
    for (int32_t index : {18, 19}) {
        dialogues->StartDialogue(index, Type::ArenaDialogue);
        EXPECT_FALSE(dialogues->IsInDialogue());
        EXPECT_FALSE(BoxShown());
    }
    // Garden dialogue 1 ends before a frame has run, yet its follow-up is carried out in full. The
    // potions are compared with the number held before, which comes from the player's state.
    const int32_t potions = KPlayer::GetPlayerPotions();
    dialogues->StartDialogue(1, Type::GardenDialogue);
    EXPECT_FALSE(dialogues->IsInDialogue());
    EXPECT_FALSE(BoxShown());
    EXPECT_EQ(KPlayer::GetPlayerPotions(), potions + 1000);
    EXPECT_EQ(Stack(), "PopupGetPotion*");
    EXPECT_TRUE(dialogues->isGardenTutorialActive);
}

TEST_F(DialogueManagerTest, ASpeakerWithoutAPortraitShowsNone) {
    UseFixtureDialogues();
    dialogues->StartDialogue(17, Type::ArenaDialogue);
    Frames(1);
    // The speaker without a picture leaves the slot's portrait off, while the other speaker's
    // portrait is not affected.
    EXPECT_FALSE(PortraitShown(dialogues->character1.get()));
    EXPECT_TRUE(PortraitShown(dialogues->character2.get()));
}

TEST_F(DialogueManagerTest, TheEndLeadsOnByTypeAndIndex) {
    // Arena levels: two won with unopened chests, one won with an opened chest, one not won.
    KArenaData arena;
    auto level = [](int32_t score, std::optional<std::vector<Reward>> chest) {
        KArenaData::KArenaLevel l;
        l.score = score;
        // No chest argument leaves treasureChest unset, while an empty list makes a chest with no
        // rewards in it.
        if (chest) l.treasureChest = KArenaData::TCArenaReward{KArenaData::TCTtype::WOOD, chest};
        return l;
    };
    const std::vector<Reward> rewards(1);
    // Counted from 0, level 0 has rewards but no score, level 1 an empty chest and level 2 no
    // chest at all. Level 3 is thus the first that is won and still has something to open, ahead
    // of level 4.
    arena.arenaLevels = {level(0, rewards), level(300, std::vector<Reward>{}), level(500, std::nullopt),
                         level(400, rewards), level(200, rewards)};
    // Twelve levels done make 13 the next level, the number the start dialogues' popup is checked
    // against.
    CompleteLevels(12);
    // Filled by the "garden 2" case and declared out here because that case's second function
    // reads it after the dialogue has been played.
    KSceneGarden* garden = nullptr;

    // The cases run in this order on one shared state. The blocked garden case has to come before
    // the one that lifts the block, since nothing between the cases sets it back.
    const struct {
        const char* what;
        Type type;
        int32_t index;
        // Sets up what the case needs just before its dialogue starts; the function after it
        // checks the result once the box has gone.
        std::function<void()> before;
        std::function<void()> after;
    } cases[] = {
        {"arena 2: the first unopened chest of a won level only", Type::ArenaDialogue, 2,
         [&] { KPlayerPrefs::SetArenaData(engine::JsonRecord::ToText(arena)); },
         [&] {
             EXPECT_EQ(Stack(), "PopupArenaChest*");
             // The popup's arguments are read by index and type. Starting from -1 means that a
             // failed read cannot pass for a found position.
             int32_t position = -1;
             EXPECT_TRUE(Extensions::TryGetElementAtIndex(popups->popupStack.Top()->param, 0, position));
             EXPECT_EQ(position, 3);
             EXPECT_FALSE(popups->popupStack.Top()->isNewType);
         }},
        {"arena 1: nothing", Type::ArenaDialogue, 1, [] {}, [&] { EXPECT_EQ(Stack(), ""); }},
        {"garden 1: potions and the garden tutorial", Type::GardenDialogue, 1, [] {},
         [&] {
             EXPECT_EQ(Stack(), "PopupGetPotion*");
             // Starts from another cause, so GARDEN can only have come from the popup's argument.
             auto cause = PopupGetPotion::CauseOfOpening::ELSE;
             EXPECT_TRUE(Extensions::TryGetElementAtIndex(popups->popupStack.Top()->param, 0, cause));
             EXPECT_EQ(cause, PopupGetPotion::CauseOfOpening::GARDEN);
             EXPECT_TRUE(dialogues->isGardenTutorialActive);
         }},
        {"garden 2: the garden goes on and the map's garden button shows all", Type::GardenDialogue, 2,
         [&] {
             garden = engine::GameObject::Create("Garden")->AddComponent<KSceneGarden>();
             // Switched off first, as it is on by default in these tests and the change would not
             // show otherwise.
             KSceneMap::showGardenButtonBar = false;
         },
         [&] {
             EXPECT_TRUE(garden->zoomEnabled);
             EXPECT_TRUE(KSceneMap::showGardenButtonInfo);
             EXPECT_TRUE(KSceneMap::showGardenButtonBar);
             EXPECT_EQ(Stack(), "");
         }},
        {"garden 3 while the garden is blocked: nothing", Type::GardenDialogue, 3, [] {},
         [&] { EXPECT_EQ(Stack(), ""); }},
        {"garden 3: the potion game over the scene", Type::GardenDialogue, 3, [] { LegacyHandler::BlockGarden = false; },
         [&] {
             EXPECT_EQ(Stack(), "PopupMiniGardenGame*");
             // Both variables start with values other than the expected 5 and true, so a failed
             // read shows in the checks below.
             int32_t first = 0;
             bool second = false;
             EXPECT_TRUE(Extensions::TryGetElementAtIndex(popups->popupStack.Top()->param, 0, first));
             EXPECT_TRUE(Extensions::TryGetElementAtIndex(popups->popupStack.Top()->param, 1, second));
             EXPECT_EQ(first, 5);
             EXPECT_TRUE(second);
         }},
        {"start 3: the next level's start popup", Type::StartMapDialogue, 3, [] {},
         [&] {
             EXPECT_EQ(KMetaData::CurrentLevel(), 13);
             EXPECT_EQ(Stack(), "PopupLevelPlay*");
             int32_t shown = 0;
             EXPECT_TRUE(Extensions::TryGetElementAtIndex(popups->popupStack.Top()->param, 0, shown));
             EXPECT_EQ(shown, 13);
             EXPECT_TRUE(popups->popupStack.Top()->isNewType);
             // The report belongs to start dialogue 1 alone. This case stands before that one,
             // which does send it.
             EXPECT_TRUE(CallsOf("EvFirstDialogEnd").empty());
         }},
        {"start 1: the same, and the first dialogue is reported", Type::StartMapDialogue, 1, [] {},
         [&] {
             EXPECT_EQ(Stack(), "PopupLevelPlay*");
             EXPECT_EQ(CallsOf("EvFirstDialogEnd").size(), 1u);
         }},
        {"end 1: home, and the next start dialogue is due", Type::EndMapDialogue, 1,
         [] { KSceneMap::decreaseCurrentMapPart = true; },
         [&] {
             EXPECT_FALSE(KSceneMap::decreaseCurrentMapPart);
             EXPECT_TRUE(KPlayer::showDialogueStart);
             EXPECT_EQ(KSceneLoading::sceneToLoad, "HomescreenScene");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        dialogues->StartDialogue(c.index, c.type);
        ASSERT_TRUE(dialogues->IsInDialogue());
        PlayThrough();
        EXPECT_FALSE(BoxShown());
        c.after();
        // Empties the stack, so that the next case's check reads just the popup its own dialogue
        // opened.
        popups->HideAllPopups();
    }
}

TEST_F(DialogueManagerTest, TheTestChainStartsTheNextStartDialogueInsteadOfTheLevel) {
    KGameSettings::dialogTest = true;
    // The index the chain goes on with when start dialogue 1 ends. Without the test setting that
    // end would open the popup of the next level.
    dialogues->testDialogIndex = 2;
    dialogues->StartDialogue(1, Type::StartMapDialogue);
    // One call plays the whole chain, because the loop goes on for as long as a dialogue runs,
    // whichever it is.
    PlayThrough();
    // The chain runs 2, 3, ... until a start dialogue is missing, which starts nothing.
    EXPECT_FALSE(dialogues->IsInDialogue());
    // An index above 3 shows that the chain went on through dialogues 2 and 3 and did not stop
    // after the first.
    EXPECT_GT(dialogues->testDialogIndex, 3);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupLevelPlay));
}

// Every shipped dialogue reads, is spoken by characters with portraits and has its English texts;
// each story point the game reaches has its dialogue.
TEST_F(DialogueManagerTest, TheShippedDialoguesAreComplete) {
    auto listed = engine::Resources::List("Dialogues");
    ASSERT_TRUE(listed);
    std::set<std::string> files;
    for (const engine::ResourceEntry& entry : *listed) files.insert(entry.name);
    std::vector<std::string> wanted = {"dialogue_start_2_ab", "dialogue_garden_1", "dialogue_garden_2",
                                       "dialogue_garden_3",   "dialogue_garden_4", "dialogue_arena_1",
                                       "dialogue_arena_2",    "dialogue_end_1"};
    // Each chapter needs its own start dialogue, so a higher number of chapters makes this test
    // ask for the files that go with it.
    for (int32_t part = 1; part <= KGameSettings::NumberOfChapters(); ++part)
        wanted.push_back("dialogue_start_" + std::to_string(part));
    for (const std::string& name : wanted) EXPECT_TRUE(files.count(name)) << name;

    const std::set<std::string> speakers(Dialogues::kPortraitNames.begin(), Dialogues::kPortraitNames.end());
    // Goes through the files that are there and not just the wanted ones, so an additional
    // dialogue has to be sound too.
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        auto text = engine::Resources::LoadText("Dialogues/" + name);
        ASSERT_TRUE(text);
        auto dialogue = engine::JsonRecord::Parse<Dialogues::DialogueDataArray>(*text);
        ASSERT_TRUE(dialogue) << dialogue.error();
        EXPECT_FALSE(dialogue->data.empty());
        for (const auto& entry : dialogue->data) {
            EXPECT_TRUE(speakers.count(entry.character)) << entry.character;
            // Get returns the key itself when there is no text for it, so a result equal to the
            // key means a missing translation.
            EXPECT_NE(KLocalization::Get(entry.sentence), entry.sentence);
            // allSprites runs parallel to kPortraitNames: the place of the speaker's name in the
            // list is the place of the portrait. Changing the order of one means changing the
            // other.
            EXPECT_TRUE(dialogues->allSprites[std::distance(
                Dialogues::kPortraitNames.begin(),
                std::find(Dialogues::kPortraitNames.begin(), Dialogues::kPortraitNames.end(), entry.character))]);
        }
    }
    EXPECT_NE(KLocalization::Get("player"), "player");
}

// A picture of the box as the game draws it, written to build/debug/tests/popup-render/.
class DialogueRenderTest : public testsupport::PresentationTest {
protected:
    // A small upright screen; the pixel positions sampled in the test below depend on this size.
    DialogueRenderTest() : PresentationTest(270, 480) {
        engine::SortingLayers::Define({"Default", "Popup"});
        KLocalization::InitLanguage("EN");
        TutorialBubble::RegisterTemplate();
        SystemPopups::RegisterTemplates();
        engine::GameObject::Create("PopupController")->AddComponent<Manager>();
        dialogues = Dialogues::Ensure();
    }
    ~DialogueRenderTest() override {
        // The language and the player's name are static and would otherwise reach the next test.
        KLocalization::ResetForTests();
        KPlayer::playerName.reset();
    }
    Dialogues* dialogues = nullptr;
};

TEST_F(DialogueRenderTest, TheBoxIsWrittenAsAPicture) {
    KPlayer::playerName = "Mia";
    dialogues->StartDialogue(1, Type::StartMapDialogue);
    Frames(1);
    // Four taps bring the dialogue to the sentence that waits for the name. The name is already
    // set, so closing the entry and one more tap are enough to go on.
    for (int i = 0; i < 4; ++i) dialogues->OkButtonClicked();
    // The name entry was asked for; with a name given the dialogue goes on.
    Manager::Instance()->ClosePopupByType(PopupType::PopupEnterName);
    dialogues->OkButtonClicked();
    // With 0 as the last position rfind tries the start of the text alone, so this checks that the
    // sentence begins with the greeting.
    EXPECT_EQ(dialogues->dialogueText->text().rfind("Welcome, Mia!", 0), 0u);
    // Gives the animations time to come to rest before the picture is taken.
    Frames(30);
    Draw();
    std::filesystem::create_directories("popup-render");
    EXPECT_TRUE(backend->SaveScreenshot("popup-render/dialogue-start-1.png"));
    // The text panel in the lower part, over the dimmed screen; the dimmed screen above it.
    EXPECT_TRUE(Near(PixelAt(30, 70), engine::Color32(250, 242, 224), 12));
    EXPECT_FALSE(Near(PixelAt(135, 440), engine::Color32(250, 242, 224), 40));
}

}  // namespace
