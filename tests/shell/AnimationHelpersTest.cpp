/*
 * Runs the small components that drive animators, fades, drifting and flights for real engine
 * frames, then reads back the parameters, alphas, scales and positions they leave. The animator
 * tests share one controller parsed from a JSON text, and their objects are built inactive so that
 * fields are set before any component first runs. Key frames are imitated by dispatching animation
 * events by function name. The flight tests add a target, a registered effect template and a
 * helper that waits for the first step. Where values are random, the global seed is fixed so that
 * a run can be repeated.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "map/scene/KSceneMap.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/ui/AnimatorExtensions.h"
#include "shell/ui/AnimatorParamsController.h"
#include "shell/ui/FadeOnStart.h"
#include "shell/ui/FloatingEffect.h"
#include "shell/ui/HalloweenGhostsFade.h"
#include "shell/ui/KAnimationPlayRandomClip.h"
#include "shell/ui/KdestroyMeAnim.h"
#include "shell/ui/MoveObjectToPoint.h"
#include "shell/ui/Rubbable.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

// No state plays Wave, so finding its length means the lookup goes through the clips. Calm starts
// true so that a preset can be seen turning it off. The second layer, index 1, is the one whose
// weight rubbing changes. There are no transitions, so nothing here uses up a trigger once it is
// set.
const char* kController = R"({
  "parameters": [
    {"name": "condition", "type": "Int"},
    {"name": "Happy", "type": "Bool"},
    {"name": "Calm", "type": "Bool", "default": true},
    {"name": "FadeIn", "type": "Trigger"},
    {"name": "FadeOut", "type": "Trigger"}
  ],
  "clips": [{"name": "Idle", "length": 1.5, "loop": true}, {"name": "Wave", "length": 0.75}],
  "layers": [
    {"name": "Base Layer", "defaultState": "Idle", "states": [{"name": "Idle", "clip": "Idle"}]},
    {"name": "Rub", "defaultState": "Idle", "states": [{"name": "Idle", "clip": "Idle"}]}
  ]
})";

class AnimationHelpersTest : public testsupport::EngineTest {
protected:
    AnimationHelpersTest() {
        std::string error;
        controller = engine::AnimatorController::FromJson(kController, "helpers", error);
        // EXPECT is used because a fatal assertion returns from its function, which a constructor
        // does not allow.
        EXPECT_TRUE(controller) << error;
    }
    // An object with an animator, its other components set before they first run.
    GameObject* Animated(const std::string& name, const std::function<void(GameObject&)>& build = {}) {
        GameObject* o = GameObject::Create(name);
        // While the object is inactive its components do not start, so build can still set their
        // fields. The animator goes on first, so it is already there for whatever build adds.
        o->SetActive(false);
        o->AddComponent<engine::Animator>()->SetController(controller);
        if (build) build(*o);
        o->SetActive(true);
        return o;
    }
    engine::AnimatorControllerPtr controller;
};

TEST_F(AnimationHelpersTest, ClipLengthsAreFoundByTheirExactName) {
    auto* animator = Animated("Clip")->GetComponent<engine::Animator>();
    struct Case {
        const char* name;
        float length;
    };
    // A name that differs in case counts as missing and gives 0, and so does a null animator. A
    // caller cannot tell a missing clip from one of no length.
    for (Case c : {Case{"Wave", 0.75f}, Case{"Idle", 1.5f}, Case{"wave", 0}, Case{"WAVE", 0}, Case{"Missing", 0}})
        EXPECT_FLOAT_EQ(AnimatorExtensions::GetClipLength(animator, c.name), c.length) << c.name;
    EXPECT_EQ(AnimatorExtensions::GetClipLength(nullptr, "Wave"), 0);
}

TEST_F(AnimationHelpersTest, ParameterPresetsAndRandomVariantsReachTheAnimator) {
    GameObject* preset = Animated("Preset", [](GameObject& o) {
        // A name may be repeated: Happy is given as true, false and true, and ends true. Calm's
        // false differs from its default, so reading false proves that the preset was written.
        o.AddComponent<AnimatorParamsController>()->texts = {{"Happy", true}, {"Calm", false}, {"Happy", false},
                                                             {"Happy", true}};
    });
    auto* animator = preset->GetComponent<engine::Animator>();
    EXPECT_TRUE(animator->GetBool("Happy")) << "set in list order";
    EXPECT_FALSE(animator->GetBool("Calm"));

    KAnimationPlayRandomClip* random = nullptr;
    GameObject* variants = Animated("Variants", [&](GameObject& o) {
        // The pointer is kept from inside the builder so that the component's own choice can be
        // compared with the animator's later.
        random = o.AddComponent<KAnimationPlayRandomClip>();
        random->numberOfConditions = 3;
        random->condition = 2;
    });
    Frames(1);
    auto* variantAnimator = variants->GetComponent<engine::Animator>();
    EXPECT_EQ(variantAnimator->GetInteger("condition"), 2) << "the authored variant on the first frame";
    // With the seed fixed, the 300 draws are the same on each run. That is far more than three
    // variants need to all turn up.
    engine::Random::SetGlobalSeed(7);
    std::set<int> seen;
    auto* events = variants->GetComponent<engine::AnimationEvents>();
    // The test adds no AnimationEvents itself, so finding one shows that it came along with the
    // other components.
    ASSERT_NE(events, nullptr);
    for (int i = 0; i < 300; ++i) {
        engine::AnimationEvent event;
        event.functionName = "RandomizeCondition";
        EXPECT_TRUE(events->Dispatch(event));
        seen.insert(random->condition);
        EXPECT_EQ(variantAnimator->GetInteger("condition"), random->condition);
    }
    // The variants run from 0 to numberOfConditions - 1, so 3 must never appear.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST_F(AnimationHelpersTest, KeyFrameOperationsEndTheObjectStopTheAnimatorAndTellTheMap) {
    GameObject* tutorial = Animated("Tutorial", [](GameObject& o) { o.AddComponent<KdestroyMeAnim>()->tutorial = true; });
    GameObject* effect = Animated("Effect", [](GameObject& o) { o.AddComponent<KdestroyMeAnim>(); });
    auto call = [](GameObject* o, const char* function) {
        engine::AnimationEvent event;
        event.functionName = function;
        return o->GetComponent<engine::AnimationEvents>()->Dispatch(event);
    };
    EXPECT_TRUE(call(tutorial, "DestroyMeAnim"));
    EXPECT_TRUE(call(effect, "DestroyMeAnim"));
    EXPECT_TRUE(call(tutorial, "TurnOffAnimator"));
    // The destroyed object goes with the frame, after which its raw pointer is dead. That is why
    // it is looked up by name from here on.
    Frames(1);
    EXPECT_EQ(GameObject::Find("Effect"), nullptr) << "destroyed";
    ASSERT_NE(GameObject::Find("Tutorial"), nullptr) << "a tutorial's copy stays";
    EXPECT_FALSE(tutorial->GetComponent<engine::Animator>()->enabled());

    auto* popups = GameObject::Create("PopupController")->AddComponent<KSingletonePopupController>();
    KPopupPlaceholder::Install();
    auto* map = GameObject::Create("SceneMap")->AddComponent<KSceneMap>();
    // The event is handled either way, so Dispatch returns true even when no popup follows. The
    // map's firstTime15Stars flag decides whether one opens.
    EXPECT_TRUE(call(tutorial, "PlayPotionAnimOpenGarden"));
    EXPECT_FALSE(popups->IsPopupOpened(KSingletonePopupController::PopupType::PopupVaduNotification));
    map->firstTime15Stars = true;
    EXPECT_TRUE(call(tutorial, "PlayPotionAnimOpenGarden"));
    EXPECT_TRUE(popups->IsPopupOpened(KSingletonePopupController::PopupType::PopupVaduNotification));
    // The placeholder's installation is not tied to the fixture, so it is undone here before other
    // tests run.
    KPopupPlaceholder::Uninstall();
}

TEST_F(AnimationHelpersTest, GhostsFadeInOnTheFirstFrameAndOutOnRequest) {
    GameObject* ghostA = Animated("GhostA");
    GameObject* ghostB = Animated("GhostB");
    auto* a = ghostA->GetComponent<engine::Animator>();
    auto* b = ghostB->GetComponent<engine::Animator>();
    auto* fader = GameObject::Create("Ghosts")->AddComponent<HalloweenGhostsFade>();
    // The fader is already active when it gets its ghosts. This works because it does not use them
    // before its first frame, so the list must be filled by then.
    fader->ghosts = {a->handle<engine::Animator>(), b->handle<engine::Animator>()};
    EXPECT_FALSE(a->GetBool("FadeIn"));
    Frames(1);
    EXPECT_TRUE(a->GetBool("FadeIn"));
    EXPECT_TRUE(b->GetBool("FadeIn"));
    // The triggers stay set until they are cleared by hand. Without this, the later checks would
    // read the first fade again.
    a->ResetTrigger("FadeIn");
    b->ResetTrigger("FadeIn");
    fader->FadeGhosts("Out");
    EXPECT_TRUE(a->GetBool("FadeOut"));
    EXPECT_TRUE(b->GetBool("FadeOut"));
    EXPECT_FALSE(a->GetBool("FadeIn"));
    a->ResetTrigger("FadeOut");
    // The direction must match exactly: "in" and an empty text set neither trigger, while "In"
    // below does.
    fader->FadeGhosts("in");
    fader->FadeGhosts("");
    EXPECT_FALSE(a->GetBool("FadeIn"));
    EXPECT_FALSE(a->GetBool("FadeOut"));
    fader->FadeGhosts("In");
    EXPECT_TRUE(a->GetBool("FadeIn"));
}

TEST_F(AnimationHelpersTest, AFadeFromOneToNothingAtSpeedTwoTakesHalfASecondAfterItsDelay) {
    GameObject* panel = GameObject::Create("Panel");
    panel->SetActive(false);
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    auto* fade = panel->AddComponent<FadeOnStart>();
    fade->delay = 0.25f;
    fade->to = 0;
    // Speed is alpha per second, so going from 1 to 0 at speed 2 takes 0.5 s. With the delay of
    // 0.25 s the group is empty after 0.75 s, about 45 frames.
    fade->speed = 2;
    panel->SetActive(true);
    int frames = 0;
    const double dt = 1.0 / 60;
    float fullUntil = -1;
    // The limit of 200 frames ends the test if the alpha never reaches 0.
    while (group->alpha() > 0 && frames < 200) {
        Frames(1, dt);
        ++frames;
        // This keeps the time of the last frame at full alpha, which is when the delay ended.
        if (group->alpha() >= 1) fullUntil = static_cast<float>(frames * dt);
    }
    // The direction is worked out from the target: 0 lies below the starting alpha, hence -1.
    EXPECT_EQ(fade->dir, -1);
    EXPECT_NEAR(fullUntil, 0.25f, 0.05f) << "the delay";
    EXPECT_NEAR(frames * dt, 0.75, 0.05) << "delay plus half a second";

    GameObject* bare = GameObject::Create("Bare");
    // Without a canvas group the component logs one message naming its object and does nothing
    // worse.
    bare->AddComponent<FadeOnStart>();
    Frames(1);
    EXPECT_EQ(log.CountContaining("Missing canvas group, cant fade, Bare"), 1);
}

TEST_F(AnimationHelpersTest, TheDriftPicksEachDestinationNearItsStart) {
    GameObject* o = GameObject::Create("Drifting");
    auto* rect = o->AddComponent<engine::RectTransform>();
    // The position is set before the effect is added, because the effect takes it as the centre of
    // its drift.
    rect->SetAnchoredPosition({100, -40});
    auto* drift = o->AddComponent<FloatingEffect>();
    drift->moveAmount = 30;
    drift->reachedDestinationThreshold = 5;
    engine::Random::SetGlobalSeed(11);
    std::set<std::pair<float, float>> destinations;
    float fastest = 0;
    engine::Vector2 last = rect->anchoredPosition();
    for (int i = 0; i < 3000; ++i) {
        Frames(1);
        // Each destination is measured from the start and not from the one before, so the drift
        // cannot wander off. Here x stays within 70 to 130 and y within -70 to -10.
        engine::Vector2 d = drift->newPosition - drift->startPosition;
        EXPECT_LE(std::abs(d.x), 30.f);
        EXPECT_LE(std::abs(d.y), 30.f);
        destinations.insert({drift->newPosition.x, drift->newPosition.y});
        // The distance covered in a frame, times 60 frames, gives units per second. The check
        // below allows 1 unit over the maximum for rounding.
        fastest = std::max(fastest, engine::Vector2::Distance(last, rect->anchoredPosition()) * 60);
        last = rect->anchoredPosition();
    }
    EXPECT_EQ(drift->startPosition, (engine::Vector2{100, -40}));
    EXPECT_GT(destinations.size(), 3u) << "it reaches a destination and picks the next";
    EXPECT_LE(fastest, drift->maxSpeed + 1);
}

class FlightTest : public AnimationHelpersTest {
protected:
    // Runs the second's wait to the first step of the flight; returns the frames it took.
    int UntilFirstStep(GameObject* egg) {
        int frames = 0;
        // The exact comparison works because the scale stays at the 1.5 it was given until the
        // flight first writes it. The limit of 120 frames keeps a flight that never starts from
        // hanging the test.
        while (egg->transform().localScale().x == 1.5f && frames < 120) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
    FlightTest() {
        // The effect does not play by itself, so finding it playing later proves that the flight
        // started it.
        engine::Templates::Register("Burst", [](GameObject& root) { root.AddComponent<engine::ParticleSystem>()->playOnAwake = false; });
    }
    // The template registry outlives the fixture, so the name is released for other tests.
    ~FlightTest() override { engine::Templates::Unregister("Burst"); }
    MoveObjectToPoint* Launch(engine::Vector3 from, engine::Vector3 to) {
        target = GameObject::Create("Sidebar");
        target->transform().SetPosition(to);
        GameObject* egg = GameObject::Create("Egg");
        egg->transform().SetPosition(from);
        // The starting scale lies above the cap of 1.1, so the first step shows up as a jump from
        // 1.5 to 1.1.
        egg->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
        auto* flight = egg->AddComponent<MoveObjectToPoint>();
        flight->target = target->handle();
        flight->endEffectTemplate = "Burst";
        flight->StartMoveToTarget();
        return flight;
    }
    GameObject* target = nullptr;
};

TEST_F(FlightTest, ShrinksFromTheCapWhileFlyingAndBurstsAtTheTarget) {
    MoveObjectToPoint* flight = Launch({0, 0, 0}, {4, 3, 0});
    GameObject* egg = &flight->gameObject();
    EXPECT_NEAR(UntilFirstStep(egg), 60, 1) << "a second's wait";
    EXPECT_FLOAT_EQ(egg->transform().localScale().x, 1.1f) << "the first step clamps to 1.1";
    EXPECT_FLOAT_EQ(egg->transform().position().x, 0) << "eased from 0";
    float previous = 1.1f;
    int steps = 1;
    while (GameObject::Find("Egg") && steps < 300) {
        Frames(1);
        ++steps;
        // The egg may be destroyed during the frame just run, so it is looked up again before its
        // pointer is used.
        if (!GameObject::Find("Egg")) break;
        float s = egg->transform().localScale().x;
        EXPECT_LE(s, previous);
        EXPECT_GE(s, 0.013f);
        previous = s;
    }
    // Two seconds are 120 frames, and the few extra cover the counting of the first and last
    // steps.
    EXPECT_LT(steps, 125) << "within the two seconds";
    GameObject* burst = GameObject::Find("Burst");
    ASSERT_NE(burst, nullptr);
    EXPECT_FLOAT_EQ(burst->transform().position().x, 4);
    EXPECT_FLOAT_EQ(burst->transform().localScale().x, 0.5f);
    EXPECT_TRUE(burst->GetComponent<engine::ParticleSystem>()->isPlaying());
}

TEST_F(FlightTest, AnObjectAlreadyAtItsTargetBurstsAfterOneStep) {
    // In x and y the target is about 0.14 away, but in depth it is 5 away. Arriving at once shows
    // that depth does not count towards the distance.
    MoveObjectToPoint* near = Launch({1, 1, 0}, {1.1f, 1.1f, 5});
    UntilFirstStep(&near->gameObject());
    ASSERT_NE(GameObject::Find("Egg"), nullptr);
    Frames(1);
    EXPECT_EQ(GameObject::Find("Egg"), nullptr);
    EXPECT_NE(GameObject::Find("Burst"), nullptr);

    MoveObjectToPoint* plain = Launch({0, 0, 0}, {0.05f, 0, 0});
    // The flight has already been started here, so the effect's name is read at the end of the
    // flight and not at its start.
    plain->endEffectTemplate.clear();
    // 64 frames cover the wait of about 60 and leave a few for the flight.
    Frames(64);
    EXPECT_EQ(GameObject::Find("Egg"), nullptr) << "without an effect it just goes";
}

TEST_F(AnimationHelpersTest, RubbingHeatsUpAndTheLayerFadesThreeSecondsAfterRelease) {
    GameObject* heroine = Animated("Heroine");
    auto* animator = heroine->GetComponent<engine::Animator>();
    auto* rub = GameObject::Create("Surface")->AddComponent<Rubbable>();
    rub->lioraAnimator = animator->handle<engine::Animator>();
    Frames(1);
    EXPECT_EQ(rub->Heat(), 0);
    engine::PointerEventData drag;
    // A drag of (3, 4) pixels a frame reads as axes (0.3, 0.4): half a degree of heat a frame.
    engine::Vector2 at = engine::Input::mutableState().pointerPosition();
    // The pointer is moved once and no engine frame runs in the loop, so each drag reads the same
    // movement. Update is called by hand, and 40 steps of 0.5 give a heat of 20.
    engine::Input::mutableState().PointerMove({at.x + 3, at.y + 4});
    for (int i = 0; i < 40; ++i) {
        rub->OnDrag(drag);
        EXPECT_FLOAT_EQ(rub->heating, 0.5f);
        EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.5f);
        rub->Update();
    }
    EXPECT_FLOAT_EQ(rub->Heat(), 20);
    // Ending the drag stops the heating at once, but the heat itself falls in Update: 20, 10, 0,
    // and then it stays at 0.
    rub->OnEndDrag(drag);
    EXPECT_EQ(rub->heating, 0);
    rub->Update();
    EXPECT_FLOAT_EQ(rub->Heat(), 10) << "falls by 10 a frame";
    rub->Update();
    rub->Update();
    EXPECT_EQ(rub->Heat(), 0) << "never below 0";
    // 90 frames are 1.5 s, halfway through the fade, so the weight lies between 0 and 0.5. The 95
    // that follow bring the total to 185 frames, just past three seconds.
    Frames(90);
    EXPECT_GT(animator->GetLayerWeight(1), 0);
    EXPECT_LT(animator->GetLayerWeight(1), 0.5f);
    Frames(95);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0) << "three seconds after release";
    // With the falloff switched off, a heat that was set stays as it is, although nobody is
    // rubbing.
    rub->UseHeatFalloff = false;
    rub->Heat(7);
    rub->Update();
    EXPECT_EQ(rub->Heat(), 7);
}

}  // namespace
