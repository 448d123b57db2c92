/*
 * Builds the event's popups, panels and small objects in code instead of loading them from a
 * scene. Register ties builders to template names, and the engine runs a builder on a fresh root
 * when that name is wanted. The progress bar, fail panel and win panel have no such entry: their
 * Create functions build straight into a given parent. In each case the builder makes the visuals,
 * then stores handles to them in the view component, which does the work at run time.
 */
#include <string>

#include "engine/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "liveops/minesluckystreak/MinesLuckyStreakViews.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using Mode = MinesLuckyStreakProgressBar::ProgressBarMode;

const Color kPanel = Color::FromRGBA8(40, 44, 74);
const Color kGold = Color::FromRGBA8(255, 206, 64);
const Color kFill = Color::FromRGBA8(255, 120, 40);
constexpr const char* kMineSprite = "Resources/Sprites/Quests/mine_ball";

// Centred text placed from the middle of its parent. It is no raycast target, so a label lying
// over a button, such as the buy price, does not take pointer hits itself.
engine::Text* Label(GameObject* parent, const char* name, const std::string& text, float size, Vector2 box, Vector2 at,
                    Color colour = Color::White()) {
    GameObject* object = engine::DefaultControls::CreateText(parent, name, text, size, colour);
    engine::PlaceAt(object, {0.5f, 0.5f}, box, at);
    auto* label = object->GetComponent<engine::Text>();
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}

engine::Image* Box(GameObject* parent, const char* name, Vector2 size, Vector2 at, Color colour) {
    GameObject* object = engine::DefaultControls::CreateImage(parent, name, size, colour);
    engine::PlaceAt(object, {0.5f, 0.5f}, size, at);
    auto* image = object->GetComponent<engine::Image>();
    image->SetRaycastTarget(false);
    return image;
}

// Only the position is set here, so the button keeps the anchors CreateButton gives it, while
// Label and Box set theirs through PlaceAt.
engine::Handle<engine::Button> Button(GameObject* parent, const char* name, const std::string& label, Vector2 size,
                                      Vector2 at) {
    GameObject* object = engine::DefaultControls::CreateButton(parent, name, label, size);
    object->GetComponent<engine::RectTransform>()->SetAnchoredPosition(at);
    return object->GetComponent<engine::Button>()->handle<engine::Button>();
}

void Mine(GameObject* parent, Vector2 size, Vector2 at) {
    engine::Image* image = Box(parent, "Mine", size, at, Color::White());
    // If the sprite cannot be loaded, the plain white box stays visible and the layout is
    // unchanged.
    if (auto sprite = engine::Sprite::Load(kMineSprite)) image->SetSprite(sprite);
}

engine::Handle<engine::Button> Close(GameObject& panel) {
    return PopupText::CloseButton(panel)->GetComponent<engine::Button>()->handle<engine::Button>();
}

