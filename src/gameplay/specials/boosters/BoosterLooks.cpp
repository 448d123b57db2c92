// The boosters' looks drawn in code: the marble bursts, the superstorm's flash and after-flash,
// the electric ball, the shot trail, the fire bomb's sparks and the shockwave and colour-changer
// marbles.
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/MarbleArt.h"
#include "gameplay/specials/LookParts.h"
#include "gameplay/specials/boosters/KBallExplosionCommon.h"
#include "gameplay/specials/boosters/KBooster2BallExplosion.h"
#include "gameplay/specials/boosters/KBooster3BallExplosion.h"
#include "gameplay/specials/boosters/KBoosterLightningFlash.h"
#include "gameplay/specials/boosters/KLightningBolt.h"
#include "gameplay/specials/boosters/KLineRendererBolt.h"

using engine::Color;
using engine::GameObject;

namespace {

// The names kept as constants here are used twice, in RegisterLooks as keys and in Assign as the
// values given to the texture resources. Both uses must agree, or an effect is asked for under a
// name that has no builder.
constexpr const char* kShotTrail = "BallTrail";
constexpr const char* kShockwaveBall = "ShockwaveBall";
constexpr const char* kColorChangerBall = "ColorChangerBall";

// Builds with the root switched off, so its components wake up with their parts in place.
template <class F>
void Inactive(GameObject& root, F&& build) {
    // The earlier state is remembered rather than assumed: a root that came in switched off leaves
    // switched off, so its components do not start early. KBallExplosionCommon shows why the order
    // matters: its OnEnable reads flareImage and popFlares, which are assigned only after
    // AddComponent. On an active root it would look for a flare it has not been given.
    const bool active = root.activeSelf();
    root.SetActive(false);
    build();
    root.SetActive(active);
}

// Four pictures, matching BoosterParts::ShowFlare, which draws from the first four of a list. A
// fifth added here would not be shown unless that limit is raised too.
std::vector<engine::SpritePtr> PopFlares() {
    return {engine::Sprite::Ring(0.35f), engine::Sprite::Ring(0.2f), engine::Sprite::Ring(0.5f),
            engine::Sprite::Ring(0.12f)};
}

// Adds an animator without looking for an existing one, so call it once per root.
// BoosterParts::LoadAnimations later finds this animator and, as its controller is set, does not
// load another.
engine::Animator* Animations(GameObject& root, const char* controller) {
    auto* animator = root.AddComponent<engine::Animator>();
    animator->LoadController(controller);
    return animator;
}

// Gives null while there are no texture resources, so a burst built that early keeps empty marble
// pictures. The index is not checked, so pass one of the KTextureResources colour constants.
engine::SpritePtr FakeBall(int index) {
    const KTextureResources* textures = KTextureResources::Instance();
    return textures ? textures->fakeBallSprites[static_cast<size_t>(index)] : nullptr;
}

// The superstorm's flash: a white flare and sparks at the storm's origin.
void LightningFlash(GameObject& root) {
    // The component gets its two children as object handles, not as renderer and particle system.
    // Both are assigned before the root is switched back on.
    Inactive(root, [&] {
        auto* flash = LookParts::ChildPicture(root, "Flash", engine::Sprite::Disc(), "Effects", 30, 3.5f,
                                              {0.85f, 0.92f, 1, 0.55f});
        auto* sparks = LookParts::ChildParticles(root, "Sparks",
                                                 {.count = 40,
                                                  .duration = 0.6f,
                                                  .lifetime = {0.3f, 0.8f},
                                                  .speed = {2, 6},
                                                  .size = {0.04f, 0.12f},
                                                  .colour = {0.75f, 0.9f, 1, 1},
                                                  .restart = true});
        auto* component = root.AddComponent<KBoosterLightningFlash>();
        component->flash = flash->gameObject().handle();
        component->sparks = sparks->gameObject().handle();
    });
}

// What the flash leaves at the shooter's marble.
void LightningAfterFlash(GameObject& root) {
    // Built without Inactive: nothing added here holds a reference to another part, so there is no
    // half-assigned state to protect. The particles sit on the root itself, not on a child.
    LookParts::Particles(root, {.count = 24,
                                .duration = 0.5f,
                                .lifetime = {0.3f, 0.7f},
                                .speed = {0.5f, 2.5f},
                                .size = {0.06f, 0.2f},
                                .colour = {0.8f, 0.92f, 1, 0.9f},
                                .endSize = 0.2f,
                                .restart = true});
}

// A marble crackling with electricity: it shakes inside a ring.
void ElectricBall(GameObject& root) {
    Inactive(root, [&] {
        auto* ball = LookParts::ChildPicture(
            root, "ElectroBall",
            MarbleArt::Marble("electro_ball", {0.55f, 0.8f, 1, 1}, MarbleArt::Pattern::Bolt, Color::White()),
            "Effects", 4, 1);
        LookParts::ChildPicture(root, "Ring", engine::Sprite::Ring(0.1f), "Effects", 5, 0.9f,
                                {0.7f, 0.9f, 1, 0.8f});
        // Only the marble's object is handed to the bolt component. The ring stays a separate
        // child, so shaking the marble through this handle does not move the ring with it.
        root.AddComponent<KLineRendererBolt>()->electroBall = ball->gameObject().handle();
    });
}

// The shot marble's trail: a band behind it, thinning away, stretched out over its first frames.
// Turned so that its x runs back along the flight (a shot flies along its own -y).
void ShotTrail(GameObject& root) {
    Inactive(root, [&] {
        // A quarter turn takes local +x to the parent's +y, which is opposite to the flight along
        // -y. The line's last point, at x = 1.6, so ends up 1.6 units behind the marble.
        root.transform().SetLocalRotation(90);
        auto* line = root.AddComponent<engine::LineRenderer>();
        // The points are offsets from the marble, so the line must stay in local space to follow
        // it and take the turn above. In world space the band would lie near the level's origin.
        line->SetUseWorldSpace(false);
        line->SetPositions({{0, 0, 0}, {0.5f, 0, 0}, {1.6f, 0, 0}});
        // Widths pair with the positions by index: 0.5 at the marble, 0.38 half a unit behind it
        // and 0.05 at the tail. Change both lists together.
        line->SetPointWidths({0.5f, 0.38f, 0.05f});
        // Added after the line has its points and widths, and while the root is off, so the scaler
        // starts with a finished line.
        root.AddComponent<KballTrailScaler>();
    });
}

// The fire bomb's sparks at each blast on its way.
void FireBombSparks(GameObject& root) {
    // Two layers make the blast: 30 small, quick sparks on the root and 12 larger, slower embers
    // on a child. The embers live up to 0.9 seconds against 0.7, so the last glow outlasts the
    // sparks.
    LookParts::Particles(root, {.count = 30,
                                .duration = 0.5f,
                                .lifetime = {0.3f, 0.7f},
                                .speed = {2, 5},
                                .size = {0.05f, 0.14f},
                                .colour = {1, 0.55f, 0.1f, 1},
                                .endSize = 0.3f,
                                .restart = true});
    LookParts::ChildParticles(root, "Embers",
                              {.count = 12,
                               .duration = 0.5f,
                               .lifetime = {0.5f, 0.9f},
                               .speed = {0.5f, 1.5f},
                               .size = {0.08f, 0.2f},
                               .colour = {1, 0.85f, 0.3f, 0.9f},
                               .restart = true});
}

// A marble dressed as a booster, with a glow a little wider than the marble.
engine::Templates::Builder BoosterBall(const char* name, Color base, MarbleArt::Pattern pattern, Color glow) {
    // Captures by value, because the builder is stored by the templates and runs after this
    // function has returned; references to the parameters would dangle. The name is copied as a
    // pointer only, so it must outlive the builder, as the string literals passed in RegisterLooks
    // do.
    return [=](GameObject& root) {
        LookParts::ChildPicture(root, "Glow", engine::Sprite::Disc(), "Balls", 4, 0.9f, glow);
        LookParts::ChildPicture(root, "Ball", MarbleArt::Marble(name, base, pattern, Color::White()), "Balls",
                                5, 1);
    };
}

}  // namespace

