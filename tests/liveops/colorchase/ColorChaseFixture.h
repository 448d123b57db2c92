/*
 * Puts a ColorChase race into a LiveOpsService with a popup controller, a fixed clock and a player
 * who has finished five levels, so that tests can drive it the way the game would. A test calls
 * MakeRace first, then plays through Burst, Pass and Fail, which post the game's own messages
 * instead of calling the race. Enter and ArriveOnMap change scenes, and Stack, Types and Find read
 * which popups were queued as a result. Level scores, the arena flag and the popup placeholder are
 * shared state, so the destructor puts them back.
 */
#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/TimeProvider.h"
#include "foundation/messages/LevelFailedMessage.h"
#include "foundation/messages/LevelPassedMessage.h"
#include "foundation/messages/MarbleDestroyedMessage.h"
#include "foundation/messages/SceneMapLoadedMessage.h"
#include "gameplay/KMetaData.h"
#include "gameplay/LevelType.h"
#include "liveops/LiveOpsService.h"
#include "liveops/colorchase/ColorChase.h"
#include "player/KPlayer.h"
#include "player/LevelStats.h"
#include "ranking/KArenaData.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/AnalyticsFixture.h"

namespace colorchasetest {

using CustomEventSystem::Notifier;
using PopupType = KSingletonePopupController::PopupType;

// A single key makes the curve constant, so an opponent's score does not depend on when it is read
// and placings can be worked out by hand.
inline BotConfig Flat(float value) {
    return BotConfig(SerializableAnimationCurve({SerializableKeyframe(0, value)}), 0);
}

// The colour race in the registry of a running game, a player with five completed levels.
class ColorChaseTest : public testsupport::AnalyticsTest {
protected:
    ColorChaseTest() {
        KLocalization::SetTexts("EN", {});
        for (const char* name : {"SceneMap", "HomescreenScene", "SceneGame"})
            app->world().RegisterScene(name, [](engine::Scene&) {});
        // Popup controller and placeholder are set up before the service, so they are there for
        // whatever the service does in its first frames.
        popups = engine::GameObject::Create("Popups")->AddComponent<KSingletonePopupController>();
        KPopupPlaceholder::Install();
        service = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
        // Set before any frame runs, together with the clock and the player's levels, so the
        // service never updates with half of this state.
        service->FetchedPlayerData = true;
        clock().SetUtcNow(engine::DateTime(2026, 3, 10, 12, 0, 0));
        CompleteLevels(5);
        KMetaData::CurrentLevel(6);
        KArenaData::arenaPlaying = false;
        Frames(70);  // the pipeline starts
    }
    ~ColorChaseTest() override {
        // The races are dropped while the rest of the fixture is still standing. The service
        // pointer is checked because it stays null if construction stops early.
        if (service) service->liveOps.clear();
        KPopupPlaceholder::Uninstall();
        KArenaData::arenaPlaying = false;
        KPlayer::GetLevelScores().clear();
    }

    static void CompleteLevels(int32_t count) {
        // Cleared first so that exactly levels 1 to count are completed. With 5 the player's next
        // level is 6, which the constructor sets as the current one.
        KPlayer::GetLevelScores().clear();
        for (int32_t level = 1; level <= count; ++level) KPlayer::GetLevelScores()[level] = LevelStats(1000, 1);
    }

