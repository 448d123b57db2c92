// The level start popup's template: a framed panel with the title ribbon, the level's stars and
// type, the shooter carousel, the booster strip with the pre-level toggles, the play button over
// the bottom edge and the close button on the top corner; and the panels that follow the level.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/InfoPopupUtil.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/KLocalizationElement.h"
#include "foundation/KSingletoneAudioController.h"
#include "gameplay/KLevel.h"
#include "gameplay/KMetaData.h"
#include "gameplay/specials/shooters/CustomScroll.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "gameplay/specials/shooters/ShooterSelectionRoot.h"
#include "levelflow/popups/KPopupLevelPlay.h"
#include "liveops/minesluckystreak/MinesLuckyStreakPlayRoot.h"
#include "player/KPlayer.h"
#include "ranking/CommonPopupDecoration.h"
#include "ranking/KArenaData.h"
#include "ranking/ReJcDoubleBoosterCard.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "shell/startup/KSceneLoading.h"
#include "social/network/KSingletoneFacebook.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using PopupType = KSingletonePopupController::PopupType;

namespace {

constexpr const char* kTemplate = "PopupLevelPlay";
constexpr float kConnectCheckSeconds = 1;
// The panel with the shooter carousel, and without it before shooters are offered.
constexpr float kFullHeight = 712;
// With the carousel the strip's upper edge lies 712 - 265 = 447 below the panel's top, just clear
// of the carousel host, which covers 235 to 445. Without it the strip's edge is at 500 - 265 =
// 235, right under the time label, which ends at 221. A change to the carousel's height has to be
// carried into the difference between the two heights.
constexpr float kCompactHeight = 500;
// Heights above the panel's bottom edge; the lucky-streak panel, when shown, pushes the rest up.
constexpr float kStripY = 248;
constexpr float kTogglesY = 160;
constexpr float kChakraAdY = 78;
constexpr float kLuckyStreakY = 84;
// Under the panel's bottom edge, below the play button: the scavenger hunt's strip.
constexpr float kHuntDecorationY = -110;
// The lucky-streak panel is 48 high around 84, so it covers 60 to 108 and would lie over the
// chakra offer at 58 to 98. Raised by 60, the offer covers 118 to 158 and clears it by 10.
constexpr float kLuckyStreakRoom = 60;

const Color kFrame = Color::FromRGBA8(240, 190, 80);
const Color kFrameHard = Color::FromRGBA8(214, 70, 70);
const Color kInner = Color::FromRGBA8(50, 44, 102);
const Color kInnerTop = Color::FromRGBA8(70, 60, 132);
const Color kRibbon = Color::FromRGBA8(206, 62, 78);
const Color kRibbonTail = Color::FromRGBA8(150, 38, 58);
const Color kPlay = Color::FromRGBA8(92, 186, 64);
const Color kPlayEdge = Color::FromRGBA8(48, 120, 36);
const Color kConnect = Color::FromRGBA8(66, 103, 178);
const Color kMasterFrame = Color::FromRGBA8(176, 96, 236);
const Color kTimeText = Color::FromRGBA8(255, 214, 96);

// Two functions share this name: the one with a single argument only loads a sprite, the longer
// one creates a child object that shows a sprite.
engine::SpritePtr Picture(const std::string& name) { return engine::Sprite::Load("Resources/Sprites/LevelStart/" + name); }

// Where a child hangs from: the panel's top or bottom edge keeps its distance when the panel
// changes height.
constexpr float kTop = 1, kMiddle = 0.5f, kBottom = 0;

// A child placed by its centre, `position` from its anchor on the parent (y up).
engine::RectTransform* Place(GameObject& object, Vector2 size, Vector2 position, float anchor = kMiddle) {
    // Objects made by DefaultControls are placed through here as well, so a transform that is
    // already there is reused.
    auto* rt = object.GetComponent<engine::RectTransform>();
    if (!rt) rt = object.AddComponent<engine::RectTransform>();
    // Both anchor corners are the same point, so the size delta is the plain size and the position
    // is an offset from that point. With y up, a child hung from kTop needs a negative y to lie
    // inside the panel, and one hung from kBottom a positive y.
    rt->SetAnchors({0.5f, anchor}, {0.5f, anchor});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

engine::Image* Picture(GameObject& parent, const char* name, const engine::SpritePtr& sprite, Vector2 size, Vector2 position,
                       float anchor = kMiddle) {
    GameObject* object = GameObject::Create(name, &parent);
    Place(*object, size, position, anchor);
    auto* image = object->AddComponent<engine::Image>();
    // Null is allowed for images whose sprite is chosen later, such as the colour chase badge,
    // which stays hidden until ShowColorChaseMultiplier gives it one.
    image->SetSprite(sprite);
    image->SetPreserveAspect(true);
    // Decoration must not take clicks: the chakra marks' icons, for one, lie on top of the button
    // they belong to.
    image->SetRaycastTarget(false);
    return image;
}

engine::Image* Box(GameObject& parent, const char* name, Color colour, Vector2 size, Vector2 position, int radius = 18,
                   float anchor = kMiddle) {
    GameObject* object = GameObject::Create(name, &parent);
    Place(*object, size, position, anchor);
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(engine::Sprite::RoundedBox(radius));
    // Sliced drawing keeps the corners at their radius while the middle stretches, which the
    // panel's frame needs because LayOut changes its height.
    image->SetType(engine::Image::Type::Sliced);
    image->SetColor(colour);
    image->SetRaycastTarget(false);
    return image;
}

engine::Text* Label(GameObject& parent, const char* name, const std::string& text, float fontSize, Vector2 size,
                    Vector2 position, float anchor = kMiddle, Color colour = Color::White()) {
    GameObject* object = engine::DefaultControls::CreateText(&parent, name, text, fontSize, colour);
    Place(*object, size, position, anchor);
    auto* label = object->GetComponent<engine::Text>();
    label->SetFontStyle(engine::FontStyle::Bold);
    label->SetRaycastTarget(false);
    return label;
}

// A round picture button (close, information).
engine::Button* PictureButton(GameObject& parent, const char* name, const char* picture, Vector2 size, Vector2 position,
                              float anchor = kMiddle) {
    GameObject* object = GameObject::Create(name, &parent);
    Place(*object, size, position, anchor);
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(Picture(picture));
    image->SetPreserveAspect(true);
    // Raycasts are not switched off for this image, unlike in the plain picture and box helpers,
    // because it is the graphic the button is clicked through.
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    return button;
}

// A wide coloured button with a shaded lower edge and a bold caption named "Text".
engine::Button* CaptionButton(GameObject& parent, const char* name, Color face, Color edge, Vector2 size, Vector2 position,
                              float fontSize, float anchor) {
    GameObject* object = engine::DefaultControls::CreateButton(&parent, name, "", size);
    Place(*object, size, position, anchor);
    auto* image = object->GetComponent<engine::Image>();
    image->SetColor(edge);
    auto* button = object->GetComponent<engine::Button>();
    // The button's own image becomes the dark edge and this box the face. On the play button, 88
    // high, the face is 76 high and raised by 4, so 2 of the edge show above it and 10 below,
    // which gives the shaded lower side.
    Box(*object, "Face", face, {size.x - 8, size.y - 12}, {0, 4}, 22);
    GameObject* text = object->FindChild("Text");
    // The face was added after the caption and would be drawn over it, so the caption is moved to
    // the end of the children.
    text->SetAsLastSibling();
    auto* label = text->GetComponent<engine::Text>();
    label->SetFontSize(fontSize);
    label->SetFontStyle(engine::FontStyle::Bold);
    label->SetColor(Color::White());
    // Raised by the same 4 as the face, to stay centred on it and not on the whole button.
    text->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 4});
    return button;
}

