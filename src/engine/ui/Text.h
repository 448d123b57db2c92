#pragma once

#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/MeshModifier.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// A text label through SDL2_ttf (DejaVu fonts by default): size, colour, alignment, wrapping,
// line spacing, best fit, and rich-text markup (<b>, <i>, <color=...>, <size=...>).
class Text : public Graphic, public ILayoutElement {
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    const std::string& text() const { return text_; }
    void SetText(std::string t);
    const std::string& font() const { return family_; }
    void SetFont(std::string family);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float s);
    FontStyle fontStyle() const { return style_; }
    void SetFontStyle(FontStyle s);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    HorizontalWrapMode horizontalOverflow() const { return hwrap_; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return vwrap_; }
    void SetVerticalOverflow(VerticalWrapMode m) {
        vwrap_ = m;
        Invalidate();
    }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool r);
    // Best fit: the largest size from min to max at which the text fits its rectangle.
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetBestFit(bool on, float minSize = 10, float maxSize = 40);
    // The size used in the last layout (differs from fontSize with best fit).
    float appliedFontSize() const;

    // The laid-out lines for the current rectangle.
    const TextLayoutResult& Layout() const;
    int lineCount() const { return static_cast<int>(Layout().lineTops.size()); }
    // The text as shown, without markup.
    std::string plainText() const;

    // The atlas of sprites that rich text may embed inline, by name (empty: none).
    const std::string& spriteAsset() const { return spriteAsset_; }
    void SetSpriteAsset(std::string name) { spriteAsset_ = std::move(name); }
    float preferredWidth() const override;
    float preferredHeight() const override;

    void Populate(UIDrawContext& context) override;

private:
    // The enabled mesh modifiers on the object; the text's quads go through them when any.
    std::vector<IMeshModifier*> ActiveMeshModifiers() const;
    TextSettings Settings(float size, float width) const;
    std::vector<TextSpan> Spans() const;
    void Invalidate() {
        cacheValid_ = false;
        MarkPreferredSizeDirty();
    }

    std::string text_;
    std::string spriteAsset_;
    std::string family_ = Font::kDefaultFamily;
    float fontSize_ = 14;
    FontStyle style_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode hwrap_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vwrap_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1;
    bool richText_ = true;
    bool bestFit_ = false;
    float bestMin_ = 10, bestMax_ = 40;

    mutable bool cacheValid_ = false;
    mutable float cacheWidth_ = -1, cacheHeight_ = -1;
    mutable float cacheSize_ = 0;
    mutable TextLayoutResult cache_;
};

}  // namespace engine
