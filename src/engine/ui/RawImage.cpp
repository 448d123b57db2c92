/*
 * Draws the element's rectangle as one textured quad, and nothing without a rect transform.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawContext.h"

namespace engine {

void RawImage::Populate(UIDrawContext& context) {
    auto* rt = rectTransform();
    if (!rt) return;
    context.Quad(texture_.get(), rt->rect(), uv_, drawColor());
}

}  // namespace engine