void BuildFrame(GameObject& panel, KPopupLevelPlay& popup) {
    // The master frame is drawn over the gold one, so a master level wears a violet edge.
    auto stretch = [&](const char* name, Color colour, float margin, int radius) {
        engine::Image* layer = Box(panel, name, colour, {0, 0}, {0, 0}, radius);
        engine::RectTransform* rt = layer->rectTransform();
        // Stretching replaces the centre anchor and zero size that Box was given, so the layer
        // follows the panel when its height changes. A margin of 12 then draws the layer in by 12
        // on each side, and a margin of -8 lets it reach 8 beyond the panel.
        rt->Stretch();
        rt->SetOffsetMin({margin, margin});
        rt->SetOffsetMax({-margin, -margin});
        return &layer->gameObject();
    };
    // Created before the inner layer, which covers its middle. With margins of -8 and 12 a band 20
    // wide stays visible, 8 outside the panel's edge and 12 inside. Creating it after the inner
    // layer would cover that layer on a master level.
    GameObject* master = stretch("MasterLevelFrame", kMasterFrame, -8, 32);
    master->SetActive(false);
    popup.masterLevelFrame = master->handle();
    stretch("Inner", kInner, 12, 24);
    Box(panel, "InnerTop", kInnerTop, {456, 220}, {0, -132}, 22, kTop);
}

