/*
 * Builds the colour race's popups, its reward pin and its in-level counter in code, as object
 * trees whose components receive handles to the parts they drive. Register stores four builders in
 * the template registry by name; each takes a root, adds its component, lays out the children and
 * fills in the handles. One table of six colours sets the order of banner marbles, vials and
 * choice buttons, and also supplies the tints for sprites and trails. Parts that show a later
 * state, such as glows, rank plates and open rings, are built inactive and switched on by the
 * views.
 */
#include <array>
#include <string>

#include "engine/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "gameplay/MarbleArt.h"
#include "liveops/colorchase/ColorChaseViews.h"
#include "liveops/previews/RewardChestWithPreview.h"
#include "liveops/previews/RewardPreview.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

const Color kPanel = Color::FromRGBA8(34, 52, 92);
const Color kGold = Color::FromRGBA8(255, 206, 64);

struct Colour {
    KBallType type;
    Color tint;
    const char* key;
};
// The order matters beyond looks: BuildPickColor pairs entry i with the i-th handle in its own
// list, so a reordered or added colour has to be matched there. The banner and the choice popup
// also compute positions for exactly six entries.
constexpr std::array<Colour, 6> kColours = {{{KBallType::red, Color(0.90f, 0.20f, 0.22f), "red"},
                                              {KBallType::blue, Color(0.22f, 0.45f, 0.95f), "blue"},
                                              {KBallType::green, Color(0.25f, 0.78f, 0.32f), "green"},
                                              {KBallType::yellow, Color(0.98f, 0.86f, 0.20f), "yellow"},
                                              {KBallType::purple, Color(0.62f, 0.30f, 0.86f), "purple"},
                                              {KBallType::orange, Color(1.00f, 0.55f, 0.12f), "orange"}}};

// A type that is not in the table gets the first entry's tint, red, so callers always have a
// colour to draw with.
Color TintOf(KBallType type) {
    for (const auto& c : kColours)
        if (c.type == type) return c.tint;
    return kColours[0].tint;
}

engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text, float size, Vector2 box,
                    Vector2 at, Color colour = Color::White()) {
    GameObject* object = engine::DefaultControls::CreateText(parent, name, text, size, colour);
    engine::PlaceAt(object, {0.5f, 0.5f}, box, at);
    auto* label = object->GetComponent<engine::Text>();
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Text often lies over something that can be pressed, so it must not catch the touch itself.
    label->SetRaycastTarget(false);
    return label;
}

engine::Image* Box(GameObject* parent, const std::string& name, Vector2 size, Vector2 at, Color colour,
                   engine::SpritePtr sprite = nullptr) {
    GameObject* object = engine::DefaultControls::CreateImage(parent, name, size, colour);
    engine::PlaceAt(object, {0.5f, 0.5f}, size, at);
    auto* image = object->GetComponent<engine::Image>();
    // As with labels, the picture lets touches through; the balls drawn on the choice buttons
    // depend on this for the press to reach the button below.
    image->SetRaycastTarget(false);
    if (sprite) image->SetSprite(std::move(sprite));
    return image;
}

engine::Handle<engine::Button> Close(GameObject& panel) {
    return PopupText::CloseButton(panel)->GetComponent<engine::Button>()->handle<engine::Button>();
}

engine::Gradient Trail(Color tint) {
    engine::Gradient g;
    // The far key keeps the same red, green and blue and lowers only alpha, so the trail fades out
    // in its own hue instead of turning dark.
    g.keys = {{0, tint}, {1, Color(tint.r, tint.g, tint.b, 0)}};
    return g;
}

void BuildPin(GameObject& root) {
    auto* pin = root.AddComponent<ColorChaseRewardPin>();
    // The size is set through the RectTransform on the next line, so a root that came without one
    // is given it first.
    if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    root.GetComponent<engine::RectTransform>()->SetSizeDelta({40, 40});
    // The preview is the gift itself, drawn at a pin's size.
    if (engine::Templates::Has(RewardPreview::TemplateName)) {
        GameObject* preview = engine::Templates::Instantiate(RewardPreview::TemplateName, &root);
        preview->transform().SetLocalScale({0.4f, 0.4f, 1});
        pin->rewardPreview = preview->GetComponent<RewardPreview>()->handle<RewardPreview>();
    } else {
        // Without the preview template the pin still shows a plain box, and its rewardPreview
        // handle stays empty, which ColorChaseRewardPin::Initialize checks for.
        Box(&root, "Gift", {36, 36}, {0, 0}, Color::FromRGBA8(150, 90, 200), engine::Sprite::RoundedBox(8));
    }
    // The ring is 44 units wide against the pin's 40, so it frames the gift. It stays hidden until
    // OpenGift switches it on through the openLook handle.
    engine::Image* open = Box(&root, "Open", {44, 44}, {0, 0}, kGold, engine::Sprite::Ring(0.3f));
    open->gameObject().SetActive(false);
    pin->openLook = open->gameObject().handle();
}

