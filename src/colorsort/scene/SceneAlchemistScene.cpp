/*
 * Registers and builds the event's tower scene in code. `Register` stores one template per row of
 * the flask table, plus `Build` under the scene's name; the bottles themselves are made only when
 * something asks for a template by name. `Build` lays out the camera, the scrolling picture with
 * its bottle holder, and a canvas of buttons and counters, then hands them to a controller object
 * as handles and template names. The order inside `Build` matters, because components look up
 * their surroundings as they wake.
 */
#include "colorsort/scene/SceneAlchemistScene.h"

#include <string>

#include "colorsort/ColorSortScene.h"
#include "colorsort/popups/PopupAlchemistInfo.h"
#include "colorsort/popups/PopupAlchemistReward.h"
#include "colorsort/scene/AlchemistFlaskRenderer.h"
#include "colorsort/scene/SceneAlchemist.h"
#include "colorsort/scene/SceneAlchemistBottle.h"
#include "colorsort/scene/ScrollHelper.h"
#include "colorsort/scene/TicketUI.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/Extensions.h"
#include "foundation/KLocalization.h"
#include "player/KPlayer.h"
#include "shell/ui/KSkinEvent.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr const char* kFlaskFolder = "Resources/Sprites/Alchemist/flask_";
// The picture is one unit wide, so a flask covers three tenths of its width.
constexpr float kFlaskWidth = 0.3f;  // picture units
// Far below the orders 1 and 2 given to the glass and the stars, which keeps the picture behind
// them.
constexpr float kPictureOrder = -100;
constexpr Color kBackground{0.07f, 0.05f, 0.19f, 1};
constexpr Color kPanel{0.16f, 0.11f, 0.32f, 0.92f};

// A picture whose width at scale 1 is `width` world units, keeping its pixel proportions.
engine::SpritePtr SpriteOfWidth(const std::string& path, float width) {
    auto texture = engine::Texture2D::Load(path);
    // A width of zero would also break the pixels-per-unit division below. Callers get null and
    // carry on: a flask is left without its sprite, and `Build` falls back to a fixed picture
    // height.
    if (!texture || texture->width() <= 0) {
        engine::Log::Error("The event scene's picture '" + path + "' is missing");
        return nullptr;
    }
    const auto w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // The last argument is pixels per unit. A texture 600 pixels wide with `width` 0.3 gets 2000,
    // so it measures 600 / 2000 = 0.3 units across, and its height shrinks by the same factor.
    return engine::Sprite::Create(texture, {0, 0, w, h}, {0.5f, 0.5f}, w / width);
}

// One row of the flask table. `picture` is only the end of a file name: "mid" is appended to
// `kFlaskFolder` for the glass, and the same with "_liquid" for the liquid's mask.
struct Flask {
    const char* templateName;
    const char* picture;
    float distanceTop;
    float liquidBottom, liquidTop;
    Color liquid;
};

// Fills the empty root object that a template is given. The root carries the bottle component and
// the collider, while the glass and the stars are children of it.
void BuildBottle(GameObject& root, const Flask& flask) {
    auto* bottle = root.AddComponent<SceneAlchemistBottle>();
    bottle->distanceTop = flask.distanceTop;
    bottle->sortGroup = root.handle();
    GameObject* glass = GameObject::Create("Bottle", &root);
    auto* renderer = glass->AddComponent<AlchemistFlaskRenderer>();
    renderer->SetSprite(SpriteOfWidth(std::string(kFlaskFolder) + flask.picture, kFlaskWidth));
    // Loaded at the same width as the glass, so the mask and the glass share one scale.
    renderer->liquidMask = SpriteOfWidth(std::string(kFlaskFolder) + flask.picture + "_liquid", kFlaskWidth);
    renderer->liquidBottom = flask.liquidBottom;
    renderer->liquidTop = flask.liquidTop;
    renderer->material().SetColor(AlchemistFlaskRenderer::kColor, flask.liquid);
    // The flask starts empty.
    renderer->material().SetFloat(AlchemistFlaskRenderer::kFill, 0);
    renderer->SetSortingOrder(1);
    bottle->bottle = renderer->handle<engine::SpriteRenderer>();
    auto* collider = root.AddComponent<engine::BoxCollider2D>();
    // 0.3 by 0.375 units, set from constants and not from the sprite, so the flask can be hit even
    // when its picture failed to load.
    collider->size = {kFlaskWidth, kFlaskWidth * 1.25f};
    // Three stars beside the flask: the scene sets them, nothing reads them.
    for (int i = 0; i < 3; ++i) {
        // Each position gets two stars on top of each other, one lit and one unlit. Index i
        // therefore means the same star in `starsOn` and `starsOff`.
        for (bool on : {true, false}) {
            GameObject* star = GameObject::Create((on ? "StarOn" : "StarOff") + std::to_string(i + 1), &root);
            // The x positions are -0.06, 0 and 0.06, a row centred below the middle of the flask.
            star->transform().SetLocalPosition({-0.06f + 0.06f * static_cast<float>(i), -0.22f, 0});
            star->transform().SetLocalScale({0.04f, 0.04f, 1});
            auto* s = star->AddComponent<engine::SpriteRenderer>();
            s->SetSprite(engine::Sprite::Disc());
            s->SetColor(on ? Color::FromRGBA8(255, 214, 70) : Color::FromRGBA8(90, 80, 120));
            s->SetSortingOrder(2);
            // The unlit star of each pair starts visible and the lit one hidden. Whoever switches
            // a star must flip both objects.
            star->SetActive(!on);
            (on ? bottle->starsOn : bottle->starsOff).push_back(star->handle());
        }
    }
}

