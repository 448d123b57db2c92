/*
 * Turns a string and its font settings into measured lines, and those into textured quads. Setters
 * such as SetFontSize store a value and drop the cached layout. Layout then rebuilds it on demand
 * through TextLayout::Build, and Populate draws from the same cache, so measuring and drawing
 * agree. The preferred sizes are measured apart from the cache, at fontSize_, so best fit does not
 * change them.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextTextureCache.h"
#include "engine/ui/UIDrawContext.h"

namespace engine {

void Text::SetText(std::string t) {
    // Setting the same text again keeps the cached layout and does not mark the preferred size
    // dirty.
    if (t == text_) return;
    text_ = std::move(t);
    Invalidate();
}
void Text::SetFont(std::string family) {
    family_ = family.empty() ? Font::kDefaultFamily : std::move(family);
    Invalidate();
}
void Text::SetFontSize(float s) {
    fontSize_ = std::max(1.f, s);
    Invalidate();
}
void Text::SetFontStyle(FontStyle s) {
    style_ = s;
    Invalidate();
}
void Text::SetAlignment(TextAnchor a) {
    alignment_ = a;
    Invalidate();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
    hwrap_ = m;
    Invalidate();
}
void Text::SetLineSpacing(float s) {
    lineSpacing_ = s;
    Invalidate();
}
void Text::SetSupportRichText(bool r) {
    richText_ = r;
    Invalidate();
}
void Text::SetBestFit(bool on, float minSize, float maxSize) {
    bestFit_ = on;
    bestMin_ = std::max(1.f, minSize);
    // Clamped against the already clamped minimum, so the search range in Layout is never
    // reversed: (20, 10) becomes 20 to 20.
    bestMax_ = std::max(bestMin_, maxSize);
    Invalidate();
}

// With rich text off the whole string is one span, so tags stay in it as ordinary characters.
std::vector<TextSpan> Text::Spans() const {
    if (richText_) return RichText::Parse(text_);
    return {TextSpan{text_}};
}

std::string Text::plainText() const { return richText_ ? RichText::Strip(text_) : text_; }

// The size is a parameter rather than fontSize_ so that Layout can try other sizes during best
// fit.
TextSettings Text::Settings(float size, float width) const {
    TextSettings s;
    s.family = family_;
    s.fontSize = size;
    s.style = style_;
    s.lineSpacing = lineSpacing_;
    s.alignment = alignment_;
    s.wrap = hwrap_ == HorizontalWrapMode::Wrap;
    s.width = width;
    return s;
}

// The result is a reference to cache_, which the next rebuild overwrites.
const TextLayoutResult& Text::Layout() const {
    auto* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    // The rectangle can change without a call to Invalidate, so its size is compared here as well
    // as the flag.
    if (cacheValid_ && cacheWidth_ == r.width && cacheHeight_ == r.height) return cache_;
    auto spans = Spans();
    float size = fontSize_;
    if (bestFit_) {
        // The largest whole size that fits (at least the minimum).
        int lo = static_cast<int>(bestMin_), hi = static_cast<int>(bestMax_);
        // Binary search for the size. From 10 to 40 the first trial is 25: if it fits the range
        // becomes 25 to 40, otherwise 10 to 24. The midpoint rounds up because lo = mid would
        // never advance with lo 10 and hi 11 if it rounded down. The minimum itself is not tried,
        // so it is the result when nothing fits. Spans with a size of their own keep it in every
        // trial.
        while (lo < hi) {
            int mid = (lo + hi + 1) / 2;
            auto trial = TextLayout::Build(spans, Settings(static_cast<float>(mid), r.width));
            bool fits = trial.height <= r.height + 0.01f && trial.width <= r.width + 0.01f;
            if (fits) {
                lo = mid;
            } else {
                hi = mid - 1;
            }
        }
        size = static_cast<float>(lo);
    }
    cache_ = TextLayout::Build(spans, Settings(size, r.width));
    cacheSize_ = size;
    cacheWidth_ = r.width;
    cacheHeight_ = r.height;
    cacheValid_ = true;
    return cache_;
}

// Layout is called for its side effect: it brings cacheSize_ up to date.
float Text::appliedFontSize() const {
    Layout();
    return cacheSize_;
}

// Measures the text unwrapped. Rounding up, 83.2 to 84, leaves a box of this width enough room not
// to wrap the line.
float Text::preferredWidth() const {
    TextSettings s = Settings(fontSize_, 0);
    s.wrap = false;
    return std::ceil(TextLayout::Build(Spans(), s).width);
}

// Depends on the rectangle's current width, so the width has to be settled before the height is
// asked for. A width of 0 means no wrapping.
float Text::preferredHeight() const {
    auto* rt = rectTransform();
    float width = rt ? rt->rect().width : 0;
    return std::ceil(TextLayout::Build(Spans(), Settings(fontSize_, width)).height);
}

void Text::Populate(UIDrawContext& ctx) {
    auto* rt = rectTransform();
    if (!rt || text_.empty()) return;
    Rect r = rt->rect();
    const auto& layout = Layout();
    // The block's top, by vertical alignment; layout y runs down from it.
    float top = r.yMax() - (r.height - layout.height) * AnchorY(alignment_);
    // The floor keeps the divisions by scale below finite.
    float scale = std::max(1e-4f, ctx.pixelScale());
    bool pixels = ctx.drawsPixels();
    Color base = drawColor();
    std::vector<IMeshModifier*> modifiers = ActiveMeshModifiers();
    std::vector<UIVertex> mesh;
    std::vector<std::shared_ptr<Texture2D>> textures;
    for (const auto& run : layout.runs) {
        // Only the run's top is tested, so a run that starts inside the box and hangs over its
        // bottom edge is drawn whole.
        if (vwrap_ == VerticalWrapMode::Truncate && top - run.y < r.yMin() - 0.5f) continue;  // starts below the box
        Color c = base;
        if (run.color) {
            // A colour from markup replaces the label's own, but still takes the state tint and
            // the label's alpha, so fading the label fades these runs too.
            c = *run.color * stateTint();
            c.a *= color().a;
        }
        // Glyphs are rendered at device size: a run of size 14 at scale 2 uses a 28 pixel font.
        // Dividing the picture's size by scale brings it back to local units.
        int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(run.size) * scale)));
        auto texture = pixels ? TextTextureCache::Get(family_, run.style, pixelSize, run.text) : nullptr;
        float w = texture ? static_cast<float>(texture->width()) / scale : run.width;
        float h = texture ? static_cast<float>(texture->height()) / scale : run.height;
        Rect quad{r.xMin() + run.x, top - run.y - h, w, h};
        // Without pixel output the quad still goes out, sized from the layout and with no texture.
        if (pixels && !texture) continue;
        if (modifiers.empty()) {
            ctx.Quad(texture.get(), quad, Rect(0, 0, 1, 1), c);
            continue;
        }
        Color32 c32 = Color32::From(c);
        // Corners run from the lower left through lower right and upper right to upper left. Local
        // y goes up while v goes down, so the lower corners have v = 1.
        mesh.push_back({quad.min(), c32, {0, 1}});
        mesh.push_back({{quad.xMax(), quad.yMin()}, c32, {1, 1}});
        mesh.push_back({quad.max(), c32, {1, 0}});
        mesh.push_back({{quad.xMin(), quad.yMax()}, c32, {0, 0}});
        textures.push_back(texture);
    }
    if (modifiers.empty() || mesh.empty()) return;
    // The runs are gathered into one mesh first, so a modifier sees the whole label and not one
    // run at a time.
    for (IMeshModifier* modifier : modifiers) modifier->ModifyMesh(mesh);
    // A modifier may recolour the corners; it keeps their number, one quad per run.
    for (size_t q = 0; q < textures.size() && q * 4 + 3 < mesh.size(); ++q) {
        std::vector<UIVertex> quadVertices(mesh.begin() + static_cast<std::ptrdiff_t>(q * 4),
                                           mesh.begin() + static_cast<std::ptrdiff_t>(q * 4 + 4));
        // Each run has its own texture, so each is sent separately, as two triangles sharing the
        // diagonal from corner 0 to corner 2.
        ctx.Mesh(textures[q].get(), quadVertices, {0, 1, 2, 0, 2, 3});
    }
}

std::vector<IMeshModifier*> Text::ActiveMeshModifiers() const {
    std::vector<IMeshModifier*> modifiers;
    // IMeshModifier does not tell whether it is enabled, so each one is cast to Component to ask.
    // One that is not a Component is left out.
    for (IMeshModifier* m : gameObject().GetComponents<IMeshModifier>())
        if (auto* c = dynamic_cast<Component*>(m); c && c->isActiveAndEnabled()) modifiers.push_back(m);
    return modifiers;
}

}  // namespace engine
