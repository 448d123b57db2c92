/*
 * Builds the object trees of the intro and main popups in code and registers the two builders
 * under the popups' template names. Small helpers make pictures, labels, flowers and gifts; the
 * builders arrange them and store handles to the parts in the popup components, which is how the
 * views reach them later. Scores, placings and most button actions are filled in when a popup is
 * shown, so the values set here are starting values.
 */
#include <string>

#include "engine/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "foundation/KLocalization.h"
#include "liveops/flowerdash/FlowerDashViews.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr const char* kArt = "Resources/Sprites/FlowerDash/";
// Seven lanes make a row of 490 lane units, which kLaneScale brings down to 392 on the panel.
constexpr float kLaneWidth = 70;
// The lanes are laid out in lane units (600 high) and drawn smaller to fit the popup.
constexpr float kLaneScale = 0.8f;
// Measured from the panel's top. The 600 units of a lane take 480 after scaling, so the lanes end
// at -655, above the gifts at -700.
constexpr float kLanesTop = -175;

engine::SpritePtr Art(const std::string& name) {
    return engine::Sprite::Load(kArt + name);
}

// The pivot names the point of the picture that lands on `at`, which decides the direction it
// extends in when its size changes.
engine::Image* Picture(GameObject* parent, const char* name, Vector2 anchor, Vector2 pivot, Vector2 size, Vector2 at,
                       Color colour = Color::White(), engine::SpritePtr sprite = nullptr) {
    GameObject* object = engine::DefaultControls::CreateImage(parent, name, size, colour);
    engine::PlaceWithPivot(object, anchor, pivot, size, at);
    auto* image = object->GetComponent<engine::Image>();
    // Decoration must not take taps meant for something beneath it; a picture that needs taps,
    // like the click detector, turns this on again.
    image->SetRaycastTarget(false);
    if (sprite) {
        image->SetSprite(std::move(sprite));
    } else {
        // A null sprite gives a plain rounded box. Slicing keeps the corners from stretching, so
        // one sprite serves for narrow lanes and wide bubbles alike.
        image->SetSprite(engine::Sprite::RoundedBox(10));
        image->SetType(engine::Image::Type::Sliced);
    }
    return image;
}

engine::Text* Label(GameObject* parent, const char* name, const std::string& text, float size, Vector2 box, Vector2 anchor,
                    Vector2 at, Color colour = Color::White()) {
    GameObject* object = engine::DefaultControls::CreateText(parent, name, text, size, colour);
    engine::PlaceAt(object, anchor, box, at);
    auto* label = object->GetComponent<engine::Text>();
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Lets a tap on the text reach whatever the label lies on.
    label->SetRaycastTarget(false);
    return label;
}

// A flower standing at the foot of its lane: stem, picture and a score badge.
FlowerDashFlower* Flower(GameObject* parent, const char* name, engine::SpritePtr picture, Color tint,
                         GameObject** scorePlate = nullptr) {
    // Placed a second time straight away to move the pivot to the lower edge: an anchored height
    // of 0 then stands on the foot of the lane, and the growth code can use the height as it is.
    GameObject* object = engine::CreatePlaced(parent, name, {0.5f, 0}, {64, 64}, {0, 0});
    engine::PlaceWithPivot(object, {0.5f, 0}, {0.5f, 0}, {64, 64}, {0, 0});
    auto* flower = object->AddComponent<FlowerDashFlower>();
    // The stem hangs from its upper end, 10 above the flower's lower edge, and starts with no
    // height. Growth gives it the same height as the flower's climb, so its lower end stays 10
    // above the foot: at a climb of 300 it reaches from 310 down to 10. A see-through tint, such
    // as the silhouette's, also gets a fainter stem.
    engine::Image* stem = Picture(object, "Stem", {0.5f, 0}, {0.5f, 1}, {8, 0}, {0, 10},
                                  Color::FromRGBA8(70, 170, 80, tint.a < 1 ? 90 : 255));
    flower->stem = stem->gameObject().GetComponent<engine::RectTransform>()->handle<engine::RectTransform>();
    // Made after the stem, so that it is drawn over the stem's upper end.
    engine::Image* icon = Picture(object, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {64, 64}, {0, 0}, tint, std::move(picture));
    flower->icon = icon->handle<engine::Image>();
    engine::Image* plate = Picture(object, "ScorePlate", {1, 0}, {0.5f, 0.5f}, {34, 26}, {-12, 6},
                                   Color::FromRGBA8(40, 30, 60, 230));
    flower->scoreText = Label(&plate->gameObject(), "Score", "0", 18, {34, 26}, {0.5f, 0.5f}, {0, 0})->handle<engine::Text>();
    // Handed out for the silhouette, whose plate the popup hides on its own when the current and
    // best streaks are equal.
    if (scorePlate) *scorePlate = &plate->gameObject();
    return flower;
}

