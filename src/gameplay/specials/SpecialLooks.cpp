/*
 * Builds the looks of special marbles and their effects out of discs, rings, painted marbles and
 * sparks. Each builder receives a root object and adds children, pictures and components to it.
 * Register ties the builders to template names, and Assign writes names into the level's texture
 * resources, from where they can be looked up. The two share nothing but the spelling of those
 * names, and the templates have to be registered before a name is instantiated.
 */
#include "gameplay/specials/SpecialLooks.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/MarbleArt.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/specials/KFlyingSpecArenaItem.h"
#include "gameplay/specials/KMineBallFX.h"
#include "gameplay/specials/LookParts.h"

using engine::Color;
using engine::GameObject;

namespace {

using LookParts::Picture;

// Sparks left behind a projectile, in the world, fading out.
engine::ParticleSystem* Trail(GameObject& root, Color colour, float size) {
    // Sizes run from half the given size up to it, so 0.07 gives 0.035 to 0.07. At a rate of 40
    // and a mean life of 0.35 seconds, about 14 sparks are alive at once.
    return LookParts::ChildParticles(root, "Trail",
                                     {.loop = true,
                                      .count = 40,
                                      .duration = 0.5f,
                                      .lifetime = {0.25f, 0.45f},
                                      .speed = {0.1f, 0.4f},
                                      .size = {size * 0.5f, size},
                                      .colour = colour,
                                      .endSize = 0.3f});
}

// A glowing bug: a white halo, a lime glow and a dark body, plain to see on every colour.
void FireflyBody(GameObject& root, const char* layer, int order) {
    // The last argument is added to the base order, so with a base of 6 the halo, glow and body
    // draw at 6, 7 and 8. The object is returned so that a part can still be moved.
    auto part = [&](const char* name, engine::SpritePtr sprite, float scale, Color colour, int above) {
        return &LookParts::ChildPicture(root, name, std::move(sprite), layer, order + above, scale, colour)
                    ->gameObject();
    };
    part("Halo", engine::Sprite::Ring(0.3f), 0.3f, {1, 1, 1, 0.9f}, 0);
    part("Glow", engine::Sprite::Disc(), 0.21f, {0.78f, 1, 0.3f, 1}, 1);
    part("Body", engine::Sprite::Disc(), 0.09f, {0.18f, 0.12f, 0.05f, 1}, 2)
        ->transform().SetLocalPosition({0.05f, 0.05f, 0});
}

void FireflyInMarble(GameObject& root) {
    auto* firefly = GameObject::Create("Firefly", &root);
    firefly->transform().SetLocalPosition({0, 0, -0.2f});
    FireflyBody(*firefly, "Balls", 6);
}

void FlyingFirefly(GameObject& root) {
    auto* sprite = GameObject::Create("Sprite", &root);
    // The enlargement applies to the body alone; the trail and the explosion hang on the root
    // beside it.
    sprite->transform().SetLocalScale({1.4f, 1.4f, 1});
    FireflyBody(*sprite, "Effects", 2);
    Trail(root, {0.85f, 1, 0.4f, 1}, 0.07f);
    auto* explosion = GameObject::Create("Explosion", &root);
    LookParts::Particles(*explosion, {.count = 18,
                                      .duration = 0.3f,
                                      .lifetime = {0.3f, 0.5f},
                                      .speed = {1.5f, 3},
                                      .size = {0.08f, 0.16f},
                                      .colour = {1, 0.95f, 0.45f, 1}});
    // Built inactive, so the burst does not go off with the flight but waits until the object is
    // activated.
    explosion->SetActive(false);
}

void FlyingSnow(GameObject& root) {
    // The picture sits on the root itself, so the root carries the scale and the trail below it
    // hangs under the same scale.
    root.transform().SetLocalScale({0.55f, 0.55f, 1});
    Picture(root, MarbleArt::Marble("snowball", {0.96f, 0.98f, 1, 1}, MarbleArt::Pattern::Speckled, {0.75f, 0.85f, 1, 1}),
            "Effects", 2);
    Trail(root, {0.9f, 0.96f, 1, 1}, 0.1f);
}

void FlyingGummy(GameObject& root) {
    root.transform().SetLocalScale({0.5f, 0.5f, 1});
    Picture(root, MarbleArt::Marble("gum_blob", {1, 0.45f, 0.75f, 1}, MarbleArt::Pattern::Swirl, Color::White()),
            "Effects", 2);
    Trail(root, {1, 0.55f, 0.8f, 1}, 0.08f);
}

// A ring round the marble in the colour it turns into next (the component tints it).
void SwapRing(GameObject& root) {
    root.AddComponent<engine::Animator>()->LoadController("SwapBall");
    auto* ring = GameObject::Create("SwapOverlay", &root);
    ring->transform().SetLocalPosition({0, 0, -0.1f});
    ring->transform().SetLocalScale({0.78f, 0.78f, 1});
    // No colour is passed, so the ring starts white until it is tinted.
    Picture(*ring, engine::Sprite::Ring(0.28f), "Balls", 5);
}

// A gold star the marble carries for the arena or the ranking event.
void SpecialItem(GameObject& root) {
    root.transform().SetLocalScale({0.5f, 0.5f, 1});
    auto* picture = GameObject::Create("Picture", &root);
    Picture(*picture,
            MarbleArt::Marble("special_item", {1, 0.8f, 0.2f, 1}, MarbleArt::Pattern::Star, {1, 1, 0.85f, 1}),
            "Balls", 6);
}

// The crown flying to the ranking HUD, with its "+n" hidden until a sender shows it.
void FlyingSpecialItem(GameObject& root) {
    auto* picture = GameObject::Create("Picture", &root);
    picture->transform().SetLocalScale({0.55f, 0.55f, 1});
    Picture(*picture, MarbleArt::HudIcon("crown"), "Effects", 20);
    // The amount hangs under the crown and takes on its 0.55 scale. One canvas unit is therefore
    // 0.012 * 0.55 = 0.0066 in the root's space, which makes the 160 by 60 box about 1.06 by 0.4,
    // placed about 0.41 below the crown's centre.
    auto* amount = GameObject::Create("Amount", picture);
    amount->transform().SetLocalPosition({0, -0.75f, 0});
    amount->transform().SetLocalScale({0.012f, 0.012f, 1});
    auto* canvas = amount->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
    canvas->SetSortingLayerName("Effects");
    // One above the crown's 20, so the number is drawn over it.
    canvas->SetSortingOrder(21);
    // A RectTransform that is already on the object is reused instead of adding a second.
    amount->GetOrAddComponent<engine::RectTransform>()->SetSizeDelta({160, 60});
    auto* text = amount->AddComponent<engine::Text>();
    text->SetFontSize(48);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor({1, 0.95f, 0.6f, 1});
    amount->SetActive(false);
    // The component keeps a handle to the text, so a sender can fill it in and show it without
    // searching for the hidden child.
    root.AddComponent<KFlyingSpecArenaItem>()->ammountText = text->handle<engine::Text>();
}

// A one-off burst of sparks.
engine::ParticleSystem* Burst(GameObject& root, Color colour, int count, float speed, float size) {
    // Speed and size are upper limits, with half of each as the lower one: speed 4 and size 0.16
    // give 2 to 4 and 0.08 to 0.16. Duration, lifetime and the fade to transparent keep the
    // defaults of Spray.
    return LookParts::ChildParticles(
        root, "Sparks",
        {.count = count, .speed = {speed * 0.5f, speed}, .size = {size * 0.5f, size}, .colour = colour});
}

// The mine going off: a fiery ring that swells (its animation shakes the camera and asks for
// the rebuild), with sparks.
void MineExplosion(GameObject& root) {
    auto* ring = GameObject::Create("Blast", &root);
    Picture(*ring, engine::Sprite::Ring(0.35f), "Effects", 3)->SetColor({1, 0.55f, 0.1f, 0.9f});
    root.AddComponent<KMineBallFX>();
    root.AddComponent<engine::Animator>()->LoadController("MineExplosion");
    Burst(root, {1, 0.7f, 0.2f, 1}, 24, 4, 0.16f);
}

// A skull bursting: grey smoke and violet sparks.
void SkullExplosion(GameObject& root) {
    // Twelve large, slow puffs and eighteen small, fast sparks. Both children are named "Sparks",
    // so a search by name cannot tell them apart.
    Burst(root, {0.75f, 0.72f, 0.8f, 0.8f}, 12, 1.2f, 0.3f);
    Burst(root, {0.7f, 0.35f, 1, 1}, 18, 3, 0.12f);
}

// A pearl taking its colour: a disc that the pearl tints in the new colour (the first child of
// the first child), with a few sparkles.
void PearlColourFill(GameObject& root) {
    // The disc is found by its place among the children, not by name. The fill must therefore be
    // created before the burst, which adds another child to the root, and the disc must stay the
    // first child of the fill.
    auto* fill = GameObject::Create("Fill", &root);
    auto* disc = GameObject::Create("Sprite", fill);
    disc->transform().SetLocalScale({0.7f, 0.7f, 1});
    Picture(*disc, engine::Sprite::Disc(), "Effects", 1);
    Burst(root, {1, 1, 1, 1}, 10, 1.5f, 0.08f);
}

}  // namespace

