// "SceneMap": the map part's art and pins in a sideways scroll view on a 540 x 960 canvas, the
// heroine's box on the level to play next, and the master-level button of the last part.
#include <string>

#include "engine/Engine.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "map/hud/MapPinArt.h"
#include "map/scene/KScrollViewOnDrag.h"
#include "map/scene/KSceneMap.h"
#include "map/scene/MapArt.h"

using namespace engine;

namespace {

constexpr Vector2 kReference{540, 960};
constexpr float kMapScale = 0.8f;

GameObject* Blob(GameObject* parent, const std::string& name, SpritePtr sprite, Vector2 size, Vector2 position,
                 Color colour) {
    GameObject* object = DefaultControls::CreateImage(parent, name, size, colour);
    engine::PlaceWithPivot(object, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
    auto* image = object->GetComponent<Image>();
    image->SetSprite(std::move(sprite));
    image->SetRaycastTarget(false);
    return object;
}

// The heroine standing over a pin: her box sits on the anchor, she is drawn above the pin.
GameObject* BuildPlayerBox(GameObject* content) {
    GameObject* box = GameObject::Create("PlayerBox", content);
    engine::PlaceWithPivot(box, {0, 0}, {0.5f, 0.5f}, {90, 90}, {0, 0});
    GameObject* liora = GameObject::Create("Liora", box);
    engine::PlaceWithPivot(liora, {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 120}, {-4, 115});
    Blob(liora, "Shadow", Sprite::Disc(), {70, 20}, {0, -62}, Color{0, 0, 0, 0.3f});
    Blob(liora, "Dress", Sprite::RoundedBox(18), {58, 70}, {0, -20}, Color::FromRGBA8(225, 70, 140));
    Blob(liora, "Hair", Sprite::Disc(), {58, 58}, {0, 30}, Color::FromRGBA8(120, 60, 30));
    Blob(liora, "Face", Sprite::Disc(), {44, 44}, {0, 26}, Color::FromRGBA8(250, 215, 180));
    Blob(liora, "Crown", Sprite::Disc(), {18, 18}, {0, 58}, Color::FromRGBA8(250, 210, 50));
    return box;
}

// The boss of the part waits beside its pin until the heroine reaches it.
GameObject* BuildBossFigure(GameObject* content) {
    GameObject* boss = GameObject::Create("VizozudMapPin", content);
    engine::PlaceWithPivot(boss, {0, 0}, {0.5f, 0.5f}, {90, 90}, {0, 0});
    GameObject* body = Blob(boss, "Body", Sprite::Disc(), {90, 100}, {0, 0}, Color::FromRGBA8(90, 40, 130));
    for (int side : {-1, 1})
        Blob(body, side < 0 ? "EyeLeft" : "EyeRight", Sprite::Disc(), {20, 20}, {side * 18.f, 16},
             Color::FromRGBA8(250, 230, 60));
    boss->SetActive(false);
    return boss;
}

void BuildScene(Scene&) {
    GameObject* canvas = DefaultControls::CreateCanvas("MapCanvas", kReference);
    DefaultControls::CreatePanel(canvas, "Background", Color::FromRGBA8(70, 120, 70));

    GameObject* scrollObject = GameObject::Create("MapScroll", canvas);
    auto* scrollRt = scrollObject->AddComponent<RectTransform>();
    scrollRt->Stretch();
    auto* catcher = scrollObject->AddComponent<Image>();
    catcher->SetColor({0, 0, 0, 0});
    GameObject* viewport = GameObject::Create("Viewport", scrollObject);
    auto* viewRt = viewport->AddComponent<RectTransform>();
    viewRt->Stretch();
    GameObject* content = GameObject::Create("BackgroundRect", viewport);
    auto* contentRt = engine::PlaceWithPivot(content, {0, 0}, {0, 0}, {kReference.x, MapArt::kHeight}, {0, 0});
    content->transform().SetLocalScale({kMapScale, kMapScale, 1});
    auto* scroll = scrollObject->AddComponent<ScrollRect>();
    scroll->SetViewport(viewRt);
    scroll->SetContent(contentRt);
    scroll->horizontal = true;
    scroll->vertical = false;
    scrollObject->AddComponent<KScrollViewOnDrag>();

    GameObject* box = BuildPlayerBox(content);
    GameObject* boss = BuildBossFigure(content);

    GameObject* hud = GameObject::Create("HUD", canvas);
    hud->AddComponent<RectTransform>()->Stretch();
    hud->AddComponent<Canvas>()->SetOverrideSorting(true);
    GameObject* events = GameObject::Create("EventsRoot", hud);
    engine::PlaceWithPivot(events, {1, 0.5f}, {1, 0.5f}, {200, 90}, {-10, 0});

    GameObject* master = DefaultControls::CreateButton(canvas, "MasterLevelButton", "Master level", {220, 70});
    engine::PlaceWithPivot(master, {1, 0}, {1, 0}, {220, 70}, {-16, 24});
    master->GetComponent<Image>()->SetColor(Color::FromRGBA8(130, 70, 190));
    master->SetActive(false);

    auto* map = canvas->AddComponent<KSceneMap>();
    map->scrollRect = scroll->handle<ScrollRect>();
    map->viewPort = viewRt->handle<RectTransform>();
    map->backgroundRect = contentRt->handle<RectTransform>();
    map->mapCanvas = canvas->GetComponent<RectTransform>()->handle<RectTransform>();
    map->playerBox = box->handle();
    map->vizozud_mapPin = boss->handle();
    map->HUD = hud->handle();
    map->eventsRoot = events->handle();
    map->masterLevelBtn = master->GetComponent<Button>()->handle<Button>();
    map->pin_goToLevel = MapPinArt::kPin;
    map->pin_goToLevelChest = MapPinArt::kPinChest;
    map->pin_goToLevelVizozud = MapPinArt::kPinBoss;
    map->pin_specialLevel = MapPinArt::kPinSpecial;
    map->mapButtonsIcons.assign(MapPinArt::Icons().begin(), MapPinArt::Icons().end());
    map->mapButtonsTemplates = {MapPinArt::kCurrentLevelMarker, MapPinArt::kHardAddon};
    map->vaduOnPinTemplate = MapPinArt::kOwlOnPin;
    map->CreateMap();
}

}  // namespace

void KSceneMap::Register() {
    MapPinArt::RegisterTemplates();
    SceneManager::Register(kSceneName, BuildScene);
}
