/*
 * Builds the event's interface in code. Small pictures are computed pixel by pixel, made on first
 * use and then shared through Art and BotIcons. Builder functions assemble gifts, rows and popups
 * from them and store handles to the parts in the components that drive them. Register gives the
 * template registry each builder under a name, and builders nest by instantiating those names: the
 * pin and the row contain a reward view, and the main popup contains two rows. All builders but
 * the end popup's keep the root inactive until its parts are wired.
 */
#include "liveops/chakrachamp/ChakraChampTemplates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/Templates.h"
#include "engine/render/Color32.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/KLocalization.h"
#include "liveops/chakrachamp/ChakraChampBenchmarkRewardPin.h"
#include "liveops/chakrachamp/ChakraChampBotsUI.h"
#include "liveops/chakrachamp/ChakraChampEndPopup.h"
#include "liveops/chakrachamp/ChakraChampIntroPopup.h"
#include "liveops/chakrachamp/ChakraChampMainPopup.h"
#include "liveops/chakrachamp/ChakraChampProgressBar.h"
#include "liveops/chakrachamp/ChakraChampRewardView.h"
#include "liveops/chakrachamp/LeaderboardPlayer.h"
#include "liveops/previews/ClickRewardPreview.h"
#include "liveops/previews/RewardBubbleView.h"
#include "liveops/ui/TimerUI.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Vector2;

constexpr int kPictureSize = 64;
const Color kPanel = Color::FromRGBA8(52, 36, 92);
const Color32 kRow{86, 64, 140, 255};
const Color32 kPlayerRow{236, 150, 52, 255};
const Color kGold = Color::FromRGBA8(255, 206, 64);

engine::SpritePtr Painted(const std::string& name, std::function<Color32(float, float)> pixel) {
    auto texture = engine::Texture2D::CreatePainted(kPictureSize, kPictureSize, name, [pixel](int x, int y) {
        // Centred coordinates from -1 to 1, y up.
        const float u = (x + 0.5f) / kPictureSize * 2 - 1;
        const float v = 1 - (y + 0.5f) / kPictureSize * 2;
        return pixel(u, v);
    });
    return engine::Sprite::Create(texture, {0, 0, static_cast<float>(kPictureSize), static_cast<float>(kPictureSize)});
}

// A gift box with a ribbon; open, its lid is gone and a star of light rises from it.
engine::SpritePtr Gift(bool open, Color32 box) {
    return Painted(open ? "ChakraChampGiftOpen" : "ChakraChampGift", [open, box](float u, float v) -> Color32 {
        const Color32 ribbon{250, 226, 120, 255};
        const bool inBox = std::abs(u) < 0.7f && v > -0.85f && v < 0.25f;
        if (open) {
            const float sx = u, sy = v - 0.55f;
            const float r = std::sqrt(sx * sx + sy * sy);
            // Five points: the edge swings between 0.06 and 0.38 from the star's centre as the
            // angle turns.
            const float star = 0.22f + 0.16f * std::cos(5 * std::atan2(sy, sx));
            // Tested before the box because the star's two lower points reach down to about v =
            // 0.19, below the box's top at 0.25, and should lie in front of it.
            if (r < star) return {255, 244, 150, 255};
            // The open box is drawn at 80% brightness, so a red of 214 becomes 171, while the
            // ribbon keeps its full colour.
            if (inBox) return std::abs(u) < 0.14f ? ribbon : Color32{static_cast<uint8_t>(box.r * 0.8f),
                                                                      static_cast<uint8_t>(box.g * 0.8f),
                                                                      static_cast<uint8_t>(box.b * 0.8f), 255};
            return {0, 0, 0, 0};
        }
        // The lid starts at exactly the height where the box ends, so no gap shows between them,
        // and it is wider (0.8 against 0.7) so that it overhangs.
        const bool inLid = std::abs(u) < 0.8f && v >= 0.25f && v < 0.5f;
        if (inBox || inLid) return std::abs(u) < 0.14f ? ribbon : box;
        return {0, 0, 0, 0};
    });
}