// The flare starts without a picture. KBallExplosionCommon::OnEnable chooses one from popFlares on
// each enabling, so a copy that is switched off and on again can show a different flare at a
// different angle.
void KBallExplosionCommon::BuildTemplate(GameObject& root) {
    Inactive(root, [&] {
        auto* flare = LookParts::ChildPicture(root, "Flare", nullptr, "Effects", 3, 0.7f, {1, 1, 1, 0.85f});
        auto* burst = root.AddComponent<KBallExplosionCommon>();
        // The handle and the flare list must both be set inside this block, before Inactive
        // restores the root, since OnEnable uses them straight away.
        burst->flareImage = flare->handle<engine::SpriteRenderer>();
        burst->popFlares = PopFlares();
        Animations(root, "BallExplosionCommon");
    });
}

// Shadow and marble are created with no picture, as one template serves marbles of different
// looks. The component gets handles to both renderers and to the sparks, so it needs no search by
// child name.
void KBooster2BallExplosion::BuildTemplate(GameObject& root) {
    Inactive(root, [&] {
        auto* shadow = LookParts::ChildPicture(root, "Shadow", nullptr, "Effects", 2, 1.15f);
        auto* ball = LookParts::ChildPicture(root, "Ball", nullptr, "Effects", 3, 1);
        auto* sparks = LookParts::ChildParticles(root, "Sparks",
                                                 {.count = 10,
                                                  .duration = 0.4f,
                                                  .lifetime = {0.2f, 0.45f},
                                                  .speed = {1.5f, 3.5f},
                                                  .size = {0.04f, 0.1f},
                                                  .restart = true});
        // The sparks fly ahead of the marble, away from the thunder ball.
        sparks->arcDegrees = 70;
        sparks->directionDegrees = 180;
        auto* burst = root.AddComponent<KBooster2BallExplosion>();
        burst->ballShadow = shadow->handle<engine::SpriteRenderer>();
        burst->ballTexture = ball->handle<engine::SpriteRenderer>();
        burst->particles = sparks->handle<engine::ParticleSystem>();
        Animations(root, "Booster2BallExplosion");
    });
}

