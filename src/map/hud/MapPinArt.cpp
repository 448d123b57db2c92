/*
 * Builds the map's pins, markers, owls and flying star from plain shapes and generated pictures.
 * RegisterTemplates ties each template name to a function that fills the root object it is handed.
 * The four pin kinds share BuildPin, which creates the parts, takes their pictures from Icons and
 * hands their handles to a KMapButton on the root. Both owls share OwlFigure and differ in the
 * components added afterwards. Icons is made on first use and shared from then on, so its index
 * order is a contract with the code that reads it.
 */
#include "map/hud/MapPinArt.h"

#include <cmath>
#include <functional>

#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/KItemLerper.h"
#include "gameplay/MarbleArt.h"
#include "map/hud/KStarForGardenLerp.h"
#include "map/hud/KMapButton.h"
#include "map/scene/KotusCharacter.h"

using namespace engine;

namespace {

// Channels must lie in 0 to 255: the casts to uint8_t would wrap a larger value, 256 becoming 0.
Color Rgb(int r, int g, int b) { return Color::FromRGBA8(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)); }

// A question mark in a yellow disc: an arc, a stem and a dot.
SpritePtr QuestionMark() {
    // Each pixel is judged by its centre, mapped to a square from -1 to 1. For pixel 0 of 64 that
    // gives u = -0.984 and v = 0.984, so v falls as py grows. Pixels outside the disc stay fully
    // transparent.
    constexpr int size = 64;
    auto texture = Texture2D::Create(size, size, "MapPinQuestionMark");
    const Color disc = Rgb(250, 200, 40), ink = Rgb(90, 50, 10);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            const float u = (px + 0.5f) / size * 2 - 1, v = 1 - (py + 0.5f) / size * 2;
            const float r = std::sqrt(u * u + v * v);
            Color c{0, 0, 0, 0};
            if (r < 0.95f) c = disc;
            // The arc is a ring around (0, 0.3) between the radii 0.22 and 0.4. It keeps the upper
            // half and the right half, so only the lower left quarter is open, which gives the
            // hook of the mark.
            const float ar = std::sqrt(u * u + (v - 0.3f) * (v - 0.3f));
            const bool arc = ar > 0.22f && ar < 0.4f && (v > 0.3f || u > 0);
            // The stem starts at v = 0, inside the arc's lower end, which spans -0.1 to 0.08 at
            // the middle, so the two join. The dot's radius is about 0.12, so its top lies near
            // -0.46 and leaves a gap below the stem's end at -0.35.
            const bool stem = std::fabs(u) < 0.09f && v < 0.0f && v > -0.35f;
            const bool dot = u * u + (v + 0.58f) * (v + 0.58f) < 0.015f;
            if (r < 0.95f && (arc || stem || dot)) c = ink;
            texture->SetPixel(px, py, Color32::From(c));
        }
    texture->Apply();
    return Sprite::Create(texture, engine::Rect{0, 0, size, size}, {0.5f, 0.5f}, 100);
}

// Pictures ignore taps unless the caller turns the raycast target on again; otherwise glows, stars
// and other decoration could take a tap meant for the pin. The position is an offset from the
// parent's centre.
GameObject* Picture(GameObject* parent, const std::string& name, SpritePtr sprite, Vector2 size, Vector2 position,
                    Color colour = Color::White()) {
    GameObject* object = GameObject::Create(name, parent);
    engine::PlaceAtKeepingPivot(object, {0.5f, 0.5f}, size, position);
    auto* image = object->AddComponent<Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(colour);
    image->SetRaycastTarget(false);
    return object;
}

// A group without size or picture: its children are placed around its position and can be moved,
// animated or hidden with it.
GameObject* Node(GameObject* parent, const std::string& name, Vector2 position) {
    GameObject* object = GameObject::Create(name, parent);
    engine::PlaceAtKeepingPivot(object, {0.5f, 0.5f}, {0, 0}, position);
    return object;
}

enum class PinKind { Normal, Chest, Boss, Special };

