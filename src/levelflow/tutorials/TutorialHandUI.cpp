#include "levelflow/tutorials/TutorialHandUI.h"

#include <cmath>

#include "engine/GameObject.h"

void TutorialHandUI::Awake() { gameObject().SetActive(false); }

void TutorialHandUI::SetData(const std::optional<HandTutorialData>& data) {
    if (data) _data = data;
}

void TutorialHandUI::UpdateUI() {
    if (!_data) return;
    engine::Transform& hand = gameObject().transform();
    const float degrees = _data->rotationPortrait.z;
    if (engine::GameObject* target = _data->pointToObject.get()) {
        if (_data->multiplyOffset) handOffset *= *_data->multiplyOffset;
        // Back from the target along the hand's own direction, so the fingertip meets it.
        const float radians = degrees * 3.14159265f / 180.f;
        const float away = -hand.lossyScale().y * handOffset;
        const engine::Vector3 at = target->transform().position();
        hand.SetPosition({at.x - std::sin(radians) * away, at.y + std::cos(radians) * away, 0});
    } else {
        hand.SetLocalPosition(_data->positionPortrait);
    }
    hand.SetLocalRotation(degrees);
    hand.SetLocalScale(_data->scalePortrait);
    gameObject().SetActive(true);
}
