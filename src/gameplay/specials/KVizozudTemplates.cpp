// The boss's pieces, drawn and animated in code: the boss object, a stand with its health bar,
// the character with its teleport, hit, jump and defeat, and the target marker.
#include <memory>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/specials/KVizozud.h"
#include "gameplay/specials/KVizozudCahracter.h"
#include "gameplay/specials/KVizozudStand.h"
#include "gameplay/specials/VizozudTarget.h"

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimationEvent;
using engine::AnimatorController;
using engine::AnimatorState;
using engine::Color;
using engine::GameObject;

namespace {

// Adds a child object that shows one tinted sprite. Position and scale are local to the parent, so
// the piece follows whatever moves the parent. The renderer is returned for callers that need the
// new object, as the health bar does.
engine::SpriteRenderer* Picture(GameObject& parent, const char* name, engine::SpritePtr sprite, Color colour,
                                const char* layer, int order, engine::Vector3 at, engine::Vector3 scale) {
    auto* object = GameObject::Create(name, &parent);
    object->transform().SetLocalPosition(at);
    object->transform().SetLocalScale(scale);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetColor(colour);
    renderer->SetSortingLayerName(layer);
    renderer->SetSortingOrder(order);
    return renderer;
}

// Builds one of two kinds of effect from the same count. Looping, the count is a rate per second:
// 12 gives a steady 12 a second. Otherwise the rate is 0 and the whole count leaves in one burst
// at time 0, faster and from a smaller area.
engine::ParticleSystem* Sparks(GameObject& parent, const char* name, Color colour, int count, bool loop) {
    auto* object = GameObject::Create(name, &parent);
    auto* sparks = object->AddComponent<engine::ParticleSystem>();
    // Stopped first and barred from starting on awake, so the effect waits until something calls
    // Play.
    sparks->Stop(true);
    sparks->loop = loop;
    sparks->playOnAwake = false;
    sparks->rateOverTime = loop ? static_cast<float>(count) : 0;
    if (!loop) sparks->bursts = {{0, count}};
    sparks->duration = loop ? 1.0f : 0.4f;
    sparks->startLifetime = {0.3f, 0.7f};
    sparks->startSpeed = loop ? engine::ParticleSystem::Range{0.2f, 0.6f} : engine::ParticleSystem::Range{1.5f, 3.5f};
    sparks->startSize = {0.05f, 0.12f};
    sparks->startColor = colour;
    // The same colour with alpha 0, so particles fade out over their lifetime without changing
    // hue.
    sparks->colorOverLifetimeEnd = {colour.r, colour.g, colour.b, 0};
    sparks->shapeRadius = loop ? 0.6f : 0.2f;
    sparks->SetSortingLayerName("Effects");
    return sparks;
}

// The path is the name of a child under the animated object, so renaming a piece in the builders
// below means renaming it in the curves too. Keys are pairs of seconds and value.
AnimationCurve Curve(const char* path, const char* property, std::vector<std::pair<float, float>> keys) {
    return AnimationCurve{path, property, std::move(keys)};
}

AnimationClip Clip(const char* name, float length, bool loop, std::vector<AnimationCurve> curves,
                   std::vector<AnimationEvent> events = {}) {
    AnimationClip clip;
    clip.name = name;
    clip.length = length;
    clip.loop = loop;
    clip.curves = std::move(curves);
    clip.events = std::move(events);
    // Sorted once the events are in place, so callers may list them in any order.
    clip.SortEvents();
    return clip;
}

// The function name must match one that the character or the stand registers in its Awake. The
// number matters only to handlers that read it, such as EmmitHitParticles, which takes it as a
// list index.
AnimationEvent Event(float time, const char* function, int intParameter = 0) {
    AnimationEvent event;
    event.time = time;
    event.functionName = function;
    event.intParameter = intParameter;
    return event;
}

// A state plays the clip of the same name, so each state needs a clip added under exactly that
// name. With a back name it gets a transition to that state; without one it gets none, and other
// code has to start whatever follows.
AnimatorState State(const char* name, std::string back = {}) {
    AnimatorState state;
    state.name = name;
    state.clip = name;
    if (!back.empty()) state.transitions.push_back({std::move(back), true, 1, {}});
    return state;
}

std::shared_ptr<AnimatorController> CharacterController() {
    // Built on the first call and then shared by every character, so a change made to it through
    // one of them reaches them all.
    static std::shared_ptr<AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "VizozudCharacter";
        constexpr const char* idle = "VizozudBossLevel_idle";
        c->AddClip(Clip(idle, 1.2f, true, {Curve("Body", "localScale", {{0, 1}, {0.6f, 1.06f}, {1.2f, 1}})}));
        // The event fires at 0.24 of 0.25 seconds, when the body has almost vanished, so the boss
        // makes his move to the landing point practically unseen. TPin on the character passes it
        // on to FlyTowardsNextStand.
        c->AddClip(Clip("VizozudBossLevel_Teleport_out", 0.25f, false,
                        {Curve("Body", "localScale", {{0, 1}, {0.25f, 0}}), Curve("Body", "alpha", {{0, 1}, {0.25f, 0}})},
                        {Event(0.24f, "TPin")}));
        // Starts from scale 0 and alpha 0, the values at which the teleport out ends, so the two
        // halves join without a visible jump.
        c->AddClip(Clip("VizozudBossLevel_Teleport_in", 0.25f, false,
                        {Curve("Body", "localScale", {{0, 0}, {0.25f, 1}}), Curve("Body", "alpha", {{0, 0}, {0.25f, 1}})}));
        // Sparks and shake come at time 0, together with the first frame of the squash, and the
        // last keys return the body to scale 1 and rotation 0, ready for idle.
        c->AddClip(Clip("VizozudBossLevel_hit", 0.35f, false,
                        {Curve("Body", "localScale", {{0, 1}, {0.1f, 0.8f}, {0.35f, 1}}),
                         Curve("Body", "rotation", {{0, 0}, {0.08f, 12}, {0.18f, -10}, {0.35f, 0}})},
                        {Event(0, "EmmitHitParticles", 0), Event(0, "VizozudHitAnimEvent")}));
        // Only the body's local height changes, up 0.3 and back to 0, so the character object
        // itself keeps its place on the stand.
        c->AddClip(Clip("VizozudBossLevel_jump", 0.5f, false,
                        {Curve("Body", "localPosition.y", {{0, 0}, {0.25f, 0.3f}, {0.5f, 0}})}));
        // One and a half turns while the body swells to 1.25 and then shrinks away, with the fade
        // held back until 0.9 seconds. The event at the very end opens the level's result, so
        // lengthening the clip without moving the event would open it too early.
        c->AddClip(Clip("VizozudBossLevel_vizozudLose", 1.2f, false,
                        {Curve("Body", "rotation", {{0, 0}, {1.2f, 540}}),
                         Curve("Body", "localScale", {{0, 1}, {0.3f, 1.25f}, {1.2f, 0}}),
                         Curve("Body", "alpha", {{0, 1}, {0.9f, 1}, {1.2f, 0}})},
                        {Event(0, "EmmitHitParticles", 0), Event(1.2f, "ShowWinPopup")}));
        engine::AnimatorLayer layer;
        layer.defaultState = idle;
        // Hit, jump and teleport in return to idle. Teleport out and the defeat do not, since idle
        // would bring the body back at full size after it has shrunk to 0.
        layer.states = {State(idle),
                        State("VizozudBossLevel_Teleport_out"),
                        State("VizozudBossLevel_Teleport_in", idle),
                        State("VizozudBossLevel_hit", idle),
                        State("VizozudBossLevel_jump", idle),
                        State("VizozudBossLevel_vizozudLose")};
        c->layers = {layer};
        return c;
    }();
    return controller;
}

