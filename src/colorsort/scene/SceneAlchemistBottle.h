#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventInterfaces.h"

// One bottle of the event scene's tower: its liquid shows the level's stars ("_Fill" of its own
// material), and a won level's bottle fills once in an animation.
class SceneAlchemistBottle : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Handle<engine::SpriteRenderer> bottle;
    // The object whose renderers draw in the bottle's drawing order.
    engine::Handle<engine::GameObject> sortGroup;
    std::vector<engine::Handle<engine::GameObject>> starsOn, starsOff;
    // Height above this bottle's anchor at which the next bottle of the tower stands.
    float distanceTop = 1;
    std::function<void()> onClick;
    // The fill while the animation runs; -1 when idle.
    float _myFloat = -1;

    SceneAlchemistBottle& Init(float fill, int sortOrder, std::function<void()> click);
    // "_Fill" to 0, then `_myFloat` runs from where it is to 1 over `duration` seconds.
    void FillIn(float duration, std::function<void()> onComplete);

    // The order given by Init; a lower bottle draws over the one above it.
    int sortOrder() const { return sortOrder_; }
    float fill() const;
    bool filling() const { return filling_; }

    void Update() override;
    void OnPointerClick(engine::PointerEventData& data) override;

private:
    void SetFill(float value);

    int sortOrder_ = 0;
    bool filling_ = false;
    float from_ = -1, elapsed_ = 0, duration_ = 0;
    std::function<void()> onComplete_;
};
