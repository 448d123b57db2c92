// The ranking event's button on the real home screen and map: its texts and picture by state,
// the countdown timer on the manual clock, the double booster's tag, an expired qualification
// ending the event, and a press opening the event's popup. Also the event's pins on the map.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "foundation/KLocalization.h"
#include "foundation/TimeConverter.h"
#include "map/hud/KQuestsSidebar.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/DummyRankingEvent.h"
#include "ranking/JewelCarnival.h"
#include "ranking/KReButton.h"
#include "ranking/KRePin.h"
#include "ranking/RuneRace.h"
#include "support/HomescreenFixture.h"
#include "support/MapSceneFixture.h"
#include "SourceDirs.h"

namespace {

namespace fs = std::filesystem;
using S = KReCore::KReState;
using PopupType = KSingletonePopupController::PopupType;

// The shipped event skins in the test's copy of the assets, so the button and the pins get
// their pictures and template.
void CopySkins() {
    const fs::path to = fs::path(engine::Paths::AssetsFolder()) / "Resources" / "Skins";
    if (to == fs::path(MARBLE_ASSETS_DIR) / "Resources" / "Skins") return;
    fs::create_directories(to);
    fs::copy(fs::path(MARBLE_ASSETS_DIR) / "Resources" / "Skins", to,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    KPlayer::ClearCachedSkin();
}

std::shared_ptr<KReCore> Event(KReType type, S state, engine::DateTime now) {
    std::shared_ptr<KReCore> event;
    if (type == KReType::MedalRace)
        event = std::make_shared<RuneRace>();
    else
        event = std::make_shared<JewelCarnival>();
    event->Type = type;
    event->ServerId = event->EventID = 7;
    event->State = state;
    event->QualificationOrnaments = 100;
    event->StartLevel = 61;
    event->MaxLevel = 450;
    event->RewardCollected = true;
    event->LastClaimedRewardId = 7;
    event->DateStart = now.AddDays(-1);
    event->DateEnd = now.AddDays(1);
    return event;
}

class ReButtonTest : public testsupport::HomescreenTestBase {
protected:
    ReButtonTest() {
        CopySkins();
        KLocalization::SetTexts("EN", {{"level", "Level"}, {"waiting", "Waiting"}, {"jewel_results", "Results"}});
    }
    ~ReButtonTest() override { KPlayer::RankingEvent = std::make_shared<DummyRankingEvent>(); }

    void ArriveWith(std::shared_ptr<KReCore> event) {
        KPlayer::RankingEvent = std::move(event);
        KPlayer::ClearCachedSkin();
        Arrive();
        ASSERT_NE(button(), nullptr) << "the home screen carries the button";
    }
    KReButton* button() const { return home ? home->ReButton.get() : nullptr; }
    std::string Text() const { return button()->TextInfo->text(); }
    bool Shown() const { return button()->gameObject().activeInHierarchy(); }
};

TEST_F(ReButtonTest, TheTextAndPictureFollowTheStateAndType) {
    const struct {
        const char* name;
        KReType type;
        S state;
        int32_t score;
        std::string text;
        bool jewelPicture;
    } cases[] = {
        {"qualifying", KReType::JewelCarnival, S::Qualification, 37, "37/100", true},
        {"calculating", KReType::JewelCarnival, S::CalculatingRankings, 150, "Waiting", true},
        {"a result", KReType::JewelCarnival, S::RewardReady, 150, "Results", true},
        {"a rune race's result", KReType::MedalRace, S::RewardReady, 150, "Results", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto event = Event(c.type, c.state, clock().UtcNow());
        event->Score = c.score;
        ArriveWith(event);
        EXPECT_TRUE(Shown());
        EXPECT_EQ(Text(), c.text);
        const engine::SpritePtr picture = button()->eventImage->sprite();
        ASSERT_NE(button()->jewelCarnivalImage, nullptr);
        EXPECT_EQ(picture, c.jewelPicture ? button()->jewelCarnivalImage : button()->runeRaceImage);
        EXPECT_EQ(button()->progressBar->activeSelf(), c.state == S::Qualification);
        // The ornaments around the picture go once the rankings have closed.
        const bool closed = c.state == S::CalculatingRankings || c.state == S::RewardReady;
        for (const auto& pin : button()->_jewelPins) EXPECT_EQ(pin->activeSelf(), !closed);
    }

    // Above its threshold before its update has moved it on, the count stops at the threshold.
    auto event = Event(KReType::JewelCarnival, S::Qualification, clock().UtcNow());
    event->Score = 60;
    ArriveWith(event);
    event->Score = 150;
    button()->gameObject().SetActive(false);
    button()->gameObject().SetActive(true);
    EXPECT_EQ(Text(), "100/100");

    ArriveWith(std::make_shared<DummyRankingEvent>());
    EXPECT_FALSE(Shown()) << "no event, no button";
}

TEST_F(ReButtonTest, TheTimerCountsDownOnTheClockAndRunsTheUpdateWhenTimeIsUp) {
    auto event = Event(KReType::JewelCarnival, S::Rankings, clock().UtcNow());
    event->DateEnd = clock().UtcNow().AddSeconds(90);
    event->reJcDoubleBoosterCore.state = ReJcDoubleBoosterCore::State::Activated;
    event->reJcDoubleBoosterCore.ActivationTime = clock().UtcNow().AddHours(-1).Ticks();
    ArriveWith(event);
    ASSERT_TRUE(button()->IsTimerRunning());
    Seconds(1.1);
    EXPECT_EQ(Text(), TimeConverter::ToTimerString(event->RemainingTime()));
    EXPECT_TRUE(button()->dboosterTag->activeSelf()) << "the booster runs";

    clock().Advance(60);
    Seconds(1.1);
    EXPECT_EQ(Text(), TimeConverter::ToTimerString(event->RemainingTime()));

    // Time is up: the event moves on and shows its notice, and the timer ends.
    clock().Advance(40);
    Seconds(1.1);
    EXPECT_EQ(event->State, S::CalculatingRankings);
    EXPECT_FALSE(button()->IsTimerRunning());
    EXPECT_FALSE(button()->dboosterTag->activeSelf()) << "the booster ended with the rankings";
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupReNotice));
    EXPECT_TRUE(event->popupsToShow.empty());
}

TEST_F(ReButtonTest, TheTimerStartsAgainOnTheNextOpeningWhileTheEventRuns) {
    auto event = Event(KReType::MedalRace, S::Qualification, clock().UtcNow());
    ArriveWith(event);
    EXPECT_TRUE(button()->IsTimerRunning());
    Seconds(1.1);
    // A rune race shows its countdown in qualification too.
    EXPECT_EQ(Text(), TimeConverter::ToTimerString(event->RemainingTime()));
    button()->gameObject().SetActive(false);  // the screen closes its routines with it
    EXPECT_FALSE(button()->IsTimerRunning());
    button()->UpdateState();
    EXPECT_TRUE(button()->IsTimerRunning());

    event->State = S::CalculatingRankings;
    ArriveWith(event);
    EXPECT_FALSE(button()->IsTimerRunning()) << "nothing to count down";
}

TEST_F(ReButtonTest, APressIsTheEventsIconClick) {
    ArriveWith(Event(KReType::JewelCarnival, S::Qualification, clock().UtcNow()));
    Frames(5);
    ASSERT_FALSE(popups->IsPopupOpened(PopupType::PopupReStart));
    button()->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
    Frames(3);
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupReStart));
}

