/*
 * Runs the visible part of a shooter: it holds the current and the next marble, swaps them,
 * colours the horns to match and plays the landing. BuildModel creates the sprites, ball roots,
 * particles and animators and stores them in the fields that the other methods use. Awake then
 * blocks boosters on the parent KShooter and registers two animation events. ShooterDust lifts the
 * block on landing, and ReplaceBallForShootAndCurrentBall trades the marbles and starts the horn
 * colouring. Effects that take time run as coroutines.
 */
#include "gameplay/InnerShooter.h"

#include "engine/Templates.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/KBall.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooter.h"

namespace {

// A marble counts as a booster when it has a child with one of these names, whatever its type, so
// they must match the names given to the attached objects.
constexpr const char* kBoosterChildren[] = {"ColorChanger", "MegaKumbaBombBall", "MegaKumbaThunderBolt",
                                            "LightningBall"};

bool HasChild(const KBall& ball, const char* name) {
    // A child already marked for destruction is still listed but no longer counts, so a marble
    // stops being a booster as soon as its effect is told to go.
    for (const auto& child : ball.gameObject().children())
        if (child->name() == name && !child->IsDestroyRequested()) return true;
    return false;
}

engine::SpriteRenderer* AddSprite(engine::GameObject& parent, const char* name, engine::SpritePtr sprite,
                                  engine::Vector3 position, engine::Vector3 scale, engine::Color colour,
                                  int order) {
    auto* object = engine::GameObject::Create(name, &parent);
    object->transform().SetLocalPosition(position);
    object->transform().SetLocalScale(scale);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetColor(colour);
    // Under the marbles' layer: the loaded marble shows in the mouth and the next one on the back.
    renderer->SetSortingLayerName("Default");
    renderer->SetSortingOrder(order);
    return renderer;
}

engine::ParticleSystem* AddParticles(engine::GameObject& parent, const char* name, float duration,
                                     engine::Color colour) {
    auto* object = engine::GameObject::Create(name, &parent);
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    particles->duration = duration;
    particles->loop = false;
    particles->startLifetime = {0.3f, 0.5f};
    particles->startColor = colour;
    particles->playOnAwake = false;
    // Left inactive: the entry trail is switched on by BuildModel, the dust by BodySlam when the
    // shooter lands.
    object->SetActive(false);
    return particles;
}

}  // namespace

