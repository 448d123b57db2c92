#pragma once

#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A rectangle darkened in the graphic's colour except for a round clear spot, read from named
// numbers of a material shared with whoever moves the spot:
//   "_SpotPositonX", "_SpotPositionY": the spot's centre, -1..1 across the rectangle (0 the middle);
//   "_SpotSize": the spot's radius as a share of the rectangle's shorter side;
//   "_Transparency": the darkness, multiplying the colour's alpha (0 draws nothing);
//   "_Fade": the soft rim, as a share of the radius (0 a hard edge, 1 soft from the centre).
// A value never set reads as 0, so a bare material draws nothing.
class SpotlightOverlay : public Graphic {
public:
    static constexpr const char* kPositionX = "_SpotPositonX";
    static constexpr const char* kPositionY = "_SpotPositionY";
    static constexpr const char* kSize = "_SpotSize";
    static constexpr const char* kTransparency = "_Transparency";
    static constexpr const char* kFade = "_Fade";

    SpotlightOverlay();

    const MaterialPtr& sharedMaterial() const { return material_; }
    void SetSharedMaterial(MaterialPtr material) { material_ = std::move(material); }

    // The darkness at a local point of the rectangle (0 in the spot, the full darkness outside).
    float DarknessAt(Vector2 local) const;

    void Populate(UIDrawContext& context) override;

private:
    struct Spot {
        Vector2 centre;
        float radius = 0, inner = 0, darkness = 0;
    };
    Spot SpotIn(const Rect& r) const;

    MaterialPtr material_;
};

}  // namespace engine