ColorChaseVial* Vial(GameObject* parent, const Colour& colour, Vector2 at) {
    GameObject* object = engine::CreatePlaced(parent, std::string("Vial_") + colour.key, {0.5f, 0.5f}, {64, 200}, at);
    auto* vial = object->AddComponent<ColorChaseVial>();
    vial->color = colour.type;
    Box(object, "Glass", {52, 150}, {0, 8}, Color(1, 1, 1, 0.18f), engine::Sprite::RoundedBox(20));
    // The half-transparent back fill is created before the solid front fill, so the front is drawn
    // over it. SetProgress gives the two slightly different amounts, and the back one shows only
    // where it reaches past the front.
    engine::Image* back = Box(object, "BackFill", {44, 142}, {0, 8}, Color(colour.tint.r, colour.tint.g, colour.tint.b, 0.5f));
    engine::Image* front = Box(object, "FrontFill", {44, 142}, {0, 8}, colour.tint);
    for (engine::Image* fill : {back, front}) {
        // SetFillAmount has a visible effect only on a Filled image; both layers start at 0 so
        // that a vial is empty until its progress is set.
        fill->SetType(engine::Image::Type::Filled);
        fill->SetFillMethod(engine::Image::FillMethod::Vertical);
        fill->SetFillAmount(0);
    }
    vial->backFill = back->handle<engine::Image>();
    vial->frontFill = front->handle<engine::Image>();
    vial->collectedCountText = Label(object, "Count", "0", 18, {64, 24}, {0, 8})->handle<engine::Text>();
    vial->nameText = Label(object, "Name", "", 14, {80, 22}, {0, -82})->handle<engine::Text>();
    // Gold, silver and bronze for places 1, 2 and 3. The plates lie on the same spot because
    // SetNameplatePlacing shows no more than one of them per vial, and it finds them by index:
    // plate i stands for place i + 1, so the push order has to stay.
    const Color plates[] = {kGold, Color(0.78f, 0.80f, 0.84f), Color(0.80f, 0.52f, 0.28f)};
    for (int i = 0; i < 3; ++i) {
        engine::Image* plate = Box(object, "Nameplate" + std::to_string(i + 1), {26, 26}, {0, 96}, plates[i],
                                   engine::Sprite::RoundedBox(13));
        Label(&plate->gameObject(), "Place", std::to_string(i + 1), 16, {26, 26}, {0, 0}, Color::Black());
        plate->gameObject().SetActive(false);
        vial->nameplateAnimators.push_back(plate->gameObject().handle());
    }
    return vial;
}