void BuildTitle(GameObject& panel, KPopupLevelPlay& popup) {
    // A larger, darker box behind the ribbon serves as its outline: 6 show at each side, 4 above
    // and 8 below. It has to be created first to stay behind.
    Box(panel, "RibbonEdge", kRibbonTail, {382, 88}, {0, -10}, 26, kTop);
    engine::Image* ribbon = Box(panel, "TitleRibbon", kRibbon, {370, 76}, {0, -8}, 22, kTop);
    engine::Text* title = Label(ribbon->gameObject(), "LevelNum", "", 38, {350, 60}, {0, 2});
    title->SetBestFit(true, 20, 38);
    popup.levelNum = title->handle<engine::Text>();

    GameObject* addOn = GameObject::Create("MasterLevelInfoAddOn", &panel);
    Place(*addOn, {84, 84}, {0, 58}, kTop);
    Picture(*addOn, "Crown", Picture("MasterCrown"), {84, 84}, {0, 0});
    addOn->SetActive(false);
    popup.masterLevelInfoAddOn = addOn->handle();
    // Beside the crown, clear of the title.
    engine::Button* info = PictureButton(panel, "MasterLevelInfoButton", "ButtonInfo", {46, 46}, {66, 44}, kTop);
    info->gameObject().SetActive(false);
    popup.masterLevelInfoButton = info->handle<engine::Button>();

    engine::Image* badge = Picture(panel, "ColorChaseMultiplier", nullptr, {70, 70}, {-214, -60}, kTop);
    badge->gameObject().SetActive(false);
    popup.colorChaseMultiplier = badge->handle<engine::Image>();
    // The index is the streak minus 2, so X2 is entry 0 and X5 entry 3, and
    // ShowColorChaseMultiplier counts on that order. Entries are appended, so a second build on
    // the same popup would double the list.
    for (int streak = 2; streak <= 5; ++streak) popup.multiplierIcons.push_back(Picture("MultiplierX" + std::to_string(streak)));
}

void BuildStars(GameObject& panel, KPopupLevelPlay& popup) {
    GameObject* stars = GameObject::Create("Stars", &panel);
    Place(*stars, {300, 100}, {0, -92}, kTop);
    popup.starFull = Picture("StarFull");
    popup.starEmpty = Picture("StarEmpty");
    const Vector2 places[] = {{-88, -8}, {0, 8}, {88, -8}};
    const float sizes[] = {68, 84, 68};
    // The stars are stored left to right, since ShowLevelPanels fills them from index 0. The
    // middle one is larger and sits higher. All begin empty until a level is shown.
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Star" + std::to_string(i + 1);
        engine::Image* star = Picture(*stars, name.c_str(), popup.starEmpty, {sizes[i], sizes[i]}, places[i]);
        popup.levelStars[i] = star->handle<engine::Image>();
    }
}

void BuildLevelType(GameObject& panel, KPopupLevelPlay& popup) {
    popup.levelTypeImage = Picture(panel, "LevelTypeImage", nullptr, {60, 60}, {-180, -164}, kTop)->handle<engine::Image>();
    // The order has to match the values of LevelType, which index levelTypeSprites. The loop below
    // runs to the size of that array and not of this list, so a longer array needs a further name
    // here as well.
    const char* names[] = {"LevelTypeNone", "LevelTypeDestroyAll", "LevelTypeTimed", "LevelTypeDragonfly", "LevelTypeBoss"};
    for (size_t i = 0; i < popup.levelTypeSprites.size(); ++i) popup.levelTypeSprites[i] = Picture(names[i]);
    engine::Text* description = Label(panel, "Description", "", 22, {330, 64}, {36, -164}, kTop);
    description->SetFontStyle(engine::FontStyle::Normal);
    description->SetBestFit(true, 14, 22);
    popup.descriptionText = description->handle<engine::Text>();
    // Sits directly under the type picture: the picture ends 194 below the panel's top and this
    // label begins at 195. It stays hidden until ShowLevelPanels finds a timed level.
    engine::Text* time = Label(panel, "TimeLimit", "", 22, {120, 26}, {-180, -208}, kTop, kTimeText);
    time->gameObject().SetActive(false);
    popup.timeText = time->handle<engine::Text>();
}

