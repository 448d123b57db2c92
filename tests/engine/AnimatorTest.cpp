// Animator states, transitions and clip events, loaded from JSON as in assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A popup-like controller: "In" plays once with events, then "Idle" loops until "Out" is
// triggered; a bool sends Idle to "Wobble".
const char* kPopup = R"({
  "parameters": [
    {"name": "Out", "type": "Trigger"},
    {"name": "Wobbly", "type": "Bool"},
    {"name": "Speedup", "type": "Float", "default": 1}
  ],
  "clips": [
    {"name": "PopupDefault_in", "length": 0.5, "events": [
      {"time": 0.4, "function": "Third"},
      {"time": 0.0, "function": "First"},
      {"time": 0.1, "function": "Second", "string": "two", "int": 2},
      {"time": 0.5, "function": "OnEndAnimation"}
    ], "curves": [{"path": "", "property": "localScale", "keys": [[0, 0.5], [0.5, 1]]}]},
    {"name": "Idle", "length": 1, "loop": true, "events": [{"time": 0.5, "function": "Tick"}]},
    {"name": "PopupDefault_out", "length": 0.25, "events": [{"time": 0.25, "function": "Hide"}]},
    {"name": "Wobble", "length": 2}
  ],
  "layers": [{
    "name": "Base Layer",
    "defaultState": "PopupDefault_in",
    "states": [
      {"name": "PopupDefault_in", "clip": "PopupDefault_in", "speedParameter": "Speedup",
       "transitions": [{"to": "Idle", "exitTime": 1}]},
      {"name": "Idle", "clip": "Idle",
       "transitions": [{"to": "Wobble", "conditions": [{"parameter": "Wobbly", "mode": "If"}]}]},
      {"name": "Wobble", "clip": "Wobble"},
      {"name": "PopupDefault_out", "clip": "PopupDefault_out"},
      {"name": "New State"}
    ],
    "anyState": [{"to": "PopupDefault_out", "conditions": [{"parameter": "Out", "mode": "If"}]}]
  }]
})";

class Recorder : public Component {
public:
    std::vector<std::string> calls;
    void Awake() override {
        for (const char* name : {"First", "Second", "Third", "OnEndAnimation", "Tick", "Hide"})
            AnimationEvents::Register(*this, name, [this, name](const AnimationEvent& e) {
                calls.push_back(std::string(name) + (e.stringParameter.empty() ? "" : ":" + e.stringParameter));
            });
    }
};

class AnimatorTest : public testsupport::EngineTest {
protected:
    AnimatorTest() {
        Time::SetMaximumDeltaTime(10);
        std::string error;
        controller = AnimatorController::FromJson(kPopup, "popup", error);
        EXPECT_TRUE(controller) << error;
        GameObject* o = GameObject::Create("Popup");
        recorder = o->AddComponent<Recorder>();
        animator = o->AddComponent<Animator>();
        animator->SetController(controller);
    }
    std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }

    AnimatorControllerPtr controller;
    Recorder* recorder = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, EventsFireInOrderAndOnceEvenWhenAFrameSkipsSeveral) {
    app->Step(0.05);
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"First"});
    app->Step(0.5);  // over Second, Third and the end in one frame, then into Idle
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"First", "Second:two", "Third", "OnEndAnimation"}));
    EXPECT_EQ(State(), "Idle");
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.05f, 1e-4);  // the time left over
    recorder->calls.clear();
    app->Step(3);  // a looping clip fires its event on every pass
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Tick", "Tick", "Tick"}));
}

TEST_F(AnimatorTest, TriggersAndBoolsChangeState) {
    app->Step(0.6);
    ASSERT_EQ(State(), "Idle");
    animator->SetBool("Wobbly", true);
    app->Step(0.01);
    EXPECT_EQ(State(), "Wobble");
    animator->SetTrigger("Out");
    app->Step(0.3);
    EXPECT_EQ(State(), "PopupDefault_out");
    EXPECT_FALSE(animator->GetBool("Out"));  // the transition used the trigger up
    EXPECT_EQ(recorder->calls.back(), "Hide");
    app->Step(1);
    EXPECT_EQ(State(), "PopupDefault_out");  // a finished clip without transitions stays
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1);
}