// Fills the root with the parts in child order, from the glows at the back to the stars and the
// chest, and connects them to KMapButton at the end. The kind changes only the size, the face
// picture, the chest and the tint.
void BuildPin(GameObject& root, PinKind kind) {
    const auto& icons = MapPinArt::Icons();
    // The other parts scale from this: a normal pin of 100 gets glows of 130 and 145, a boss pin
    // of 130 gets 169 and 188.5.
    const float size = kind == PinKind::Boss ? 130.f : 100.f;
    engine::PlaceAtKeepingPivot(&root, {0.5f, 0.5f}, {size, size}, {0, 0});
    GameObject* glow = Picture(&root, "GlowBehind", Sprite::Disc(), {size * 1.3f, size * 1.3f}, {0, 0},
                               Color{1, 1, 0.85f, 0.45f});
    GameObject* bossGlow = Picture(&root, "DesmodGlowBehind", Sprite::Disc(), {size * 1.45f, size * 1.45f}, {0, 0},
                                   Color{0.75f, 0.2f, 0.95f, 0.55f});
    bossGlow->SetActive(false);
    GameObject* hard = Node(&root, "HardAdditional", {0, 0});
    // Chest and special pins start with the normal face as well; only the boss has a picture of
    // its own here.
    GameObject* face = Picture(&root, "PinImage",
                               icons[kind == PinKind::Boss ? 4 : 0], {size, size}, {0, 0});
    // The face is the one picture in the pin that takes taps; the button on the root uses it as
    // its target graphic.
    face->GetComponent<Image>()->SetRaycastTarget(true);
    auto* button = root.AddComponent<Button>();
    button->SetTargetGraphic(face->GetComponent<Image>());
    button->transition = Selectable::Transition::SpriteSwap;

    GameObject* number = DefaultControls::CreateText(&root, "LevelNumber", "", 40, Color::White());
    engine::PlaceAtKeepingPivot(number, {0.5f, 0.5f}, {100, 56}, {2.75f, 5.3f});
    number->GetComponent<Text>()->SetRaycastTarget(false);
    GameObject* type = Picture(&root, "LevelType", icons[6], {38, 38}, {0, -size * 0.42f});
    // Starts hidden with the lock picture, sized to 62 on a normal pin and 80.6 on a boss pin so
    // that it stays inside the face.
    GameObject* additional = Picture(&root, "AdditionalImage", icons[10], {size * 0.62f, size * 0.62f}, {0, 0});
    additional->AddComponent<Animator>()->LoadController("MapPinAdditionalImg");
    additional->SetActive(false);

    GameObject* stars = Node(&root, "StarsRoot", {0, 40});
    // Its own canvas with overridden sorting lets the stars be ordered apart from the rest of the
    // pin.
    auto* starsCanvas = stars->AddComponent<Canvas>();
    starsCanvas->SetOverrideSorting(true);
    GameObject* shadow = Picture(stars, "StarsShadow", Sprite::RoundedBox(12), {104, 36}, {0, 22},
                                 Color{0, 0, 0, 0.35f});
    std::array<GameObject*, 3> empty{}, full{};
    for (int slot = 0; slot < 3; ++slot) {
        // Slots 0, 1 and 2 land at x = -32, 0 and 32. The middle one sits 10 higher, which bends
        // the row into an arch.
        const Vector2 at{static_cast<float>(slot - 1) * 32, slot == 1 ? 30.f : 20.f};
        empty[static_cast<size_t>(slot)] =
            Picture(stars, "EmptyStar" + std::to_string(slot + 1), icons[14], {32, 32}, at);
        // Same place and size as the empty star, and created after it, so a visible full star
        // covers its empty one.
        full[static_cast<size_t>(slot)] =
            Picture(stars, "FullStar" + std::to_string(slot + 1), icons[13], {32, 32}, at);
    }
    auto* starsAnimator = stars->AddComponent<Animator>();
    starsAnimator->LoadController("MapPinStars");
    GameObject* starGlow = Picture(stars, "StarAnimGlow", Sprite::Disc(), {150, 70}, {0, 24}, Color{1, 0.95f, 0.5f, 0.4f});
    // Created last because the stars above it in the code come first; moving it to the front of
    // the child list puts it behind the shadow and the stars.
    starGlow->SetAsFirstSibling();
    GameObject* active = Node(&root, "ActiveLevelAnim", {0, 0});

    // The closed and the open look share one place, and the chest starts closed. KMapButton gets
    // no handle to it; the chest carries its own animator.
    if (kind == PinKind::Chest) {
        GameObject* chest = Node(&root, "Chest", {58, -30});
        Picture(chest, "ChestShadow", Sprite::Disc(), {56, 20}, {0, -20}, Color{0, 0, 0, 0.3f});
        GameObject* looks = Node(chest, "Looks", {0, 0});
        Picture(looks, "Closed", Sprite::RoundedBox(6), {48, 36}, {0, 0}, Rgb(170, 100, 40));
        GameObject* open = Picture(looks, "Open", Sprite::RoundedBox(6), {48, 30}, {0, -3}, Rgb(230, 180, 60));
        open->SetActive(false);
        chest->AddComponent<Animator>()->LoadController("MapChest");
    }
    // The special pin reuses the normal marble and differs by this tint alone.
    if (kind == PinKind::Special) face->GetComponent<Image>()->SetColor(Rgb(255, 215, 120));

    auto* pin = root.AddComponent<KMapButton>();
    pin->starsShadow = shadow->handle();
    for (size_t i = 0; i < 3; ++i) {
        pin->EmptyStars[i] = empty[i]->handle();
        pin->FullStars[i] = full[i]->handle();
    }
    pin->LevelNumber = number->handle();
    pin->LevelType = type->handle();
    pin->additionalImage = additional->handle();
    pin->glowBehindImage = glow->handle();
    pin->desmodGlowBehind = bossGlow->handle();
    pin->activeLevelAnim = active->handle();
    pin->starsRoot = stars->handle();
    pin->hardAdditional = hard->handle();
    pin->starsAnimator = starsAnimator->handle<Animator>();
    pin->starAnimGlowRoot = starGlow->handle();
    // Runs last, when every part exists and all the handles above are set.
    pin->ResetAllValues();
}

}  // namespace

