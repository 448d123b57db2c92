/*
 * Keeps a board object underneath an icon of the HUD, so that things flying across the board can
 * aim at it. Create builds the object with a particle child set up for single bursts, and
 * LateUpdate moves it to the icon's centre each frame.
 */
#include "gameplay/specials/KDragonflyTarget.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/KHUD.h"

engine::GameObject* KDragonflyTarget::Create() {
    auto* target = engine::GameObject::Create(ObjectName);
    target->AddComponent<KDragonflyTarget>();
    auto* sparkle = engine::GameObject::Create("DragonflyTargetParticles", target)->AddComponent<engine::ParticleSystem>();
    sparkle->Stop(true);
    sparkle->loop = false;
    sparkle->playOnAwake = false;
    // With no steady rate and no looping, one play gives a single puff of 16 particles.
    sparkle->rateOverTime = 0;
    sparkle->bursts = {{0, 16}};
    sparkle->duration = 0.5f;
    sparkle->startLifetime = {0.3f, 0.6f};
    sparkle->startSpeed = {1, 2.5f};
    sparkle->startSize = {0.06f, 0.14f};
    sparkle->startColor = {0.6f, 1, 0.9f, 1};
    sparkle->colorOverLifetimeEnd = {0.6f, 1, 0.9f, 0};
    sparkle->SetSortingLayerName("Effects");
    return target;
}

void KDragonflyTarget::LateUpdate() {
    const KHUD* hud = KHUD::Instance();
    const engine::Image* icon = hud ? hud->gameObjectiveImage.get() : nullptr;
    const engine::Camera* camera = engine::Camera::main();
    // Without an icon or a camera the target stays where it last was.
    if (!icon || !camera) return;
    const auto* rect = engine::RectTransformOf(icon->gameObject());
    if (!rect) return;
    // Every frame: only the two corners the centre needs.
    const engine::Rect box = rect->rect();
    const engine::Vector3 bottomLeft = rect->transform().TransformPoint({box.xMin(), box.yMin(), 0});
    const engine::Vector3 topRight = rect->transform().TransformPoint({box.xMax(), box.yMax(), 0});
    const engine::Vector3 centre = (bottomLeft + topRight) * 0.5f;
    const engine::Vector3 world = camera->ScreenToWorldPoint({centre.x, centre.y, 0});
    // Depth is set to 0, whatever the camera conversion returned, to keep the target on the
    // board's plane.
    transform().SetPosition({world.x, world.y, 0});
}