// Conditions and speeds read the parameters found when a state was entered: those must be the
// animator's own, found again after it starts over or gets a new controller.
TEST_F(AnimatorTest, ParametersAreEachAnimatorsOwnAndFoundAgainAfterAStartOver) {
    auto* twin = GameObject::Create("Twin")->AddComponent<Animator>();
    twin->SetController(controller);
    app->Step(0.6);
    animator->SetBool("Wobbly", true);
    app->Step(0.01);
    EXPECT_EQ(State(), "Wobble");
    EXPECT_EQ(twin->GetCurrentAnimatorStateInfo(0).name, "Idle");

    struct Round {
        const char* how;
        std::function<void()> startOver;
    };
    std::string error;
    const Round rounds[] = {
        {"enabled again", [&] { animator->SetEnabled(false), animator->SetEnabled(true); }},
        {"a new controller", [&] { animator->SetController(AnimatorController::FromJson(kPopup, "copy", error)); }},
    };
    for (const auto& round : rounds) {
        round.startOver();
        animator->SetFloat("Speedup", 2);
        app->Step(0.3);  // twice as fast: past the 0.5 s clip's end
        EXPECT_EQ(State(), "Idle") << round.how;
        animator->SetBool("Wobbly", true);
        app->Step(0.01);
        EXPECT_EQ(State(), "Wobble") << round.how;
        animator->SetTrigger("Out");
        recorder->calls.clear();
        app->Step(0.3);
        EXPECT_EQ(State(), "PopupDefault_out") << round.how;
        // A trigger left set would send the any-state transition round again every frame.
        EXPECT_EQ(recorder->calls, std::vector<std::string>{"Hide"}) << round.how;
    }
    EXPECT_EQ(twin->GetCurrentAnimatorStateInfo(0).name, "Idle");
}

// Controllers built in code may gain transitions after an animator entered the state.
TEST_F(AnimatorTest, ATransitionAddedToThePlayingStateIsTaken) {
    app->Step(0.6);
    ASSERT_EQ(State(), "Idle");
    for (auto& state : controller->layers[0].states)
        if (state.name == "Idle")
            for (int i = 0; i < 8; ++i)  // enough to move the list in memory
                state.transitions.push_back({"PopupDefault_out", false, 1, {{"Speedup", AnimatorCondition::Mode::Greater, 100.f + i}}});
    animator->SetFloat("Speedup", 50);
    app->Step(0.01);
    EXPECT_EQ(State(), "Idle");
    animator->SetFloat("Speedup", 107.5f);
    app->Step(0.01);
    EXPECT_EQ(State(), "PopupDefault_out");
}

TEST_F(AnimatorTest, PlayRestartsOnlyWhenAskedAndSpeedScales) {
    animator->SetFloat("Speedup", 2);
    app->Step(0.1);  // twice as fast: 0.2 s into the clip
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-4);
    animator->Play("PopupDefault_in");  // already playing: goes on
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-4);
    recorder->calls.clear();
    animator->Play("PopupDefault_in", 0, 0);  // from the start: its events come again
    app->Step(0.01);
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"First"});
    animator->Play("New State");
    EXPECT_EQ(State(), "New State");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 1);
}

TEST_F(AnimatorTest, CurvesMoveTheObjectAndLengthsAreByExactName) {
    app->Step(0.25);
    EXPECT_NEAR(animator->transform().localScale().x, 0.75f, 1e-4);
    EXPECT_FLOAT_EQ(animator->GetClipLength("PopupDefault_out"), 0.25f);
    EXPECT_FLOAT_EQ(animator->GetClipLength("popupdefault_out"), 0);
    EXPECT_FLOAT_EQ(animator->GetStateLength("Idle"), 1);
    EXPECT_FLOAT_EQ(animator->GetStateLength("Nope"), 0);
}

TEST_F(AnimatorTest, ACurveWritesWhatItsPropertyNamesNowAndAlphaReachesTheFirstLiveTarget) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root);
    AnimationCurve curve{"Child", "localPosition.x", {{0, 2}, {1, 4}}};
    curve.Apply(*root, 0.5f, 1);
    EXPECT_FLOAT_EQ(child->transform().localPosition().x, 3);
    // The name is kept with what it was read as: a property changed later is read again.
    curve.property = "localScale.y";
    curve.Apply(*root, 1, 1);
    EXPECT_FLOAT_EQ(child->transform().localScale().y, 4);
    EXPECT_FLOAT_EQ(child->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(child->transform().localPosition().x, 3);
    curve.property = "localPosition";  // not a property: nothing is written
    curve.Apply(*root, 0, 1);
    EXPECT_FLOAT_EQ(child->transform().localPosition().x, 3);

    // Alpha goes to a canvas group, else a graphic, else a sprite renderer (past other 2D
    // renderers); one whose destruction is pending is passed over.
    child->AddComponent<LineRenderer>();
    auto* sprite = child->AddComponent<SpriteRenderer>();
    auto* image = child->AddComponent<Image>();
    auto* group = child->AddComponent<CanvasGroup>();
    curve.property = "alpha";
    curve.keys = {{0, 0.25f}};
    curve.Apply(*root, 0, 1);
    EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
    EXPECT_FLOAT_EQ(image->alpha(), 1);
    GameObject::Destroy(group);
    curve.keys = {{0, 0.5f}};
    curve.Apply(*root, 0, 1);
    EXPECT_FLOAT_EQ(image->alpha(), 0.5f);
    GameObject::Destroy(image);
    curve.keys = {{0, 0.75f}};
    curve.Apply(*root, 0, 0.5f);
    EXPECT_FLOAT_EQ(sprite->color().a, 0.875f);
}