engine::Color InnerShooter::HornColor(KBallType type) {
    const int32_t code = ToCode(type);
    // The last digit names the colour only inside these ranges. Code 103 ends in 3 and is green,
    // while 653 also ends in 3 but lies outside them and stays white. The ranges admit digits 1 to
    // 6, so the default case below means 6.
    const bool coloured = (code >= 1 && code <= 6) || (code >= 11 && code <= 16) ||
                          (code >= 101 && code <= 106) || (code >= 121 && code <= 126) ||
                          (code >= 141 && code <= 146) || (code >= 181 && code <= 186);
    if (!coloured) return engine::Color::White();
    switch (code % 10) {
        case 1:
            return {1, 0, 0, 1};
        case 2:
            return _blueColor;
        case 3:
            return _greenColor;
        case 4:
            return {1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
        case 5:
            return _purpleColor;
        default:
            return _orangeColor;
    }
}

int32_t InnerShooter::SpriteSetIndex(KBallType type) {
    const engine::Color colour = HornColor(type);
    // Uncoloured types share set 0 with red: code 101 gives 1 - 1 = 0, and 104 gives 3.
    if (colour == engine::Color::White()) return 0;
    return ToCode(type) % 10 - 1;
}

bool InnerShooter::IsBoosterBall(const KBall* ball) {
    if (!ball) return false;
    return std::any_of(std::begin(kBoosterChildren), std::end(kBoosterChildren),
                       [&](const char* name) { return HasChild(*ball, name); });
}

bool InnerShooter::IsChakraBall(KBallType type) {
    const int32_t code = ToCode(type);
    return code == ToCode(KBallType::firechakra_ball) || (code >= 653 && code <= 656);
}

KShooter* InnerShooter::Shooter() const {
    // Null when no KShooter is found up the hierarchy, so callers test the result.
    return gameObject().GetComponentInParent<KShooter>();
}

void InnerShooter::Awake() {
    // Both flags hold until the ShooterDust event arrives. The entry animation has to raise it
    // under exactly this name, or boosters stay blocked.
    waitingForLanding_ = true;
    if (KShooter* shooter = Shooter()) shooter->boosterBlocking = true;
    engine::AnimationEvents::Register(*this, "ShooterDust", [this] { ShooterDust(); });
    engine::AnimationEvents::Register(*this, "ReplaceBallForShootAndCurrentBall",
                                      [this] { ReplaceBallForShootAndCurrentBall(); });
}

void InnerShooter::PlaceInRoot(KBall& ball, engine::GameObject& root, float scale) {
    ball.gameObject().SetParent(&root, false);
    // Position, rotation and scale are all set again, so nothing from the marble's former root
    // remains.
    ball.transform().SetLocalPosition({0, 0, BallZOffset});
    ball.transform().SetLocalRotation(0);
    ball.transform().SetLocalScale({scale, scale, 1});
}

void InnerShooter::ReplaceBallForShootAndCurrentBall() {
    KMain* main = KMain::Instance();
    if (!main || !main->gameIsStarted) return;
    if (!currentBallToShoot || !nextBallToShoot) return;
    // Two marbles of one type would look the same after a swap, so nothing is done.
    if (currentBallToShoot->Type() == nextBallToShoot->Type()) return;
    // Only the current marble is tested. A fire chakra marble can therefore be swapped in from the
    // next slot, but not swapped out again.
    if (IsBoosterBall() || IsChakraBall(currentBallToShoot->Type())) return;
    // The pointers trade roles first, so the placing below puts each marble under its new root at
    // the right scale, and the type check and horns see the new current marble.
    std::swap(currentBallToShoot, nextBallToShoot);
    if (currentBallToShootRoot) PlaceInRoot(*currentBallToShoot, *currentBallToShootRoot, 1);
    if (nextBallToShootRoot) PlaceInRoot(*nextBallToShoot, *nextBallToShootRoot, NextBallScale);
    if (currentBallToShoot->Type() == KBallType::firechakra_ball) {
        KMain::GF(KMain::GameFlow::STANDING);
        KShooter::SetTimerSpecialBlock();
    }
    ColorHornsToMatchBall(currentBallToShoot);
}

void InnerShooter::ColorHornsToMatchBall(const KBall* ball) {
    if (!ball) return;
    const engine::Color colour = HornColor(ball->Type());
    // A fade still running would pull the same horns towards its old colour every frame, so it is
    // stopped before the new one starts.
    StopCoroutine(colorChangerRoutine);
    colorChangerRoutine = StartCoroutine(LerpColorsHorns(colour, 0.1f));
}

engine::Routine InnerShooter::LerpColorsHorns(engine::Color colour, float speed) {
    if (colorableParts.empty()) {
        // Shooters that swap pictures instead of tinting.
        const auto index = static_cast<size_t>(
            SpriteSetIndex(currentBallToShoot ? currentBallToShoot->Type() : KBallType::any));
        // The set follows the current marble, not the colour argument. An index without a set
        // leaves the pictures as they are, and surplus renderers or sprites are ignored.
        if (index < colorablePartsObjects.size()) {
            const auto& sprites = colorablePartsObjects[index].sprites;
            for (size_t i = 0; i < colorableRenderers.size() && i < sprites.size(); ++i)
                if (colorableRenderers[i]) colorableRenderers[i]->SetSprite(sprites[i]);
        }
        co_return;
    }
    for (;;) {
        bool done = true;
        // Despite its name, speed divides the frame time, so a smaller value fades faster. With
        // 0.1 and a frame of 0.02 s, t is 0.2: a gap of 1 shrinks to 0.8, then 0.64. The min stops
        // a long frame from overshooting the target.
        const float t = std::min(1.0f, engine::Time::deltaTime() / speed);
        for (engine::SpriteRenderer* part : colorableParts) {
            if (!part) continue;
            engine::Color c = part->color();
            c = {c.r + (colour.r - c.r) * t, c.g + (colour.g - c.g) * t, c.b + (colour.b - c.b) * t,
                 c.a + (colour.a - c.a) * t};
            // Each step closes only a share of the gap, so the colour is snapped once red, green
            // and blue are within 0.01. This lets the exact comparison below succeed and the loop
            // end. Alpha is not tested but snaps along with them.
            if (std::fabs(c.r - colour.r) < 0.01f && std::fabs(c.g - colour.g) < 0.01f &&
                std::fabs(c.b - colour.b) < 0.01f)
                c = colour;
            part->SetColor(c);
            if (!(c == colour)) done = false;
        }
        if (done) co_return;
        co_await engine::NextFrame();
    }
}

void InnerShooter::ShooterDust() {
    waitingForLanding_ = false;
    if (KShooter* shooter = Shooter()) shooter->boosterBlocking = false;
    KShooter::PlaySound("landing");
    StartCoroutine(BodySlam());
    // The trail stops at once, but its object stays for the dust's duration so that particles
    // already in the air can fade. In built models that is 0.5 s, the longest particle lifetime;
    // without dust the wait is 0.
    const float dust = dustParticles ? dustParticles->duration : 0;
    if (trailParticles) {
        trailParticles->Stop();
        StartCoroutine(RemoveTrailAfter(dust));
    }
}

engine::Routine InnerShooter::BodySlam() {
    if (!dustParticles) co_return;
    dustParticles->gameObject().SetActive(true);
    dustParticles->Play();
    co_await engine::WaitForSeconds(dustParticles->duration);
    // Tested again because the field may have changed during the wait.
    if (dustParticles) dustParticles->gameObject().SetActive(false);
}

engine::Routine InnerShooter::RemoveTrailAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // A repeated landing event can start this coroutine twice. The first to finish clears the
    // field, so the second does nothing and later landings skip the trail.
    if (trailParticles) {
        engine::GameObject::Destroy(&trailParticles->gameObject());
        trailParticles = nullptr;
    }
}