// The shooter carousel's host; the carousel shows once shooters are offered to the player.
void BuildShooterSelection(GameObject& panel, KPopupLevelPlay& popup) {
    // The carousel's template has to be registered before this one is built. Otherwise no host is
    // made, shooterRoot stays empty, and ShowLevelPanels lays the popup out at the compact height.
    if (!engine::Templates::Has(CustomScroll::TemplateName)) return;
    GameObject* selection = GameObject::Create("ShooterSelectionRoot", &panel);
    Place(*selection, {456, 210}, {0, -340}, kTop);
    selection->AddComponent<ShooterSelectionRoot>();
    auto* look = selection->AddComponent<ShooterRootDifficultyChange>();
    look->backgroundImage = Picture(*selection, "Background", nullptr, {456, 210}, {0, 0})->handle<engine::Image>();
    look->backgroundImage->SetPreserveAspect(false);
    look->background = Picture("ShooterBackground");
    look->backgroundHard = Picture("ShooterBackgroundHard");
    // The image was created without a sprite, so the normal look is chosen here, after both
    // backgrounds have been assigned. The booster strip below follows the same order.
    look->SetHard(false);
    popup.shooterRoot = look->handle<ShooterRootDifficultyChange>();
    if (GameObject* carousel = engine::Templates::Instantiate(CustomScroll::TemplateName, selection))
        carousel->transform().SetLocalScale({0.9f, 0.9f, 1});
}

// The boosters' strip with its information button; its pictures follow the level's difficulty.
void BuildBoosterRoot(GameObject& panel, KPopupLevelPlay& popup) {
    GameObject* root = GameObject::Create("BoosterRoot", &panel);
    Place(*root, {440, 34}, {0, kStripY}, kBottom);
    auto* look = root->AddComponent<BoosterRootDifficultyChange>();
    auto image = [&](const char* name, Vector2 size, Vector2 position) {
        engine::Image* picture = Picture(*root, name, nullptr, size, position);
        // Picture keeps a sprite's proportions by default; the strip's parts fill the rectangles
        // given to them instead.
        picture->SetPreserveAspect(false);
        return picture->handle<engine::Image>();
    };
    look->backgroundImage = image("Background", {440, 34}, {0, 0});
    look->titleImage = image("Title", {180, 22}, {0, 0});
    look->lightsImage = image("Lights", {26, 26}, {-200, 0});
    look->xCornerImage = image("XCorner", {24, 24}, {212, 12});
    look->background = Picture("BoosterBackground");
    look->backgroundHard = Picture("BoosterBackgroundHard");
    look->title = Picture("BoosterTitle");
    look->titleHard = Picture("BoosterTitleHard");
    look->lights = Picture("BoosterLights");
    look->lightsHard = Picture("BoosterLightsHard");
    look->xCorner = Picture("BoosterXCorner");
    look->xCornerHard = Picture("BoosterXCornerHard");
    look->SetHard(false);
    popup.boosterRoot = look->handle<BoosterRootDifficultyChange>();
    // A child of the strip and not of the panel, so it moves along when LayOut raises the strip.
    engine::Button* info = PictureButton(*root, "PreLevelBoostersInfoButton", "ButtonInfo", {40, 40}, {176, 0});
    popup.preLevelBoostersInfoButton = info->handle<engine::Button>();
}

// The three pre-level booster toggles under the booster strip.
void BuildPreLevelBoosters(GameObject& panel, KPopupLevelPlay& popup) {
    // Without the registered template the popup simply has no toggles: prelevelBoosters stays
    // empty and LayOut passes over it.
    if (!engine::Templates::Has(PreLevelBoosterAddon::TemplateName)) return;
    GameObject* addon = engine::Templates::Instantiate(PreLevelBoosterAddon::TemplateName, &panel);
    if (!addon) return;
    if (auto* rt = addon->GetComponent<engine::RectTransform>()) {
        // The template brings its own anchors. They are replaced by the panel's bottom edge,
        // because LayOut later writes the height as a distance from that edge.
        rt->SetAnchors({0.5f, kBottom}, {0.5f, kBottom});
        rt->SetAnchoredPosition({0, kTogglesY});
    }
    if (auto* component = addon->GetComponent<PreLevelBoosterAddon>())
        popup.prelevelBoosters = component->handle<PreLevelBoosterAddon>();
}