// The player's own picture: a golden chakra on the player's colour.
engine::SpritePtr PlayerPicture() {
    return Painted("ChakraChampPlayer", [](float u, float v) -> Color32 {
        const float r = std::sqrt(u * u + v * v);
        if (r > 0.95f) return {0, 0, 0, 0};
        // Eight petals whose edge runs between 0.25 and 0.75. The white centre ends at 0.2, so
        // gold surrounds it at every angle.
        const float petal = 0.5f + 0.25f * std::cos(8 * std::atan2(v, u));
        if (r < 0.2f) return {255, 255, 255, 255};
        if (r < petal) return {255, 206, 64, 255};
        return {150, 70, 20, 255};
    });
}

engine::SpritePtr Medal(Color32 colour) {
    return Painted("ChakraChampMedal", [colour](float u, float v) -> Color32 {
        const float r = std::sqrt(u * u + v * v);
        if (r > 0.9f) return {0, 0, 0, 0};
        // The outer ring, from 0.72 to 0.9, is the same colour at 75%, which gives the medal a
        // rim: 255 becomes 191.
        if (r > 0.72f) return {static_cast<uint8_t>(colour.r * 0.75f), static_cast<uint8_t>(colour.g * 0.75f),
                               static_cast<uint8_t>(colour.b * 0.75f), 255};
        return colour;
    });
}

// A box with round corners in one colour, sliced so the corners keep their size.
engine::SpritePtr RowBox(const std::string& name, Color32 colour) {
    constexpr int size = 48;
    constexpr float radius = 14;
    auto texture = engine::Texture2D::CreatePainted(size, size, name, [colour](int x, int y) -> Color32 {
        // How far the pixel lies past the centre of the nearest corner's circle, or 0 between the
        // corners. At x = 0, y = 0 both distances are 13.5, and 364.5 exceeds 14 squared (196), so
        // the pixel is clear. At x = 0, y = 24 only cx counts, and 182.25 is painted.
        const float cx = std::max({radius - (x + 0.5f), (x + 0.5f) - (size - radius), 0.0f});
        const float cy = std::max({radius - (y + 0.5f), (y + 0.5f) - (size - radius), 0.0f});
        return cx * cx + cy * cy <= radius * radius ? colour : Color32{0, 0, 0, 0};
    });
    // The border equals the radius, so each rounded corner falls wholly inside a slice that is not
    // stretched. That leaves 48 - 28 = 20 pixels in the middle to stretch. Change the two
    // together, and keep the radius below half the size.
    return engine::Sprite::Create(texture, {0, 0, size, size}, {0.5f, 0.5f}, 100,
                                  engine::SpriteBorder{radius, radius, radius, radius});
}

struct Pictures {
    engine::SpritePtr gift = Gift(false, {214, 64, 120, 255});
    engine::SpritePtr giftOpen = Gift(true, {214, 64, 120, 255});
    // Indexed by place minus one: BuildRow gives index 0 to first place, and the gifts below have
    // a fourth entry for fourth place.
    std::array<engine::SpritePtr, 3> medals = {Medal({255, 206, 64, 255}), Medal({200, 206, 216, 255}),
                                               Medal({214, 138, 80, 255})};
    std::array<engine::SpritePtr, 4> placeRewards = {Gift(false, {255, 190, 40, 255}), Gift(false, {180, 190, 210, 255}),
                                                     Gift(false, {200, 120, 70, 255}), Gift(false, {120, 110, 160, 255})};
    engine::SpritePtr player = PlayerPicture();
    engine::SpritePtr rowBackground = RowBox("ChakraChampRow", kRow);
    engine::SpritePtr playerRowBackground = RowBox("ChakraChampPlayerRow", kPlayerRow);
};

// The pictures are painted on the first call and not during static initialisation, so the engine
// is not asked for textures before the program is running. They then live until exit, and the
// reference stays valid.
const Pictures& Art() {
    static const Pictures pictures;
    return pictures;
}

