/*
 * Draws one frame of the current world through a RenderContext. DrawFrame gathers the cameras,
 * canvases, enabled drawables and masks once, then for each camera sets the viewport, clears it
 * where needed, and draws a single sorted list that mixes renderers with the canvases shown by
 * that camera. Canvases without a camera come last, over the whole target. Each helper that sets a
 * clip removes it before returning, so the next item starts with the viewport's limit alone.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIDrawContext.h"

namespace engine {

void SceneRenderer::DrawCanvas(Canvas& canvas, RenderContext& context) {
    std::vector<Canvas::Entry> entries;
    canvas.CollectEntries(entries);
    Affine2 toDevice = context.ScreenToDeviceMap();
    for (auto& e : entries) {
        // Entries that would leave no visible mark are skipped before their clip is set, which
        // spares the renderer a clip change.
        if (!e.drawn || e.alpha <= 0) continue;
        context.SetClip(e.clip);
        UIDrawContext ui(context, e.localToScreen.Then(toDevice), e.alpha);
        e.graphic->Populate(ui);
    }
    context.SetClip(std::nullopt);
}

namespace {

// A masked sprite renderer is drawn once per clip: inside each mask that covers its sorting
// order, or in the parts of the view that none of them covers.
void DrawMasked(SpriteRenderer& sprite, const std::vector<SpriteMask*>& masks, const Camera& camera,
                RenderContext& context, const Affine2& worldToDevice) {
    // Masks are tested in screen space because clips are given in screen space, while the sprite
    // itself is still drawn with the device map.
    const Affine2 worldToScreen = camera.WorldToScreen();
    std::vector<Rect> holes;
    for (SpriteMask* mask : masks)
        if (mask->Covers(sprite.sortingOrder()))
            if (auto rect = mask->ScreenRect(worldToScreen)) holes.push_back(*rect);
    // With no covering mask, holes is empty, so a sprite visible inside masks is not drawn at all.
    const std::vector<Rect> clips = sprite.maskInteraction == SpriteMaskInteraction::VisibleInsideMask
                                        ? holes
                                        : RectsOutside(camera.pixelRect(), holes);
    for (const Rect& clip : clips) {
        if (clip.width <= 0 || clip.height <= 0) continue;
        context.SetClip(clip);
        sprite.Draw(context, worldToDevice);
    }
    context.SetClip(std::nullopt);
}

}  // namespace

// Paints the background as an untextured quad, since the renderer's own clear fills the whole
// target. The viewport must already be set, as DrawFrame does, and the corners follow DrawQuad's
// order.
void SceneRenderer::ClearViewport(const Camera& camera, RenderContext& context) {
    const Rect px = camera.pixelRect();
    const Vector2 corners[4] = {context.ScreenToDevice(px.min()), context.ScreenToDevice({px.xMax(), px.yMin()}),
                                context.ScreenToDevice(px.max()), context.ScreenToDevice({px.xMin(), px.yMax()})};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    context.DrawQuad(nullptr, corners, uvs, Color32::From(camera.backgroundColor()));
}

void SceneRenderer::Render(Renderer& renderer) {
    DrawFrame(renderer);
    renderer.EndFrame();
}

void SceneRenderer::DrawFrame(Renderer& renderer) {
    RenderContext context(renderer);
    // Without a world the frame is still begun, so the EndFrame that follows has a matching start
    // and shows black.
    if (!World::HasCurrent()) {
        renderer.BeginFrame(Color::Black());
        return;
    }
    Canvas::ForceUpdateCanvases();
    auto cameras = Camera::allCameras();
    // The first camera clears the whole target when it covers it; every other solid-colour
    // camera clears its own viewport (a backdrop camera below the main one, for instance).
    Color clear = Color::Black();
    if (!cameras.empty() && cameras.front()->clearFlags() == Camera::ClearFlags::SolidColor &&
        cameras.front()->FillsScreen())
        clear = cameras.front()->backgroundColor();
    renderer.BeginFrame(clear);

    auto canvases = Canvas::InDrawingOrder();
    std::vector<Renderer2D*> drawables;
    for (Component* c : World::Current().OfKind(ComponentKind::Renderer2D))
        if (c->enabled() && !c->IsDestroyRequested() && c->gameObject().activeInHierarchy())
            drawables.push_back(static_cast<Renderer2D*>(c));

    std::vector<SpriteMask*> masks;
    for (auto* mask : World::Current().FindObjectsOfType<SpriteMask>())
        if (mask->enabled() && !mask->IsDestroyRequested()) masks.push_back(mask);

    struct Item {
        // Tuples compare from left to right: layer, order, negated z, then index. Negating z puts
        // the farther item first: z 10 gives -10, which sorts before z 0. The index settles ties,
        // and canvases are numbered after all drawables, so at equal layer, order and depth a
        // canvas is drawn on top.
        std::tuple<int, int, float, size_t> key;
        Renderer2D* renderer = nullptr;
        Canvas* canvas = nullptr;
    };
    std::vector<Item> items;
    for (Camera* cam : cameras) {
        items.clear();
        // This also resets the clip, so nothing from the previous camera limits this one; it has
        // to come before ClearViewport.
        context.SetViewport(cam->FillsScreen() ? std::nullopt : std::optional<Rect>(cam->pixelRect()));
        // BeginFrame has already filled the target with this camera's colour, so a second fill
        // would be wasted.
        const bool clearedByTheFrame = cam == cameras.front() && cam->FillsScreen();
        if (cam->clearFlags() == Camera::ClearFlags::SolidColor && !clearedByTheFrame) ClearViewport(*cam, context);
        // The test comes after the clear, so a camera with an empty mask still paints its
        // background but draws neither renderers nor canvases.
        if (cam->cullingMask() == 0) continue;
        for (size_t i = 0; i < drawables.size(); ++i) {
            Renderer2D* r = drawables[i];
            items.push_back({{SortingLayers::IndexOf(r->sortingLayerName()), r->sortingOrder(), -r->transform().position().z, i},
                             r, nullptr});
        }
        for (size_t i = 0; i < canvases.size(); ++i) {
            Canvas* c = canvases[i];
            if (c->effectiveCamera() != cam) continue;
            items.push_back({{c->sortingLayerIndex(), c->effectiveSortingOrder(), -c->transform().position().z,
                              drawables.size() + i},
                             nullptr, c});
        }
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
        // World points go to screen pixels first and are then flipped to the top-left origin.
        Affine2 worldToDevice = cam->WorldToScreen().Then(context.ScreenToDeviceMap());
        for (auto& item : items) {
            if (item.renderer) {
                auto* sprite = dynamic_cast<SpriteRenderer*>(item.renderer);
                if (sprite && sprite->maskInteraction != SpriteMaskInteraction::None)
                    DrawMasked(*sprite, masks, *cam, context, worldToDevice);
                else
                    item.renderer->Draw(context, worldToDevice);
            } else {
                DrawCanvas(*item.canvas, context);
            }
        }
    }
    // Lifts the last camera's viewport, or the overlay canvases would be cut to it.
    context.SetViewport(std::nullopt);
    for (Canvas* c : canvases)
        if (!c->effectiveCamera()) DrawCanvas(*c, context);
}

}  // namespace engine
