/*
 * Places and shows a pointing hand from the stored record. SetData comes first, since UpdateUI
 * does nothing without a record; UpdateUI then picks a target point and backs the hand off from
 * it, or falls to a fixed local place, and activates the object that Awake hid. For a highlighted
 * HUD element PlaceAnchors must run before UpdateUI, because UpdateUI reads where the anchors
 * stand at that moment.
 */
#include "levelflow/tutorials/TutorialHandUI.h"

#include <cmath>

#include "engine/GameObject.h"
#include "gameplay/KBall.h"
#include "gameplay/KLevelPath.h"
#include "levelflow/tutorials/TutorialPooledUI.h"
#include "levelflow/tutorials/TutorialWidgetParts.h"

void TutorialHandUI::Awake() { gameObject().SetActive(false); }

void TutorialHandUI::SetData(const std::optional<HandTutorialData>& data) {
    if (data) _data = data;
}

void TutorialHandUI::UpdateUI() { UpdateUI(false, false, false, std::nullopt, {}); }

void TutorialHandUI::UpdateUI(bool highlightScore, bool highlightBooster, bool highlightRainbow,
                              std::optional<int32_t> highlightedBallIndex,
                              const std::vector<engine::Handle<KLevelPath>>& paths) {
    if (!_data) return;
    engine::Transform& hand = gameObject().transform();
    const float degrees = _data->rotationPortrait.z;
    std::optional<engine::Vector3> target;
    if (highlightedBallIndex && !paths.empty()) {
        const std::vector<KBall*> balls = TutorialPooledUI::LastChainBalls(paths[0].get());
        // Counts back from the chain's end: with 10 marbles, index 0 gives 9 and index 12 gives
        // -3. An index off the chain leaves no target, so the hand takes the local place below and
        // pointToObject is not tried.
        const int64_t i = static_cast<int64_t>(balls.size()) - 1 - *highlightedBallIndex;
        if (i >= 0 && i < static_cast<int64_t>(balls.size())) {
            // Where the marble shows on the hand's canvas.
            TutorialPooledUI::PlaceOver(gameObject(), balls[static_cast<size_t>(i)]->transform().position(), 0);
            target = transform().position();
        }
    } else if (engine::GameObject* object = _data->pointToObject.get()) {
        if (_data->multiplyOffset) handOffset *= *_data->multiplyOffset;
        target = object->transform().position();
    }
    if (target) {
        // Back from the target along the hand's own direction, so the fingertip meets it.
        const float radians = degrees * 3.14159265f / 180.f;
        // With no rotation, scale 1 and offset 50, away is -50 and the hand stands 50 below the
        // target; at 90 degrees it stands 50 to the right instead.
        const float away = -hand.lossyScale().y * handOffset;
        hand.SetPosition({target->x - std::sin(radians) * away, target->y + std::cos(radians) * away, 0});
    } else {
        engine::Vector3 at = _data->positionPortrait * TutorialWidgetParts::kStepUnitsToCanvas;
        auto anchor = [](const engine::Handle<engine::GameObject>& h) -> std::optional<engine::Vector3> {
            if (engine::GameObject* o = h.get()) return o->transform().localPosition();
            return std::nullopt;
        };
        // Later checks win when several highlights are set: rainbow over booster over score. A
        // missing anchor leaves the earlier place standing.
        if (auto a = highlightScore ? anchor(scoreUIPosition) : std::nullopt)
            at = {a->x - 2 * handOffset, a->y - handOffset, at.z};
        if (auto a = highlightBooster ? anchor(boosterUIPosition) : std::nullopt) at = {a->x, a->y + handOffset, 0};
        if (auto a = highlightRainbow ? anchor(rainbowUIPosition) : std::nullopt)
            at = {a->x - handOffset, a->y + handOffset, 0};
        hand.SetLocalPosition(at);
    }
    hand.SetLocalRotation(degrees);
    hand.SetLocalScale(_data->scalePortrait);
    gameObject().SetActive(true);
}

void TutorialHandUI::PlaceAnchors(const engine::GameObject* booster, const engine::GameObject* rainbow,
                                  const engine::GameObject* score) {
    const std::pair<const engine::Handle<engine::GameObject>*, const engine::GameObject*> anchors[] = {
        {&boosterUIPosition, booster}, {&rainbowUIPosition, rainbow}, {&scoreUIPosition, score}};
    for (const auto& [anchor, target] : anchors)
        if (engine::GameObject* a = anchor->get(); a && target) TutorialWidgetParts::PlaceOverUI(*a, *target);
}