engine::Text* Label(GameObject* parent, const char* name, const std::string& text, float size, Vector2 anchor,
                    Vector2 box, Vector2 at, engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    GameObject* object = engine::DefaultControls::CreateText(parent, name, text, size, Color::White());
    engine::PlaceAt(object, anchor, box, at);
    auto* label = object->GetComponent<engine::Text>();
    label->SetAlignment(align);
    // Labels must not catch taps, or they would block the button or row they lie on.
    label->SetRaycastTarget(false);
    return label;
}

// Makes a decorative image that lets taps through. The sprite may be null, as for the vial's fill,
// which is a plain colour, and for a row's reward, whose picture depends on the place.
engine::Image* Picture(GameObject* parent, const char* name, engine::SpritePtr sprite, Vector2 anchor, Vector2 box,
                       Vector2 at, Color colour = Color::White()) {
    GameObject* object = engine::DefaultControls::CreateImage(parent, name, box, colour);
    engine::PlaceAt(object, anchor, box, at);
    auto* image = object->GetComponent<engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetRaycastTarget(false);
    return image;
}

void BuildRewardView(GameObject& root) {
    // Kept inactive until the end so that the view's OnEnable, which starts the idle loop, comes
    // after its animator handle is set.
    root.SetActive(false);
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({44, 44});
    // Added directly and not through Picture, which switches raycasts off: this image has to
    // receive the tap for the button on the same object.
    auto* gift = root.AddComponent<engine::Image>();
    gift->SetSprite(Art().gift);
    auto* preview = root.AddComponent<ClickRewardPreview>();
    preview->button = root.AddComponent<engine::Button>()->handle<engine::Button>();
    RewardBubbleView bubble = RewardBubbleView::Build(root, "ClickRewardPreviewBubble");
    preview->rewardsParent = bubble.rewards->handle();
    preview->bubbleAnimator = bubble.bubble->GetComponent<engine::Animator>()->handle<engine::Animator>();
    auto* view = root.AddComponent<ChakraChampRewardView>();
    view->rewardPreview = preview->handle<ClickRewardPreview>();
    // ChakraChampRewardView::SetBubbleLayout changes this element's priority to choose the
    // bubble's width, so it has to sit on the bubble itself.
    view->bubbleLayout = bubble.bubble->AddComponent<engine::LayoutElement>()->handle<engine::LayoutElement>();
    view->animator = PopupText::DefaultAnimator(root, "ChakraChampGift");
    root.SetActive(true);
}

void BuildPin(GameObject& root) {
    root.SetActive(false);
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({48, 48});
    auto* pin = root.AddComponent<ChakraChampBenchmarkRewardPin>();
    pin->closedGift = Picture(&root, "Closed", Art().gift, {0.5f, 0.5f}, {48, 48}, {0, 0})->gameObject().handle();
    engine::Image* opened = Picture(&root, "Opened", Art().giftOpen, {0.5f, 0.5f}, {48, 48}, {0, 0});
    // Both looks lie on the same spot at the same size, so just one may be active. A new pin
    // starts closed.
    opened->gameObject().SetActive(false);
    pin->openedGift = opened->gameObject().handle();
    // The tap area over both looks, with the bubble of the threshold's rewards.
    GameObject* tap = engine::Templates::Instantiate(ChakraChampRewardView::TemplateName, &root);
    // Without the reward view template the pin is still built and can change its look, but it has
    // no bubble to open.
    if (tap) {
        engine::PlaceAt(tap, {0.5f, 0.5f}, {48, 48}, {0, 0});
        // The reward view brings its own gift picture, which would cover the closed and opened
        // looks. Zero alpha hides it and leaves the object in place for taps.
        tap->GetComponent<engine::Image>()->SetColor(Color{1, 1, 1, 0});
        pin->rewardPreview = tap->GetComponent<ChakraChampRewardView>()->handle<ChakraChampRewardView>();
    }
    pin->animator = PopupText::DefaultAnimator(root, "ChakraChampGift");
    root.SetActive(true);
}

