#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

// A sprite (or a plain rectangle of its colour when it has none) in a UI rectangle. Sliced
// images keep their sprite's borders at a fixed size; filled images show `fillAmount` of the
// picture, cut straight or swept around a centre (timers, progress bars).
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins: Horizontal 0 left 1 right; Vertical 0 bottom 1 top; Radial90 0 bottom-left
    // 1 top-left 2 top-right 3 bottom-right; Radial180 and Radial360 0 bottom 1 left 2 top 3 right.

    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr s) {
        if (s != sprite_) MarkPreferredSizeDirty();
        sprite_ = std::move(s);
    }
    // A sprite shown instead of `sprite` (a button's pressed look) until cleared.
    const SpritePtr& overrideSprite() const { return override_ ? override_ : sprite_; }
    void SetOverrideSprite(SpritePtr s) {
        if (s != override_) MarkPreferredSizeDirty();
        override_ = std::move(s);
    }

    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f) { fillAmount_ = Mathf::Clamp01(f); }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) { fillOrigin_ = o; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool c) { fillClockwise_ = c; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool p) { preserveAspect_ = p; }

    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    float preferredWidth() const override;
    float preferredHeight() const override;

    void Populate(UIDrawContext& context) override;

private:
    float UnitsPerPixel() const;
    void DrawSimple(UIDrawContext& ctx, const Rect& r, Color color);
    void DrawSliced(UIDrawContext& ctx, const Rect& r, Color color);
    void DrawFilled(UIDrawContext& ctx, const Rect& r, Color color);

    SpritePtr sprite_, override_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace engine