    // Opponents at 50, 40, 30, 20 and 10; three placings rewarded; benchmarks at 10, 20 and 30.
    static ColorChaseConfig Config(int32_t maxWinStreak = 3) {
        ColorChaseConfig c;
        // Start and end lie a day either side of the clock's present time, so the race is running
        // when it is made and a test can end it by moving the clock.
        c.Start = TimeProvider::Current().Now().AddDays(-1);
        c.End = TimeProvider::Current().Now().AddDays(1);
        c.Version = 1;
        c.MaxMarbleCount = 100;
        c.MaxWinStreak = maxWinStreak;
        // Highest first. With these scores a player on 35, for example, is behind 50 and 40 and
        // ahead of 30, which is third place and the last one rewarded.
        for (float score : {50, 40, 30, 20, 10}) c.BotConfigs.push_back(Flat(score));
        c.PlacingRewards = {{Reward::AsStored(RewardType::gold, 30)},
                            {Reward::AsStored(RewardType::gold, 20)},
                            {Reward::AsStored(RewardType::gold, 10)}};
        c.BenchmarkRewards = std::vector<ColorChaseConfig::BenchmarkReward>{
            {10, {Reward::AsStored(RewardType::thunderbolt, 1)}},
            {20, {Reward::AsStored(RewardType::shockwave, 1)}},
            {30, {Reward::AsStored(RewardType::superstorm, 1)}}};
        return c;
    }
    // The default config is built anew on each call, so its start and end follow the clock as the
    // test has set it by then.
    ColorChase& MakeRace(ColorChaseConfig config = Config(), KBallType colour = KBallType::red) {
        // Any earlier race is removed first, leaving only one to hear the messages. A reference
        // returned by a previous call must not be used after this.
        service->liveOps.clear();
        auto made = std::make_shared<ColorChase>();
        made->LoadNewConfig(std::move(config));
        // Fixed after the config is loaded, so tests know which bursts count.
        made->PlayerData().ColorToCollect = colour;
        service->liveOps.push_back(made);
        return *made;
    }

    static void Burst(KBallType type, int count) {
        // One message per marble, so a burst of 10 is heard as ten separate hits.
        for (int i = 0; i < count; ++i) Notifier::Instance().Notify(CustomEventSystem::MarbleDestroyedMessage(type));
    }
    static void Pass(int32_t level, bool firstTime) {
        // The current level is set before the message, as a listener may read it from KMetaData.
        KMetaData::CurrentLevel(level);
        Notifier::Instance().Notify(
            CustomEventSystem::LevelPassedMessage(nullptr, level, LevelType::DESTROY_ALL, false, firstTime, false));
        // The score is written after the message: during a first pass, listeners still see the
        // level as not completed. A replay leaves the scores as they are.
        if (firstTime) KPlayer::GetLevelScores()[level] = LevelStats(1000, 1);
    }
    static void Fail(int32_t level, bool master = false) {
        KMetaData::CurrentLevel(level);
        Notifier::Instance().Notify(CustomEventSystem::LevelFailedMessage(0, 0, master));
    }
    void Enter(const std::string& scene) {
        engine::SceneManager::LoadScene(scene);
        // Frames are run after the request so that the new scene is in place before the test goes
        // on.
        Frames(2);
    }
    void ArriveOnMap(const std::string& scene = "SceneMap") {
        Enter(scene);
        // Sent only once the scene has been entered; the frame after it gives listeners time to
        // queue their popups.
        Notifier::Instance().Notify(CustomEventSystem::SceneMapLoadedMessage(1));
        Frames(1);
    }

    std::vector<const KSingletonePopupController::PopupStackElement*> Stack() const {
        std::vector<const KSingletonePopupController::PopupStackElement*> out;
        // The raw pointers are borrowed from the stack and are good only until their element
        // leaves it, so take a new list after running frames.
        for (const auto& element : popups->popupStack.elements()) out.push_back(element.get());
        return out;
    }
    std::vector<PopupType> Types() const {
        std::vector<PopupType> out;
        for (const auto* element : Stack()) out.push_back(element->type);
        return out;
    }
    const KSingletonePopupController::PopupStackElement* Find(PopupType type) const {
        const KSingletonePopupController::PopupStackElement* found = nullptr;
        // There is no early exit, so with several elements of the type the last one in stack order
        // is returned. Null means there is none.
        for (const auto* element : Stack())
            if (element->type == type) found = element;
        return found;
    }

    // Both components belong to the game objects they were added to; the fixture does not delete
    // them.
    KSingletonePopupController* popups = nullptr;
    LiveOpsService* service = nullptr;
};

}  // namespace colorchasetest