// One gift under a lane. It is built with the pictures for every placing, because the view
// switches between them while the placing changes.
FlowerDashRewardView* Gift(GameObject* parent, int lane, float x) {
    GameObject* object = engine::CreatePlaced(parent, ("Gift" + std::to_string(lane)).c_str(), {0.5f, 1}, {56, 56}, {x, -700});
    auto* view = object->AddComponent<FlowerDashRewardView>();
    auto* animator = object->AddComponent<engine::Animator>();
    animator->LoadController(FlowerDashTemplates::GiftController);
    view->animator = animator->handle<engine::Animator>();
    // The view keeps all three sprites, since ShowGift swaps them on the one high image for
    // placings 1 to 3; other placings use the separate low image.
    view->gift1Sprite = Art("gift_1");
    view->gift2Sprite = Art("gift_2");
    view->gift3Sprite = Art("gift_3");
    view->giftHighImage =
        Picture(object, "GiftHigh", {0.5f, 0.5f}, {0.5f, 0.5f}, {56, 56}, {0, 0}, Color::White(), view->gift1Sprite)
            ->handle<engine::Image>();
    view->giftLowImage =
        Picture(object, "GiftLow", {0.5f, 0.5f}, {0.5f, 0.5f}, {48, 48}, {0, 0}, Color::White(), Art("gift_low"))
            ->handle<engine::Image>();
    // Both plates lie on the same spot and ShowPlate leaves one of them showing. The number is
    // made after them so that it stays readable on either.
    GameObject* plates = engine::CreatePlaced(object, "Plates", {0.5f, 0}, {52, 26}, {0, -18});
    view->winPlate = Picture(plates, "WinPlate", {0.5f, 0.5f}, {0.5f, 0.5f}, {52, 26}, {0, 0},
                             Color::FromRGBA8(240, 180, 30))->gameObject().handle();
    view->losePlate = Picture(plates, "LosePlate", {0.5f, 0.5f}, {0.5f, 0.5f}, {52, 26}, {0, 0},
                              Color::FromRGBA8(110, 100, 140))->gameObject().handle();
    view->number = Label(plates, "Number", "#1", 18, {52, 26}, {0.5f, 0.5f}, {0, 0})->handle<engine::Text>();
    // The tap area over the gift opens the placing's rewards.
    if (GameObject* preview = engine::Templates::Instantiate(ClickRewardPreview::TemplateName, object)) {
        // The preview template is fitted to the gift and made invisible through its alpha, not by
        // switching it off, so that it can still be tapped.
        engine::PlaceAt(preview, {0.5f, 0.5f}, {56, 56}, {0, 0});
        if (auto* back = preview->GetComponent<engine::Image>()) back->SetColor(Color{1, 1, 1, 0});
        if (GameObject* text = preview->FindChild("Label")) text->SetActive(false);
        view->rewardPreview = preview->GetComponent<ClickRewardPreview>()->handle<ClickRewardPreview>();
        // SetBubbleLayout later sets the priority of this element from the number of rewards.
        view->bubbleLayout = preview->AddComponent<engine::LayoutElement>()->handle<engine::LayoutElement>();
    }
    return view;
}

