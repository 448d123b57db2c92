/*
 * Picks and applies the sprites of a marble's sphere, shadow and icon. KindChanged wakes the late
 * update, which calls Refresh if the kind differs from shown_ and then sleeps again, so several
 * changes in between cost one redraw. After a change of kind, KindChanged or Refresh must be
 * called, or a sleeping skin keeps the old pictures.
 */
#include "gameplay/KBallSkin.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/KBall.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/MarbleArt.h"

namespace {

// The icons are painted half a marble across; drawn at full size they read at a glance.
constexpr float kIconScale = 1.f;

engine::SpriteRenderer* RendererOn(engine::GameObject* object, int order) {
    if (!object) return nullptr;
    auto* renderer = object->GetOrAddComponent<engine::SpriteRenderer>();
    renderer->SetSortingLayerName("Balls");
    renderer->SetSortingOrder(order);
    return renderer;
}

}  // namespace

std::string KBallSkin::IconFor(KBallType type) {
    const int32_t code = ToCode(type);
    if (code >= 11 && code <= 16) return "firefly";
    // Beyond the fireflies, an icon needs a code from 101 to 199 with a colour digit from 1 to 6.
    // For 125 the digit is 5 and the rest is 120, which gives "slow"; 107 and 201 get none.
    if (code > 199 || code < 101 || code % 10 < 1 || code % 10 > 6) return {};
    switch (code - code % 10) {
        case 100:
            return "reverse";
        case 120:
            return "slow";
        case 140:
            return "stop";
        case 180:
            return "plus5";
        default:
            return {};
    }
}

void KBallSkin::BuildTemplate(engine::GameObject& root) {
    KBall::BuildTemplate(root);
    root.AddComponent<KBallSkin>();
}

KBall* KBallSkin::Ball() {
    if (ball_ && !ball_->IsDestroyRequested()) return ball_.get();
    KBall* ball = gameObject().GetComponent<KBall>();
    ball_ = ball ? std::static_pointer_cast<KBall>(ball->shared_from_this()) : nullptr;
    return ball;
}

void KBallSkin::LateUpdate() {
    const KBall* ball = Ball();
    if (!ball) return;
    // shown_ starts empty, which equals no kind, so a new skin counts as changed.
    if (shown_ != ball->Type()) Refresh();
    world().SleepLateUpdate(this);
}

void KBallSkin::KindChanged() {
    world().WakeLateUpdate(this);
}

void KBallSkin::Refresh() {
    KBall* ball = Ball();
    const KTextureResources* resources = KTextureResources::Instance();
    if (!ball || !resources) return;
    const KBallType type = ball->Type();
    shown_ = type;
    if (auto* sphere = RendererOn(ball->ballMeshRenderer, 1))
        sphere->SetSprite(resources->GetMarbleSprite(type));
    if (auto* shadow = RendererOn(ball->ballShadowRoot, 0)) {
        shadow->SetSprite(resources->GetShadowBall(type));
        ball->ballShadowRoot->transform().SetLocalPosition({0.04f, -0.05f, 0.05f});
    }
    if (auto* icon = RendererOn(ball->powerUpSprite, 2)) {
        const std::string name = IconFor(type);
        // A kind without an icon passes null, so a recycled marble does not keep the icon of its
        // earlier kind.
        icon->SetSprite(name.empty() ? nullptr : MarbleArt::Icon(name));
        ball->powerUpSprite->transform().SetLocalScale({kIconScale, kIconScale, 1});
    }
}
