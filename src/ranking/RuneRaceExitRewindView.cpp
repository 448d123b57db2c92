/*
 * Shows the price of leaving or rewinding, read from the current tally. Build makes two groups on
 * the same spot, one with the main rune and its next lower one, one with a single rune, and a row
 * for the minor runes' score. Each enabling runs Fill, which picks the group to show and writes
 * its pictures and texts.
 */
#include "ranking/RuneRaceExitRewindView.h"

#include <string>

#include "engine/ui/Placement.h"
#include "player/KPlayer.h"
#include "ranking/RePopupKit.h"
#include "ranking/RuneRace.h"

void RuneRaceExitRewindView::OnEnable() { Fill(); }

void RuneRaceExitRewindView::Fill() {
    // The cast also gives null when there is no event at all; the view then keeps what it showed
    // before.
    if (!dynamic_cast<const RuneRace*>(KPlayer::RankingEvent.get())) return;
    const auto tally = RuneRace::GetRuneRaceCollectorCollectedData();
    RePopupKit::SetText(totalScoreText, std::to_string(tally.minorRunesTotalScore));
    if (auto* minor = minorImage_.get()) minor->SetSprite(RePopupKit::SkinImage("Crown1Minor"));
    // Wood is the lowest main rune, so there is no lower one to point an arrow at.
    const bool lastTry = tally.grandRune.crownType == RuneRace::CrownType::Wood;
    RePopupKit::SetText(botText, RePopupKit::SkinText(lastTry ? "ExitRewindLastTry" : "ExitRewind"));
    // The two roots get opposite states, so one of them shows at a time; they would overlap
    // otherwise.
    if (auto* root = mainRuneToLesserRuneRoot.get()) root->SetActive(!lastTry);
    if (auto* root = onlyLesserRuneRoot.get()) root->SetActive(lastTry);
    // Picture and text come from the same rune, so the two cannot disagree. An image that is gone
    // is skipped.
    auto show = [](const engine::Handle<engine::Image>& image, const engine::Handle<engine::Text>& text,
                   const RuneRaceCollectableData& rune) {
        if (auto* i = image.get()) i->SetSprite(rune.looks);
        RePopupKit::SetText(text, RuneRace::GetTryText(rune.crownType));
    };
    if (lastTry) {
        show(onlyLesserRuneImage, onlyLesserRuneText, tally.grandRune);
    } else {
        show(mainRuneImage, mainRuneText, tally.grandRune);
        show(mainRuneToLesserImage, mainRuneToText, tally.grandRuneNext);
    }
}

namespace {

engine::GameObject* Group(engine::GameObject& parent, const char* name, engine::Vector2 size, engine::Vector2 at) {
    auto* group = engine::GameObject::Create(name, &parent);
    engine::PlaceAt(group, {0.5f, 0.5f}, size, at);
    return group;
}

engine::Handle<engine::Image> Rune(engine::GameObject& parent, engine::Vector2 at) {
    auto* image = RePopupKit::Box(parent, "Rune", {76, 76}, at, engine::Color::White())->GetComponent<engine::Image>();
    image->SetPreserveAspect(true);
    return image->handle<engine::Image>();
}

}  // namespace

RuneRaceExitRewindView* RuneRaceExitRewindView::Build(engine::GameObject& parent, engine::Vector2 size,
                                                      engine::Vector2 at) {
    engine::GameObject* root = Group(parent, "RuneRaceExitRewindView", size, at);
    // Offsets count from the view's middle. With a height of 220, top is 110: the text, 40 high,
    // sits at 90 and the total row, 44 high, at -88, each half its own height inside the edge.
    const float top = size.y / 2;
    auto* view = root->AddComponent<RuneRaceExitRewindView>();
    view->botText = RePopupKit::Label(*root, "BotText", {size.x, 40}, {0, top - 20}, 22);

    engine::GameObject* both = Group(*root, "MainRuneToLesserRuneRoot", {size.x, 110}, {0, -4});
    view->mainRuneImage = Rune(*both, {-90, 14});
    view->mainRuneText = RePopupKit::Label(*both, "MainRuneText", {140, 30}, {-90, -40}, 20);
    RePopupKit::Label(*both, "Arrow", {60, 50}, {0, 14}, 36)->SetText(">");
    view->mainRuneToLesserImage = Rune(*both, {90, 14});
    view->mainRuneToText = RePopupKit::Label(*both, "MainRuneToText", {140, 30}, {90, -40}, 20);
    view->mainRuneToLesserRuneRoot = both->handle();

    engine::GameObject* only = Group(*root, "OnlyLesserRuneRoot", {size.x, 110}, {0, -4});
    view->onlyLesserRuneImage = Rune(*only, {0, 14});
    view->onlyLesserRuneText = RePopupKit::Label(*only, "OnlyLesserRuneText", {140, 30}, {0, -40}, 20);
    // Hidden until Fill decides, as it lies on the same spot as the group above.
    only->SetActive(false);
    view->onlyLesserRuneRoot = only->handle();

    // The minor runes found in this attempt, lost either way.
    engine::GameObject* total = Group(*root, "Total", {size.x, 44}, {0, -top + 22});
    // Placed under the root and not in either group, so the minor runes' score stays visible
    // whichever group Fill shows.
    auto* minor = RePopupKit::Box(*total, "Minor", {36, 36}, {-30, 0}, engine::Color::White())->GetComponent<engine::Image>();
    minor->SetPreserveAspect(true);
    view->minorImage_ = minor->handle<engine::Image>();
    view->totalScoreText = RePopupKit::Label(*total, "TotalScoreText", {80, 44}, {30, 0}, 30);
    return view;
}
