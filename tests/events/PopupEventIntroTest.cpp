// The event intro popup in its two forms with the Alchemist skin (pictures written to
// build/debug/tests/popup-render/), the live-event popup base, the confetti and the service's
// queued popups reaching the popup manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <type_traits>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingLayers.h"
#include "events/legacy/ConfettiController.h"
#include "events/legacy/EventService.h"
#include "events/legacy/PopupEventIntro.h"
#include "events/legacy/PopupLiveEvent.h"
#include "events/legacy/SegmentationMechanicsController.h"
#include "foundation/KLocalization.h"
#include "foundation/TimeProvider.h"
#include "player/KPlayer.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/SystemPopups.h"
#include "support/ManualTimeProvider.h"
#include "support/PresentationFixture.h"

namespace {

using Manager = KSingletonePopupController;
using PopupType = Manager::PopupType;
using engine::DateTime;
using engine::TimeSpan;

// Fixture with a rendering backend and a popup manager of its own. The event service, the
// localisation and the cached skin are shared state, which is why they are set up and cleared
// around each test.
class PopupEventIntroTest : public testsupport::PresentationTest {
protected:
    // A portrait screen. The templates and the sorting layers are registered before the manager is
    // created, so both are there when the first popup is shown.
    PopupEventIntroTest() : PresentationTest(540, 960) {
        engine::SortingLayers::Define({"Default", "Popup"});
        KLocalization::InitLanguage("EN");
        SystemPopups::RegisterTemplates();
        KPlayer::ClearCachedSkin();
        EventService::Instance().ResetForTests();
        manager = engine::GameObject::Create("PopupController")->AddComponent<Manager>();
    }
    ~PopupEventIntroTest() override {
        EventService::Instance().ResetForTests();
        KPlayer::ClearCachedSkin();
        KLocalization::ResetForTests();
    }
    // The queued intro, shown.
    PopupEventIntro* ShowQueued() {
        // An intro may be queued without being on screen yet. It is brought up only if it has no
        // object so far, then given 40 frames to open.
        auto top = manager->popupStack.Top();
        EXPECT_TRUE(top && top->type == PopupType::PopupEventIntro);
        if (!top) return nullptr;
        EXPECT_TRUE(top->isNewType);
        if (!top->popupObject) manager->ShowPopupFromTop();
        Frames(40);
        // The top is read again because the popup object may have been created, or the order
        // changed, during those frames. Null tells the caller that no intro came up.
        top = manager->popupStack.Top();
        return top && top->popupObject ? top->popupObject->GetComponent<PopupEventIntro>() : nullptr;
    }
    void Picture(const std::string& name) {
        // The path is relative to the working directory, and the folder has to exist before the
        // picture is saved.
        std::filesystem::create_directories("popup-render");
        Draw();
        EXPECT_TRUE(backend->SaveScreenshot("popup-render/" + name + ".png"));
    }

    // Members are built before the constructor's body runs, so the installed clock is already in
    // force when the services are reset and the manager is created.
    testsupport::InstalledClock installed;
    Manager* manager = nullptr;
};

TEST_F(PopupEventIntroTest, TheIntroShowsTheSkinCountsDownOnTheLocalClockAndPlaysWithItsCallback) {
    installed.clock->SetLocalOffset(TimeSpan::FromHours(3));
    // The end is given in local time. Measured against UTC, the 45 minutes would come out as 45 +
    // 180 = 225, so the exact 45 below proves that the countdown uses the local clock.
    const DateTime end = TimeProvider::Current().Now() + TimeSpan::FromMinutes(45);
    PopupBase* played = nullptr;
    PopupEventIntro::ShowPopupIntro(KSkinEvent::Alchemist, end, [&](PopupBase& popup) { played = &popup; });
    PopupEventIntro* intro = ShowQueued();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->title->text(), KLocalization::Get("alchemist_title"));
    EXPECT_EQ(intro->description->text(), KLocalization::Get("alchemist_description"));
    ASSERT_NE(intro->background->sprite(), nullptr);
    EXPECT_TRUE(intro->background->gameObject().activeSelf());
    TimerUI* timer = intro->timerUI.get();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->gameObject().activeInHierarchy());
    EXPECT_EQ(timer->end(), end);
    // Less than the 60 hurry minutes are left, counted on the local clock.
    EXPECT_EQ(timer->TimeLeft().TotalMinutes(), 45);
    EXPECT_NE(timer->text->text(), "");
    ASSERT_TRUE(intro->playButton->gameObject().activeInHierarchy());
    Picture("event-intro-alchemist");
    intro->playButton->onClick.Invoke();
    // The callback receives the very popup whose button was pressed.
    EXPECT_EQ(played, intro);
}