// Each name registered here is written again in Assign, so a name has to be changed in both.
void SpecialLooks::Register() {
    engine::Templates::Register("PearlColorFillFX", PearlColourFill);
    engine::Templates::Register("MineExplodeFX", MineExplosion);
    engine::Templates::Register("ScullExplodeFX", SkullExplosion);
    engine::Templates::Register("SpecialArenaItemGraphic", SpecialItem);
    engine::Templates::Register("FlyingSpecialArenaItemGraphic", FlyingSpecialItem);
    engine::Templates::Register("FireflyBallGraphic", FireflyInMarble);
    engine::Templates::Register("FlyingFirefly", FlyingFirefly);
    engine::Templates::Register("FlyingSnow", FlyingSnow);
    engine::Templates::Register("FlyingGummy", FlyingGummy);
    engine::Templates::Register("SwapBallGraphic", SwapRing);
}

// Stores names only and creates no object, so it can be called for each new set of resources
// without registering again.
void SpecialLooks::Assign(KTextureResources& resources) {
    resources.fireflyBallGraphic = "FireflyBallGraphic";
    resources.flyingFirefly = "FlyingFirefly";
    resources.flyingSnow = "FlyingSnow";
    resources.flyingGummy = "FlyingGummy";
    resources.swapBallGraphic = "SwapBallGraphic";
    // Register adds no template under this name or the next two. SpecialCarrier::Attach hangs an
    // empty carrier for a name that is not registered.
    resources.StoneBall = "StoneBall";
    resources.GemBall = "GemBall";
    resources.LavaBall = "LavaBall";
    resources.specialArenaItemGraphic = "SpecialArenaItemGraphic";
    resources.flyingSpecialArenaItemGraphic = "FlyingSpecialArenaItemGraphic";
    resources.mineExplodeFX = "MineExplodeFX";
    resources.pearlBallColorFillFX = "PearlColorFillFX";
    resources.ScullExplodeFX = "ScullExplodeFX";
}
