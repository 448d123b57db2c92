// The rolling marbles' pieces, drawn in code: the stone, gem and lava looks that turn as they
// roll, the blows at the hole and the flyers with their tips and trails.
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/specials/KDetachableBall.h"
#include "gameplay/specials/KDetachableFF.h"
#include "gameplay/specials/LookParts.h"

using engine::Color;
using engine::GameObject;

namespace {

// Puts every picture on "Balls" and leaves the stacking to the order: 2 for a back, 3 for lava's
// skin and 4 for a flyer's tip.
engine::SpriteRenderer* Picture(GameObject& parent, const char* name, engine::SpritePtr sprite, Color colour,
                                int order, float scale) {
    return LookParts::ChildPicture(parent, name, std::move(sprite), "Balls", order, scale, colour);
}

// Serves both the looping trails and the single blows. Speeds spread from 40 % of the given value
// up to it, so 3.5 gives 1.4 to 3.5. The end colour is the same tint with alpha 0, so particles
// fade without changing hue.
engine::ParticleSystem* Particles(GameObject& parent, const char* name, Color colour, bool loop, int count,
                                  float speed) {
    return LookParts::ChildParticles(parent, name,
                                     {.loop = loop,
                                      .count = count,
                                      .duration = loop ? 1.0f : 0.6f,
                                      .lifetime = {0.25f, 0.6f},
                                      .speed = {speed * 0.4f, speed},
                                      .size = {0.05f, 0.14f},
                                      .colour = colour,
                                      .endColour = {colour.r, colour.g, colour.b, 0},
                                      .restart = true});
}

engine::Templates::Builder Look(KBallType type, bool front) {
    // The values are captured by copy because the builder outlives this call. The sprite is looked
    // up when the builder runs, so KTextureResources need not exist at registration.
    return [type, front](GameObject& root) {
        const KTextureResources* textures = KTextureResources::Instance();
        engine::SpritePtr sprite = textures ? textures->GetMarbleSprite(type) : nullptr;
        if (!sprite) sprite = engine::Sprite::Disc();
        // Must be the first child added, since KDetachableBall::InitObject takes child 0 as the
        // part that rolls. The front ring is a separate child and is not turned with it.
        Picture(root, "BallBack", sprite, Color::White(), 2, 1);
        // Lava's glowing skin over its rock.
        if (front) Picture(root, "BallFront", engine::Sprite::Ring(0.35f), {1, 0.55f, 0.1f, 0.7f}, 3, 0.5f);
    };
}

engine::Templates::Builder Blow(Color colour) {
    return [colour](GameObject& root) { Particles(root, "Blow", colour, false, 30, 3.5f); };
}

engine::Templates::Builder Flyer(Color colour) {
    return [colour](GameObject& root) {
        // Tip and trail are stored on the component so that KDetachableFF::Hit can hide one and
        // stop the other.
        auto* flyer = root.AddComponent<KDetachableFF>();
        flyer->gemBallTip = &Picture(root, "Tip", engine::Sprite::Disc(), colour, 4, 0.2f)->gameObject();
        flyer->gemBallTRailParticles =
            Particles(root, "Trail", colour, true, 40, 0.3f)->handle<engine::ParticleSystem>();
    };
}

}  // namespace

// ApplyActionToRandomBalls finds blows and flyers by the names held in KTextureResources, so the
// names here must match those. A mismatch raises no error: the blow is skipped and the flyer
// becomes a bare object.
void KDetachableBall::RegisterTemplates() {
    engine::Templates::Register("StoneBall", Look(KBallType::ball_stone, false));
    engine::Templates::Register("GemBall", Look(KBallType::ball_gem, false));
    engine::Templates::Register("LavaBall", Look(KBallType::ball_lava, true));
    engine::Templates::Register("GemBallHoleBlow", Blow({0.6f, 0.95f, 1, 1}));
    engine::Templates::Register("LavaBallHoleBlow", Blow({1, 0.5f, 0.1f, 1}));
    engine::Templates::Register("GemBallDetachableParticle", Flyer({0.6f, 0.95f, 1, 1}));
    engine::Templates::Register("LavaBallDetachableParticle", Flyer({1, 0.5f, 0.1f, 1}));
}
