// "SceneMap": the map part's art and pins in a sideways scroll view on a 540 x 960 canvas, the
// heroine's box on the level to play next, and the master-level button of the last part.
#include <string>

#include "events/seasonticket/SeasonalTicketTemplates.h"
#include "engine/Engine.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "integrations/SurveyButton.h"
#include "engine/anim/Animator.h"
#include "gameplay/MarbleArt.h"
#include "map/quests/KQuestCard.h"
#include "map/hud/LivesText.h"
#include "map/hud/KStarForGardenLerp.h"
#include "map/hud/MapPinArt.h"
#include "map/hud/SidebarArt.h"
#include "map/scene/KAnimationClipRandomizer.h"
#include "map/scene/KScrollViewOnDrag.h"
#include "map/scene/KSceneMap.h"
#include "ranking/KArenaButton.h"
#include "events/skins/MakeoverTemplates.h"
#include "map/scene/KPlayerAvatar.h"
#include "map/scene/MapArt.h"
#include "events/chests/KTresureChestMap.h"
#include "events/stickers/KStickerHUD.h"
#include "map/scene/MapEntryArt.h"
#include "ranking/KReButton.h"
#include "ranking/KRePinArt.h"

using namespace engine;

namespace {

// Canvas units, not pixels. The header and the scrolled content take their starting width from it
// too.
constexpr Vector2 kReference{540, 960};
// Fits the art to the canvas height: MapArt::kHeight is 1200, and 1200 * 0.8 = 960, the reference
// height. Change one of the three numbers and the map no longer fills the screen exactly, which
// matters because it scrolls sideways only.
constexpr float kMapScale = 0.8f;

// A decorative shape, placed by its centre relative to the parent's centre. It ignores the
// pointer, so figures made of blobs do not block the pins or the drag beneath them.
GameObject* Blob(GameObject* parent, const std::string& name, SpritePtr sprite, Vector2 size, Vector2 position,
                 Color colour) {
    GameObject* object = DefaultControls::CreateImage(parent, name, size, colour);
    engine::PlaceWithPivot(object, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
    auto* image = object->GetComponent<Image>();
    image->SetSprite(std::move(sprite));
    image->SetRaycastTarget(false);
    return object;
}

}  // namespace

// The heroine standing over a pin: her box sits on the anchor, she is drawn above the pin.
GameObject* KSceneMap::BuildPlayerBox(GameObject* content) {
    // Anchored at the content's bottom-left corner, as the art's nodes are, so a position in the
    // art can be used for the box as it is. The centred pivot puts the box's middle on that point.
    GameObject* box = GameObject::Create("PlayerBox", content);
    engine::PlaceWithPivot(box, {0, 0}, {0.5f, 0.5f}, {90, 90}, {0, 0});
    GameObject* liora = GameObject::Create("Liora", box);
    // At scale 10 this 8 x 12 rectangle covers 80 x 120. Its centre is 115 above the box's centre,
    // so its lower edge is at 115 - 60 = 55, just over the box's top edge at 45.
    engine::PlaceWithPivot(liora, {0.5f, 0.5f}, {0.5f, 0.5f}, {8, 12}, {-4, 115});
    // The figure's root carries the art's x10 scale, so facing left is a scale of (-10, 10).
    liora->transform().SetLocalScale({10, 10, 1});
    // Undoes the parent's scale: 10 * 0.1 = 1, so everything under the figure is laid out in the
    // box's own units and an 80 x 120 figure really measures 80 x 120 there. Changing one scale
    // without the other resizes her.
    GameObject* figure = GameObject::Create("Figure", liora);
    engine::PlaceWithPivot(figure, {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 120}, {0, 0});
    figure->transform().SetLocalScale({0.1f, 0.1f, 1});
    auto* animator = liora->AddComponent<Animator>();
    animator->LoadController("Liora");
    // Added before the dressing, which takes this component as an argument.
    auto* layers = liora->AddComponent<KLioraMapAnimationEvents>();
    // She wears her skin when the skins are set up; plain shapes otherwise.
    if (!MakeoverTemplates::DressAvatar(*figure, 0.37f, layers)) {
        // The fallback figure, listed from back to front: the face, 44 across, comes after the
        // hair, 58 across, so that the hair shows as a rim around it.
        Blob(figure, "Shadow", Sprite::Disc(), {70, 20}, {0, -62}, Color{0, 0, 0, 0.3f});
        Blob(figure, "Dress", Sprite::RoundedBox(18), {58, 70}, {0, -20}, Color::FromRGBA8(225, 70, 140));
        Blob(figure, "Hair", Sprite::Disc(), {58, 58}, {0, 30}, Color::FromRGBA8(120, 60, 30));
        Blob(figure, "Face", Sprite::Disc(), {44, 44}, {0, 26}, Color::FromRGBA8(250, 215, 180));
        Blob(figure, "Crown", Sprite::Disc(), {18, 18}, {0, 58}, Color::FromRGBA8(250, 210, 50));
    }
    box->AddComponent<KItemLerper>();
    auto* avatar = box->AddComponent<KPlayerAvatar>();
    // The avatar is given the inner object, not the box. The box carries the position on the map,
    // while the animation and the facing belong to the child, so a turn does not mirror the box
    // itself.
    avatar->lioraAnimator = animator->handle<Animator>();
    avatar->lioraRoot = liora->handle();
    return box;
}

namespace {

// The boss of the part waits beside its pin until the heroine reaches it.
GameObject* BuildBossFigure(GameObject* content) {
    // Same anchor and pivot as the player box, so both are positioned in the same coordinates.
    GameObject* boss = GameObject::Create("VizozudMapPin", content);
    engine::PlaceWithPivot(boss, {0, 0}, {0.5f, 0.5f}, {90, 90}, {0, 0});
    GameObject* body = Blob(boss, "Body", Sprite::Disc(), {90, 100}, {0, 0}, Color::FromRGBA8(90, 40, 130));
    // One pass per eye: -1 gives "EyeLeft" at x = -18, 1 gives "EyeRight" at x = 18. The eyes are
    // children of the body and move with it.
    for (int side : {-1, 1})
        Blob(body, side < 0 ? "EyeLeft" : "EyeRight", Sprite::Disc(), {20, 20}, {side * 18.f, 16},
             Color::FromRGBA8(250, 230, 60));
    boss->AddComponent<Animator>()->LoadController("VizozudMapPin");
    boss->AddComponent<KAnimationClipRandomizer>();
    // Hidden only after its parts and components are in place; the scene builder then hands the
    // map a handle, through which it can still be reached while inactive.
    boss->SetActive(false);
    return boss;
}

// White text in a fixed box. Labels ignore the pointer, so they do not take presses from what lies
// under them.
GameObject* HeaderLabel(GameObject* parent, const std::string& name, const std::string& text, float size, Vector2 box,
                        Vector2 anchor, Vector2 position, TextAnchor alignment = TextAnchor::MiddleCenter) {
    GameObject* object = DefaultControls::CreateText(parent, name, text, size, Color::White());
    engine::PlaceAt(object, anchor, box, position);
    auto* label = object->GetComponent<Text>();
    label->SetRaycastTarget(false);
    label->SetAlignment(alignment);
    return object;
}

// The same size goes to the button and to its placement, so its rectangle keeps the size the
// caller asked for. The colour tints the button's own Image, which must exist on the object
// itself.
GameObject* HeaderButton(GameObject* parent, const std::string& name, const std::string& text, Vector2 size,
                         Vector2 anchor, Vector2 position, Color colour) {
    GameObject* button = DefaultControls::CreateButton(parent, name, text, size);
    engine::PlaceAt(button, anchor, size, position);
    button->GetComponent<Image>()->SetColor(colour);
    return button;
}

// The header: lives with the time to the next life, the free life, gold; below it the settings on
// the left and the chapters, garden, arena and sticker entries down the right.
void BuildHeader(GameObject* hud, KSceneMap& map) {
    // The header's height, not to be confused with MapArt::kHeight. The entries below the header
    // hang from it: -kHeight - 12 = -122 leaves a gap of 12, and a change here moves them all
    // together.
    constexpr float kHeight = 110;
    GameObject* header = DefaultControls::CreateImage(hud, "Header", {kReference.x, kHeight}, Color::FromRGBA8(20, 30, 62, 235));
    engine::PlaceAt(header, {0.5f, 1}, {kReference.x, kHeight}, {0, 0});
    auto* animator = header->AddComponent<Animator>();
    animator->LoadController("MapHUD");
    // The assignment replaces the list, leaving the header's animator as its single entry.
    map.hudAnimators = {animator->handle<Animator>()};

    GameObject* heart = DefaultControls::CreateImage(header, "Lives", {78, 78}, Color::White());
    engine::PlaceAt(heart, {0, 0.5f}, {78, 78}, {16, 0});
    // The number of lives is a picture: the component and the Image it changes are on the same
    // object, and the digit sprites come from LivesText.
    auto* digitPicture = heart->AddComponent<LivesText>();
    digitPicture->amount = heart->GetComponent<Image>()->handle<Image>();
    digitPicture->numbersArray = LivesText::ShippedNumbers();
    map.lives = digitPicture->handle<LivesText>();

    // Same size and place as the digit picture, so the two stand in for each other; showing both
    // at once would draw one over the other.
    GameObject* infinity = DefaultControls::CreateImage(header, "LivesInfinity", {78, 78}, Color::White());
    engine::PlaceAt(infinity, {0, 0.5f}, {78, 78}, {16, 0});
    infinity->GetComponent<Image>()->SetSprite(LivesText::ShippedInfinity());
    infinity->SetActive(false);
    map.livesInfinity = infinity->handle();

    // The heart covers x from 16 to 94, so a mark of 22 starting at 74 sits on its upper right
    // corner. It ignores the pointer and starts hidden.
    GameObject* addMark = DefaultControls::CreateImage(header, "AddMoreLives", {22, 22}, Color::FromRGBA8(250, 200, 40));
    engine::PlaceAt(addMark, {0, 0.5f}, {22, 22}, {74, 26});
    addMark->GetComponent<Image>()->SetRaycastTarget(false);
    addMark->SetActive(false);
    map.addMoreLives = addMark->handle();

    // Begins at 100, past the heart's edge at 94, and is 120 wide, so it ends at 220, right before
    // the button at 222. Left alignment keeps the first digit still when the text changes length.
    GameObject* timer = HeaderLabel(header, "TimeLives", "", 30, {120, 50}, {0, 0.5f}, {100, 0}, TextAnchor::MiddleLeft);
    map.timeLives = timer->GetComponent<Text>()->handle<Text>();

    GameObject* buyLives = HeaderButton(header, "BuyLivesButton", "+", {48, 48}, {0, 0.5f}, {222, 0},
                                        Color::FromRGBA8(70, 170, 80));
    map.buyLivesButton = buyLives->GetComponent<Button>()->handle<Button>();

    GameObject* freeLife = HeaderButton(header, "FreeLifeAdButton", "+1 Ad", {84, 40}, {0, 0}, {100, -8},
                                        Color::FromRGBA8(240, 150, 40));
    freeLife->SetActive(false);
    map.freeLifeAdButton = freeLife->handle();
    // Captures a handle instead of the `map` reference, because the listener is stored and may run
    // after the component is gone. An empty handle turns the press into nothing.
    freeLife->GetComponent<Button>()->onClick.AddListener([scene = map.handle<KSceneMap>()] {
        if (KSceneMap* owner = scene.get()) owner->PlayFreeAd("life");
    });

    // The gold group is measured from the header's right edge: the button takes -62 to -14, the
    // count -176 to -76 and the coin -232 to -176. Widening the count means moving the coin by the
    // same amount.
    GameObject* coin = DefaultControls::CreateImage(header, "GoldIcon", {56, 56}, Color::White());
    engine::PlaceAt(coin, {1, 0.5f}, {56, 56}, {-176, 0});
    coin->GetComponent<Image>()->SetSprite(MarbleArt::Marble("MapHeaderCoin", Color::FromRGBA8(245, 195, 40),
                                                            MarbleArt::Pattern::Star, Color::FromRGBA8(255, 240, 170)));
    coin->GetComponent<Image>()->SetRaycastTarget(false);
    GameObject* gold = HeaderLabel(header, "GoldCount", "0", 30, {100, 50}, {1, 0.5f}, {-76, 0}, TextAnchor::MiddleLeft);
    map.Gld_count = gold->GetComponent<Text>()->handle<Text>();
    GameObject* buyGold = HeaderButton(header, "BuyGoldButton", "+", {48, 48}, {1, 0.5f}, {-14, 0},
                                       Color::FromRGBA8(70, 170, 80));
    // Despite its name, this field takes the Button component and not the Image.
    map.buyGoldButtonImage = buyGold->GetComponent<Button>()->handle<Button>();

    const Color entry = Color::FromRGBA8(60, 90, 160);
    GameObject* settings = HeaderButton(hud, "SettingsButton", "Settings", {120, 56}, {0, 1}, {12, -kHeight - 12}, entry);
    map.settingsButton = settings->GetComponent<Button>()->handle<Button>();

    // Start of the right column, whose entries are placed by fixed offsets from the top. Chapters
    // starts at -122 and is 56 high, ending at -178; the garden follows at -190, the arena at
    // -300, the ranking button at -400 and the survey at -550. Nothing moves up when an entry is
    // hidden, and a taller entry needs new offsets for those below it.
    GameObject* chapters = HeaderButton(hud, "ChaptersButton", "Chapters", {130, 56}, {1, 1}, {-12, -kHeight - 12}, entry);
    map.chaptersButton = chapters->GetComponent<Button>()->handle<Button>();

    // Holds the button and, under it, the star bar: 56 for the button plus 32 for the bar and its
    // gap make 88, within the root's 96.
    GameObject* gardenRoot = engine::CreatePlaced(hud, "GardenRoot", {1, 1}, {130, 96}, {-12, -kHeight - 80});
    map.gardenRoot = gardenRoot->handle();
    GameObject* garden = HeaderButton(gardenRoot, "GardenButton", "Garden", {130, 56}, {0.5f, 1}, {0, 0},
                                      Color::FromRGBA8(60, 140, 80));
    map.gardenButton = garden->GetComponent<Button>()->handle<Button>();
    // Its children: the label, the icon, and third the star bar the map's rewards fill.
    GameObject* leaf = DefaultControls::CreateImage(garden, "Icon", {20, 20}, Color::FromRGBA8(150, 230, 120));
    engine::PlaceAt(leaf, {0, 0.5f}, {20, 20}, {8, 0});
    leaf->GetComponent<Image>()->SetRaycastTarget(false);
    // Must be created after the icon to stay the third child; another child put in before it would
    // shift the index.
    GameObject* bar = DefaultControls::CreateImage(garden, "StarBar", {120, 28}, Color::FromRGBA8(30, 40, 70, 220));
    engine::PlaceAt(bar, {0.5f, 0}, {120, 28}, {0, -32});
    bar->GetComponent<Image>()->SetRaycastTarget(false);
    // Two units smaller on each side than the bar, which leaves a dark rim around it.
    GameObject* fill = DefaultControls::CreateImage(bar, "Fill", {116, 24}, Color::FromRGBA8(250, 200, 40));
    engine::PlaceAt(fill, {0.5f, 0.5f}, {116, 24}, {0, 0});
    auto* fillImage = fill->GetComponent<Image>();
    fillImage->SetRaycastTarget(false);
    // Filled mode draws a share of the picture without resizing it: an amount of 0.4 would show
    // 0.4 * 116 = 46.4 units. It starts at 0, in step with the "0/15" text.
    fillImage->SetType(Image::Type::Filled);
    fillImage->SetFillMethod(Image::FillMethod::Horizontal);
    fillImage->SetFillAmount(0);
    map.gardenBarFill = fillImage->handle<Image>();
    GameObject* starsText = HeaderLabel(bar, "StarsText", "0/15", 20, {120, 28}, {0.5f, 0.5f}, {0, 0});
    map.gardenStarsText = starsText->GetComponent<Text>()->handle<Text>();
    // The animator is on the root, above both the button and the ad mark, rather than on the
    // button alone.
    auto* gardenIcon = gardenRoot->AddComponent<Animator>();
    gardenIcon->LoadController("MapGardenIcon");
    map.gardenIconAnimator = gardenIcon->handle<Animator>();
    // Pushed 6 units out over the root's top right corner, and hidden until there is a reason to
    // show it.
    GameObject* adMark = DefaultControls::CreateImage(gardenRoot, "GardenAdIndicator", {22, 22}, Color::FromRGBA8(240, 150, 40));
    engine::PlaceAt(adMark, {1, 1}, {22, 22}, {6, 6});
    adMark->GetComponent<Image>()->SetRaycastTarget(false);
    adMark->SetActive(false);
    map.gardenAdIndicator = adMark->handle();

    // The icon fills a slot of its own: the arena's entry component puts it back at the slot's origin.
    GameObject* arenaSlot = engine::CreatePlaced(hud, "ArenaSlot", {1, 1}, {130, 86}, {-12, -kHeight - 190});
    GameObject* arenaIcon = engine::CreatePlaced(arenaSlot, "ArenaIcon", {0.5f, 0.5f}, {130, 86}, {0, 0});
    GameObject* arena = HeaderButton(arenaIcon, "ArenaButton", "Arena", {130, 56}, {0.5f, 1}, {0, 0},
                                     Color::FromRGBA8(170, 60, 60));
    map.ArenaButton = arena->GetComponent<Button>()->handle<Button>();
    // The button's 56 and the timer's 28 make 84, so both fit the icon's height of 86 without
    // touching.
    GameObject* arenaTime = HeaderLabel(arenaIcon, "ArenaIconTimer", "", 20, {130, 28}, {0.5f, 0}, {0, 0});
    map.arenaIconTimer = arenaTime->GetComponent<Text>()->handle<Text>();
    auto* arenaEntry = arenaIcon->AddComponent<KArenaButton>();
    // Shares the text handle already stored in the map, so the map's field has to be set before
    // this line. The background is the button's Image.
    arenaEntry->timeText = map.arenaIconTimer;
    arenaEntry->background = arena->GetComponent<Image>()->handle<Image>();
    // Hides the icon but leaves its slot active, so the place in the column stays defined.
    arenaIcon->SetActive(false);

    // A template that cannot be instantiated gives null; the entry is then left out and the map's
    // handle stays unset. The ranking and survey entries below are treated the same way.
    if (GameObject* stickers = engine::Templates::Instantiate(KStickerHUD::TemplateName, hud)) {
        stickers->SetName("StickerEvent");
        // Left side, below the settings button: that one ends at -122 - 56 = -178, and this starts
        // at -190.
        engine::PlaceAt(stickers, {0, 1}, {150, 70}, {12, -kHeight - 80});
        stickers->SetActive(false);
        map.StickerEvent = stickers->handle();
    }

    // The ranking event's button, below the arena's icon, clear of the sidebar's handle on the left;
    // hidden until the arrival checks show it.
    if (GameObject* ranking = engine::Templates::Instantiate(KReButton::TemplateName, hud)) {
        engine::PlaceAt(ranking, {1, 1}, {130, 140}, {-12, -kHeight - 290});
        // The template's root must carry a KReButton itself, since the component is used without a
        // check.
        map.ReButton = ranking->GetComponent<KReButton>()->handle<KReButton>();
    }
    // The survey's button below the ranking event's; it hides itself unless a survey runs.
    if (GameObject* survey = engine::Templates::Instantiate(SurveyButton::TemplateName, hud))
        engine::PlaceAt(survey, {1, 1}, {130, 86}, {-12, -kHeight - 440});
}

// Builds the whole scene in dependency order: first the scroll view with the figures inside it,
// then the HUD, then the KSceneMap component, whose fields are filled with handles to all of
// these, and finally CreateMap, which starts from them.
void BuildScene(Scene&) {
    GameObject* canvas = DefaultControls::CreateCanvas("MapCanvas", kReference);
    DefaultControls::CreatePanel(canvas, "Background", Color::FromRGBA8(70, 120, 70));

    GameObject* scrollObject = GameObject::Create("MapScroll", canvas);
    auto* scrollRt = scrollObject->AddComponent<RectTransform>();
    scrollRt->Stretch();
    // Fully transparent, so nothing is seen, yet it gives the scroll object a surface that catches
    // drags starting between the pins.
    auto* catcher = scrollObject->AddComponent<Image>();
    catcher->SetColor({0, 0, 0, 0});
    GameObject* viewport = GameObject::Create("Viewport", scrollObject);
    auto* viewRt = viewport->AddComponent<RectTransform>();
    viewRt->Stretch();
    GameObject* content = GameObject::Create("BackgroundRect", viewport);
    // Anchor and pivot are both the bottom-left corner, so the scale below shrinks the content
    // towards that corner and its lower left edge stays on the viewport's.
    auto* contentRt = engine::PlaceWithPivot(content, {0, 0}, {0, 0}, {kReference.x, MapArt::kHeight}, {0, 0});
    content->transform().SetLocalScale({kMapScale, kMapScale, 1});
    auto* scroll = scrollObject->AddComponent<ScrollRect>();
    scroll->SetViewport(viewRt);
    scroll->SetContent(contentRt);
    // Sideways only, as the scaled content is exactly as high as the reference canvas.
    scroll->horizontal = true;
    scroll->vertical = false;
    scrollObject->AddComponent<KScrollViewOnDrag>();

    // Both figures are children of the content, so they scroll and scale along with the pins they
    // stand at.
    GameObject* box = KSceneMap::BuildPlayerBox(content);
    GameObject* boss = BuildBossFigure(content);

    // A sibling of the scroll view and not part of its content, so it stays in place while the map
    // moves. Its own Canvas lets it be sorted apart from the map's.
    GameObject* hud = GameObject::Create("HUD", canvas);
    hud->AddComponent<RectTransform>()->Stretch();
    hud->AddComponent<Canvas>()->SetOverrideSorting(true);
    GameObject* events = GameObject::Create("EventsRoot", hud);
    engine::PlaceWithPivot(events, {1, 0.5f}, {1, 0.5f}, {200, 90}, {-10, 0});
    SeasonalTicketTemplates::BuildMapButton(events);

    // Sits on the canvas rather than in the HUD, in the bottom right corner, and starts hidden.
    GameObject* master = DefaultControls::CreateButton(canvas, "MasterLevelButton", "Master level", {220, 70});
    engine::PlaceWithPivot(master, {1, 0}, {1, 0}, {220, 70}, {-16, 24});
    master->GetComponent<Image>()->SetColor(Color::FromRGBA8(130, 70, 190));
    master->SetActive(false);

    // Has to exist before the header and the social art are built, because both write into its
    // fields.
    auto* map = canvas->AddComponent<KSceneMap>();
    BuildHeader(hud, *map);
    KSceneMap::BuildSocialArt(hud, *map);
    SidebarArt::BuildWildWondersButton(hud);
    MakeoverTemplates::BuildMapButton(*hud);
    map->scrollRect = scroll->handle<ScrollRect>();
    map->viewPort = viewRt->handle<RectTransform>();
    map->backgroundRect = contentRt->handle<RectTransform>();
    map->mapCanvas = canvas->GetComponent<RectTransform>()->handle<RectTransform>();
    map->playerBox = box->handle();
    map->vizozud_mapPin = boss->handle();
    map->HUD = hud->handle();
    map->eventsRoot = events->handle();
    map->masterLevelBtn = master->GetComponent<Button>()->handle<Button>();
    // The pin fields take template names and not objects, so no pin exists yet at this point.
    map->pin_goToLevel = MapPinArt::kPin;
    map->pin_goToLevelChest = MapPinArt::kPinChest;
    map->pin_goToLevelVizozud = MapPinArt::kPinBoss;
    map->pin_specialLevel = MapPinArt::kPinSpecial;
    // Copies the icons into the map's own list. Both calls must refer to the same container, so
    // Icons() has to keep returning a reference and not a fresh list.
    map->mapButtonsIcons.assign(MapPinArt::Icons().begin(), MapPinArt::Icons().end());
    // Order counts in this list: index 0 is the current level's marker, index 1 the addon for hard
    // levels.
    map->mapButtonsTemplates = {MapPinArt::kCurrentLevelMarker, MapPinArt::kHardAddon};
    map->vaduOnPinTemplate = MapPinArt::kOwlOnPin;
    map->StarForGardenAnimation = KStarForGardenLerp::kTemplate;
    KQuestsSidebar* sidebar = SidebarArt::Build(canvas);
    map->sideBar = sidebar->handle<KQuestsSidebar>();
    // Found by path, so these names must match the objects SidebarArt creates. If the badge is
    // missing both fields stay unset; if only its count is missing, the flag still works without a
    // text.
    if (GameObject* badge = sidebar->gameObject().FindChild("Panel/SidebarHandle/QuestBadge")) {
        map->sidebarQuestFlag = badge->handle();
        if (GameObject* count = badge->FindChild("Count"))
            if (auto* text = count->GetComponent<engine::Text>()) map->sidebarQuestFlagText = text->handle<engine::Text>();
    }
    // Must stay last: called earlier, it would find fields above still empty.
    map->CreateMap();
}

}  // namespace

// Makes the scene available by name together with templates it uses. They have to be registered
// before the scene is built, since the header instantiates the sticker and ranking entries at once
// and skips those it cannot get.
void KSceneMap::Register() {
    MapPinArt::RegisterTemplates();
    KReButton::RegisterTemplate();
    KRePinArt::RegisterTemplate();
    MapEntryArt::RegisterTemplates();
    KTresureChestMap::RegisterTemplates();
    KStickerHUD::RegisterTemplate();
    KQuestCard::RegisterTemplates();
    SceneManager::Register(kSceneName, BuildScene);
}
