/*
 * Plays a won level's result in timed steps. StartVisuals starts Visuals, which fills the texts
 * from the tally, unfolds the minor runes' row and starts the flow clip. That clip's events call
 * AddScore and AddScoreFinished four times over, and the last stage starts Finish, which folds the
 * row and sets `ended`. The routines and the clips run on separate clocks, so their lengths have
 * to fit each other.
 */
#include "ranking/RuneRaceLevelComplete.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Placement.h"
#include "player/KPlayer.h"
#include "ranking/RePopupKit.h"
#include "ranking/RuneRace.h"

namespace {

// Each name serves as clip name and as state name, and Play is called with it. SlideOut makes the
// row appear and SlideIn makes it vanish.
constexpr const char* kSlideOut = "RuneRaceWinScreenSlideOut";
constexpr const char* kFlow = "RuneRaceWinScreenFlow";
constexpr const char* kScoreAdd = "RuneRaceWinScreenScoreAdd";
constexpr const char* kSlideIn = "RuneRaceWinScreenSlideIn";
// The minor runes' row under the main rune, and where it slides from.
constexpr float kBreakdownY = -28;
// The row starts 30 above its resting place, at 2, and comes down to -28 while fading in.
constexpr float kBreakdownFromY = kBreakdownY + 30;

engine::AnimationClip Clip(std::string name, float length, std::vector<engine::AnimationCurve> curves,
                           std::vector<engine::AnimationEvent> events = {}) {
    engine::AnimationClip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.curves = std::move(curves);
    clip.events = std::move(events);
    clip.SortEvents();
    return clip;
}

// Layer 1 runs the stages, 2 the plus mark's pulse, 3 the breakdown's coming and going.
std::shared_ptr<engine::AnimatorController> Controller() {
    // Built on the first call and then shared by each view, so it must hold nothing that belongs
    // to a single view.
    static std::shared_ptr<engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "RuneRaceLevelComplete";
        std::vector<engine::AnimationEvent> stages;
        for (int stage = 0; stage < 4; ++stage) {
            // The scores are added at 0.2, 0.7, 1.2 and 1.7 seconds, and the shown total follows
            // 0.3 later, last at 2.0. The flow clip's length of 2.2 has to stay above that, or the
            // last events would lie beyond its end.
            const float at = 0.2f + 0.5f * static_cast<float>(stage);
            stages.push_back({at, "AddScore", "", 0, stage});
            stages.push_back({at + 0.3f, "AddScoreFinished", "", 0, 0});
        }
        // The position in this array is the layer number given to Play, so the order must not
        // change. The first state of each layer is its default, which keeps the plus mark and the
        // row invisible until they are played. The plus mark's 0.4 seconds fit in the 0.5 between
        // two stages, so one pulse is over before the next.
        const std::vector<std::pair<std::string, engine::AnimationClip>> layers[] = {
            {{"Idle", Clip("RuneRaceWinScreenIdle", 1, {})}},
            {{"FlowIdle", Clip("RuneRaceWinScreenFlowIdle", 1, {})}, {kFlow, Clip(kFlow, 2.2f, {}, stages)}},
            {{"PlusIdle", Clip("RuneRaceWinScreenPlusIdle", 1, {engine::AnimationCurve{"Plus", "alpha", {{0, 0}}}})},
             {kScoreAdd, Clip(kScoreAdd, 0.4f,
                              {engine::AnimationCurve{"Plus", "localScale", {{0, 1.5f}, {0.15f, 1.1f}, {0.4f, 1}}},
                               engine::AnimationCurve{"Plus", "alpha", {{0, 1}, {0.3f, 1}, {0.4f, 0}}}})}},
            {{"Folded", Clip("RuneRaceWinScreenFolded", 1, {engine::AnimationCurve{"Breakdown", "alpha", {{0, 0}}}})},
             {kSlideOut, Clip(kSlideOut, 0.4f,
                              {engine::AnimationCurve{"Breakdown", "alpha", {{0, 0}, {0.4f, 1}}},
                               engine::AnimationCurve{"Breakdown", "localPosition.y", {{0, kBreakdownFromY}, {0.4f, kBreakdownY}}}})},
             {kSlideIn, Clip(kSlideIn, 0.4f,
                             {engine::AnimationCurve{"Breakdown", "alpha", {{0, 1}, {0.4f, 0}}},
                              engine::AnimationCurve{"Breakdown", "localPosition.y", {{0, kBreakdownY}, {0.4f, kBreakdownFromY}}}})}},
        };
        for (const auto& states : layers) {
            engine::AnimatorLayer layer;
            layer.name = "Layer" + std::to_string(c->layers.size());
            layer.defaultState = states.front().first;
            for (const auto& [state, clip] : states) {
                layer.states.push_back(engine::AnimatorState{state, clip.name, 1, "", {}});
                c->AddClip(clip);
            }
            c->layers.push_back(std::move(layer));
        }
        return c;
    }();
    return controller;
}