// Builds the intro panel and leaves the OK button without an action; OnShow attaches it and starts
// the timer.
void BuildIntro(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<FlowerDashIntroPopup>(root);
    PlainPopupPanel look;
    look.size = {480, 600};
    look.colour = Color::FromRGBA8(48, 98, 74);
    // The order counts: parts.lines is read by index below, with 0 for the title, 1 for the
    // description and 2 for the timer.
    look.lines = {{"Title", 34, -50, 60}, {"Description", 22, -360, 130}, {"Timer", 24, -450, 40}};
    look.buttons = {{"ButtonOk", KLocalization::Get("ok"), 0, 200, nullptr}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    parts.lines[0]->SetText(KLocalization::Get("flower_dash_title"));
    parts.lines[1]->SetText(KLocalization::Get("flower_dash_intro"));
    for (int i = 0; i < 3; ++i) {
        const float x = -110.0f + 110.0f * static_cast<float>(i);
        // The outer places show flower_1 and flower_3 at x -110 and 110; the middle one is the
        // player's flower, set 30 higher than its neighbours.
        const std::string picture = i == 1 ? "flower_player" : "flower_" + std::to_string(i + 1);
        Picture(parts.panel, "Flower", {0.5f, 1}, {0.5f, 0.5f}, {96, 96}, {x, i == 1 ? -170.0f : -200.0f},
                Color::White(), Art(picture));
    }
    auto* timer = parts.lines[2]->gameObject().AddComponent<TimerUI>();
    timer->text = parts.lines[2];
    popup->timerUI = timer->handle<TimerUI>();
    popup->okButton = parts.buttons[0];
    popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
    PopupText::DefaultAnimator(root, "PopupDefault");
}

// Later children are drawn over earlier ones, so the order of the blocks is also the stacking:
// lanes, gifts, dimming screen, info bubble. Moving a block changes what covers what.
void BuildMain(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<FlowerDashMainPopup>(root);
    PlainPopupPanel look;
    look.size = {520, 900};
    look.colour = Color::FromRGBA8(40, 88, 70);
    look.lines = {{"Title", 34, -42, 50}, {"Timer", 22, -86, 30}};
    look.buttons = {{"ButtonPlay", KLocalization::Get("play"), 0, 220, nullptr}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    GameObject* panel = parts.panel;
    parts.lines[0]->SetText(KLocalization::Get("flower_dash_title"));

    // Behind everything: a tap on the empty panel closes open bubbles.
    engine::Image* detector = Picture(panel, "ClickDetector", {0.5f, 0.5f}, {0.5f, 0.5f}, {520, 900}, {0, 0}, Color{0, 0, 0, 0});
    // At index 0 it lies behind the panel's other children and receives only the taps that none of
    // them takes.
    detector->gameObject().SetSiblingIndex(0);
    // Picture has switched this off, and without it the button would not notice a tap.
    detector->SetRaycastTarget(true);
    popup->clickDetector = detector->gameObject().AddComponent<engine::Button>()->handle<engine::Button>();

    auto* timer = parts.lines[1]->gameObject().AddComponent<TimerUI>();
    timer->text = parts.lines[1];
    popup->timerUI = timer->handle<TimerUI>();

    GameObject* lanes = engine::CreatePlaced(panel, "Flowers", {0.5f, 1}, {kLaneWidth * 7, FlowerDashFlower::TopOfTheLane},
                                             {0, kLanesTop});
    // The pivot goes to the top centre before the row is scaled, so the lanes shrink towards their
    // top edge and that edge stays at kLanesTop.
    engine::PlaceWithPivot(lanes, {0.5f, 1}, {0.5f, 1}, {kLaneWidth * 7, FlowerDashFlower::TopOfTheLane}, {0, kLanesTop});
    lanes->transform().SetLocalScale({kLaneScale, kLaneScale, 1});
    auto* flowersUI = lanes->AddComponent<FlowerDashFlowersUI>();
    popup->flowersUI = flowersUI->handle<FlowerDashFlowersUI>();
    // Kept in file order; the lanes shuffle a copy of this list for each showing.
    for (int i = 1; i <= 6; ++i) flowersUI->flowerIcons.push_back(Art("flower_" + std::to_string(i)));
    // The slots must be added in lane order, because the views pair slot i with flower i.
    for (int i = 0; i < FlowerDashFlowersUI::LaneCount; ++i) {
        const bool player = i == FlowerDashFlowersUI::PlayerLane;
        // Each lane is 8 narrower than its share and starts 4 in, so lane 0 covers 4 to 66, lane 1
        // covers 74 to 136, and a gap of 8 is left between them.
        engine::Image* lane = Picture(lanes, "Lane", {0, 0}, {0, 0}, {kLaneWidth - 8, FlowerDashFlower::TopOfTheLane},
                                      {kLaneWidth * static_cast<float>(i) + 4, 0},
                                      player ? Color::FromRGBA8(120, 190, 120, 150) : Color::FromRGBA8(20, 50, 40, 120));
        flowersUI->flowerSlots.push_back(lane->gameObject().GetComponent<engine::RectTransform>()->handle<engine::RectTransform>());
        if (player) {
            // The first child of the lane, so that it glows behind the silhouette and the flower.
            popup->playerLaneParticle = Picture(&lane->gameObject(), "PlayerLaneGlow", {0.5f, 0}, {0.5f, 0},
                                                {kLaneWidth, FlowerDashFlower::TopOfTheLane}, {0, 0},
                                                Color::FromRGBA8(255, 240, 150, 60))->gameObject().handle();
            GameObject* plate = nullptr;
            // The silhouette is a complete flower in dark, see-through colours standing in the
            // player's lane, so it is positioned by the same code as the real one and equal scores
            // stand at equal heights.
            FlowerDashFlower* shadow = Flower(&lane->gameObject(), "Silhouette", Art("flower_player"), Color{0, 0, 0, 0.35f}, &plate);
            popup->silhouette = shadow->handle<FlowerDashFlower>();
            popup->silhouetteScorePlate = plate->handle();
        }
    }
    // The flowers come in a second pass as children of the whole row;
    // FlowerDashFlowersUI::Initialize moves each into its lane when the popup is shown.
    for (int i = 0; i < FlowerDashFlowersUI::LaneCount; ++i) {
        const bool player = i == FlowerDashFlowersUI::PlayerLane;
        // The numbering skips the player's lane: lanes 0 to 2 take flower_1 to flower_3 and lanes
        // 4 to 6 take flower_4 to flower_6. For the opponents this is a starting picture that the
        // shuffled icons replace.
        FlowerDashFlower* flower = Flower(lanes, player ? "PlayerFlower" : "Flower",
                                          player ? Art("flower_player") : Art("flower_" + std::to_string(i < 3 ? i + 1 : i)),
                                          Color::White());
        flowersUI->flowers.push_back(flower->handle<FlowerDashFlower>());
        if (player) {
            // A child of the flower, so that the ring moves up with it; the popup shows it when
            // the streak has caught up with the best.
            popup->catchUpSilhouette = Picture(&flower->gameObject(), "CatchUp", {0.5f, 0.5f}, {0.5f, 0.5f}, {96, 96}, {0, 0},
                                               Color::FromRGBA8(255, 230, 90), engine::Sprite::Ring(0.15f))
                                           ->gameObject().handle();
            // Also tied to the flower, at its lower edge, so that the sparkles follow it while it
            // grows.
            GameObject* sparkles = engine::CreatePlaced(&flower->gameObject(), "GrowSparkles", {0.5f, 0}, {64, 30}, {0, 0});
            // Three dots, at x -20, 0 and 20.
            for (int k = 0; k < 3; ++k)
                Picture(sparkles, "Sparkle", {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {-20.0f + 20.0f * static_cast<float>(k), -6},
                        Color::FromRGBA8(255, 250, 200), engine::Sprite::Disc());
            popup->plantGrowParticle = sparkles->handle();
        }
    }

    GameObject* gifts = engine::CreatePlaced(panel, "Rewards", {0.5f, 1}, {520, 1}, {0, 0});
    // Hung from its upper edge, so that the gifts' offsets count from the top of the panel.
    engine::PlaceWithPivot(gifts, {0.5f, 1}, {0.5f, 1}, {520, 1}, {0, 0});
    auto* rewardsUI = gifts->AddComponent<FlowerDashRewardsUI>();
    popup->rewardsUI = rewardsUI->handle<FlowerDashRewardsUI>();
    for (int i = 0; i < FlowerDashFlowersUI::LaneCount; ++i) {
        // The gifts are not children of the scaled row, so the scale is applied to the lane's
        // centre here: lane 0 gives (35 - 245) * 0.8 = -168, lane 3 gives 0 and lane 6 gives 168.
        const float x = (kLaneWidth * (static_cast<float>(i) + 0.5f) - kLaneWidth * 3.5f) * kLaneScale;
        rewardsUI->rewards.push_back(Gift(gifts, i, x)->handle<FlowerDashRewardView>());
    }

    // Reaches from 120 to 640 below the panel's top, which dims the lanes but leaves the gifts at
    // -700 bright. It starts hidden and SetEndState shows it.
    engine::Image* dim = Picture(panel, "BlackScreen", {0.5f, 1}, {0.5f, 1}, {500, 520}, {0, -120}, Color{0, 0, 0, 0.4f});
    popup->blackScreen = dim->gameObject().handle();
    dim->gameObject().SetActive(false);

    // The info bubble over the header, opened by the info button (and by the results), so that
    // it never hides a flower.
    GameObject* bubble = engine::CreatePlaced(panel, "InfoBubble", {0.5f, 1}, {330, 140}, {0, -24});
    engine::Image* bubbleBack = Picture(bubble, "Back", {0.5f, 0.5f}, {0.5f, 0.5f}, {330, 140}, {0, 0},
                                        Color::FromRGBA8(250, 246, 230));
    // Left empty here: SetButtons fills in the race's explanation and SetEndState replaces it with
    // the closing text.
    popup->infoText = Label(&bubbleBack->gameObject(), "InfoText", "", 20, {306, 128}, {0.5f, 0.5f}, {0, 0},
                            Color::FromRGBA8(50, 40, 60))->handle<engine::Text>();
    auto* bubbleAnimator = bubble->AddComponent<engine::Animator>();
    bubbleAnimator->LoadController(FlowerDashTemplates::InfoBubbleController);
    popup->flowersUIAnimator = bubbleAnimator->handle<engine::Animator>();
    // At scale zero the bubble cannot be seen before it is first opened.
    bubble->transform().SetLocalScale({0, 0, 1});

    GameObject* info = engine::DefaultControls::CreateButton(panel, "ButtonInfo", "i", {48, 48});
    engine::PlaceAt(info, {0, 1}, {48, 48}, {40, -40});
    popup->infoButton = info->GetComponent<engine::Button>()->handle<engine::Button>();

    popup->playButton = parts.buttons[0];
    // Kept apart from the button because the end state changes its wording from play to claim.
    if (GameObject* text = parts.buttons[0]->gameObject().FindChild("Text"))
        popup->playText = text->GetComponent<engine::Text>()->handle<engine::Text>();
    // The panel made this button before the lanes and the dimming screen, so it has to be moved in
    // front of them.
    parts.buttons[0]->gameObject().SetAsLastSibling();
    popup->closeButton = PopupText::CloseButton(*panel)->GetComponent<engine::Button>()->handle<engine::Button>();
    PopupText::DefaultAnimator(root, "PopupDefault");
}

}  // namespace

// Hands over the functions, not finished popups, so nothing is built at this point.
void FlowerDashTemplates::Register() {
    engine::Templates::Register(FlowerDashIntroPopup::TemplateName, BuildIntro);
    engine::Templates::Register(FlowerDashMainPopup::TemplateName, BuildMain);
}