TEST_F(AnimatorTest, AClipAddedOrReplacedWhilePlayingIsTheOneUsed) {
    app->Step(0.6);
    ASSERT_EQ(State(), "Idle");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 1);
    // The playing state's clip replaced by a longer one, and a state's clip renamed to one
    // added later: each is looked up again.
    AnimationClip longer;
    longer.name = "Idle";
    longer.length = 4;
    longer.loop = true;
    controller->AddClip(longer);
    app->Step(0.01);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 4);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, (0.1f + 0.01f) / 4, 1e-4);
    AnimationClip other;
    other.name = "Other";
    other.length = 8;
    controller->AddClip(other);
    for (auto& state : controller->layers[0].states)
        if (state.name == "Idle") state.clip = "Other";
    app->Step(0.01);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 8);
}

TEST_F(AnimatorTest, ReEnablingStartsOverAndMissingThingsAreReportedOnce) {
    app->Step(0.6);
    animator->SetBool("Wobbly", true);
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    EXPECT_EQ(State(), "PopupDefault_in");
    EXPECT_FALSE(animator->GetBool("Wobbly"));

    animator->SetTrigger("Nope");
    animator->SetTrigger("Nope");
    animator->Play("Nowhere");
    EXPECT_EQ(log.CountContaining("no parameter 'Nope'"), 1);
    EXPECT_EQ(log.CountContaining("no state 'Nowhere'"), 1);

    AnimationEvents::Unregister(*recorder, "First");
    animator->Play("PopupDefault_in", 0, 0);
    app->Step(0.01);
    EXPECT_EQ(log.CountContaining("'First'"), 1);  // an event nobody takes is reported
}

TEST_F(AnimatorTest, ControllersLoadFromAssetsAndBadFilesAreRefused) {
    std::filesystem::create_directories(data.path() / "Animations");
    std::ofstream(data.path() / "Animations" / "Popup.json") << kPopup;
    std::ofstream(data.path() / "Animations" / "Broken.json") << "{ not json";
    std::ofstream(data.path() / "Animations" / "Dangling.json")
        << R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "B"}]}]}]})";
    Paths::SetAssetsFolder(data.str());
    AnimatorController::ClearCache();
    auto loaded = AnimatorController::Load("Popup");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name, "Popup");
    EXPECT_EQ(AnimatorController::Load("Popup"), loaded);  // cached
    EXPECT_FALSE(AnimatorController::Load("Broken"));
    EXPECT_FALSE(AnimatorController::Load("Dangling"));
    EXPECT_FALSE(AnimatorController::Load("../Outside"));
    EXPECT_EQ(log.CountContaining("not valid JSON"), 1);
    EXPECT_EQ(log.CountContaining("unknown state 'B'"), 1);
    EXPECT_FALSE(animator->LoadController("Missing"));

    // A controller one assets folder lacks is found once a folder that has it is set.
    testsupport::TempDir other;
    std::filesystem::create_directories(other.path() / "Animations");
    std::ofstream(other.path() / "Animations" / "Missing.json") << kPopup;
    Paths::SetAssetsFolder(other.str());
    EXPECT_TRUE(AnimatorController::Load("Missing"));
    Paths::SetAssetsFolder("");
    AnimatorController::ClearCache();
}

}  // namespace

TEST_F(AnimatorTest, AnEventAtTheExitTimeFiresBeforeTheTransitionWhateverTheFrameLength) {
    const char* kBanner = R"({
      "clips": [{"name": "Banner", "length": 2.6, "events": [{"time": 2.6, "function": "OnEndAnimation"}]},
                {"name": "Gone", "length": 1}],
      "layers": [{"name": "Base Layer", "defaultState": "Banner", "states": [
        {"name": "Banner", "clip": "Banner", "transitions": [{"to": "Gone", "exitTime": 1}]},
        {"name": "Gone", "clip": "Gone"}]}]
    })";
    for (double frame : {1.0 / 60, 1.0 / 30, 0.017, 0.0333}) {
        std::string error;
        auto banner = AnimatorController::FromJson(kBanner, "banner", error);
        ASSERT_TRUE(banner) << error;
        recorder->calls.clear();
        animator->SetController(banner);
        for (int i = 0; i < static_cast<int>(3.0 / frame); ++i) app->Step(frame);
        EXPECT_EQ(State(), "Gone") << frame;
        EXPECT_EQ(recorder->calls, std::vector<std::string>{"OnEndAnimation"}) << "frames of " << frame << " s";
    }
}

TEST(AnimatorControllerOrder, ClipsKeepTheOrderOfTheirFileAndAReplacedClipKeepsItsPlace) {
    std::string error;
    auto c = AnimatorController::FromJson(
        R"({"clips": [{"name": "Out", "length": 0.5}, {"name": "In", "length": 0.3}, {"name": "Out", "length": 0.7}]})",
        "order", error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->clipOrder, (std::vector<std::string>{"Out", "In"}));
    EXPECT_FLOAT_EQ(c->ClipLength(c->clipOrder.front()), 0.7f);
}