std::string Count(int32_t amount) { return "x" + std::to_string(amount); }

// The skin's picture of the minor runes of tally bucket `bucket` (0 gold .. 3 wood).
std::string MinorKey(int bucket) { return "Crown" + std::to_string(4 - bucket) + "Minor"; }

}  // namespace

void RuneRaceLevelComplete::Awake() {
    // The names must match those in the flow clip's events; the stage travels in the event's int
    // parameter.
    engine::AnimationEvents::Register(*this, "AddScore",
                                      [this](const engine::AnimationEvent& e) { AddScore(e.intParameter); });
    engine::AnimationEvents::Register(*this, "AddScoreFinished", std::function<void()>([this] { AddScoreFinished(); }));
}

void RuneRaceLevelComplete::StartVisuals() {
    ended = false;
    // Both routines are stopped, or a Finish left from an earlier showing could set `ended` in the
    // middle of this one.
    StopCoroutine(visuals_);
    StopCoroutine(finish_);
    if (!dynamic_cast<const RuneRace*>(KPlayer::RankingEvent.get())) {
        engine::Log::Error("RuneRaceLevelComplete without a rune race");
        // Set although nothing was shown, so that a popup waiting for `ended` still brings its
        // buttons.
        ended = true;
        gameObject().SetActive(false);
        return;
    }
    // An earlier call without a rune race may have hidden the object.
    gameObject().SetActive(true);
    visuals_ = StartCoroutine(Visuals());
}

engine::Routine RuneRaceLevelComplete::Visuals() {
    const auto tally = RuneRace::GetRuneRaceCollectorCollectedData();
    RePopupKit::SetText(mainCrownText, RuneRace::GetTryText(tally.grandRune.crownType));
    if (auto* image = mainCrownImage.get()) image->SetSprite(tally.grandRune.looks);
    // Kept as copies, because the stages read them seconds later, when the collector's list may
    // already be cleared.
    scores = tally.scores;
    amounts = tally.amounts;
    // The text names are one kind off the buckets: the platinum text shows gold, the gold one
    // silver and the silver one bronze. Wood matches.
    RePopupKit::SetText(platinumMinorCrownText, Count(amounts[0]));
    RePopupKit::SetText(goldMinorCrownText, Count(amounts[1]));
    RePopupKit::SetText(silverMinorCrownText, Count(amounts[2]));
    RePopupKit::SetText(woodMinorCrownText, Count(amounts[3]));
    for (int i = 0; i < 4; ++i)
        if (auto* image = minorImages_[static_cast<size_t>(i)].get()) image->SetSprite(RePopupKit::SkinImage(MinorKey(i)));
    // The stages add the minor runes to the main rune, so the view ends on the level's total.
    score = scores[4];
    // Writes the main rune's score as the starting total.
    AddScoreFinished();
    RePopupKit::SetText(mainScorePlusText, "");
    RuneRace::ReportRunesCollected(true);
    co_await engine::WaitForSeconds(0.25f);
    if (auto* a = animator.get()) a->Play(kSlideOut, 3, 0);
    // The row needs 0.4 of this half second to unfold, so it stands still before the first score
    // is added.
    co_await engine::WaitForSeconds(0.5f);
    if (auto* a = animator.get()) a->Play(kFlow, 1, 0);
}

