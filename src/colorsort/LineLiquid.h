#pragma once

#include "colorsort/ColorSegment.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/render/LineRenderer.h"

namespace ColorSort {

// The stream of liquid while a bottle pours: a two-point line from the pouring lip to the
// receiving bottle, redrawn every frame while shown.
class LineLiquid : public engine::Component {
public:
    // How far above the receiver's position the stream ends.
    static constexpr float kEndRaise = 0.05f;

    engine::Handle<engine::LineRenderer> lRenderer;
    engine::Handle<engine::GameObject> from, to;

    void AddLine(engine::GameObject& from, engine::GameObject& to, const ColorSegment& segment);
    void ActivateLine();
    void DisableLine();
    void Redraw();

    void Update() override;
};

}  // namespace ColorSort