void BuildRow(GameObject& root) {
    root.SetActive(false);
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({440, 60});
    auto* row = root.AddComponent<LeaderboardPlayer>();
    auto* background = root.AddComponent<engine::Image>();
    background->SetSprite(Art().rowBackground);
    background->SetType(engine::Image::Type::Sliced);
    row->playerBackground = background->handle<engine::Image>();
    row->clickDetector = root.handle();
    // The row holds both backgrounds so that one template can serve the player and the opponents.
    // It starts with the opponents' look.
    row->nonPlayerBackgroundSprite = Art().rowBackground;
    row->playerBackgroundSprite = Art().playerRowBackground;
    engine::Image* star = Picture(&root, "Star", Art().medals[0], {0, 0.5f}, {40, 40}, {32, 0});
    row->star = star->handle<engine::Image>();
    row->firstPlaceStarImage = Art().medals[0];
    row->secondPlaceStarImage = Art().medals[1];
    row->thirdPlaceStarImage = Art().medals[2];
    // Shares the star's anchor and offset and is added after it, so the number is drawn over the
    // medal.
    row->rankPlacementText =
        Label(&root, "Rank", "", 20, {0, 0.5f}, {52, 40}, {32, 0})->handle<engine::Text>();
    // The player's picture until an opponent's is set.
    row->icon = Picture(&root, "Icon", Art().player, {0, 0.5f}, {46, 46}, {88, 0})->handle<engine::Image>();
    row->nameText = Label(&root, "Name", "", 20, {0, 0.5f}, {180, 40}, {122, 0}, engine::TextAnchor::MiddleLeft)
                        ->handle<engine::Text>();
    row->scoreText = Label(&root, "Score", "0", 22, {1, 0.5f}, {70, 40}, {-100, 0})->handle<engine::Text>();
    engine::Image* reward = Picture(&root, "Reward", nullptr, {1, 0.5f}, {26, 26}, {-70, -12});
    // Hidden because it has no sprite yet. The four pictures below are handed over for the row to
    // choose from by place.
    reward->gameObject().SetActive(false);
    row->reward = reward->handle<engine::Image>();
    row->firstPlaceRewardImage = Art().placeRewards[0];
    row->secondPlaceRewardImage = Art().placeRewards[1];
    row->thirdPlaceRewardImage = Art().placeRewards[2];
    row->fourthPlaceRewardImage = Art().placeRewards[3];
    if (GameObject* gift = engine::Templates::Instantiate(ChakraChampRewardView::TemplateName, &root)) {
        engine::PlaceAt(gift, {1, 0.5f}, {44, 44}, {-34, 0});
        // Starts hidden as well, so a fresh row shows no reward in either form until one is
        // switched on.
        gift->SetActive(false);
        row->rewardView = gift->GetComponent<ChakraChampRewardView>()->handle<ChakraChampRewardView>();
    }
    auto* animator = root.AddComponent<engine::Animator>();
    animator->LoadController("ChakraChampPlayerRow");
    // The controller is loaded now but does not run. Whoever wants the row's animation has to
    // enable the animator first.
    animator->SetEnabled(false);
    row->playerAnimator = animator->handle<engine::Animator>();
    root.SetActive(true);
}

// A copy of the player's row pinned to one edge of the list, inside its mask.
void PinnedRow(GameObject* list, const char* maskName, float anchorY, engine::Handle<GameObject>& mask,
               engine::Handle<LeaderboardPlayer>& player) {
    // The offset is half the holder's height of 70, pointing inwards: anchored at the top (1) it
    // moves down 35, at the bottom (0) up 35, so its outer edge meets the list's edge.
    GameObject* holder = engine::CreatePlaced(list, maskName, {0.5f, anchorY}, {460, 70}, {0, anchorY > 0.5f ? -35.f : 35.f});
    holder->AddComponent<engine::Image>()->SetColor(Color{0.12f, 0.08f, 0.22f, 0.92f});
    if (GameObject* row = engine::Templates::Instantiate(LeaderboardPlayer::TemplateName, holder)) {
        engine::PlaceAt(row, {0.5f, 0.5f}, {440, 60}, {0, 0});
        player = row->GetComponent<LeaderboardPlayer>()->handle<LeaderboardPlayer>();
    }
    // Hidden until the popup needs it. The mask handle is set even when no row could be made, in
    // which case `player` is left as it was.
    holder->SetActive(false);
    mask = holder->handle();
}