// The panel's height and the heights of the parts along its bottom: room for the carousel once
// shooters are offered, and for the lucky-streak panel while it shows.
void LayOut(KPopupLevelPlay& popup, bool carousel, bool luckyStreak) {
    // Each height is worked out from the constants and not from the present position, so repeated
    // calls do not add up. With carousel and lucky streak the panel is 712 + 60 = 772 high, the
    // strip at 308, the toggles at 220 and the chakra offer at 138; with neither they are 500,
    // 248, 160 and 78.
    const float room = luckyStreak ? kLuckyStreakRoom : 0;
    if (engine::Image* frame = popup.frameImage.get())
        frame->rectTransform()->SetSizeDelta({500, (carousel ? kFullHeight : kCompactHeight) + room});
    auto raise = [room](engine::Component* part, float y) {
        if (!part) return;
        // Only the height changes; the part keeps whatever horizontal place it was built with.
        if (auto* rt = part->gameObject().GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({rt->anchoredPosition().x, y + room});
    };
    raise(popup.boosterRoot.get(), kStripY);
    raise(popup.prelevelBoosters.get(), kTogglesY);
    if (GameObject* chakra = popup.chakraAdRoot.get())
        chakra->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-135, kChakraAdY + room});
}

// The chakra-charge offer under the chakra toggle: an advertisement to watch, or the charge won.
void BuildChakraAd(GameObject& panel, KPopupLevelPlay& popup) {
    GameObject* root = GameObject::Create("ChakraAdRoot", &panel);
    Place(*root, {140, 40}, {-135, kChakraAdY}, kBottom);
    engine::Button* button = CaptionButton(*root, "ChakraAdButton", kPlay, kPlayEdge, {140, 40}, {0, 0}, 20, kMiddle);
    popup.chakraAdButton = button->handle<engine::Button>();
    GameObject& face = button->gameObject();
    // Both marks take the same spot on the button and start hidden; shown together they would
    // overlap. The button's own caption stays empty, as the marks carry the wording. That text is
    // looked up once, while the template is built.
    auto mark = [&](const char* name, const char* picture, const char* key) {
        GameObject* object = GameObject::Create(name, &face);
        Place(*object, {132, 36}, {0, 2});
        Picture(*object, "Icon", Picture(picture), {30, 30}, {-46, 0});
        engine::Text* label = Label(*object, "Label", KLocalization::Get(key), 20, {92, 32}, {16, 0});
        label->SetBestFit(true, 10, 20);
        object->SetActive(false);
        return object->handle();
    };
    popup.chakraAdReadyIndicator = mark("ChakraAdReadyIndicator", "AdVideo", "chakra_ad_free");
    popup.chakraChargedIndicator = mark("ChakraChargedIndicator", "ChakraCharged", "chakra_ad_charged");
    root->SetActive(false);
    popup.chakraAdRoot = root->handle();
}

void BuildEventPanels(GameObject& panel, KPopupLevelPlay& popup) {
    GameObject* streak = GameObject::Create("MinesLuckyStreakRoot", &panel);
    Place(*streak, {400, 48}, {0, kLuckyStreakY}, kBottom);
    auto* lucky = streak->AddComponent<MinesLuckyStreakPlayRoot>();
    engine::Image* background = Picture(*streak, "Background", nullptr, {400, 48}, {0, 0});
    background->SetPreserveAspect(false);
    lucky->backgroundImage = background->handle<engine::Image>();
    lucky->background = Picture("LuckyStreakBackground");
    lucky->backgroundHard = Picture("LuckyStreakBackgroundHard");
    Label(*streak, "Title", KLocalization::Get("mines_lucky_streak_title"), 22, {320, 40}, {-16, 0});
    lucky->infoButton = PictureButton(*streak, "InfoButton", "ButtonInfo", {38, 38}, {176, 0})->handle<engine::Button>();
    // Hidden until its Init is called for a level. ShowLevelPanels reads the active state
    // afterwards to decide whether the panel needs the extra room.
    streak->SetActive(false);
    popup.minesLuckyStreakRoot = lucky->handle<MinesLuckyStreakPlayRoot>();

    GameObject* card = GameObject::Create("ReJcDoubleBoosterCard", &panel);
    // Shares the carousel's height and left edge, at -228, and is created later, so it is drawn
    // over the carousel's left end.
    Place(*card, {120, 120}, {-168, -340}, kTop);
    auto* controller = card->AddComponent<ReJCdoubleBoosterCardSkinController>();
    controller->maxXOffsetCuzAspect = -20;
    popup.reJcDoubleBoosterCard = controller->handle<ReJCdoubleBoosterCardSkinController>();

    auto* hunt = CommonPopupDecoration::Build(panel, CommonPopupDecoration::Host::LevelPlay, {0, 0});
    // Replaces the position passed to Build. The negative height hangs the strip outside the
    // panel, from 64 to 156 below its bottom edge, while the play button ends 36 below it.
    Place(hunt->gameObject(), {420, 92}, {0, kHuntDecorationY}, kBottom);
}