void BuildStartPopup(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<MinesLuckyStreakStartEventPopup>(root);
    PlainPopupPanel look;
    look.size = {480, 560};
    look.colour = kPanel;
    // Build returns its parts in the order listed here, and the code below picks them by index: 0
    // is the title, 1 the description, 2 the timer. Reordering the entries means changing those
    // indices too.
    look.lines = {{"Title", 34, -50, 50}, {"Description", 22, -330, 120}, {"Timer", 24, -420, 36}};
    look.buttons = {{"ButtonOk", KLocalization::Get("ok"), 0, 200, nullptr}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    parts.lines[0]->SetText(KLocalization::Get("mines_lucky_streak_title"));
    parts.lines[0]->SetColor(kGold);
    parts.lines[1]->SetText(KLocalization::Get("mines_lucky_streak_start_text"));
    // Three mines in a row around the centre: i = 0, 1, 2 gives x = -90, 0, 90.
    for (int i = 0; i < 3; ++i) Mine(parts.panel, {72, 72}, {static_cast<float>(i - 1) * 90, 110});
    // The countdown component sits on the timer line's own object and writes into that line; the
    // popup keeps a handle to it.
    auto* timer = parts.lines[2]->gameObject().AddComponent<TimerUI>();
    timer->text = parts.lines[2];
    popup->timerUI = timer->handle<TimerUI>();
    popup->okButton = parts.buttons[0];
    popup->closeButton = Close(*parts.panel);
    PopupText::DefaultAnimator(root, "PopupDefault");
}

void BuildInfoPopup(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<MinesLuckyStreakInfoPopup>(root);
    PlainPopupPanel look;
    look.size = {480, 560};
    look.colour = kPanel;
    look.lines = {{"Title", 34, -50, 50}, {"Description", 22, -300, 200}};
    look.buttons = {{"ButtonPlay", KLocalization::Get("play"), 0, 200, nullptr}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    parts.lines[0]->SetText(KLocalization::Get("mines_lucky_streak_title"));
    parts.lines[0]->SetColor(kGold);
    parts.lines[1]->SetText(KLocalization::Get("mines_lucky_streak_info_text"));
    Mine(parts.panel, {80, 80}, {0, 130});
    popup->playButton = parts.buttons[0];
    // The button is built but hidden, so it appears only once the popup's own code activates it.
    if (engine::Button* play = popup->playButton.get()) play->gameObject().SetActive(false);
    popup->closeButton = Close(*parts.panel);
    PopupText::DefaultAnimator(root, "PopupDefault");
}

// The splash does not use the look's Build, as it is a low banner and not a full panel: it hangs
// 150 units below the top edge of the root.
void BuildSplash(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<MinesLuckyStreakInLevelSplashPopup>(root);
    GameObject* panel = engine::DefaultControls::CreateImage(&root, "Panel", {460, 170}, kPanel);
    engine::PlaceAt(panel, {0.5f, 1}, {460, 170}, {0, -150});
    Label(panel, "Title", KLocalization::Get("mines_lucky_streak_title"), 30, {420, 44}, {0, 50}, kGold);
    MinesLuckyStreakProgressBar* bar =
        MinesLuckyStreakTemplates::CreateProgressBar(*panel, Mode::InLevel, {360, 34}, {0, -10});
    // The popup gets the bar's animator, not the bar. The handle is empty if the bar found no
    // controller.
    popup->progressBar = bar->animator;
    // An empty marker anchored to the panel's bottom edge, so the spawn point moves with the
    // panel.
    GameObject* spawn = engine::CreatePlaced(panel, "MineSpawnPosition", {0.5f, 0}, {10, 10}, {0, 10});
    popup->mineSpawnPosition = spawn->GetComponent<engine::RectTransform>()->handle<engine::RectTransform>();
    Mine(panel, {48, 48}, {0, -60});
    // Names the template that Register binds to BuildFlyInMine, so both must keep using the same
    // constant.
    popup->flyInMine = MinesLuckyStreakTemplates::FlyInMineTemplate;
    popup->popupRoot = root.handle();
    PopupText::DefaultAnimator(root, "PopupDefault");
}

// This mine is drawn by a SpriteRenderer, unlike the Image mines of the popups, so its size comes
// from the sprite and the half scale set here, not from a layout box.
void BuildFlyInMine(GameObject& root) {
    auto* renderer = root.AddComponent<engine::SpriteRenderer>();
    if (auto sprite = engine::Sprite::Load(kMineSprite)) renderer->SetSprite(sprite);
    root.transform().SetLocalScale({0.5f, 0.5f, 1});
    root.AddComponent<MinesLuckyStreakFlyInMine>();
}

void BuildDivider(GameObject& root) {
    auto* image = root.AddComponent<engine::Image>();
    image->SetColor(Color::FromRGBA8(30, 20, 40));
    image->SetRaycastTarget(false);
    // The size can be set only if the root already has a RectTransform; otherwise the divider
    // keeps its default.
    if (auto* rect = root.GetComponent<engine::RectTransform>()) rect->SetSizeDelta({3, 26});
}

}  // namespace

// Builds a complete bar around the given centre and wires its component. Sizes derive from the
// size argument: {360, 34} gives a slider of {354, 28}, leaving a 3 unit rim of the back on each
// side, and a counter font of 34 * 0.7 = 23.8.
MinesLuckyStreakProgressBar* MinesLuckyStreakTemplates::CreateProgressBar(GameObject& parent, Mode mode, Vector2 size,
                                                                           Vector2 position) {
    GameObject* object = engine::CreatePlaced(&parent, ProgressBarTemplate, {0.5f, 0.5f}, size, position);
    Box(object, "Back", size, {0, 0}, Color::FromRGBA8(20, 22, 40));
    engine::Image* slider = Box(object, "Slider", {size.x - 6, size.y - 6}, {0, 0}, kFill);
    // A filled image shows progress by its fill share, so the slider's rect keeps its full width
    // at any streak.
    slider->SetType(engine::Image::Type::Filled);
    slider->SetFillMethod(engine::Image::FillMethod::Horizontal);
    engine::Text* counter = Label(object, "Counter", "0/0", size.y * 0.7f, {120, size.y}, {0, 0});
    auto* bar = object->AddComponent<MinesLuckyStreakProgressBar>();
    bar->mode = mode;
    bar->slider = slider->handle<engine::Image>();
    bar->counterText = counter->handle<engine::Text>();
    bar->barRef = DividerTemplate;
    // The blink runs from the slider's normal fill colour at 0 to a dark red at 1.
    bar->loseBlinkGradient.keys = {{0, kFill}, {1, Color::FromRGBA8(120, 30, 30)}};
    auto* animator = object->AddComponent<engine::Animator>();
    // The animator has to exist before a controller can be loaded into it. If loading fails it is
    // destroyed again and bar->animator stays empty, so users of the handle must check it.
    if (animator->LoadController("MinesLuckyStreakBar"))
        bar->animator = animator->handle<engine::Animator>();
    else
        engine::GameObject::Destroy(animator);
    return bar;
}

// The component sits on the outer object and the visuals under a child Root, so the visuals can be
// hidden while the component stays active. The caller gets the panel inactive and has to show it.
MinesLuckyStreakFailRoot* MinesLuckyStreakTemplates::CreateFailRoot(GameObject& parent) {
    GameObject* object = engine::CreatePlaced(&parent, "MinesLuckyStreakFailRoot", {0.5f, 0.5f}, {440, 300}, {0, -20});
    auto* panel = object->AddComponent<MinesLuckyStreakFailRoot>();
    GameObject* root = engine::CreatePlaced(object, "Root", {0.5f, 0.5f}, {440, 300}, {0, 0});
    panel->root = root->handle();
    Label(root, "Description", KLocalization::Get("mines_lucky_streak_lost"), 24, {400, 40}, {0, 110});
    CreateProgressBar(*root, Mode::Fail, {340, 30}, {0, 60});
    GameObject* timer = engine::CreatePlaced(root, "TimerRoot", {0.5f, 0.5f}, {120, 40}, {0, 15});
    panel->timerRoot = timer->handle();
    panel->timerTXT = Label(timer, "Timer", "15s", 28, {120, 40}, {0, 0}, kGold)->handle<engine::Text>();
    panel->buyButton = Button(root, "ButtonBuy", KLocalization::Get("mines_lucky_streak_save"), {220, 70}, {0, -50});
    // The price label is a child of the buy button and moves and hides with it; without the
    // button, buyPriceTXT stays empty.
    if (engine::Button* buy = panel->buyButton.get()) {
        panel->buyPriceTXT = Label(&buy->gameObject(), "Price", "0", 22, {80, 30}, {70, 0}, kGold)->handle<engine::Text>();
    }
    panel->closeButton = Button(root, "ButtonLose", KLocalization::Get("mines_lucky_streak_give_up"), {200, 50}, {0, -120});
    panel->infoButton = Button(root, "ButtonInfo", "i", {44, 44}, {190, 120});
    object->SetActive(false);
    return panel;
}

MinesLuckyStreakWinRoot* MinesLuckyStreakTemplates::CreateWinRoot(GameObject& parent, Vector2 position) {
    GameObject* object = engine::CreatePlaced(&parent, "MinesLuckyStreakWinRoot", {0.5f, 0.5f}, {400, 80}, position);
    // Wired before its first showing, which decides whether it shows.
    object->SetActive(false);
    GameObject* root = engine::CreatePlaced(object, "Root", {0.5f, 0.5f}, {400, 80}, {0, 0});
    Label(root, "Title", KLocalization::Get("mines_lucky_streak_title"), 20, {380, 28}, {0, 24}, kGold);
    MinesLuckyStreakProgressBar* bar = CreateProgressBar(*root, Mode::Win, {320, 28}, {0, -14});
    // Added while the object is inactive, so the panel does not wake before its handles are
    // filled.
    auto* panel = object->AddComponent<MinesLuckyStreakWinRoot>();
    panel->root = root->handle();
    panel->progressBar = bar->gameObject().handle();
    // Activation has to stay the last step: done earlier, the panel would make its choice with
    // root and progressBar still empty.
    object->SetActive(true);
    return panel;
}

// Has to run before any of these names is requested. The last two names are shared constants,
// which BuildSplash and CreateProgressBar also hand to their views.
void MinesLuckyStreakTemplates::Register() {
    engine::Templates::Register("MinesLuckyStreakStartEventPopup", BuildStartPopup);
    engine::Templates::Register("MinesLuckyStreakInfoPopup", BuildInfoPopup);
    engine::Templates::Register("MinesLuckyStreakInLevelSplashPopup", BuildSplash);
    engine::Templates::Register(FlyInMineTemplate, BuildFlyInMine);
    engine::Templates::Register(DividerTemplate, BuildDivider);
}