// The Default entry must stay first, because BuildDefaultModel takes the front of the list. Its
// mark has zero alpha, which BuildModel reads as no mark.
const std::vector<InnerShooter::Look>& InnerShooter::Looks() {
    // Each shooter's body and trim, and the mark on its brow that tells its power.
    static const std::vector<Look> looks = {
        {"Default", {0.30f, 0.22f, 0.36f, 1}, {0.85f, 0.78f, 0.55f, 1}, {0, 0, 0, 0}, 1.0f},
        {"Defrost", {0.18f, 0.36f, 0.55f, 1}, {0.78f, 0.93f, 1.0f, 1}, {0.55f, 0.88f, 1.0f, 1}, 1.0f},
        {"Degummy", {0.42f, 0.20f, 0.40f, 1}, {0.98f, 0.62f, 0.85f, 1}, {1.0f, 0.45f, 0.75f, 1}, 1.05f},
        {"Gun", {0.24f, 0.26f, 0.28f, 1}, {0.72f, 0.74f, 0.78f, 1}, {1.0f, 0.35f, 0.15f, 1}, 0.92f},
        {"Ricochet", {0.45f, 0.30f, 0.10f, 1}, {1.0f, 0.84f, 0.30f, 1}, {0.55f, 1.0f, 0.45f, 1}, 1.1f},
    };
    return looks;
}

std::string InnerShooter::ModelTemplate(const std::string& shooterId) {
    // The id "Gun" gives "Shooters/Gun/Shooter". RegisterModels uses the same function, so a
    // lookup must pass an id from Looks.
    return "Shooters/" + shooterId + "/Shooter";
}

void InnerShooter::RegisterModels() {
    for (const Look& look : Looks())
        engine::Templates::Register(ModelTemplate(look.id), [look](engine::GameObject& root) { BuildModel(root, look); });
}

