// "SceneArena": the arena's background and pins (one template each for the arena and the
// challenge, painted in code) in a sideways scroll view, the heroine's box and the arena's HUD.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "events/chests/KTresureChestMap.h"
#include "foundation/KGameSettings.h"
#include "foundation/KSpecialSkinEdition.h"
#include "foundation/SkinnedResourceLoader.h"
#include "gameplay/MarbleArt.h"
#include "liveops/KTCRewardItem.h"
#include "map/hud/KMapButton.h"
#include "map/hud/MapPinArt.h"
#include "map/scene/KPlayerAvatar.h"
#include "map/scene/KSceneMap.h"
#include "map/scene/KScrollViewOnDrag.h"
#include "ranking/KArenaFriends.h"
#include "ranking/KArenaPins.h"
#include "ranking/KFogSlider.h"
#include "ranking/KPopupArenaChest.h"
#include "ranking/KpopupArena.h"
#include "ranking/KPopupChallengeTreasureChestSplash.h"
#include "ranking/KPopupMarbleChallengeRewind.h"
#include "ranking/MarbleChallengePopup.h"
#include "ranking/KpopupArenaOutro.h"
#include "ranking/KpopupArenaTReasureChestSplash.h"
#include "ranking/KSceneArena.h"

using namespace engine;