// ---- On the map ----

class ReButtonMapTest : public testsupport::MapSceneTestBase {
protected:
    ReButtonMapTest() { CopySkins(); }
    ~ReButtonMapTest() override { KPlayer::RankingEvent = std::make_shared<DummyRankingEvent>(); }
    KReButton* button() const { return map ? map->ReButton.get() : nullptr; }
};

TEST_F(ReButtonMapTest, AnExpiredQualificationEndsTheEventAfterItsOwnUpdateQueuedItsResult) {
    auto event = Event(KReType::JewelCarnival, S::Qualification, clock().UtcNow());
    event->Score = 20;
    event->DateEnd = clock().UtcNow().AddMinutes(-5);
    KPlayer::RankingEvent = event;
    Arrive(10);
    ASSERT_NE(button(), nullptr) << "the map carries the button";
    EXPECT_EQ(event->State, S::Unavailable);
    EXPECT_FALSE(button()->gameObject().activeSelf());
    EXPECT_FALSE(map->sideBar->isJewelCarnivalActive);
    // The event's own update queued its result before the button ended it.
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupReDone));
    // Ended for good: the stored record reads back unavailable.
    KReCore::Load();
    EXPECT_EQ(KPlayer::RankingEvent->State, S::Unavailable);
}

TEST_F(ReButtonMapTest, EveryLevelPinGetsAnEventPinBeatenByTheState) {
    auto event = Event(KReType::JewelCarnival, S::Qualification, clock().UtcNow());
    event->StartLevel = 10;
    event->MaxLevel = 80;
    event->SetPassedLevelsString("101");  // levels 10 and 12 done
    KPlayer::RankingEvent = event;
    Arrive(10);
    ASSERT_FALSE(map->buttonsMap.empty());
    EXPECT_EQ(engine::World::Current().FindObjectOfType<KRePin>(), nullptr) << "the map walks nothing itself";

    const auto made = event->GenerateButtonsOnMap();
    ASSERT_EQ(made.size(), map->buttonsMap.size());
    for (const auto& [level, handle] : map->buttonsMap) {
        SCOPED_TRACE(level);
        KMapButton* levelPin = handle.get();
        engine::GameObject* parent = levelPin->additionalImage->parent();
        auto it = std::find_if(made.begin(), made.end(), [&](const auto& pin) { return pin->parent() == parent; });
        ASSERT_NE(it, made.end());
        engine::GameObject* pin = it->get();
        EXPECT_EQ(pin->GetSiblingIndex(), parent->childCount() - 1);
        EXPECT_EQ(pin->transform().localScale().x, 1);
        auto* component = pin->GetComponent<KRePin>();
        const bool beaten = level == 10 || level == 12;
        EXPECT_EQ(component->Beaten->activeSelf(), beaten);
        EXPECT_EQ(component->Normal->activeSelf(), !beaten);
        EXPECT_FALSE(component->Crowns->gameObject().activeSelf());
    }

    // Again, after the window: the old pins go and every new one reads as beaten.
    event->State = S::CalculatingRankings;
    const auto again = event->GenerateButtonsOnMap();
    Frames(1);
    for (const auto& old : made) EXPECT_FALSE(old.get()) << "destroyed";
    ASSERT_EQ(again.size(), made.size());
    for (const auto& pin : again) EXPECT_TRUE(pin->GetComponent<KRePin>()->Beaten->activeSelf());
    EXPECT_EQ(event->pins.size(), again.size());
}

}  // namespace