// Marble and flare begin empty here too. The component carries a picture for each of six colours
// besides the flare list, so one template can stand for a marble of any of them.
void KBooster3BallExplosion::BuildTemplate(GameObject& root) {
    Inactive(root, [&] {
        auto* ball = LookParts::ChildPicture(root, "FakeBall", nullptr, "Effects", 3, 0.9f);
        auto* flare = LookParts::ChildPicture(root, "Flare", nullptr, "Effects", 4, 0.6f);
        auto* pops = LookParts::ChildParticles(root, "Pops",
                                               {.count = 12,
                                                .duration = 0.4f,
                                                .lifetime = {0.25f, 0.5f},
                                                .speed = {1.5f, 3},
                                                .size = {0.05f, 0.12f},
                                                .restart = true});
        auto* burst = root.AddComponent<KBooster3BallExplosion>();
        burst->fakeBall = ball->handle<engine::SpriteRenderer>();
        burst->flareImage = flare->handle<engine::SpriteRenderer>();
        burst->particlePops = pops->handle<engine::ParticleSystem>();
        burst->popFlares = PopFlares();
        // These pictures are looked up when the builder runs, not when the burst plays.
        // KTextureResources must therefore exist by then; a picture that was null at this point is
        // not fetched again here.
        burst->ballRed = FakeBall(KTextureResources::Red);
        burst->ballBlue = FakeBall(KTextureResources::Blue);
        burst->ballGreen = FakeBall(KTextureResources::Green);
        burst->ballYellow = FakeBall(KTextureResources::Yellow);
        burst->ballPurple = FakeBall(KTextureResources::Purple);
        burst->ballOrange = FakeBall(KTextureResources::Orange);
        Animations(root, "Booster3BallExplosion");
    });
}

namespace BoosterEffects {

// Ties each look's name to its builder; nothing is drawn at this point. It has to run before the
// names are used: KBallsDestroyer, for one, skips an effect quietly when Templates::Has does not
// know its name.
void RegisterLooks() {
    engine::Templates::Register(KBallExplosionCommon::TemplateName, KBallExplosionCommon::BuildTemplate);
    engine::Templates::Register(KBooster2BallExplosion::TemplateName, KBooster2BallExplosion::BuildTemplate);
    engine::Templates::Register(KBooster3BallExplosion::TemplateName, KBooster3BallExplosion::BuildTemplate);
    engine::Templates::Register("LightningFlash", LightningFlash);
    engine::Templates::Register("LightningAfterFlash", LightningAfterFlash);
    engine::Templates::Register("ElectricBall", ElectricBall);
    engine::Templates::Register(kShotTrail, ShotTrail);
    engine::Templates::Register("FireBombSparks", FireBombSparks);
    // BoosterBall is called at once but only returns a builder. The marble's picture is painted
    // when that builder runs.
    engine::Templates::Register(
        kShockwaveBall,
        BoosterBall("shockwave_ball", {1, 0.45f, 0.1f, 1}, MarbleArt::Pattern::Star, {1, 0.6f, 0.2f, 0.45f}));
    engine::Templates::Register(kColorChangerBall, BoosterBall("colour_changer_ball", {0.9f, 0.9f, 0.9f, 1},
                                                               MarbleArt::Pattern::Rainbow, {1, 1, 1, 0.4f}));
}

// Hands over names, not objects, so it can run before any look has been built. The two booster
// marbles go by number: 3 is the shockwave and 4 the colour changer.
void Assign(KTextureResources& resources) {
    resources.ballExplosionParticleCommon = KBallExplosionCommon::TemplateName;
    resources.ballTrail = kShotTrail;
    resources.booster3BallTemplate = kShockwaveBall;
    resources.booster4BallTemplate = kColorChangerBall;
}

}  // namespace BoosterEffects