// The names are pointers to string literals, so the copies of a row held by the registered
// templates stay valid for the whole run.
const Flask kFlasks[] = {
    {SceneAlchemistScene::kBottleBase, "base", SceneAlchemistScene::kBaseDistanceTop, 0.07f, 0.6f,
     Color::FromRGBA8(230, 70, 120)},
    {SceneAlchemistScene::kBottleMid, "mid", SceneAlchemistScene::kMidDistanceTop, 0.06f, 0.8f,
     Color::FromRGBA8(80, 200, 170)},
    {SceneAlchemistScene::kBottleTop, "top", SceneAlchemistScene::kTopDistanceTop, 0.06f, 0.62f,
     Color::FromRGBA8(250, 190, 60)},
};

// `anchor` is a fraction of the parent with (0, 0) at the bottom left, and `position` is the
// offset from it: {0, 1} with {14, -14} sits 14 in from the left and 14 down from the top.
engine::Button* MakeButton(GameObject* parent, const char* name, const std::string& label, Vector2 anchor,
                           Vector2 size, Vector2 position) {
    GameObject* o = engine::DefaultControls::CreateButton(parent, name, label, size);
    engine::PlaceAt(o, anchor, size, position);
    return o->GetComponent<engine::Button>();
}

// An icon, a count and, for the tickets, a "+" button on a small panel.
GameObject* Counter(GameObject* canvas, const char* name, Vector2 position, engine::SpritePtr icon, Color tint,
                    engine::Handle<engine::Text>& count) {
    GameObject* panel = engine::DefaultControls::CreateImage(canvas, name, {150, 64}, kPanel);
    engine::PlaceAt(panel, {0.5f, 1}, {150, 64}, position);
    GameObject* image = engine::DefaultControls::CreateImage(panel, "Icon", {48, 48}, tint);
    engine::PlaceAt(image, {0, 0.5f}, {48, 48}, {8, 0});
    // The ticket icon is null when the event has no skin; the image then keeps just its tint.
    if (icon) image->GetComponent<engine::Image>()->SetSprite(icon);
    GameObject* text = engine::DefaultControls::CreateText(panel, "Count", "0", 32);
    // The count starts at 58, just past the 48 wide icon placed at 8, and its width of 44 leaves
    // the right end of the panel free for the "+" button.
    engine::PlaceAt(text, {0, 0.5f}, {44, 48}, {58, 0});
    text->GetComponent<engine::Text>()->SetRaycastTarget(false);
    count = text->GetComponent<engine::Text>()->handle<engine::Text>();
    return panel;
}

}  // namespace

void SceneAlchemistScene::Register() {
    // Each template captures its own copy of the row, so its builder does not refer to the loop
    // variable.
    for (const Flask& flask : kFlasks)
        engine::Templates::Register(flask.templateName, [flask](GameObject& root) { BuildBottle(root, flask); });
    engine::SceneManager::Register(SceneAlchemist::kSceneName, Build);
}

void SceneAlchemistScene::RegisterEventContent() {
    Register();
    ColorSort::ColorSortScene::Register();
    PopupAlchemistInfo::RegisterTemplate();
    PopupAlchemistReward::RegisterTemplate();
}