void BuildButtons(GameObject& panel, KPopupLevelPlay& popup) {
    engine::Button* play = CaptionButton(panel, "ButtonPlay", kPlay, kPlayEdge, {270, 88}, {0, 8}, 40, kBottom);
    popup.okPopupButton = play->handle<engine::Button>();
    GameObject* caption = play->gameObject().FindChild("Text");
    // SetPlayCaption looks for this component on the caption's object to switch between "play" and
    // "retry", so it has to stay on the same object as the text in okButtonText.
    auto* localised = caption->AddComponent<KLocalizationElement>();
    localised->localizedKey = "play";
    localised->richTextLabel = caption->GetComponent<engine::Text>()->handle<engine::Text>();
    localised->RefreshTranslation("play");
    popup.okButtonText = localised->richTextLabel;

    popup.closeButton = PictureButton(panel, "ButtonClose", "ButtonCloseX", {66, 66}, {226, -22}, kTop)->handle<engine::Button>();

    engine::Button* connect = CaptionButton(panel, "ButtonConnect", kConnect, Color::FromRGBA8(40, 64, 120), {250, 60}, {0, -76}, 24, kBottom);
    auto* connectCaption = connect->gameObject().FindChild("Text")->AddComponent<KLocalizationElement>();
    connectCaption->richTextLabel = connect->gameObject().FindChild("Text")->GetComponent<engine::Text>()->handle<engine::Text>();
    connectCaption->RefreshTranslation("connect");
    // Stays hidden until FollowSignIn finds the player signed out and a connection available.
    connect->gameObject().SetActive(false);
    popup.fbConnectButton = connect->handle<engine::Button>();
}

void PlaySounds() {
    if (auto* audio = KSingletoneAudioController::Instance()) {
        audio->PlaySound("Click1");
        audio->PlaySound("PopupClose");
    }
}

bool IsChoosingScene() {
    for (const char* scene : {"SceneMap", "SceneArena", "HomescreenScene"})
        if (KSceneLoading::IsActiveScene(scene)) return true;
    return false;
}

engine::Routine FollowSignIn(engine::Handle<KPopupLevelPlay> self) {
    for (;;) {
        // The popup can be destroyed during the wait, so the pointer is fetched anew from the
        // handle on each round and never kept across the co_await.
        KPopupLevelPlay* popup = self.get();
        if (!popup) co_return;
        engine::Button* button = popup->fbConnectButton.get();
        // A completed sign-in ends the routine. A later sign-out is not noticed until SetButtons
        // runs again.
        if (KSingletoneFacebook::Instance().IsFbLoggedIn()) {
            popup->fbLoggedIn = true;
            if (button) button->gameObject().SetActive(false);
            co_return;
        }
        // Checked on each round, so the button comes and goes with the connection. The first check
        // happens at once, before any waiting.
        if (button) button->gameObject().SetActive(InternetConnectivity::Check());
        // Real time: the popup may sit over a paused level.
        co_await engine::WaitForSecondsRealtime(kConnectCheckSeconds);
    }
}

}  // namespace

