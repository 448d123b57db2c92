// The owl's notice over the shipped map: its parameters, the branches at the chakra, garden and
// quest unlock levels, its garden texts, its spotlight and the flying owl after level 5. The
// popup's parts are found by name, as a player's taps find them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SpotlightOverlay.h"
#include "foundation/KLocalization.h"
#include "garden/GardenUnlocker.h"
#include "garden/KSceneGarden.h"
#include "gameplay/KItemLerper.h"
#include "levelflow/popups/KPopupQuestionMark.h"
#include "levelflow/popups/KPopupVaduNotification.h"
#include "levelflow/popups/OwlPopups.h"
#include "map/chapters/UserJourneyConfig.h"
#include "map/hud/KQuestsSidebar.h"
#include "map/hud/MapPinArt.h"
#include "map/quests/KQuests.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "support/MapSceneFixture.h"
#include "SourceDirs.h"

namespace {

using engine::GameObject;

// Opens the notice on a real map scene and reads its parts by their path. Most helpers go through
// Notice and Part and accept a missing popup, so a check after the close gives a plain answer and
// no crash.
class VaduNotificationTest : public testsupport::MapSceneTestBase {
protected:
    // The animation files are copied into the assets folder before the templates are registered
    // and a popup can be shown. The texts are fixed here, so a check can tell a translated key
    // from the key itself.
    VaduNotificationTest() {
        for (const char* relative : {"Animations/VaduPopup.json", "Animations/VaduFlying.json", "Animations/PopupQuestionMark.json"}) {
            const std::filesystem::path to = std::filesystem::path(engine::Paths::AssetsFolder()) / relative;
            std::filesystem::copy(std::filesystem::path(MARBLE_ASSETS_DIR) / relative, to,
                                  std::filesystem::copy_options::overwrite_existing);
        }
        OwlPopups::RegisterTemplates();
        KLocalization::SetTexts("EN", {{"question_chakra", "Chakra!"},
                                       {"garden_available_info_text", "The garden is open"},
                                       {"garden_upgrade_info_text2", "1000 potions for you"},
                                       {"quests_unlocked_info_text", "Quests unlocked"},
                                       {"garden_not_available", "No garden here"},
                                       {"question_garden", "A garden!"},
                                       {"question_quests", "Quests!"}});
        // Static, so it is put back before and after each test. The garden test relies on finding
        // it false at the start.
        KSceneGarden::isFirstEnter = false;
    }
    ~VaduNotificationTest() override {
        KSceneGarden::isFirstEnter = false;
        // The player's quests are static too, and a test that fills them must not hand them to the
        // next.
        KPlayer::quests.reset();
    }