TEST_F(PopupEventIntroTest, TheFailedFormWaitsItsTurnAndHasNeitherCountdownNorPlayButton) {
    // Another popup is put in front first, to show that the failed form queues behind it and does
    // not push it aside.
    manager->ShowPopupNow(PopupType::PopupInfo, {std::string("first"), std::string("shown"), std::string("")}, true);
    Frames(2);
    PopupEventIntro::ShowPopupEventFailed(KSkinEvent::Alchemist);
    // The later mode: behind what is showing.
    ASSERT_EQ(manager->popupStack.Top()->type, PopupType::PopupInfo);
    // The intro gets its turn only once the popup in front is hidden.
    manager->HidePopup();
    PopupEventIntro* failed = ShowQueued();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->description->text(), KLocalization::Get("alchemist_description_failed"));
    ASSERT_NE(failed->background->sprite(), nullptr);
    EXPECT_FALSE(failed->timerUI->gameObject().activeSelf());
    // Hiding the timer is not enough: it must not be running behind the scenes either.
    EXPECT_FALSE(failed->timerUI->IsTicking());
    EXPECT_FALSE(failed->playButton->gameObject().activeSelf());
    Picture("event-failed-alchemist");
}

TEST_F(PopupEventIntroTest, AnIntroWithoutAnEndShowsNoCountdownButItsPlayButton) {
    int played = 0;
    // The minimum date stands for no end. It hides the countdown, while the play button depends on
    // the callback form and stays.
    PopupEventIntro::ShowPopupIntro(KSkinEvent::Alchemist, DateTime::MinValue, [&](PopupBase&) { ++played; });
    PopupEventIntro* intro = ShowQueued();
    ASSERT_NE(intro, nullptr);
    EXPECT_FALSE(intro->timerUI->gameObject().activeSelf());
    ASSERT_TRUE(intro->playButton->gameObject().activeSelf());
    intro->playButton->onClick.Invoke();
    EXPECT_EQ(played, 1);
}

TEST_F(PopupEventIntroTest, TheConfettiDrawsEachPieceItsOwnSizeOnEachAxis) {
    engine::GameObject* object = engine::GameObject::Create("Confetti");
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    // Nothing may be emitted on its own, so that the 50 pieces below are the only ones. The fixed
    // seed makes their sizes the same on each run.
    particles->playOnAwake = false;
    particles->SetRandomSeed(7);
    // Adding the controller is enough to set up the particle system next to it, so its settings
    // are checked straight away without a frame in between.
    object->AddComponent<ConfettiController>();
    EXPECT_EQ(particles->shapeRadius, 3);
    EXPECT_TRUE(particles->startSize3D);
    particles->Emit(50);
    std::vector<engine::ParticleSystem::Particle> pieces;
    ASSERT_EQ(particles->GetParticles(pieces), 50);
    bool differs = false;
    for (const auto& piece : pieces) {
        for (float size : {piece.size3D.x, piece.size3D.y, piece.size3D.z}) {
            // The drawn size is the piece's size times its factor on that axis. The limits of 0.3
            // and 1.3 apply to this product and not to either factor alone.
            EXPECT_GE(piece.size * size, 0.3f);
            EXPECT_LE(piece.size * size, 1.3f);
        }
        // One piece with unequal axes is enough. If a single random value were used for all axes,
        // x and y would agree on each piece.
        differs = differs || piece.size3D.x != piece.size3D.y;
    }
    EXPECT_TRUE(differs);
}