void KPopupLevelPlay::BuildTemplate(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<KPopupLevelPlay>(root);
    // Created before the panel, so it darkens what is behind the popup and not the popup itself.
    engine::DefaultControls::CreatePanel(&root, "BlackFader", Color{0, 0, 0, 0.65f});
    engine::Image* frame = Box(root, "Panel", kFrame, {500, kFullHeight}, {0, -30}, 30);
    // Box switches raycasts off. The panel takes them again so that a click on an empty part of it
    // stops there and does not pass to what lies behind.
    frame->SetRaycastTarget(true);
    frame->gameObject().AddComponent<engine::CanvasGroup>();
    popup->frameImage = frame->handle<engine::Image>();
    GameObject& panel = frame->gameObject();
    BuildFrame(panel, *popup);
    BuildTitle(panel, *popup);
    BuildStars(panel, *popup);
    BuildLevelType(panel, *popup);
    BuildShooterSelection(panel, *popup);
    BuildBoosterRoot(panel, *popup);
    BuildPreLevelBoosters(panel, *popup);
    BuildChakraAd(panel, *popup);
    BuildEventPanels(panel, *popup);
    BuildButtons(panel, *popup);
    // Has to follow the build steps, because it reads the button handles they fill and silently
    // skips an empty one.
    popup->SetButtons();
    popup->popUpAnimator = PopupText::DefaultAnimator(root, kTemplate);
}