namespace {

constexpr Vector2 kReference{540, 960};
// The road, the pins and the fog are laid out in this rectangle's units, measured from its bottom
// left corner. Changing the size moves none of the pins, since PinAt works from fixed numbers.
constexpr Vector2 kBackground{1500, 520};
// Tied to the spacing in PinAt and the background's width: pin 24, the last, stands at x = 80 + 58
// * 24 = 1472, inside the 1500 units. A 26th pin would land at 1530, past the right edge.
constexpr int kPinCount = 25;

// The channels run from 0 to 255 but the alpha from 0 to 1. Channels outside the range wrap in the
// cast, so 256 becomes 0.
Color Rgb(int r, int g, int b, float a = 1) {
    Color c = Color::FromRGBA8(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
    c.a = a;
    return c;
}

// The position is the picture's centre, counted from the parent's bottom left corner, so nested
// pictures use the coordinates of their own parent and not those of the background.
GameObject* Picture(GameObject* parent, const std::string& name, SpritePtr sprite, Vector2 size, Vector2 position,
                    Color colour) {
    GameObject* object = DefaultControls::CreateImage(parent, name, size, colour);
    engine::PlaceWithPivot(object, {0, 0}, {0.5f, 0.5f}, size, position);
    auto* image = object->GetComponent<Image>();
    image->SetSprite(std::move(sprite));
    // Pictures lie over pins and buttons, for example the rings in BuildPins; as raycast targets
    // they would take the presses meant for what is under them.
    image->SetRaycastTarget(false);
    return object;
}

// Where pin i stands on the background: a winding road from left to right.
Vector2 PinAt(int i) {
    // Neighbours are 58 units apart in x, and y swings between 95 and 205. Pin 0 stands at (80,
    // 150). The road stones and the fog stops are derived from this function too, so they follow a
    // change of the curve.
    return {80.f + 58.f * static_cast<float>(i), 150.f + 55.f * std::sin(static_cast<float>(i) * 0.9f)};
}

// Sky, then the ground (whose first child, in the arena, is the caged character).
void BuildBackground(GameObject& root, bool challenge) {
    engine::PlaceWithPivot(&root, {0, 0}, {0, 0}, kBackground, {0, 0});
    auto* sky = root.AddComponent<Image>();
    sky->SetColor(challenge ? Rgb(60, 40, 90) : Rgb(120, 70, 45));
    sky->SetRaycastTarget(false);
    // The ground covers the lower half of the background: 260 of its 520 units, centred at (750,
    // 130).
    GameObject* ground = Picture(&root, "Ground", Sprite::Square(), {kBackground.x, 260}, {kBackground.x / 2, 130},
                                 challenge ? Rgb(40, 30, 70) : Rgb(170, 120, 70));
    if (!challenge) {
        // Placed in the ground's own coordinates: x is 1410, near the end of the road, and y = 260
        // puts the cage's centre on the ground's top edge. The bars then stand at x = 15, 35, 55
        // and 75 across the cage's 90 units.
        GameObject* cage = Picture(ground, "Prisoner", Sprite::RoundedBox(10), {90, 110}, {kBackground.x - 90, 260},
                                   Rgb(90, 90, 100));
        Picture(cage, "Vode", Sprite::Disc(), {50, 50}, {45, 60}, Rgb(110, 190, 230));
        for (int bar = 0; bar < 4; ++bar)
            Picture(cage, "Bar" + std::to_string(bar), Sprite::Square(), {4, 110}, {15.f + 20.f * bar, 55},
                    Rgb(40, 40, 40));
        cage->AddComponent<Animator>()->LoadController("ArenaPrisoner");
    }
    // Stones along the road.
    for (int i = 0; i + 1 < kPinCount; ++i) {
        // One stone goes halfway between each pair of neighbours, hence 24 stones for 25 pins. The
        // first has x = (80 + 138) / 2 = 109.
        const Vector2 a = PinAt(i), b = PinAt(i + 1);
        Picture(&root, "Road" + std::to_string(i), Sprite::Disc(), {14, 14}, {(a.x + b.x) / 2, (a.y + b.y) / 2},
                challenge ? Rgb(180, 140, 230, 0.8f) : Rgb(240, 210, 150, 0.8f));
    }
}

// One child per possible arena level; child 0 of each pin is its level button (placed on the
// background), child 4 the chest slot.
void BuildPins(GameObject& root, bool challenge) {
    // The same rectangle and origin as the background template, so a pin and the stones beside it
    // agree although they come from separate templates.
    engine::PlaceWithPivot(&root, {0, 0}, {0, 0}, kBackground, {0, 0});
    auto* pins = root.AddComponent<KArenaPins>();
    const auto& icons = MapPinArt::Icons();
    // Clear all, timed, dragonfly, boss.
    pins->pin_symbol = {icons[6], icons[7], icons[9], icons[8]};
    for (int i = 0; i < kPinCount; ++i) {
        GameObject* pin = GameObject::Create("Pin" + std::to_string(i), &root);
        // The pin fills the whole root instead of sitting at its own spot, so its children can be
        // placed with the background coordinates from PinAt.
        pin->AddComponent<RectTransform>()->Stretch();
        const Vector2 at = PinAt(i);
        GameObject* button = engine::Templates::Instantiate(MapPinArt::kPin, pin);
        // Without the template the pin object stays, childless and without an ArenaButton, so the
        // later pins keep their child index.
        if (!button) continue;
        button->SetName("LevelButton");
        engine::PlaceWithPivot(button, {0, 0}, {0.5f, 0.5f}, {100, 100}, at);
        // The 100 unit button shrinks to 38 units across and fits within the 44 unit rings around
        // it.
        button->transform().SetLocalScale({0.38f, 0.38f, 1});
        // Both rings share one place and are handed below to the map button and to the
        // ArenaButton, so the two components refer to the same pair of objects.
        GameObject* off = Picture(pin, "OffRoot", Sprite::Ring(0.15f), {44, 44}, at, Rgb(90, 90, 90, 0.9f));
        GameObject* on = Picture(pin, "OnRoot", Sprite::Ring(0.15f), {44, 44}, at,
                                 challenge ? Rgb(200, 120, 255) : Rgb(255, 200, 60));
        // An empty placeholder that keeps the child order: button 0, OffRoot 1, OnRoot 2, Decor 3,
        // ChestSlot 4. Removing it would make the chest slot child 3.
        GameObject::Create("Decor", pin)->AddComponent<RectTransform>();
        GameObject* slot = GameObject::Create("ChestSlot", pin);
        engine::PlaceWithPivot(slot, {0, 0}, {0.5f, 0.5f}, {40, 40}, at + Vector2{0, -30});
        auto* view = pin->AddComponent<ArenaButton>();
        auto* level = button->GetComponent<KMapButton>();
        level->OffRoot = off->handle();
        level->OnRoot = on->handle();
        view->levelButton = level->handle<KMapButton>();
        view->OffRoot = off->handle();
        view->OnRoot = on->handle();
        view->SetButtonSprites(icons[0], icons[17], icons[1]);
    }
}

// The special arena's fog over the pins past the next gate, above the pins; it stands at the
// right of each gate in turn.
void BuildFog(GameObject& background, KSceneArena& arena) {
    GameObject* holder = GameObject::Create("FogSlider", &background);
    holder->AddComponent<RectTransform>()->Stretch();
    GameObject* fog = GameObject::Create("Fog", holder);
    // With its pivot at the left, the fog starts exactly at the background's right edge and covers
    // no pin until it is moved to one of the stops computed below.
    engine::PlaceWithPivot(fog, {0, 0}, {0, 0}, kBackground, {kBackground.x, 0});
    auto* image = fog->AddComponent<Image>();
    image->SetColor(Rgb(200, 205, 220, 0.85f));
    image->SetRaycastTarget(true);  // the pins under it cannot be pressed
    // The puffs are centred on the fog's left edge and break up its straight line. Their centres
    // run from y = 40 to 490 in steps of 90, less than their 120 unit width, so they overlap
    // without gaps.
    for (int puff = 0; puff < 6; ++puff)
        Picture(fog, "Puff" + std::to_string(puff), Sprite::Disc(), {120, 120}, {0, 40.f + 90.f * puff},
                Rgb(225, 230, 240, 0.9f));
    auto* slider = holder->AddComponent<KFogSlider>();
    slider->arenaFogObj = fog->handle();
    // Each stop is 34 units right of its gate's pin: a gate at pin 5 gives 80 + 290 + 34 = 404.
    // That lies between the gate's ring, which ends 22 units out, and the next pin's ring, which
    // begins 36 units out. Gate numbers above 24 are held to the last pin.
    const auto& gates = KGameSettings::specialArenaGatePositions;
    for (size_t i = 0; i < gates.size(); ++i)
        slider->chestPositionsX[i] = PinAt(std::min(gates[i], kPinCount - 1)).x + 34.f;
    // Building leaves the fog hidden; the arena gets the slider's handle and has to activate the
    // holder before the fog shows.
    holder->SetActive(false);
    arena.fogSlider = slider->handle<KFogSlider>();
}

GameObject* Label(GameObject* parent, const std::string& name, const std::string& text, float size, Vector2 box,
                  Vector2 anchor, Vector2 position) {
    GameObject* object = DefaultControls::CreateText(parent, name, text, size, Color::White());
    engine::PlaceAt(object, anchor, box, position);
    // Labels may sit on top of something that reacts to presses, so they let them through.
    object->GetComponent<Text>()->SetRaycastTarget(false);
    return object;
}

// Gives back the button's handle with no listener attached. In BuildHud only the two advertisement
// buttons get theirs; the others are just stored in the arena.
engine::Handle<Button> HudButton(GameObject* parent, const std::string& name, const std::string& text, Vector2 size,
                                 Vector2 anchor, Vector2 position, Color colour) {
    GameObject* button = DefaultControls::CreateButton(parent, name, text, size);
    engine::PlaceAt(button, anchor, size, position);
    button->GetComponent<Image>()->SetColor(colour);
    return button->GetComponent<Button>()->handle<Button>();
}

// Fills the arena's HUD fields, so the arena component must exist before this runs. Offsets are in
// units of the reference screen, and what hangs below the header is placed from kHeight, so that a
// taller header pushes it down.
void BuildHud(GameObject* canvas, KSceneArena& arena) {
    GameObject* hud = GameObject::Create("HUD", canvas);
    hud->AddComponent<RectTransform>()->Stretch();
    hud->AddComponent<Canvas>()->SetOverrideSorting(true);
    constexpr float kHeight = 110;
    GameObject* header = DefaultControls::CreateImage(hud, "Header", {kReference.x, kHeight}, Rgb(40, 22, 30, 0.92f));
    engine::PlaceAt(header, {0.5f, 1}, {kReference.x, kHeight}, {0, 0});
    auto* animator = hud->AddComponent<Animator>();
    animator->LoadController("ArenaHUD");
    arena.hudAnimators = {animator->handle<Animator>()};

    GameObject* heart = DefaultControls::CreateImage(header, "LivesBack", {70, 70}, Rgb(90, 40, 50));
    engine::PlaceAt(heart, {0, 0.5f}, {70, 70}, {14, 0});
    heart->GetComponent<Image>()->SetSprite(Sprite::Disc());
    // A bright disc of the same size covers the dark one. As its image is of the filled kind,
    // lowering the fill amount uncovers the dark disc behind it like a draining heart.
    GameObject* mask = DefaultControls::CreateImage(heart, "LivesMask", {70, 70}, Rgb(230, 60, 80));
    engine::PlaceAt(mask, {0.5f, 0.5f}, {70, 70}, {0, 0});
    auto* maskImage = mask->GetComponent<Image>();
    maskImage->SetSprite(Sprite::Disc());
    maskImage->SetType(Image::Type::Filled);
    maskImage->SetFillMethod(Image::FillMethod::Vertical);
    maskImage->SetRaycastTarget(false);
    arena.livesMask = maskImage->handle<Image>();
    arena.livesNumber = Label(heart, "LivesNumber", "5", 34, {70, 70}, {0.5f, 0.5f}, {0, 0})->GetComponent<Text>()->handle<Text>();
    // Takes the same place as the number and starts hidden, so whoever shows one of the two has to
    // hide the other.
    GameObject* infinity = Label(heart, "LivesInfinity", "\xE2\x88\x9E", 40, {70, 70}, {0.5f, 0.5f}, {0, 0});
    infinity->SetActive(false);
    arena.livesInfinity = infinity->handle();
    arena.livesTime = Label(header, "LivesTime", "", 24, {110, 40}, {0, 0.5f}, {90, 0})->GetComponent<Text>()->handle<Text>();
    arena.buyLivesButton = HudButton(header, "BuyLivesButton", "+", {44, 44}, {0, 0.5f}, {200, 0}, Rgb(70, 170, 80));
    // Hidden at the start, unlike the button for gold, which is visible from the beginning.
    arena.buyLivesButton->gameObject().SetActive(false);

    GameObject* coin = DefaultControls::CreateImage(header, "GoldIcon", {48, 48}, Color::White());
    engine::PlaceAt(coin, {1, 0.5f}, {48, 48}, {-160, 0});
    coin->GetComponent<Image>()->SetSprite(MarbleArt::Marble("ArenaHeaderCoin", Rgb(245, 195, 40),
                                                             MarbleArt::Pattern::Star, Rgb(255, 240, 170)));
    coin->GetComponent<Image>()->SetRaycastTarget(false);
    arena.goldCount = Label(header, "GoldCount", "0", 28, {90, 40}, {1, 0.5f}, {-66, 0})->GetComponent<Text>()->handle<Text>();
    arena.buyGoldButton = HudButton(header, "BuyGoldButton", "+", {44, 44}, {1, 0.5f}, {-12, 0}, Rgb(70, 170, 80));

    // The information groups: one for the arena, one for the challenge.
    for (bool challenge : {false, true}) {
        // Both groups take the same place, 8 units under the header, so only one of them can be
        // readable at a time.
        GameObject* group = engine::CreatePlaced(hud, challenge ? "ChallengeGroup" : "ArenaGroup", {0.5f, 1}, {240, 60},
                                                 {0, -kHeight - 8});
        // The loop's flag also picks the arena's fields for the timer and the button, so each
        // group's parts end up in their matching pair.
        Text* timer = Label(group, challenge ? "ChallengeTimer" : "ArenaTimer", "", 26, {170, 50}, {0, 0.5f}, {0, 0})
                          ->GetComponent<Text>();
        auto info = HudButton(group, challenge ? "MarbleChallengeButton" : "ArenaButton", "i", {50, 50}, {1, 0.5f},
                              {0, 0}, challenge ? Rgb(140, 80, 200) : Rgb(190, 80, 60));
        (challenge ? arena.challengeTimer : arena.arenaTimer) = timer->handle<Text>();
        (challenge ? arena.marbleChallengeButton : arena.arenaButton) = info;
    }

    arena.settingsButton = HudButton(hud, "SettingsButton", "Settings", {120, 52}, {0, 0}, {12, 14}, Rgb(60, 90, 160));
    arena.gotomapbutton = HudButton(hud, "GoToMapButton", "Map", {110, 52}, {1, 0}, {-12, 14}, Rgb(60, 90, 160));
    auto freeLife = HudButton(hud, "FreeLifeAdButton", "+1 Ad", {96, 44}, {0, 1}, {12, -kHeight - 8}, Rgb(240, 150, 40));
    auto freeGold = HudButton(hud, "FreeGoldAdButton", "Gold Ad", {106, 44}, {1, 1}, {-12, -kHeight - 8}, Rgb(240, 150, 40));
    arena.freeLifeAdButton = freeLife->gameObject().handle();
    arena.freeGoldAdButton = freeGold->gameObject().handle();
    // Both advertisement buttons start hidden, and the arena is given their objects, not their
    // Button components, to switch them on.
    freeLife->gameObject().SetActive(false);
    freeGold->gameObject().SetActive(false);
    // The listeners hold a handle and look it up at each click. Once the arena is gone the lookup
    // gives null and the click does nothing, where a captured reference would dangle.
    auto scene = arena.handle<KSceneArena>();
    freeLife->onClick.AddListener([scene] {
        if (KSceneArena* s = scene.get()) s->PlayFreeAd("life");
    });
    freeGold->onClick.AddListener([scene] {
        if (KSceneArena* s = scene.get()) s->PlayFreeAd("gold");
    });
}

// A template of the current seasonal edition when there is one, else the default.
GameObject* InstantiateSkinned(const std::string& name, GameObject* parent) {
    // Walks from the current skin through the fallbacks given by GetNextSkin and takes the first
    // edition that has a template of this name. With no skin set the loop is skipped and the plain
    // name is used.
    for (std::optional<KSpecialSkinEdition::SkinType> skin = KGameSettings::Skin; skin;
         skin = SkinnedResourceLoader::GetNextSkin(*skin, false)) {
        const std::string seasonal = SkinnedResourceLoader::ResourcePath(*skin, name);
        if (engine::Templates::Has(seasonal)) return engine::Templates::Instantiate(seasonal, parent);
    }
    return engine::Templates::Instantiate(name, parent);
}

// The order of creation matters: later siblings are drawn over earlier ones, and the component's
// fields must be filled before Create runs at the end.
void BuildScene(Scene&) {
    GameObject* canvas = DefaultControls::CreateCanvas("ArenaCanvas", kReference);
    DefaultControls::CreatePanel(canvas, "Backdrop", Rgb(30, 20, 25));
    GameObject* scrollObject = GameObject::Create("ArenaScroll", canvas);
    scrollObject->AddComponent<RectTransform>()->Stretch();
    // Fully transparent, yet it gives the scroll view a surface that catches drags starting
    // between the pins.
    scrollObject->AddComponent<Image>()->SetColor({0, 0, 0, 0});
    GameObject* viewport = GameObject::Create("Viewport", scrollObject);
    auto* viewRt = viewport->AddComponent<RectTransform>();
    viewRt->Stretch();
    GameObject* content = GameObject::Create("BackgroundRect", viewport);
    // The content's left edge starts at the view's middle, so a snapped pin stands in the middle.
    auto* contentRt = engine::PlaceWithPivot(content, {0.5f, 0}, {0, 0}, kBackground, {0, 60});
    auto* scroll = scrollObject->AddComponent<ScrollRect>();
    scroll->SetViewport(viewRt);
    scroll->SetContent(contentRt);
    scroll->horizontal = true;
    scroll->vertical = false;
    scrollObject->AddComponent<KScrollViewOnDrag>();

    auto* arena = canvas->AddComponent<KSceneArena>();
    arena->scrollRect = scroll->handle<ScrollRect>();
    arena->backgroundRect = contentRt->handle<RectTransform>();

    const std::optional<KArenaData> stored = KArenaData::GetArenaDataFromDevice();
    // Decided once while the scene is built. With no stored data the ordinary arena is built, and
    // changing to the other kind needs the scene to be built again.
    const bool challenge = stored && stored->IsMarbleChallenge();
    GameObject* background = InstantiateSkinned(challenge ? "Challenge/ChallengeMapBkg" : "Arena/ArenaMapBkg", content);
    // The pins and the heroine stand on the background and scale with it.
    GameObject* buttons = InstantiateSkinned(challenge ? "Challenge/ChallengeButtons" : "Arena/ArenaButtons",
                                             background ? background : content);
    if (background) {
        arena->arenaBckg = background->handle();
        // The size is read from the instance because a seasonal template may differ from the
        // default. The default 1500 x 520 gives content of 2775 x 962, about the height of the
        // reference screen.
        if (auto* rect = background->GetComponent<RectTransform>()) contentRt->SetSizeDelta(rect->sizeDelta() * 1.85f);
        if (!challenge && background->childCount() > 1)
            if (GameObject* ground = background->GetChild(1); ground && ground->childCount() > 0)
                if (auto* prisoner = ground->GetChild(0)->GetComponent<Animator>())
                    arena->groundAnimation = prisoner->handle<Animator>();
    }
    if (buttons) {
        arena->arenaButtons = buttons->handle();
        if (auto* pins = buttons->GetComponent<KArenaPins>()) arena->pins = pins->handle<KArenaPins>();
    }
    // Comes after the pins, so the fog covers them and blocks their presses, and before the player
    // box, so the heroine is drawn over the fog.
    if (background && !challenge) BuildFog(*background, *arena);
    GameObject* box = KSceneMap::BuildPlayerBox(background ? background : content);
    box->transform().SetLocalScale({0.4f, 0.4f, 1});
    arena->playerBox = box->handle();

    BuildHud(canvas, *arena);
    // Friends who play the same arena, along the bottom.
    GameObject* friends = engine::CreatePlaced(canvas, "ArenaFriends", {0.5f, 0}, {kReference.x, 130}, {0, 76});
    KArenaFriends::Build(*friends, *arena);
    // Runs last, when the scroll view, pins, fog, player box, HUD and friends are in place.
    // Handles whose template failed to instantiate are still empty at this point.
    arena->Create();
}

}  // namespace

// Has to run before the scene is loaded, because BuildScene and BuildPins look their templates up
// by name. The four map names must match the strings in BuildScene, or the lookups there find
// nothing.
void KSceneArena::Register() {
    MapPinArt::RegisterTemplates();
    for (bool challenge : {false, true}) {
        // The flag is captured by value, since the builder outlives this loop.
        engine::Templates::Register(challenge ? "Challenge/ChallengeMapBkg" : "Arena/ArenaMapBkg",
                                    [challenge](GameObject& root) { BuildBackground(root, challenge); });
        engine::Templates::Register(challenge ? "Challenge/ChallengeButtons" : "Arena/ArenaButtons",
                                    [challenge](GameObject& root) { BuildPins(root, challenge); });
    }
    KTresureChestMap::RegisterTemplates();
    // The chest popup's reward rows.
    if (!engine::Templates::Has(KTCRewardItem::TemplateName)) KTCRewardItem::RegisterTemplate();
    KArenaFriends::RegisterTemplates();
    KpopupArena::RegisterTemplate();
    KPopupMarbleChallenge::RegisterTemplate();
    KPopupMarbleChallengeHowToPlay::RegisterTemplate();
    KPopupMarbleChallengeComplete::RegisterTemplate();
    KPopupMarbleChallengeOver::RegisterTemplate();
    RegisterChallengeOverLook();
    KPopupMarbleChallengeRewind::RegisterTemplate();
    KPopupChallengeTreasureChestSplash::RegisterTemplate();
    KPopupArenaChest::RegisterTemplate();
    KpopupArenaTReasureChestSplash::RegisterTemplate();
    KpopupArenaOutro::RegisterTemplate();
    // Only hands over the builder; no object of the scene is created here.
    SceneManager::Register(kSceneName, BuildScene);
}