void InnerShooter::BuildDefaultModel(engine::GameObject& root) {
    BuildModel(root, Looks().front());
}

void InnerShooter::BuildModel(engine::GameObject& root, const Look& look) {
    auto* inner = root.AddComponent<InnerShooter>();
    // The body points its muzzle along local -y, where the current marble sits.
    AddSprite(root, "Body", engine::Sprite::Disc(), {0, 0.05f, -1}, {1.15f * look.width, 1.3f, 1}, look.body, 2);
    // Body, rim and horns follow look.width, while the mouth, cradle and ball roots do not, so
    // marbles sit in the same place on every shooter. For Gun the rim is 1.2 * 0.92 = 1.104 wide.
    AddSprite(root, "Rim", engine::Sprite::Ring(0.12f), {0, 0.05f, -1.1f}, {1.2f * look.width, 1.35f, 1}, look.trim,
              3);
    // Filling colorableParts makes built models fade their horns in LerpColorsHorns instead of
    // swapping pictures. The white start is also the colour for uncoloured marbles.
    inner->colorableParts.push_back(AddSprite(root, "HornLeft", engine::Sprite::Disc(),
                                              {-0.48f * look.width, 0.42f, -1.2f}, {0.32f, 0.5f, 1},
                                              engine::Color::White(), 4));
    inner->colorableParts.push_back(AddSprite(root, "HornRight", engine::Sprite::Disc(),
                                              {0.48f * look.width, 0.42f, -1.2f}, {0.32f, 0.5f, 1},
                                              engine::Color::White(), 4));
    // The mouth the current marble sits in, and the cradle of the next one.
    AddSprite(root, "Mouth", engine::Sprite::Disc(), {0, -0.5f, -1.3f}, {0.8f, 0.8f, 1}, {0.08f, 0.05f, 0.1f, 1}, 5);
    AddSprite(root, "MouthRim", engine::Sprite::Ring(0.14f), {0, -0.5f, -1.35f}, {0.86f, 0.86f, 1}, look.trim, 6);
    AddSprite(root, "Cradle", engine::Sprite::Disc(), {0, 0.38f, -1.3f}, {0.6f, 0.6f, 1}, {0.16f, 0.1f, 0.2f, 1}, 5);
    if (look.mark.a > 0) {
        AddSprite(root, "PowerMarkLeft", engine::Sprite::Disc(), {-0.3f, -0.05f, -1.25f}, {0.16f, 0.16f, 1},
                  look.mark, 6);
        AddSprite(root, "PowerMarkRight", engine::Sprite::Disc(), {0.3f, -0.05f, -1.25f}, {0.16f, 0.16f, 1},
                  look.mark, 6);
    }

    auto* currentAnim = engine::GameObject::Create("CurrentBallAnim", &root);
    // The height matches the Mouth sprite, as 0.38 below matches the Cradle; move each pair
    // together. The animator sits on this outer object, so it can move the marble without touching
    // the local values that PlaceInRoot sets.
    currentAnim->transform().SetLocalPosition({0, -0.5f, 0});
    currentAnim->AddComponent<engine::Animator>()->LoadController(CurrentBallControllerName);
    inner->currentBallToShootRoot = engine::GameObject::Create("CurrentBallRoot", currentAnim);
    inner->nextBallToShootRoot = engine::GameObject::Create("NextBallRoot", &root);
    inner->nextBallToShootRoot->transform().SetLocalPosition({0, 0.38f, 0});

    inner->trailParticles = AddParticles(root, "EntryTrail", 1.0f, {1, 0.92f, 0.48f, 1});
    // AddParticles leaves its object inactive, so the trail is switched on before it plays. It
    // then runs from the shooter's entry until ShooterDust stops it.
    inner->trailParticles->gameObject().SetActive(true);
    inner->trailParticles->Play();
    inner->dustParticles = AddParticles(root, "LandingDust", 0.5f, {0.8f, 0.7f, 0.55f, 1});

    inner->animator = root.AddComponent<engine::Animator>();
    inner->animator->LoadController(AnimatorControllerName);
}