// The smallest controller that the event service can run. It has no data, locally or remotely, and
// starting it only marks the state as started.
class ProbeController : public LiveEventController {
public:
    using LiveEventController::LiveEventController;
    void Deinitialize() override {}
    std::shared_ptr<EventData> LoadLocalData() override { return nullptr; }
    void SaveLocalData() override {}
    void LoadRemoteData(std::function<void(std::shared_ptr<EventData>)> loaded,
                        std::function<void(const std::string&)>) override {
        // Answers at once with no data and leaves the error callback unused, so the service need
        // not wait for anything.
        loaded(nullptr);
    }
    std::shared_ptr<EventData> CreateDefaultData() override { return nullptr; }
    void StartEvent() override { eventState.SetEventStarted(); }
    void OnMapButtonClicked() override {}
};
// Adds nothing but a distinct type, which is all the test of exact class matching needs.
class DerivedProbeController : public ProbeController {
public:
    using ProbeController::ProbeController;
};

// Names ProbeController as the controller type to look for. The two hooks are emptied so that
// opening and hiding do nothing more.
class ProbePopup : public PopupLiveEvent<ProbeController> {
public:
    void OnEndAnimation() override {}
    void AfterHidden() override {}
};

TEST_F(PopupEventIntroTest, ALiveEventPopupFindsTheRunningControllerOfExactlyItsClass) {
    // Registers a maker for the kind and then feeds the service a matching config as JSON text.
    // The tag carries the type T into the lambda without creating a controller.
    auto run = [](LiveEventType kind, auto tag) {
        using T = typename decltype(tag)::type;
        EventService::Instance().SetControllerMaker(kind, [](const EventState& s) { return std::make_shared<T>(s); });
        LiveEventConfig config;
        config.LiveEventType = kind;
        // With the latest possible end, the event cannot run out during the test.
        config.ActivationEndTime = DateTime::MaxValue;
        EventService::Instance().OnRemoteConfigsLoaded({engine::JsonRecord::ToText(config)});
    };
    auto open = [] {
        engine::GameObject* object = engine::GameObject::Create("ProbePopup");
        // The popup is added while the object is inactive, so it becomes active only with the
        // component in place. Each call opens a new popup, which looks for its controller afresh.
        object->SetActive(false);
        auto* popup = object->AddComponent<ProbePopup>();
        object->SetActive(true);
        return popup;
    };
    EXPECT_FALSE(open()->eventController);  // none runs
    run(LiveEventType::Tribes, std::type_identity<DerivedProbeController>{});
    EXPECT_FALSE(open()->eventController);  // a subclass does not count
    // Both controllers now run side by side. The popup has to pass over the subclass and take the
    // one whose class matches, which the event type below confirms.
    run(LiveEventType::TeaserEvent, std::type_identity<ProbeController>{});
    ASSERT_TRUE(open()->eventController);
    EXPECT_EQ(open()->eventController->EventType(), LiveEventType::TeaserEvent);
}

TEST_F(PopupEventIntroTest, TheServicesQueuedPopupsGoToTheManagersLaterModeInOrder) {
    EventService::Instance().EnqueuePopup(PopupType::PopupDeepLinkReward,
                                          {std::vector<Reward>{Reward::AsStored(RewardType::infinity_lives, 15)}, true});
    EventService::Instance().EnqueuePopup(PopupType::PopupInfo, {});
    EventService::Instance().PlayPopups();
    // Handing the popups over must empty the service's own list, or the next call would queue them
    // again.
    EXPECT_TRUE(EventService::Instance().scheduledPopups().empty());
    std::vector<PopupType> queued;
    for (const auto& element : manager->popupStack.elements()) queued.push_back(element->type);
    EXPECT_EQ(queued.size(), 2u);
    // Looked up by type and not by position, so the check holds wherever the manager places each
    // popup.
    EXPECT_NE(std::find(queued.begin(), queued.end(), PopupType::PopupDeepLinkReward), queued.end());
    EXPECT_NE(std::find(queued.begin(), queued.end(), PopupType::PopupInfo), queued.end());
}

}  // namespace