std::shared_ptr<AnimatorController> StandController() {
    static std::shared_ptr<AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "VizozudStand";
        c->AddClip(Clip("Idle", 1, true, {}));
        // The first key is the 1.1 scale BuildStand gives the body, so the fall starts from its
        // normal size. Switching off HPBarFrame at time 0 hides the bar as well, because the bar
        // is its child.
        c->AddClip(Clip("StandDestroy", 0.6f, false,
                        {Curve("Body", "localScale", {{0, 1.1f}, {0.15f, 1.35f}, {0.6f, 0}}),
                         Curve("Body", "alpha", {{0, 1}, {0.6f, 0}}), Curve("HPBarFrame", "active", {{0, 0}})},
                        {Event(0, "EmmitHitParticles", 0)}));
        engine::AnimatorLayer layer;
        layer.defaultState = "Idle";
        layer.states = {State("Idle"), State("StandDestroy")};
        c->layers = {layer};
        return c;
    }();
    return controller;
}

void BuildStand(GameObject& root) {
    auto* stand = root.AddComponent<KVizozudStand>();
    Picture(root, "Body", engine::Sprite::Disc(), {0.42f, 0.36f, 0.5f, 1}, "Default", 0, {0, 0, 0}, {1.1f, 1.1f, 1});
    Picture(root, "Rim", engine::Sprite::Ring(0.15f), {0.75f, 0.68f, 0.9f, 1}, "Default", 1, {0, 0, 0},
            {1.1f, 1.1f, 1});
    // The frame sets the bar's full size and carries the dark backing. The bar inside it has local
    // scale 1 when full, which lets SetHealthFill use the fraction directly as the width.
    auto* frame = GameObject::Create("HPBarFrame", &root);
    frame->transform().SetLocalPosition({0, -0.72f, 0});
    frame->transform().SetLocalScale({0.9f, 0.12f, 1});
    auto* back = frame->AddComponent<engine::SpriteRenderer>();
    back->SetSprite(engine::Sprite::Square());
    back->SetColor({0.1f, 0.05f, 0.08f, 0.9f});
    back->SetSortingLayerName("Shooter");
    stand->vizozudHPBar = &Picture(*frame, "HPBar", engine::Sprite::Square(), {0.35f, 0.9f, 0.3f, 1}, "Shooter", 1,
                                   {0, 0, 0}, {1, 1, 1})
                               ->gameObject();
    // First in the list, so it is index 0, the one the StandDestroy event plays.
    stand->HitParticles.push_back(Sparks(root, "HitSparks", {0.85f, 0.7f, 1, 1}, 14, false)->handle<engine::ParticleSystem>());
    root.AddComponent<engine::Animator>()->SetController(StandController());
}