void BuildMainPopup(GameObject& root) {
    root.SetActive(false);
    auto* popup = PlainPopupPanel::MakeRoot<ChakraChampMainPopup>(root);
    PlainPopupPanel look;
    look.size = {500, 900};
    look.colour = kPanel;
    // The order fixes the indices used below: parts.lines[0] is the title and parts.lines[1] the
    // timer. An entry put in front would shift both.
    look.lines = {{"Title", 34, -42, 50}, {"Timer", 22, -84, 30}};
    // The caption is left empty here, and the label is stored in playText below so that the popup
    // can write it.
    look.buttons = {{"ButtonPlay", "", 0, 220, nullptr}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    GameObject* panel = parts.panel;
    panel->GetComponent<engine::Image>()->SetSprite(engine::Sprite::RoundedBox(24));
    panel->GetComponent<engine::Image>()->SetType(engine::Image::Type::Sliced);
    parts.lines[0]->SetText(KLocalization::Get("chakra_champ_title"));
    parts.lines[0]->SetColor(kGold);
    popup->clickDetector = panel->handle();

    auto* timerText = parts.lines[1].get();
    auto* timer = timerText->gameObject().AddComponent<TimerUI>();
    // The timer component sits on the same object as the text it writes, so hiding that object
    // hides the countdown too.
    timer->text = parts.lines[1];
    popup->timerUI = timer->handle<TimerUI>();

    popup->playButton = parts.buttons[0];
    if (auto* label = parts.buttons[0]->gameObject().GetComponentInChildren<engine::Text>(true))
        popup->playText = label->handle<engine::Text>();
    popup->closeButton = PopupText::CloseButton(*panel)->GetComponent<engine::Button>()->handle<engine::Button>();
    GameObject* info = engine::DefaultControls::CreateButton(panel, "ButtonInfo", "i", {48, 48});
    engine::PlaceAt(info, {0, 1}, {48, 48}, {44, -44});
    popup->infoButton = info->GetComponent<engine::Button>()->handle<engine::Button>();

    // The info bubble under the title.
    GameObject* bubble = engine::CreatePlaced(panel, "InfoBubble", {0.5f, 1}, {450, 96}, {0, -140});
    auto* bubbleBack = bubble->AddComponent<engine::Image>();
    bubbleBack->SetSprite(engine::Sprite::RoundedBox(16));
    bubbleBack->SetType(engine::Image::Type::Sliced);
    bubbleBack->SetColor(Color::FromRGBA8(250, 244, 230));
    engine::Text* infoLabel = Label(bubble, "InfoText", "", 19, {0.5f, 0.5f}, {420, 86}, {0, 0});
    infoLabel->SetColor(Color::FromRGBA8(60, 40, 90));
    popup->infoText = infoLabel->handle<engine::Text>();
    popup->flowersUIAnimator = PopupText::DefaultAnimator(*bubble, "ChakraChampInfoBubble");

    // The vial, its fill and the thresholds' gifts above it.
    GameObject* vialObject = engine::CreatePlaced(panel, "Vial", {0.5f, 1}, {400, 30}, {0, -280});
    auto* vial = vialObject->AddComponent<ChakraChampProgressBar>();
    engine::Image* vialBack = Picture(vialObject, "Background", engine::Sprite::RoundedBox(12), {0.5f, 0.5f}, {400, 30},
                                      {0, 0}, Color::FromRGBA8(28, 18, 52));
    vialBack->SetType(engine::Image::Type::Sliced);
    // Smaller than the 400 by 30 background by 8 each way, which leaves a rim of 4 units all
    // round.
    engine::Image* fill = Picture(vialObject, "Fill", nullptr, {0.5f, 0.5f}, {392, 22}, {0, 0},
                                  Color::FromRGBA8(120, 220, 255));
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    // Matches the progress bar's own starting value of 0, so the first SetProgress call counts
    // every threshold up to the new fill as just passed.
    fill->SetFillAmount(0);
    vial->fillTransform = fill->handle<engine::Image>();
    // ChakraChampProgressBar::Awake reads its width from this rectangle, so the handle must be set
    // before the root is activated at the end. Otherwise the width stays 0 and all the pins land
    // in the middle.
    vial->fullBarReference = vialBack->gameObject().GetComponent<engine::RectTransform>()->handle<engine::RectTransform>();
    // A point of no size, centred on the vial and 30 units above its middle. Pins are placed from
    // that centre, which is why the progress bar subtracts half the width from their positions.
    GameObject* pins = engine::CreatePlaced(vialObject, "Pins", {0.5f, 0.5f}, {0, 0}, {0, 30});
    vial->pinsRoot = pins->GetComponent<engine::RectTransform>()->handle<engine::RectTransform>();
    popup->chakraChampProgressBar = vial->handle<ChakraChampProgressBar>();

    // The leaderboard with the player's pinned copies at its edges.
    GameObject* list = engine::DefaultControls::CreateScrollView(panel, "Leaderboard", {460, 470});
    // With the pivot on its top edge the list hangs down from -322, and its 470 units end at -792
    // in a panel 900 high. A change of height moves just the lower edge.
    engine::PlaceWithPivot(list, {0.5f, 1}, {0.5f, 1}, {460, 470}, {0, -322});
    auto* scroll = list->GetComponent<engine::ScrollRect>();
    popup->scrollRect = scroll->handle<engine::ScrollRect>();
    popup->contentRoot = scroll->content()->gameObject().handle();
    // The pinned rows are children of the list and not of its scrolled content, so they stay at
    // the edges while the other rows move.
    PinnedRow(list, "TopMask", 1, popup->topMask, popup->topPlayer);
    PinnedRow(list, "BottomMask", 0, popup->bottomMask, popup->bottomPlayer);
    auto* bots = root.AddComponent<ChakraChampBotsUI>();
    bots->botIcons = ChakraChampTemplates::BotIcons();
    popup->chakraChampBotsUI = bots->handle<ChakraChampBotsUI>();
    PopupText::DefaultAnimator(root, "PopupDefault");
    root.SetActive(true);
}

void BuildIntroPopup(GameObject& root) {
    root.SetActive(false);
    auto* popup = PlainPopupPanel::MakeRoot<ChakraChampIntroPopup>(root);
    PlainPopupPanel look;
    look.size = {480, 600};
    look.colour = kPanel;
    // parts.lines follows this order: 0 is the title, 1 the description and 2 the timer.
    look.lines = {{"Title", 34, -48, 50}, {"Description", 22, -350, 130}, {"Timer", 24, -440, 36}};
    look.buttons = {{"ButtonOk", KLocalization::Get("ok"), 0, 200, nullptr}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    parts.panel->GetComponent<engine::Image>()->SetSprite(engine::Sprite::RoundedBox(24));
    parts.panel->GetComponent<engine::Image>()->SetType(engine::Image::Type::Sliced);
    parts.lines[0]->SetText(KLocalization::Get("chakra_champ_title"));
    parts.lines[0]->SetColor(kGold);
    parts.lines[1]->SetText(KLocalization::Get("chakra_champ_intro_text"));
    // Nine opponents' pictures in a ring around a gift.
    GameObject* art = engine::CreatePlaced(parts.panel, "Art", {0.5f, 1}, {300, 200}, {0, -85});
    for (int i = 0; i < 9; ++i) {
        // Steps of 40 degrees on an ellipse 120 wide and 78 high from its centre: i = 0 sits at
        // (120, 0) and i = 1 at about (92, 50). The icon list is indexed without a check, so
        // BotIconCount must not drop below nine.
        const float angle = static_cast<float>(i) / 9 * 6.2831853f;
        Picture(art, "Opponent", ChakraChampTemplates::BotIcons()[static_cast<size_t>(i)], {0.5f, 0.5f}, {48, 48},
                {std::cos(angle) * 120, std::sin(angle) * 78});
    }
    Picture(art, "Gift", Art().gift, {0.5f, 0.5f}, {90, 90}, {0, 0});
    auto* timer = parts.lines[2]->gameObject().AddComponent<TimerUI>();
    timer->text = parts.lines[2];
    popup->timerUI = timer->handle<TimerUI>();
    popup->okButton = parts.buttons[0];
    popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
    PopupText::DefaultAnimator(root, "PopupDefault");
    root.SetActive(true);
}

// A bare panel with a title and a close button. It has no countdown and no action button, so there
// are no more handles to fill.
void BuildEndPopup(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<ChakraChampEndPopup>(root);
    PlainPopupPanel look;
    look.size = {440, 300};
    look.colour = kPanel;
    look.lines = {{"Title", 32, -50, 50}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    parts.lines[0]->SetText(KLocalization::Get("chakra_champ_title"));
    popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
    PopupText::DefaultAnimator(root, "PopupDefault");
}

}  // namespace

// Painted once, on the first call, and kept until exit. The intro popup's ring and the main
// popup's bots draw on the same sprites, so an index means the same picture in both.
const std::vector<engine::SpritePtr>& ChakraChampTemplates::BotIcons() {
    static const std::vector<engine::SpritePtr> icons = [] {
        // The array's length is BotIconCount, so more colours than that do not compile. Raising
        // the count without adding colours gives the extra icons a default background.
        static constexpr std::array<Color32, BotIconCount> colours = {{{231, 111, 81, 255},
                                                                       {244, 162, 97, 255},
                                                                       {42, 157, 143, 255},
                                                                       {58, 134, 255, 255},
                                                                       {131, 56, 236, 255},
                                                                       {255, 0, 110, 255},
                                                                       {106, 153, 78, 255},
                                                                       {230, 57, 70, 255},
                                                                       {29, 53, 87, 255},
                                                                       {255, 183, 3, 255}}};
        std::vector<engine::SpritePtr> made;
        for (int i = 0; i < BotIconCount; ++i) {
            const Color32 back = colours[static_cast<size_t>(i)];
            // The petal count runs from 3 to 7 and then repeats: icons 0 and 5 both have 3. The
            // background colour and the twist, 0 against 1.5 radians, keep such pairs apart.
            const int petals = 3 + i % 5;
            const float twist = 0.3f * static_cast<float>(i);
            made.push_back(Painted("ChakraChampBot" + std::to_string(i), [=](float u, float v) -> Color32 {
                const float r = std::sqrt(u * u + v * v);
                if (r > 0.95f) return {0, 0, 0, 0};
                // A flower of `petals` petals: each opponent's own chakra mark.
                const float petal = 0.45f + 0.2f * std::cos(petals * std::atan2(v, u) + twist);
                // The petals' edge never comes closer than 0.25, so the white centre always has a
                // cream surround.
                if (r < 0.16f) return {255, 255, 255, 255};
                if (r < petal) return {255, 244, 214, 255};
                return back;
            }));
        }
        return made;
    }();
    return icons;
}

// Has to run before any of these names is instantiated. Templates used inside others come first:
// the reward view before the pin and the row, and the row before the main popup.
void ChakraChampTemplates::Register() {
    engine::Templates::Register(ChakraChampRewardView::TemplateName, BuildRewardView);
    engine::Templates::Register(ChakraChampBenchmarkRewardPin::TemplateName, BuildPin);
    engine::Templates::Register(LeaderboardPlayer::TemplateName, BuildRow);
    engine::Templates::Register("ChakraChampIntroPopup", BuildIntroPopup);
    engine::Templates::Register("ChakraChampMainPopup", BuildMainPopup);
    engine::Templates::Register("ChakraChampEndPopup", BuildEndPopup);
}