// The static local is filled by the first call and later calls return the same array, so the
// pictures are painted once. The entries are grouped by pin kind, not by index, and together fill
// 0 to 19. A further picture needs a larger kIconCount, since the array has no spare slot.
const std::array<SpritePtr, MapPinArt::kIconCount>& MapPinArt::Icons() {
    static const std::array<SpritePtr, kIconCount> icons = [] {
        using P = MarbleArt::Pattern;
        std::array<SpritePtr, kIconCount> s{};
        const Color white = Color::White();
        s[0] = MarbleArt::Marble("MapPinNormal", Rgb(60, 140, 230), P::Plain, white);
        s[17] = MarbleArt::Marble("MapPinNormalPressed", Rgb(35, 95, 170), P::Plain, white);
        s[1] = MarbleArt::Marble("MapPinNormalLocked", Rgb(150, 155, 165), P::Plain, white);
        // Same colour as the plain locked marble in entry 1; the pattern alone sets the two apart.
        // Entries 3 and 16 pair up in the same way for hard pins.
        s[15] = MarbleArt::Marble("MapPinNormalLockedSpecial", Rgb(150, 155, 165), P::Pearl, white);
        s[2] = MarbleArt::Marble("MapPinHard", Rgb(215, 60, 55), P::Plain, white);
        s[18] = MarbleArt::Marble("MapPinHardPressed", Rgb(150, 35, 30), P::Plain, white);
        s[3] = MarbleArt::Marble("MapPinHardLocked", Rgb(160, 120, 120), P::Plain, white);
        s[16] = MarbleArt::Marble("MapPinHardLockedSpecial", Rgb(160, 120, 120), P::Pearl, white);
        s[4] = MarbleArt::Marble("MapPinBoss", Rgb(140, 60, 190), P::Skull, white);
        s[19] = MarbleArt::Marble("MapPinBossPressed", Rgb(95, 35, 135), P::Skull, white);
        s[5] = MarbleArt::Marble("MapPinBossLocked", Rgb(130, 120, 140), P::Skull, white);
        s[6] = MarbleArt::HudIcon("target");
        s[7] = MarbleArt::HudIcon("clock");
        s[8] = MarbleArt::HudIcon("boss");
        s[9] = MarbleArt::HudIcon("dragonfly");
        s[10] = MarbleArt::HudIcon("lock");
        s[11] = MarbleArt::Marble("MapPinHardLock", Rgb(180, 40, 35), P::Spikes, Rgb(250, 210, 60));
        s[12] = QuestionMark();
        s[13] = MarbleArt::HudIcon("star_full");
        s[14] = MarbleArt::HudIcon("star_empty");
        return s;
    }();
    return icons;
}