void BuildCharacter(GameObject& root) {
    auto* character = root.AddComponent<KVizozudCahracter>();
    // An empty holder for all the drawn parts: the clips animate this one object, and the parts
    // keep their own offsets and sizes within it.
    auto* body = GameObject::Create("Body", &root);
    Picture(*body, "Cloak", engine::Sprite::Disc(), {0.45f, 0.12f, 0.55f, 1}, "Shooter", 2, {0, 0, 0}, {0.8f, 0.8f, 1});
    Picture(*body, "Face", engine::Sprite::Disc(), {0.7f, 0.35f, 0.8f, 1}, "Shooter", 3, {0, 0.08f, 0},
            {0.5f, 0.5f, 1});
    Picture(*body, "EyeLeft", engine::Sprite::Disc(), {1, 0.95f, 0.3f, 1}, "Shooter", 4, {-0.1f, 0.13f, 0},
            {0.11f, 0.11f, 1});
    Picture(*body, "EyeRight", engine::Sprite::Disc(), {1, 0.95f, 0.3f, 1}, "Shooter", 4, {0.1f, 0.13f, 0},
            {0.11f, 0.11f, 1});
    // Order 1 puts the crown behind the cloak at 2, the face at 3 and the eyes at 4.
    Picture(*body, "Crown", engine::Sprite::Ring(0.3f), {1, 0.8f, 0.2f, 1}, "Shooter", 1, {0, 0.3f, 0},
            {0.46f, 0.22f, 1});
    // Attached to the root and not to the body, so the sparks keep their size while a clip
    // squashes or shrinks the body.
    character->vizozudHitParticles.push_back(
        Sparks(root, "HitSparks", {1, 0.9f, 0.4f, 1}, 18, false)->handle<engine::ParticleSystem>());
    root.AddComponent<engine::Animator>()->SetController(CharacterController());
}

void BuildTarget(GameObject& root) {
    auto* target = root.AddComponent<VizozudTarget>();
    // The drawn marker sits under its own object, handed over as root, apart from the two effects,
    // so it can be changed without touching them.
    auto* look = GameObject::Create("Root", &root);
    Picture(*look, "Ring", engine::Sprite::Ring(0.12f), {1, 0.25f, 0.2f, 1}, "Effects", 5, {0, 0, 0}, {1.1f, 1.1f, 1});
    Picture(*look, "Inner", engine::Sprite::Ring(0.2f), {1, 0.4f, 0.3f, 1}, "Effects", 5, {0, 0, 0}, {0.5f, 0.5f, 1});
    const float ticks[4][2] = {{0.6f, 0}, {-0.6f, 0}, {0, 0.6f}, {0, -0.6f}};
    // Marks to the left and right, where x is not 0, lie flat at 0.25 by 0.06; those above and
    // below swap the two sizes and stand upright.
    for (const auto& t : ticks)
        Picture(*look, "Tick", engine::Sprite::Square(), {1, 0.3f, 0.25f, 1}, "Effects", 5, {t[0], t[1], 0},
                t[0] != 0 ? engine::Vector3{0.25f, 0.06f, 1} : engine::Vector3{0.06f, 0.25f, 1});
    target->root = look;
    target->scaleLockParticle = Sparks(root, "Puff", {1, 0.85f, 0.8f, 1}, 24, false)->handle<engine::ParticleSystem>();
    target->motesParticle = Sparks(root, "Motes", {1, 0.5f, 0.4f, 0.8f}, 12, true)->handle<engine::ParticleSystem>();
}

}  // namespace

void KVizozud::RegisterTemplates() {
    // The boss template holds nothing but the component. Stand, character and target are separate
    // templates, and the name constants used here are also the defaults of the boss's
    // instanceStand, instanceVizozudCharacter and targetTemplate.
    engine::Templates::Register(TemplateName, [](GameObject& root) { root.AddComponent<KVizozud>(); });
    engine::Templates::Register(StandTemplateName, BuildStand);
    engine::Templates::Register(CharacterTemplateName, BuildCharacter);
    engine::Templates::Register(TargetTemplateName, BuildTarget);
}