void SceneAlchemistScene::Build(engine::Scene&) {
    // The camera must exist before the scroller: `ScrollHelper::Awake` takes the main camera and,
    // finding none, returns without setting the scale or the scroll limits.
    ColorSort::ColorSortScene::CreateCamera(kBackground);

    // The picture is one unit wide at scale 1; the scroller fits it to the screen's width.
    GameObject* picture = GameObject::Create("Picture");
    auto* pictureRenderer = picture->AddComponent<engine::SpriteRenderer>();
    // Set before the scroller is added, since its `Awake` measures this sprite.
    pictureRenderer->SetSprite(SpriteOfWidth(kPicture, 1));
    pictureRenderer->SetSortingOrder(static_cast<int>(kPictureOrder));
    auto* scroller = picture->AddComponent<ScrollHelper>();
    GameObject* holder = GameObject::Create("BottleHolder", picture);
    // The tower stands on the hill at the picture's foot.
    const float pictureHeight = pictureRenderer->sprite() ? pictureRenderer->sprite()->size().y : 4.f;
    // Measured from the picture's centre in its local units, so the holder follows when the
    // scroller scales the picture. A picture 3 units high puts it at -1.5 + 0.55 = -0.95.
    holder->transform().SetLocalPosition({0, -0.5f * pictureHeight + 0.55f, 0});

    GameObject* canvas = engine::DefaultControls::CreateCanvas("Canvas", {540, 960});
    std::optional<KSkin> skin = KPlayer::GetSkin(KSkinEvent::Alchemist);
    engine::Button* back = MakeButton(canvas, "BackButton", "<", {0, 1}, {72, 64}, {14, -14});
    engine::Button* settings = MakeButton(canvas, "SettingsButton", KLocalization::Get("settings"), {1, 1}, {116, 64}, {-14, -14});
    engine::Button* info = MakeButton(canvas, "InfoButton", "?", {1, 1}, {64, 64}, {-14, -92});

    engine::Handle<engine::Text> ticketCount, starCount;
    GameObject* tickets = Counter(canvas, "Tickets", {-100, -14}, skin ? skin->GetImage("add_tickets") : nullptr,
                                  Color::White(), ticketCount);
    auto* ticketUi = tickets->AddComponent<TicketUI>();
    ticketUi->txt = ticketCount;
    engine::Button* buy = MakeButton(tickets, "BuyTicketsButton", "+", {1, 0.5f}, {40, 40}, {-6, 0});
    // The listener holds a handle, so a click that arrives after the counter is gone does nothing.
    Extensions::SetListenerWithSound(buy->onClick, std::function<void()>([ui = ticketUi->handle<TicketUI>()] {
        if (TicketUI* t = ui.get()) t->BuyTickets();
    }));
    // An empty, hidden object that gives the counter's `watchAd` field something to refer to.
    GameObject* watchAd = GameObject::Create("WatchAd", tickets);
    watchAd->SetActive(false);
    ticketUi->watchAd = watchAd->handle();

    GameObject* stars = Counter(canvas, "Stars", {60, -14}, engine::Sprite::Disc(), Color::FromRGBA8(255, 214, 70),
                                starCount);
    stars->AddComponent<AlchemistStarsUI>()->txt = starCount;

    engine::Button* play =
        MakeButton(canvas, "PlayButton", KLocalization::Get("play"), {0.5f, 0}, {240, 96}, {0, 60});

    // Filled in before it wakes: the scene's start reads every field.
    GameObject* controllerObject = GameObject::Create("SceneAlchemist");
    controllerObject->SetActive(false);
    auto* controller = controllerObject->AddComponent<SceneAlchemist>();
    controller->canvasScroller = scroller->handle<ScrollHelper>();
    controller->playBtn = play->handle<engine::Button>();
    controller->settings = settings->handle<engine::Button>();
    controller->goToMainMap = back->handle<engine::Button>();
    controller->infoBtn = info->handle<engine::Button>();
    // These are template names, not objects, so `Register` must have run before they can be used
    // to make bottles.
    controller->bottleBase = kBottleBase;
    controller->bottleMid = kBottleMid;
    controller->bottleTop = kBottleTop;
    controller->bottleHolder = holder->handle();
    // Each frame's pointer move is added to where the picture has got to, which lags behind the
    // pointer: a larger factor keeps the picture with the finger.
    scroller->speed = 8;
    controllerObject->SetActive(true);
}