void RuneRaceLevelComplete::AddScore(int32_t stage) {
    // Index 4 of scores is the main rune, already in the total; letting it through would count it
    // twice.
    if (stage < 0 || stage > 3) return;
    if (auto* a = animator.get()) a->Play(kScoreAdd, 2, 0);
    // The sum changes here but its text waits for AddScoreFinished. With scores {10, 0, 0, 2, 50}
    // the total goes 50, 60, 60, 60, 62; a stage without runes still shows "+0".
    score += scores[static_cast<size_t>(stage)];
    RePopupKit::SetText(mainScorePlusText, "+" + std::to_string(scores[static_cast<size_t>(stage)]));
    if (stage == 3) {
        // Keeps a single Finish running if the last stage is reported again.
        StopCoroutine(finish_);
        finish_ = StartCoroutine(Finish());
    }
}

engine::Routine RuneRaceLevelComplete::Finish() {
    // The last AddScoreFinished comes 0.3 seconds after stage 3, so the final total is on show
    // before the row folds.
    co_await engine::WaitForSeconds(1);
    if (auto* a = animator.get()) a->Play(kSlideIn, 3, 0);
    co_await engine::WaitForSeconds(1);
    // Reached about 4.45 seconds after the start: 0.75 until the flow, 1.7 until its last stage
    // and 2 in here.
    ended = true;
}

void RuneRaceLevelComplete::AddScoreFinished() { RePopupKit::SetText(mainScoreText, std::to_string(score)); }

RuneRaceLevelComplete* RuneRaceLevelComplete::Build(engine::GameObject& parent, engine::Vector2 at) {
    auto* root = engine::GameObject::Create("RuneRaceLevelComplete", &parent);
    engine::PlaceAt(root, {0.5f, 0.5f}, {420, 110}, at);
    auto* view = root->AddComponent<RuneRaceLevelComplete>();
    auto picture = [](engine::GameObject& in, const std::string& name, engine::Vector2 size, engine::Vector2 where) {
        auto* image = RePopupKit::Box(in, name, size, where, engine::Color::White())->GetComponent<engine::Image>();
        image->SetPreserveAspect(true);
        return image->handle<engine::Image>();
    };
    view->mainCrownImage = picture(*root, "MainCrown", {56, 56}, {-150, 26});
    view->mainCrownText = RePopupKit::Label(*root, "MainCrownText", {120, 30}, {-60, 26}, 22);
    view->mainScoreText = RePopupKit::Label(*root, "MainScore", {110, 50}, {80, 26}, 36);
    // The clips find their targets by the names "Plus" and "Breakdown", and their alpha curves
    // need the CanvasGroup on each. Renaming either object here means changing the curves as well.
    auto* plus = engine::GameObject::Create("Plus", root);
    engine::PlaceAt(plus, {0.5f, 0.5f}, {90, 40}, {170, 26});
    plus->AddComponent<engine::CanvasGroup>();
    view->mainScorePlusText = RePopupKit::Label(*plus, "MainScorePlus", {90, 40}, {0, 0}, 26);

    // Gold, silver, bronze and wood minor runes, each with its count.
    auto* breakdown = engine::GameObject::Create("Breakdown", root);
    engine::PlaceAt(breakdown, {0.5f, 0.5f}, {420, 50}, {0, kBreakdownY});
    breakdown->AddComponent<engine::CanvasGroup>()->SetAlpha(0);
    // In bucket order, so that index i means the same kind here, in minorImages_ and in the tally.
    engine::Handle<engine::Text>* texts[] = {&view->platinumMinorCrownText, &view->goldMinorCrownText,
                                             &view->silverMinorCrownText, &view->woodMinorCrownText};
    for (int i = 0; i < 4; ++i) {
        // Columns stand at -150, -50, 50 and 150, each with its picture 22 to the left and its
        // count 22 to the right.
        const float x = -150.0f + 100.0f * static_cast<float>(i);
        const std::string key = MinorKey(i);
        view->minorImages_[static_cast<size_t>(i)] = picture(*breakdown, key, {38, 38}, {x - 22, 0});
        *texts[i] = RePopupKit::Label(*breakdown, key + "Count", {56, 36}, {x + 22, 0}, 22);
    }
    // Sits on the root, the parent of both objects the curves name, and beside the view that
    // registers the events.
    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetController(Controller());
    view->animator = animator->handle<engine::Animator>();
    return view;
}