// The root gets a size but no picture of its own. Everything hangs below Body, and each pupil
// below its eye, so moving a part takes its details along.
static void OwlFigure(GameObject& root) {
    engine::PlaceAtKeepingPivot(&root, {0.5f, 0.5f}, {70, 80}, {0, 0});
    GameObject* body = Picture(&root, "Body", Sprite::Disc(), {70, 80}, {0, 0}, Rgb(140, 95, 55));
    Picture(body, "Belly", Sprite::Disc(), {42, 46}, {0, -10}, Rgb(225, 200, 150));
    // side mirrors the eyes about the middle, at x = -14 and x = 14.
    for (int side : {-1, 1}) {
        GameObject* eye = Picture(body, side < 0 ? "EyeLeft" : "EyeRight", Sprite::Disc(), {24, 24},
                                  {side * 14.f, 18}, Color::White());
        Picture(eye, "Pupil", Sprite::Disc(), {10, 10}, {0, 0}, Rgb(30, 30, 30));
    }
    Picture(body, "Beak", Sprite::Disc(), {10, 12}, {0, 6}, Rgb(240, 170, 40));
}

void MapPinArt::RegisterTemplates() {
    Templates::Register(kPin, [](GameObject& root) { BuildPin(root, PinKind::Normal); });
    Templates::Register(kPinChest, [](GameObject& root) { BuildPin(root, PinKind::Chest); });
    Templates::Register(kPinBoss, [](GameObject& root) { BuildPin(root, PinKind::Boss); });
    Templates::Register(kPinSpecial, [](GameObject& root) { BuildPin(root, PinKind::Special); });
    Templates::Register(kCurrentLevelMarker, [](GameObject& root) {
        engine::PlaceAtKeepingPivot(&root, {0.5f, 0.5f}, {130, 130}, {0, 0});
        auto* ring = root.AddComponent<Image>();
        ring->SetSprite(Sprite::Ring(0.12f));
        ring->SetColor(Rgb(255, 230, 90));
        // The ring is 130 wide, larger than a normal pin, so it must let taps through to what lies
        // under it.
        ring->SetRaycastTarget(false);
        root.AddComponent<Animator>()->LoadController("MapCurrentLevel");
    });
    Templates::Register(kHardAddon, [](GameObject& root) {
        engine::PlaceAtKeepingPivot(&root, {0.5f, 0.5f}, {0, 0}, {0, 0});
        // The three discs sit at x = -30, 0 and 30. With a radius of 11 around y = -58 they reach
        // up to -47, just over the lower edge of a pin of size 100 at -50.
        for (int i = 0; i < 3; ++i)
            Picture(&root, "Spike" + std::to_string(i), Sprite::Disc(), {22, 22},
                    {static_cast<float>(i - 1) * 30, -58}, Rgb(200, 40, 35));
    });
    Templates::Register(kOwlOnPin, [](GameObject& root) {
        OwlFigure(root);
        root.AddComponent<KItemLerper>()->_time = 0.9f;
        root.AddComponent<KotusCharacter>();
        root.AddComponent<Animator>()->LoadController("Vadu");
    });
    Templates::Register(kFlyingOwl, [](GameObject& root) {
        OwlFigure(root);
        // Flies over the header and the pins.
        auto* canvas = root.AddComponent<Canvas>();
        canvas->SetOverrideSorting(true);
        // The same order as the garden star below, so a change to one alone decides which of the
        // two is drawn on top.
        canvas->SetSortingOrder(20);
        root.AddComponent<KItemLerper>()->_time = 0.9f;
        root.AddComponent<KotusCharacter>();
        root.AddComponent<Animator>()->LoadController("VaduFlying");
    });
    Templates::Register(KStarForGardenLerp::kTemplate, [](GameObject& root) {
        engine::PlaceAtKeepingPivot(&root, {0.5f, 0.5f}, {56, 56}, {0, 0});
        // Drawn above the header it flies into.
        auto* canvas = root.AddComponent<Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(20);
        auto* star = root.AddComponent<Image>();
        star->SetSprite(MarbleArt::HudIcon("star_full"));
        star->SetRaycastTarget(false);
        // Added before KStarForGardenLerp, whose Awake looks for the lerper on this object to hear
        // the end of the flight.
        auto* lerper = root.AddComponent<KItemLerper>();
        lerper->_time = 0.7f;
        lerper->lerpStyle = KItemLerper::LerpStyle::SmoothEase;
        root.AddComponent<Animator>()->LoadController("StarForGarden");
        root.AddComponent<KStarForGardenLerp>();
    });
}