namespace {

class ReButtonMapRenderTest : public testsupport::MapSceneTestBase {
protected:
    ReButtonMapRenderTest() : MapSceneTestBase(true) { CopySkins(); }
    ~ReButtonMapRenderTest() override { KPlayer::RankingEvent = std::make_shared<DummyRankingEvent>(); }
};

// Writes build/debug/tests/map-render/ranking-button.png: the button on the HUD and a gem beside
// each level pin, the beaten ones faded.
TEST_F(ReButtonMapRenderTest, TheButtonAndThePinsAreDrawnOnTheMap) {
    CompleteLevels(12);
    auto event = Event(KReType::JewelCarnival, S::Rankings, clock().UtcNow());
    event->StartLevel = 1;
    event->MaxLevel = 80;
    event->SetPassedLevelsString("1111");
    KPlayer::RankingEvent = event;
    Arrive(30);
    ASSERT_FALSE(event->GenerateButtonsOnMap().empty());
    Frames(5);
    std::filesystem::create_directories("map-render");
    ASSERT_TRUE(backend->SaveScreenshot("map-render/ranking-button.png"));
    // The button's picture is the jewel carnival's gem.
    auto& renderer = backend->renderer();
    const engine::Vector2 centre = driver->ScreenCenter("MapCanvas/HUD/ReButton/EventImage");
    const auto pixel =
        renderer.ReadPixel(static_cast<int>(centre.x), renderer.height() - 1 - static_cast<int>(centre.y));
    ASSERT_TRUE(pixel);
    EXPECT_GT(pixel->r, 150) << "the gem's red";
}

}  // namespace
