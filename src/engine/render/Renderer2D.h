#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/render/Affine2.h"
#include "engine/render/Rect.h"

namespace engine {

class RenderContext;

// A world object that draws: sprites, lines, particles. Drawn back to front by sorting layer,
// then sorting order, then depth (larger z is farther, drawn first), then creation order.
class Renderer2D : public Component {
public:
    const std::string& sortingLayerName() const { return sortingLayer_; }
    void SetSortingLayerName(std::string name) { sortingLayer_ = std::move(name); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    ComponentKind registryKind() const final { return ComponentKind::Renderer2D; }

    // The world rectangle it draws in, for the view tests; none when it cannot tell (then it
    // counts as seen by any camera).
    virtual std::optional<Rect> worldBounds() const { return std::nullopt; }

    // Draws with `worldToDevice` mapping world x/y to device pixels.
    virtual void Draw(RenderContext& context, const Affine2& worldToDevice) = 0;

private:
    std::string sortingLayer_ = "Default";
    int sortingOrder_ = 0;
};

}  // namespace engine