void BuildMain(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<PopupColorChaseMain>(root);
    PlainPopupPanel look;
    look.size = {500, 820};
    look.colour = kPanel;
    // Build returns the lines in the order listed here, and the code below picks them by index: 0
    // is the title, 1 the timer, 2 the result. A line inserted in the middle shifts those indices.
    look.lines = {{"Title", 34, -44, 50}, {"Timer", 22, -86, 30}, {"Result", 24, -680, 40}};
    look.buttons = {{"ButtonPlay", KLocalization::Get("play"), 0, 220, nullptr}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    GameObject* panel = parts.panel;
    parts.lines[0]->SetText(KLocalization::Get("color_chase_title"));
    parts.lines[0]->SetColor(kGold);
    popup->timerText = parts.lines[1];
    popup->resultText = parts.lines[2];
    // The result line belongs to a finished race; OnShow turns it on only when it was handed a
    // claim action.
    parts.lines[2]->gameObject().SetActive(false);
    popup->playButton = parts.buttons[0];
    popup->closeButton = Close(*panel);
    GameObject* info = engine::DefaultControls::CreateButton(panel, "ButtonInfo", "i", {44, 44});
    engine::PlaceAt(info, {0, 1}, {44, 44}, {40, -40});
    popup->infoButton = info->GetComponent<engine::Button>()->handle<engine::Button>();

    // The banner of colours.
    GameObject* banner = engine::CreatePlaced(panel, "MarbleBanner", {0.5f, 1}, {420, 56}, {0, -140});
    auto* bannerView = banner->AddComponent<ColorChaseMarbleBanner>();
    for (size_t i = 0; i < kColours.size(); ++i) {
        // Six places 70 units apart, centred on the banner: i = 0 gives -175, i = 5 gives 175.
        const Vector2 at{-175.f + 70.f * static_cast<float>(i), 0};
        GameObject* slot = engine::CreatePlaced(banner, "Slot" + std::to_string(i), {0.5f, 0.5f}, {56, 56}, at);
        // Slots and marbles are pushed in step, so index i means the same place in both lists.
        // MakePlayerMarbleFirst relies on that when it exchanges two marbles.
        bannerView->slotElements.push_back(slot->GetComponent<engine::RectTransform>()->handle<engine::RectTransform>());
        // The marble is a sibling of its slot, not a child. Both positions are therefore measured
        // from the banner, and a marble can be moved by copying a slot's anchored position.
        GameObject* marble = engine::CreatePlaced(banner, std::string("Marble_") + kColours[i].key, {0.5f, 0.5f}, {56, 56}, at);
        engine::Image* glow = Box(marble, "Glow", {64, 64}, {0, 0}, kGold, engine::Sprite::Ring(0.25f));
        glow->gameObject().SetActive(false);
        Box(marble, "Ball", {48, 48}, {0, 0}, Color::White(), ColorChaseTemplates::MarbleSprite(kColours[i].type));
        auto* view = marble->AddComponent<ColorChasePopupMarble>();
        view->ballType = kColours[i].type;
        view->glow = glow->gameObject().handle();
        bannerView->marbles.push_back(view->handle<ColorChasePopupMarble>());
    }
    popup->marbleBanner = bannerView->handle<ColorChaseMarbleBanner>();

    // The vials in six slots; slot 0 (the player's) in the middle-left, larger.
    GameObject* vials = engine::CreatePlaced(panel, "Vials", {0.5f, 0.5f}, {460, 220}, {0, 90});
    auto* vialsView = vials->AddComponent<ColorChaseVialsUI>();
    // Slot 0 is at x = -185 and slot 5 at -185 + 74 * 5 = 185. The slots are empty markers;
    // RandomizeVials copies their positions onto the vials, which share the same parent.
    for (int i = 0; i < 6; ++i) {
        GameObject* slot = engine::CreatePlaced(vials, "VialSlot" + std::to_string(i), {0.5f, 0.5f}, {64, 200},
                                                {-185.f + 74.f * static_cast<float>(i), 0});
        vialsView->vialSlots.push_back(slot->GetComponent<engine::RectTransform>()->handle<engine::RectTransform>());
    }
    // Every vial starts at the centre and stays there until RandomizeVials assigns it a slot.
    for (const auto& colour : kColours)
        vialsView->vials.push_back(Vial(vials, colour, {0, 0})->handle<ColorChaseVial>());
    popup->vialsUI = vialsView->handle<ColorChaseVialsUI>();

    // Trails behind the fill, tinted by the chosen colour.
    auto* vfx = vials->AddComponent<ColorChaseFillVFX>();
    vfx->redTrailGradient = Trail(TintOf(KBallType::red));
    vfx->blueTrailGradient = Trail(TintOf(KBallType::blue));
    vfx->greenTrailGradient = Trail(TintOf(KBallType::green));
    vfx->yellowTrailGradient = Trail(TintOf(KBallType::yellow));
    vfx->purpleTrailGradient = Trail(TintOf(KBallType::purple));
    vfx->orangeTrailGradient = Trail(TintOf(KBallType::orange));
    // Over the player's vial (slot 0), rising through it as it fills.
    engine::Image* trail = Box(vials, "Trail", {12, 150}, {-185, 8}, Color::White(), engine::Sprite::RoundedBox(6));
    // Play shows the trail while the vial fills and Stop hides it again. Its x of -185 repeats the
    // position of slot 0, so moving that slot means moving the trail too.
    trail->gameObject().SetActive(false);
    vfx->trailEffects.push_back(trail->handle<engine::Image>());
    popup->colorChaseFillVFX = vfx->handle<ColorChaseFillVFX>();

    // The benchmark bar.
    GameObject* group = engine::CreatePlaced(panel, "ProgressBarGroup", {0.5f, 0.5f}, {420, 60}, {0, -60});
    popup->progressBarGroup = group->AddComponent<engine::CanvasGroup>()->handle<engine::CanvasGroup>();
    engine::Image* full = Box(group, "FullBar", {400, 22}, {0, 0}, Color::FromRGBA8(20, 24, 44));
    engine::Image* fill = Box(&full->gameObject(), "Fill", {0, 22}, {0, 0}, kGold);
    // Anchor and pivot sit on the left edge, so when SetProgress widens the fill from 0 it grows
    // to the right; with a centred pivot it would spread both ways.
    engine::PlaceWithPivot(&fill->gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 22}, {0, 0});
    auto* bar = group->AddComponent<ColorChaseProgressBar>();
    // The bar reads its full width, 400 here, from this reference, and uses it both to place the
    // pins and to size the fill.
    bar->fullBarReference = full->rectTransform()->handle<engine::RectTransform>();
    bar->fillElement = fill->rectTransform()->handle<engine::RectTransform>();
    popup->progressBar = bar->handle<ColorChaseProgressBar>();

    // Three placing chests.
    GameObject* chests = engine::CreatePlaced(panel, "PlacingChests", {0.5f, 0.5f}, {420, 110}, {0, -170});
    for (int i = 0; i < 3; ++i) {
        // Without the chest template the list stays empty. OnShow then finds every placing out of
        // range and shows the thanks text instead of a claim chest.
        if (!engine::Templates::Has(RewardChestWithPreview::TemplateName)) break;
        GameObject* chest = engine::Templates::Instantiate(RewardChestWithPreview::TemplateName, chests);
        // The three chests stand at x = -130, 0 and 130, from first place to third.
        if (auto* rect = chest->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({-130.f + 130.f * static_cast<float>(i), 0});
        Label(chest, "Place", std::to_string(i + 1), 20, {40, 24}, {0, -50}, kGold);
        popup->placingRewardChests.push_back(chest->GetComponent<RewardChestWithPreview>()->handle<RewardChestWithPreview>());
    }
    // This popup keeps its animator because Fill later sets a trigger on it; the other two popups
    // need only the default one on their root.
    popup->popupRootAnimator = PopupText::DefaultAnimator(root, "PopupDefault");
}

void BuildPickColor(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<PopupColorChasePickColor>(root);
    PlainPopupPanel look;
    look.size = {480, 520};
    look.colour = kPanel;
    look.lines = {{"Title", 32, -50, 50}, {"Description", 22, -110, 60}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    parts.lines[0]->SetText(KLocalization::Get("color_chase_pick_title"));
    parts.lines[0]->SetColor(kGold);
    parts.lines[1]->SetText(KLocalization::Get("color_chase_pick_text"));
    // Pointers to the popup's handles, in the order of kColours. A mismatch would put one colour's
    // ball on a button that reports another.
    engine::Handle<engine::Button>* slots[] = {&popup->redButton,    &popup->blueButton,   &popup->greenButton,
                                               &popup->yellowButton, &popup->purpleButton, &popup->orangeButton};
    for (size_t i = 0; i < kColours.size(); ++i) {
        GameObject* button = engine::DefaultControls::CreateButton(parts.panel, std::string("Button_") + kColours[i].key, "", {110, 110});
        // Three columns and two rows: entry 4, purple, has 4 % 3 = 1 and so x = 0, and as it is
        // not below 3 it goes to the lower row at y = -110.
        const float x = -130.f + 130.f * static_cast<float>(i % 3);
        const float y = i < 3 ? 30.f : -110.f;
        button->GetComponent<engine::RectTransform>()->SetAnchoredPosition({x, y});
        // The button's own image is faded to a faint plate so that the ball stands out, yet it
        // remains there as the area to press.
        if (auto* image = button->GetComponent<engine::Image>()) image->SetColor(Color(1, 1, 1, 0.12f));
        Box(button, "Ball", {90, 90}, {0, 0}, Color::White(), ColorChaseTemplates::MarbleSprite(kColours[i].type));
        *slots[i] = button->GetComponent<engine::Button>()->handle<engine::Button>();
    }
    popup->closeButton = Close(*parts.panel);
    PopupText::DefaultAnimator(root, "PopupDefault");
}

void BuildTutorial(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<PopupColorChaseTutorial>(root);
    PlainPopupPanel look;
    look.size = {480, 560};
    look.colour = kPanel;
    look.lines = {{"Title", 32, -50, 50}, {"Description", 22, -320, 220}};
    look.buttons = {{"ButtonOk", KLocalization::Get("ok"), 0, 200, nullptr}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    parts.lines[0]->SetText(KLocalization::Get("color_chase_title"));
    parts.lines[0]->SetColor(kGold);
    parts.lines[1]->SetText(KLocalization::Get("color_chase_tutorial_text"));
    for (size_t i = 0; i < kColours.size(); ++i)
        Box(parts.panel, std::string("Ball_") + kColours[i].key, {54, 54}, {-150.f + 60.f * static_cast<float>(i), 150},
            Color::White(), ColorChaseTemplates::MarbleSprite(kColours[i].type));
    // The tutorial's OnShow attaches no listeners, so the OK button is wired to Close here, while
    // the popup is being built.
    if (engine::Button* ok = parts.buttons[0].get())
        ok->onClick.AddListener(PlainPopupPanel::Call<PopupBase>(*popup, &PopupBase::Close));
    popup->closeButton = Close(*parts.panel);
    PopupText::DefaultAnimator(root, "PopupDefault");
}

}  // namespace

engine::SpritePtr ColorChaseTemplates::MarbleSprite(KBallType colour) {
    const Color tint = TintOf(colour);
    // The colour's enum value is part of the name, so each colour's sprite has a name of its own.
    // Popups, choice buttons and counter all come through here and therefore show the same marble.
    return MarbleArt::Marble("ColorChaseMarble" + std::to_string(static_cast<int>(colour)), tint, MarbleArt::Pattern::Plain,
                             tint);
}

ColorChaseCounter* ColorChaseTemplates::CreateCounter(GameObject& parent, Vector2 position) {
    GameObject* object = engine::CreatePlaced(&parent, "ColorChaseCounter", {0, 1}, {130, 52}, position);
    auto* counter = object->AddComponent<ColorChaseCounter>();
    // The visible part is a child, so it can be hidden while the counter's own object stays
    // active. Hiding that object instead would run OnDisable and drop the subscriptions, and the
    // message that should show the bar would not arrive.
    GameObject* bar = engine::CreatePlaced(object, "Bar", {0.5f, 0.5f}, {130, 52}, {0, 0});
    Box(bar, "Back", {130, 52}, {0, 0}, Color(0, 0, 0, 0.45f), engine::Sprite::RoundedBox(16));
    engine::Image* ball = Box(bar, "Ball", {42, 42}, {-38, 0}, Color::White(), MarbleSprite(KBallType::red));
    counter->ballToCollectImage = ball->handle<engine::Image>();
    counter->counterText = Label(bar, "Count", "0", 28, {70, 44}, {24, 0})->handle<engine::Text>();
    counter->barParent = bar->handle();
    // All six sprites are made up front, so the activation message only has to pick one; the red
    // ball set above is just the starting picture.
    counter->red = MarbleSprite(KBallType::red);
    counter->blue = MarbleSprite(KBallType::blue);
    counter->green = MarbleSprite(KBallType::green);
    counter->yellow = MarbleSprite(KBallType::yellow);
    counter->purple = MarbleSprite(KBallType::purple);
    counter->orange = MarbleSprite(KBallType::orange);
    // The bar stays hidden until an ActivateColorChaseCounterMessage arrives.
    bar->SetActive(false);
    return counter;
}

// The popup names must match the names the popups are looked up by. BuildMain and BuildPin check
// for the reward templates while they run, so those have to be registered before the first
// instance is built.
void ColorChaseTemplates::Register() {
    engine::Templates::Register(ColorChaseProgressBar::PinTemplate, BuildPin);
    engine::Templates::Register("PopupColorChaseMain", BuildMain);
    engine::Templates::Register("PopupColorChasePickColor", BuildPickColor);
    engine::Templates::Register("PopupColorChaseTutorial", BuildTutorial);
}