std::string KPopupLevelPlay::FloatSecondsToTimeFormat(float seconds) {
    // Written as a negation so that NaN, for which every comparison is false, also gives "0".
    if (!(seconds >= 0)) return "0";
    const long whole = static_cast<long>(seconds);
    // Total minutes: a level of an hour or more still reads as its whole length.
    char text[32];
    // The fraction has already been cut off, so 75.9 gives "1:15". Minutes are not split into
    // hours: 3725 seconds give "62:05".
    std::snprintf(text, sizeof text, seconds > 600 ? "%02ld:%02ld" : "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

void KPopupLevelPlay::SetButtons() {
    auto self = handle<KPopupLevelPlay>();
    if (engine::Button* connect = fbConnectButton.get()) {
        // Old listeners are removed before each new one is added, here and for the other buttons,
        // so SetButtons can run again without one click acting twice. The listener holds a handle
        // and not this, so a click that outlives the popup does nothing.
        connect->onClick.RemoveAllListeners();
        connect->onClick.AddListener([self] {
            KPopupLevelPlay* popup = self.get();
            if (!popup) return;
            if (InternetConnectivity::Check()) {
                // Hidden at once so that it cannot be pressed twice. If the sign-in does not
                // succeed, a running FollowSignIn shows it again at its next check while there is
                // a connection.
                if (engine::Button* button = popup->fbConnectButton.get()) button->gameObject().SetActive(false);
                KSingletoneFacebook::Instance().CallFBLogIn();
                popup->fbLoggedIn = KSingletoneFacebook::Instance().IsFbLoggedIn();
                // Only where levels are chosen; over any other scene the popup stays and no scene
                // is loaded.
                if (IsChoosingScene()) KSceneLoading::LoadScene("ScenePlay");
            } else {
                InfoPopupUtil::ShowConnectionProblem();
            }
            if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound("Click0");
        });
    }
    if (engine::Button* close = closeButton.get()) {
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener([self] {
            // Goes through Hide, so the close button leaves by the same ClosePopup path as any
            // other caller of Hide.
            if (KPopupLevelPlay* popup = self.get()) popup->Hide();
            PlaySounds();
        });
    }
    if (engine::Button* info = masterLevelInfoButton.get()) {
        info->onClick.RemoveAllListeners();
        info->onClick.AddListener([] {
            // In the start popup's layer, or it would open under it.
            if (auto* popups = KSingletonePopupController::Instance()) {
                const auto top = popups->popupStack.Top();
                popups->ShowPopupOver(PopupType::PopupMasterLevelInfo, {true}, top && top->isNewType);
            }
        });
    }
    if (engine::Button* info = preLevelBoostersInfoButton.get()) {
        info->onClick.RemoveAllListeners();
        info->onClick.AddListener(PlainPopupPanel::Call(*this, &KPopupLevelPlay::PreLevelBoostersInfo));
    }
    if (engine::Button* play = okPopupButton.get()) {
        play->onClick.RemoveAllListeners();
        play->onClick.AddListener(PlainPopupPanel::Call(*this, &KPopupLevelPlay::PlayButtonAction));
    }

    // Stops the check left by an earlier call, so that two never run for one popup.
    connectCheck_.Stop();
    engine::Button* connect = fbConnectButton.get();
    fbLoggedIn = KSingletoneFacebook::Instance().IsFbLoggedIn();
    // In the arena, on level 1 and for a player already signed in, the connect button is not
    // offered and no check is started.
    if (KArenaData::arenaPlaying || KMetaData::CurrentLevel() == 1 || fbLoggedIn) {
        if (connect) connect->gameObject().SetActive(false);
        return;
    }
    // A routine needs an active object to run on. A call while the popup is inactive, as may be
    // the case while the template is built, connects the buttons only and leaves the check to a
    // later call.
    if (gameObject().activeInHierarchy()) connectCheck_ = StartCoroutine(FollowSignIn(self));
}

void KPopupLevelPlay::SetPlayCaption(bool retry) {
    engine::Text* caption = okButtonText.get();
    if (!caption) return;
    // The caption's localization element is preferred; a caption without one gets the translated
    // text written directly.
    if (auto* localised = caption->gameObject().GetComponent<KLocalizationElement>())
        localised->RefreshTranslation(retry ? "retry" : "play");
    else
        caption->SetText(KLocalization::Get(retry ? "retry" : "play"));
}

void KPopupLevelPlay::ShowLevelPanels() {
    const auto& scores = KPlayer::GetLevelScores();
    const auto stored = scores.find(numberOfLevel);
    // Scores are stored by main-map number, so a master or arena level with the same number must
    // not show them and gets no stars. The test for a missing entry has to come before the entry
    // is read. With 2 stars stored, the first two pictures are full and the third is empty.
    const int32_t stars = _masterLevel || KArenaData::arenaPlaying || stored == scores.end() ? 0 : stored->second.starsCollected;
    for (int i = 0; i < 3; ++i)
        if (engine::Image* star = levelStars[i].get()) star->SetSprite(i < stars ? starFull : starEmpty);

    if (engine::Text* time = timeText.get()) {
        // The arena's levels come from the arena's own files; their time shows in the level.
        bool timed = !KArenaData::arenaPlaying && KMetaData::GetLevelType(numberOfLevel) == LevelType::TIMED;
        // The level's file is loaded only for a timed type, which spares the other levels the
        // read.
        if (timed) {
            const auto level = KLevel::LoadLevel(numberOfLevel);
            // A level that fails to load, or has no positive time, hides the label instead of
            // showing a zero time. A time of 90 reads "1:30".
            timed = level.ok() && level->timeToCompleteLevel > 0;
            if (timed) time->SetText(FloatSecondsToTimeFormat(level->timeToCompleteLevel));
        }
        time->gameObject().SetActive(timed);
    }

    // Switched off as well as on, so a normal level shown after a master level loses the violet
    // edge and the crown.
    for (const auto& object : {masterLevelFrame, masterLevelInfoAddOn})
        if (GameObject* o = object.get()) o->SetActive(_masterLevel);
    if (engine::Button* info = masterLevelInfoButton.get()) info->gameObject().SetActive(_masterLevel);
    if (engine::Image* frame = frameImage.get()) frame->SetColor(isHardLvl ? kFrameHard : kFrame);

    auto* lucky = minesLuckyStreakRoot.get();
    // Has to come before LayOut, whose last argument is the active state this leaves behind.
    if (lucky) lucky->Init(numberOfLevel, _masterLevel, isHardLvl);
    LayOut(*this, shooterRoot.get() && ShooterManager::Instance().GotMinimumLevelForShooters(),
           lucky && lucky->gameObject().activeSelf());
    if (auto* card = reJcDoubleBoosterCard.get()) card->Init();

    // Cleared first, so that no earlier fader remains when the skin is off or the scene has none.
    ghostsFader = {};
    if (KGameSettings::Skin == KSpecialSkinEdition::SkinType::HALLOWEEN)
        if (auto* fader = engine::World::Current().FindObjectOfType<HalloweenGhostsFade>()) ghostsFader = fader->handle<HalloweenGhostsFade>();
}

void KPopupLevelPlay::ShowColorChaseMultiplier(int32_t winStreak) {
    engine::Image* badge = colorChaseMultiplier.get();
    if (!badge) return;
    // Streaks of 0 and 1 hide the badge. The two tests also guard the index below: a streak under
    // 2 would make it negative, and an empty list would make the size minus 1 wrap around. With
    // four pictures a streak of 2 takes entry 0, 5 takes entry 3, and 9 stays at 3.
    const bool shown = winStreak > 1 && !multiplierIcons.empty();
    // A streak beyond the last picture keeps the highest one.
    if (shown) badge->SetSprite(multiplierIcons[std::min<size_t>(winStreak - 2, multiplierIcons.size() - 1)]);
    badge->gameObject().SetActive(shown);
}
