// The dragonfly's graphic, drawn and animated in code: the marble's own dragonfly look with two
// beating wings, the last-one mark, and the fly-away whose moments call TakePosition and FlyAway.
#include <memory>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/specials/KDragonFlyBall.h"
#include "gameplay/specials/KDragonfly.h"

using engine::GameObject;

namespace {

// The graphic is scaled 0.47 on its marble; its parts are sized for the marble's world size.
constexpr float kUnscale = 1 / 0.47f;

engine::SpriteRenderer* Part(GameObject& parent, const char* name, engine::SpritePtr sprite, engine::Color colour,
                             int order, engine::Vector3 at, engine::Vector3 scale) {
    auto* object = GameObject::Create(name, &parent);
    object->transform().SetLocalPosition(at);
    object->transform().SetLocalScale(scale);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetColor(colour);
    renderer->SetSortingLayerName("Balls");
    renderer->SetSortingOrder(order);
    return renderer;
}

// Keys alternate between a wide and a narrow wing. A length of 0.4 with one beat gives keys at 0,
// 0.2 and 0.4 seconds with heights 0.42, 0.12 and 0.42 before kUnscale. The even number of
// intervals makes the curve end as it began, so a looping clip does not jump.
engine::AnimationCurve Wing(const char* path, float length, int beats) {
    engine::AnimationCurve curve{path, "localScale.y", {}};
    for (int i = 0; i <= beats * 2; ++i)
        curve.keys.push_back({length * static_cast<float>(i) / static_cast<float>(beats * 2),
                              (i % 2 ? 0.12f : 0.42f) * kUnscale});
    return curve;
}

std::shared_ptr<engine::AnimatorController> Controller() {
    // Built on the first call and shared by the graphics made afterwards.
    static std::shared_ptr<engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "DragonflyBallAddon";
        c->parameters = {{KDragonFlyBall::BallSpeed, engine::AnimatorParameterType::Float, 1, 0, false}};
        engine::AnimationClip beat;
        beat.name = "DragonflyRide";
        beat.length = 0.4f;
        beat.loop = true;
        // The paths must match the object names given in Build, or the curves find no wings to
        // move.
        beat.curves = {Wing("NoRotationRoot/WingLeft", 0.4f, 1), Wing("NoRotationRoot/WingRight", 0.4f, 1)};
        c->AddClip(beat);
        engine::AnimationClip away;
        away.name = KDragonFlyBall::FlyAwayState;
        // The clip has to outlast both steps: FlyAway is called at 0.45 seconds and a flight of
        // 0.6 ends at 1.05, inside the 1.2. Twelve beats in that time make the wings four times as
        // fast as in the ride clip.
        away.length = 1.2f;
        away.curves = {Wing("NoRotationRoot/WingLeft", 1.2f, 12), Wing("NoRotationRoot/WingRight", 1.2f, 12)};
        // The step off the hole takes at most 0.4 s; the flight follows.
        away.events = {{0, "TakePosition", "", 0, 0},
                       {KDragonFlyBall::TakePositionSecondsMost + 0.05f, "FlyAway", "", 0, 0}};
        c->AddClip(away);
        engine::AnimatorLayer layer;
        layer.defaultState = beat.name;
        engine::AnimatorState ride{beat.name, beat.name, 1, KDragonFlyBall::BallSpeed, {}};
        // No speed parameter here: the two events are timed in seconds and must not stretch with
        // the marble's speed.
        engine::AnimatorState fly{away.name, away.name, 1, "", {}};
        layer.states = {ride, fly};
        c->layers = {layer};
        return c;
    }();
    return controller;
}

void Build(GameObject& root) {
    auto* look = GameObject::Create("NoRotationRoot", &root);
    const KTextureResources* textures = KTextureResources::Instance();
    engine::SpritePtr body = textures ? textures->GetMarbleSprite(KBallType::ball_dragonFly) : nullptr;
    // A plain disc stands in when the textures or the marble sprite are missing, so the body has
    // something to draw.
    if (!body) body = engine::Sprite::Disc();
    // Sorting orders put the wings at 1, behind the body at 2, with the mark at 3 on top.
    Part(*look, "WingLeft", engine::Sprite::Disc(), {0.85f, 0.97f, 1, 0.7f}, 1, {-0.22f * kUnscale, 0.1f * kUnscale, 0},
         {0.36f * kUnscale, 0.42f * kUnscale, 1});
    Part(*look, "WingRight", engine::Sprite::Disc(), {0.85f, 0.97f, 1, 0.7f}, 1, {0.22f * kUnscale, 0.1f * kUnscale, 0},
         {0.36f * kUnscale, 0.42f * kUnscale, 1});
    Part(*look, "Body", body, engine::Color::White(), 2, {0, 0, 0}, {kUnscale, kUnscale, 1});
    auto* mark = Part(root, "LastOneMark", engine::Sprite::Ring(0.15f), {1, 0.85f, 0.2f, 1}, 3, {0, 0, 0},
                      {0.8f * kUnscale, 0.8f * kUnscale, 1});
    // Hidden from the start; SetDrafonFlyComponents asks for the mark just on the level's last
    // dragonfly.
    mark->gameObject().SetActive(false);
    root.AddComponent<engine::Animator>()->SetController(Controller());
}

}  // namespace

void KDragonfly::RegisterTemplates() {
    engine::Templates::Register(AddonTemplate, Build);
}