    // The map after `scored` levels, its own entry popups done with, so the notice is alone.
    void ArriveQuiet(int32_t scored) {
        // Progress is set before the scene is entered, so the map arrives with these levels
        // already done.
        CompleteLevels(scored);
        Arrive();
        // The map opens popups of its own some time after arrival. Hiding them too early would let
        // a late one land on top of the notice.
        Frames(60);
        popups->HideAllPopups();
        Frames(1);
    }
    void Open(const Popups::Parameters& params) {
        popups->ShowPopupNow(PopupType::PopupVaduNotification, params);
        Frames(2);
    }
    // Goes through the whole stack and not just its top, so the notice is found even with another
    // popup above it.
    KPopupVaduNotification* Notice() const {
        for (const auto& element : popups->popupStack.elements())
            if (element->type == PopupType::PopupVaduNotification && element->popupObject.get())
                return element->popupObject->GetComponent<KPopupVaduNotification>();
        return nullptr;
    }
    // The path starts below the notice's own root. Parts that are switched off can still be found,
    // which Shown and SpotSize depend on.
    GameObject* Part(const std::string& path) const {
        KPopupVaduNotification* notice = Notice();
        return notice ? notice->gameObject().FindChild(path) : nullptr;
    }
    // A part counts as shown when it and all its parents are active. A missing notice or a path
    // that leads nowhere gives false.
    bool Shown(const std::string& path) const {
        GameObject* part = Part(path);
        return part && part->activeInHierarchy();
    }
    std::string Text(const std::string& path) const {
        GameObject* part = Part(path);
        auto* text = part ? part->GetComponent<engine::Text>() : nullptr;
        // The marker keeps a missing text apart from one that is present but blank.
        return text ? text->text() : "<none>";
    }
    engine::Button* ButtonAt(const std::string& path) const {
        GameObject* part = Part(path);
        return part ? part->GetComponent<engine::Button>() : nullptr;
    }
    // A tap on the close control: the closing animation runs and ends in the close.
    void TapClose() {
        // The click is raised directly on the button and not by a pointer, so whether a player
        // could press it is asserted separately first.
        engine::Button* close = ButtonAt("Panel/ButtonClose");
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(close->interactable());
        close->onClick.Invoke();
        Frames(30);
    }
    float SpotSize() const {
        GameObject* dark = Part("Spotlight");
        auto* overlay = dark ? dark->GetComponent<engine::SpotlightOverlay>() : nullptr;
        // The size is read from the overlay's material, which works while the spotlight is
        // switched off. The -1 for a missing overlay cannot be mistaken for a real size.
        return overlay ? overlay->sharedMaterial()->GetFloat(engine::SpotlightOverlay::kSize) : -1;
    }
};

// Tries zero, one and three parameters. Each notice opens over the same PopupInfo, which must
// still be on top afterwards, so a close that took one popup too many would show.
TEST_F(VaduNotificationTest, ClosesAtOnceUnlessGivenExactlyTwoParameters) {
    ArriveQuiet(5);
    popups->ShowPopupNow(PopupType::PopupInfo, {std::string("t"), std::string("m")});
    for (const Popups::Parameters& params :
         {Popups::Parameters{}, Popups::Parameters{std::string("only text")},
          Popups::Parameters{std::string("text"), true, 3}}) {
        SCOPED_TRACE(params.size());
        popups->ShowPopupOver(PopupType::PopupVaduNotification, params);
        Frames(2);
        EXPECT_FALSE(popups->popupStack.Contains(PopupType::PopupVaduNotification));
        EXPECT_EQ(Top(), PopupType::PopupInfo) << "only the notice closes";
    }
}

// Five levels done is also the point where the chakra is introduced. With the second parameter
// false that branch is not taken and the given text is shown as it is.
TEST_F(VaduNotificationTest, WithoutAutomaticPlayTheTextStandsAndTheSpotIsSized) {
    ArriveQuiet(5);
    Open({std::string("A plain note"), false});
    ASSERT_NE(Notice(), nullptr);
    EXPECT_EQ(Text("Panel/InfoText"), "A plain note");
    EXPECT_FALSE(Shown("Panel/ChakraLevel"));
    EXPECT_TRUE(Shown("Panel/ConfirmButton"));
    EXPECT_FALSE(Shown("Spotlight"));
    // The spot already has its size although the spotlight is hidden, so sizing does not wait for
    // it to be shown.
    EXPECT_NEAR(SpotSize(), 0.19f, 1e-5f);
    EXPECT_EQ(Notice()->animator->GetCurrentAnimatorStateInfo().name, "VaduPopup_in");
    TapClose();
    EXPECT_FALSE(popups->popupStack.Contains(PopupType::PopupVaduNotification));
}

TEST_F(VaduNotificationTest, AfterLevelFiveItIntroducesTheChakraAndDropsPinSixsQuestionMark) {
    ArriveQuiet(5);
    engine::Button* pinSix = Pin(6)->mapButton.get();
    // The pin is locked by hand first, so finding it usable later shows that opening the notice
    // freed it.
    pinSix->SetInteractable(false);
    Open({std::string("Notification"), true});
    EXPECT_EQ(Text("Panel/ChakraLevel/Text"), "Chakra!");
    EXPECT_TRUE(Shown("Panel/ChakraLevel"));
    EXPECT_FALSE(Shown("Panel/InfoText"));
    EXPECT_FALSE(Shown("Panel/ConfirmButton"));
    EXPECT_TRUE(pinSix->interactable()) << "the pin without its question mark can be tapped";
}

TEST_F(VaduNotificationTest, AfterLevelFiveWithNoOwlOnAPinClosingSendsTheOwlToPinNineAndClosesTwo) {
    ArriveQuiet(5);
    // An owl already on a pin would lead to the other branch, where the notice closes alone. The
    // frame that follows lets the map's reference become null.
    if (GameObject* owl = map->vaduOnPinInitialized.get()) GameObject::Destroy(owl);
    Frames(1);
    // Builds a stack of three, with PopupInfo at the bottom, the blocker above it and the notice
    // on top. Closing must remove two, so the count goes from 3 to 1 and PopupInfo is what
    // remains.
    popups->ShowPopupNow(PopupType::PopupInfo, {std::string("below"), std::string("m")});
    popups->ShowPopupOver(PopupType::PopupBlocker);
    popups->ShowPopupOver(PopupType::PopupVaduNotification, {std::string("Notification"), true});
    Frames(2);
    ASSERT_EQ(popups->popupStack.Count(), 3);

    TapClose();
    EXPECT_EQ(popups->popupStack.Count(), 1) << "the notice and the blocker under it";
    EXPECT_EQ(Top(), PopupType::PopupInfo);
    GameObject* flying = nullptr;
    // The owl is recognised by its canvas, its lerper and a part of its name, since an instance
    // need not carry the bare template name.
    for (const auto& child : map->backgroundRect->gameObject().children())
        if (child->GetComponent<engine::Canvas>() && child->GetComponent<KItemLerper>() &&
            child->name().find(MapPinArt::kFlyingOwl) != std::string::npos)
            flying = child.get();
    ASSERT_NE(flying, nullptr) << "the flying owl under the map's background";
    auto* lerper = flying->GetComponent<KItemLerper>();
    // The flight ends at the second star slot of pin nine. It is still under way after the 30
    // frames TapClose has run, so the owl outlives the notice that sent it.
    EXPECT_EQ(lerper->endPosition.get(), Pin(9)->EmptyStars[1].get());
    EXPECT_TRUE(lerper->lerping);
}

TEST_F(VaduNotificationTest, AnOwlAlreadyOnAPinMeansOnlyTheNoticeCloses) {
    ArriveQuiet(5);
    // Puts an owl on the map and stores its handle where the notice looks for one. The blocker
    // below the notice must then stay, unlike in the test before.
    map->vaduOnPinInitialized = engine::Templates::Instantiate(MapPinArt::kOwlOnPin, &map->backgroundRect->gameObject())->handle();
    popups->ShowPopupNow(PopupType::PopupBlocker);
    popups->ShowPopupOver(PopupType::PopupVaduNotification, {std::string("Notification"), true});
    Frames(2);
    TapClose();
    EXPECT_EQ(Top(), PopupType::PopupBlocker);
}

TEST_F(VaduNotificationTest, AtTheGardenUnlockLevelTheSpotlightLeadsIntoTheGarden) {
    ArriveQuiet(GardenUnlocker::GardenUnlockLevelIndex());
    // Switched off beforehand, so the later check proves that the notice itself brings the garden
    // button onto the map.
    if (GameObject* root = map->gardenRoot.get()) root->SetActive(false);
    Open({std::string("Notification"), true});
    ASSERT_NE(Notice(), nullptr);
    EXPECT_EQ(Text("Panel/InfoText"), "The garden is open");
    EXPECT_FALSE(Shown("BlackFader"));
    EXPECT_TRUE(map->gardenRoot->activeSelf());
    GameObject& garden = map->gardenButton->gameObject();
    // The button is lifted by a canvas with its own sorting on the popup layer. Without the
    // override it would stay under the dark layer with the rest of the map.
    auto* lifted = garden.GetComponent<engine::Canvas>();
    ASSERT_NE(lifted, nullptr);
    EXPECT_TRUE(lifted->overrideSorting());
    EXPECT_EQ(lifted->sortingLayerName(), "Popup");
    EXPECT_EQ(lifted->sortingOrder(), 2);
    EXPECT_EQ(map->gardenIconAnimator->GetCurrentAnimatorStateInfo(1).name, "GardenAvailableIconTransition");
    ASSERT_TRUE(Shown("Spotlight"));
    auto* spot = Part("Spotlight")->GetComponent<ScreenSpotlightController>();
    EXPECT_EQ(spot->spotPoint.get(), &garden);
    EXPECT_TRUE(spot->spotFollow);
    EXPECT_NEAR(SpotSize(), 0.19f, 1e-5f);
    // The close control is locked here, which leaves the confirm button as the way on.
    EXPECT_FALSE(ButtonAt("Panel/ButtonClose")->interactable());
    EXPECT_TRUE(KSceneGarden::isFirstEnter);
    engine::Button* confirm = ButtonAt("Panel/ConfirmButton");
    ASSERT_TRUE(confirm && confirm->gameObject().activeInHierarchy());
    // The confirm button is moved onto the garden button, so a tap on the lit spot confirms the
    // notice. Both axes are compared, as a shift in either would make the tap miss.
    EXPECT_NEAR(confirm->transform().position().x, garden.transform().position().x, 0.01f);
    EXPECT_NEAR(confirm->transform().position().y, garden.transform().position().y, 0.01f);

    confirm->onClick.Invoke();
    Frames(2);
    EXPECT_FALSE(popups->popupStack.Contains(PopupType::PopupVaduNotification)) << "no part of the notice stays";
    EXPECT_EQ(Top(), PopupType::PopupInfo) << "the garden entry of this build: it is not there yet";
    // Confirming has to undo the lift, or the garden button would go on being drawn among later
    // popups.
    EXPECT_FALSE(lifted->overrideSorting()) << "the garden button goes back under the popups";
    EXPECT_EQ(map->gardenIconAnimator->GetCurrentAnimatorStateInfo(1).name, "New State");
}

TEST_F(VaduNotificationTest, AtTheQuestUnlockLevelClosingUnlocksTheSidebarsQuests) {
    const int32_t questLevel = UserJourneyConfig::Current().QuestLevelUnlockIndex();
    // The quest branch can be seen on its own only if the garden does not open at the same level,
    // so a change to the configured levels stops the test here.
    ASSERT_NE(questLevel, GardenUnlocker::GardenUnlockLevelIndex());
    ArriveQuiet(questLevel);
    KPlayer::quests = KQuests::GetQuestList();
    // Cleared first, so the flag found true after Open was set by the opening and not by the
    // close.
    KPlayerPrefs::SetQuestUnlocked(false);
    Open({std::string("Notification"), true});
    EXPECT_EQ(Text("Panel/InfoText"), "Quests unlocked");
    EXPECT_TRUE(KPlayerPrefs::GetQuestUnlocked());
    EXPECT_TRUE(Shown("BlackFader"));
    EXPECT_FALSE(Shown("Panel/ConfirmButton"));
    EXPECT_FALSE(Shown("Spotlight"));

    KQuestsSidebar* sidebar = map->sideBar.get();
    ASSERT_NE(sidebar, nullptr);
    // Hidden by hand, so that finding it active at the end shows the close put it back.
    if (GameObject* locked = sidebar->questsLockedObject.get()) locked->SetActive(false);
    TapClose();
    EXPECT_FALSE(popups->popupStack.Contains(PopupType::PopupVaduNotification));
    ASSERT_NE(sidebar->questsAlpha.get(), nullptr);
    EXPECT_EQ(sidebar->questsAlpha->alpha(), 0);
    ASSERT_NE(sidebar->questsLockedObject.get(), nullptr);
    EXPECT_TRUE(sidebar->questsLockedObject->activeSelf());
}

// The number of finished levels is the same for both notices, so the different panels come from
// the text and the map's flag.
TEST_F(VaduNotificationTest, TheGardenTextsPickTheirPanels) {
    ArriveQuiet(20);
    Open({std::string("Your garden grows. Collect stars! Win levels."), false});
    EXPECT_TRUE(Shown("Panel/GardenReturnLevel"));
    EXPECT_FALSE(Shown("Panel/ConfirmButton"));
    TapClose();

    // Set before the notice opens. Closing must then lead into the garden and reset the flag, so
    // that this happens once.
    map->firstTime15Stars = true;
    Open({std::string("garden_upgrade_info_text2"), false});
    EXPECT_EQ(Text("Panel/InfoText"), "1000 potions for you") << "the key becomes its text";
    EXPECT_TRUE(Shown("Panel/First1kPotions"));
    EXPECT_FALSE(Shown("Panel/GardenReturnLevel"));
    EXPECT_FALSE(Shown("Panel/ConfirmButton"));
    // Raised just before the close, so the check below shows that the closing cleared it.
    KSceneMap::showGardenButtonInfo = true;
    TapClose();
    EXPECT_FALSE(map->firstTime15Stars);
    EXPECT_FALSE(KSceneMap::showGardenButtonInfo);
    EXPECT_EQ(Top(), PopupType::PopupInfo) << "closing after the first 15 stars goes into the garden";
}

// ---- The question-mark popup -------------------------------------------------------------------

using QuestionMarkPopupTest = VaduNotificationTest;

// Runs four pins through one map. Levels 6, 13 and 21 each have a feature, while 8 has none and
// must show no panel and an empty text.
TEST_F(QuestionMarkPopupTest, ThePinsLevelNamesTheFeatureAndTheCloseWaitsForTheOpening) {
    const struct {
        int32_t level;
        const char* panel;  // null: no feature
        const char* text;
    } cases[] = {
        {6, "ChakraLevel", "Chakra!"}, {13, "GardenLevel", "A garden!"}, {21, "QuestsLevel", "Quests!"}, {8, nullptr, ""},
    };
    ArriveQuiet(12);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        popups->HideAllPopups();
        // A map may have no pin for a level, so the pin is tested for null here and again below.
        // Locking it first makes the later unlock visible.
        if (KMapButton* pin = Pin(c.level)) pin->mapButton->SetInteractable(false);
        popups->ShowPopupNow(PopupType::PopupQuestionMark, {c.level});
        Frames(1);
        auto top = popups->popupStack.Top();
        ASSERT_TRUE(top && top->popupObject.get());
        GameObject& popup = *top->popupObject;
        auto* close = popup.FindChild("Panel/ButtonClose")->GetComponent<engine::Button>();
        EXPECT_FALSE(close->interactable());
        // One frame after showing the close button is still locked, and 45 more are enough for the
        // opening animation to end and unlock it.
        Frames(45);
        EXPECT_TRUE(close->interactable()) << "the opening's end lets it be closed";
        for (const char* name : {"ChakraLevel", "GardenLevel", "QuestsLevel"})
            EXPECT_EQ(popup.FindChild(std::string("Panel/") + name)->activeSelf(), c.panel && std::string(c.panel) == name) << name;
        EXPECT_EQ(popup.FindChild("Panel/TextRoot")->GetComponent<engine::Text>()->text(), c.text);
        if (KMapButton* pin = Pin(c.level)) {
            EXPECT_TRUE(pin->mapButton->interactable()) << "the pin dropped its question mark";
        }
    }
}

// Both pins are closed in the same way, 13 first. The quests must still be missing after it and
// appear only after 21, so the order of the two levels matters.
TEST_F(QuestionMarkPopupTest, ClosingTheQuestsPinGivesTheStartingQuests) {
    ArriveQuiet(20);
    KPlayer::quests.reset();
    for (const int32_t level : {13, 21}) {
        SCOPED_TRACE(level);
        popups->ShowPopupNow(PopupType::PopupQuestionMark, {level});
        // The opening has to finish before the click, since the close button becomes usable only
        // then.
        Frames(45);
        auto top = popups->popupStack.Top();
        auto* close = top->popupObject->FindChild("Panel/ButtonClose")->GetComponent<engine::Button>();
        close->onClick.Invoke();
        // Checked before another frame runs: the click locks the button at once, so a second tap
        // during the closing animation finds it locked.
        EXPECT_FALSE(close->interactable()) << "one tap closes it";
        Frames(30);
        EXPECT_FALSE(popups->popupStack.Contains(PopupType::PopupQuestionMark));
        EXPECT_EQ(KPlayer::quests.has_value(), level == 21);
    }
    EXPECT_FALSE(KPlayer::quests->empty());
}

}  // namespace
