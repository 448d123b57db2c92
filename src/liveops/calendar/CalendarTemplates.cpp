/*
 * Builds the calendar's user interface in code: the present box, the reward cell, the map button
 * and three popups. Each template function fills an empty root with images, texts and buttons,
 * adds the component that drives them and stores handles to the parts it needs. Register() puts
 * the functions under the names by which other code instantiates them, and the calendar popup
 * instantiates the present box that way itself. Texts come from KLocalization while an object is
 * built; what depends on the player's progress stays empty or hidden until the components set it.
 */
#include "liveops/calendar/CalendarTemplates.h"

#include <string>

#include "engine/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "liveops/calendar/CalendarPopups.h"
#include "liveops/calendar/CalendarViews.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "shell/ui/Tooltip.h"
#include "shop/RewardItem.h"

using engine::Color;
using engine::DefaultControls;
using engine::GameObject;

namespace {

constexpr const char* kArt = "Resources/Sprites/Calendar/";
// The layout in CalendarMainTemplate is made for this number, four boxes above and three below;
// another value needs new positions there.
constexpr int kDaysShown = 7;
// Shared by the box's own root and its placement in the calendar, so the two stay equal.
constexpr engine::Vector2 kBoxSize{112, 176};
const Color kPanel = Color::FromRGBA8(120, 52, 96);
const Color kText = Color::FromRGBA8(255, 244, 250);

// The localised text with {0} replaced.
std::string WithValue(const char* key, const std::string& value) {
    std::string text = KLocalization::Get(key);
    // Only the first {0} is replaced, and a text without one is returned as it is. "Buy for {0}"
    // with the value "5" becomes "Buy for 5".
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

// Adds a centred picture from the calendar's art folder; `art` is the name below kArt.
GameObject* Picture(GameObject* parent, const std::string& name, const std::string& art, engine::Vector2 size,
                    engine::Vector2 at) {
    GameObject* object = DefaultControls::CreateImage(parent, name, size, Color::White());
    engine::PlaceAt(object, {0.5f, 0.5f}, size, at);
    auto* image = object->GetComponent<engine::Image>();
    image->SetSprite(engine::Sprite::Load(kArt + art));
    // Pictures lie over the buttons in these templates and must not take their presses. A picture
    // that is to be clicked has this turned on again by its caller.
    image->SetRaycastTarget(false);
    return object;
}

// Centred text that lets presses through, like Picture. An empty `text` is fine for labels filled
// in later.
engine::Handle<engine::Text> Label(GameObject* parent, const std::string& name, const std::string& text, float size,
                                   engine::Vector2 anchor, engine::Vector2 box, engine::Vector2 at) {
    GameObject* object = DefaultControls::CreateText(parent, name, text, size, kText);
    engine::PlaceAt(object, anchor, box, at);
    auto* label = object->GetComponent<engine::Text>();
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return label->handle<engine::Text>();
}

// Creates the button without a listener; the caller adds one, or leaves that to the popup as with
// the claim button.
engine::Handle<engine::Button> Action(GameObject* parent, const std::string& name, const std::string& label,
                                      engine::Vector2 size, engine::Vector2 anchor, engine::Vector2 at) {
    GameObject* object = DefaultControls::CreateButton(parent, name, label, size);
    engine::PlaceAt(object, anchor, size, at);
    return object->GetComponent<engine::Button>()->handle<engine::Button>();
}

// Where reward cells go: the RewardItem cell is drawn at 0.55 of its size inside a box.
engine::Handle<GameObject> RewardPlace(GameObject* parent, const std::string& name, engine::Vector2 at) {
    // At 0.55 the 64 by 84 place covers about 35 by 46 units. A left and right pair at -24 and 24
    // therefore fits side by side with about 13 units between.
    GameObject* place = engine::CreatePlaced(parent, name, {0.5f, 0.5f}, {64, 84}, at);
    place->transform().SetLocalScale({0.55f, 0.55f, 1});
    return place->handle();
}

// Parts are added from back to front, with the rays and glow behind the box and the lock and check
// mark over it. Those four start hidden.
void PresentBoxTemplate(GameObject& root) {
    root.AddComponent<engine::RectTransform>()->SetSizeDelta(kBoxSize);
    // Ahead of the box: an animator starts over when shown, the box sets its state after.
    auto animator = PopupText::DefaultAnimator(root, "PresentBox");
    if (engine::Animator* a = animator.get()) a->keepAnimatorStateOnDisable = true;
    // Left empty here; CalendarMainTemplate finds it by the name "Day" and writes the number, so
    // the name must stay the same in both places.
    Label(&root, "Day", "", 20, {0.5f, 1}, {110, 26}, {0, 2});
    Picture(&root, "Rays", "present_rays", {150, 150}, {0, 14})->SetActive(false);
    Picture(&root, "Glow", "present_glow", {130, 130}, {0, 10})->SetActive(false);
    GameObject* body = Picture(&root, "Body", "present_box", {100, 76}, {0, 0});
    // The body carries the button, so it needs the raycasts that Picture switched off.
    body->GetComponent<engine::Image>()->SetRaycastTarget(true);
    auto* button = body->AddComponent<engine::Button>();
    Picture(&root, "Lid", "present_lid", {108, 50}, {0, 44});
    // A makeover item's picture comes from its skin; this tint shows while it has none.
    GameObject* skin = DefaultControls::CreateImage(&root, "SkinImage", {48, 48}, Color::FromRGBA8(255, 196, 222));
    engine::PlaceAt(skin, {0.5f, 0.5f}, {48, 48}, {0, -2});
    skin->GetComponent<engine::Image>()->SetSprite(engine::Sprite::RoundedBox(24));
    skin->GetComponent<engine::Image>()->SetRaycastTarget(false);
    Picture(&root, "Lock", "present_lock", {40, 48}, {0, 2})->SetActive(false);
    Picture(&root, "Check", "present_check", {40, 40}, {34, -24})->SetActive(false);
    // Added once the parts exist, as its handles are filled from them right below.
    auto* box = root.AddComponent<PresentBox>();
    box->_animator = animator;
    box->_btnToClick = button->handle<engine::Button>();
    box->cells.skinImage = skin->GetComponent<engine::Image>()->handle<engine::Image>();
    // The middle place overlaps the left and right ones, so it is an alternative to the pair and
    // not a third slot.
    box->cells.rewardPosition = RewardPlace(&root, "RewardPosition", {0, -62});
    box->cells.rewardPositions = {RewardPlace(&root, "RewardPositionLeft", {-24, -62}),
                                  RewardPlace(&root, "RewardPositionRight", {24, -62})};
}

// Builds the main calendar: title and count on top, the boxes in the middle, claim and play
// buttons at the bottom.
void CalendarMainTemplate(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<PopupCalendarMain>(root);
    PlainPopupPanel look;
    look.size = {510, 780};
    look.colour = kPanel;
    // The order matters: lines[0] receives the title below and lines[1] becomes the count that
    // PopupCalendarMain fills with AmountText.
    look.lines = {{"Title", 38, -50, 60}, {"Amount", 28, -104, 40}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    parts.lines[0]->SetText(KLocalization::Get("calendar_title"));
    popup->amounts = {parts.lines[1]};
    popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
    // PopupCalendarMain hands this name to the sockets, which receive it as the template for the
    // rewards.
    popup->templateForReward = RewardItem::TemplateName;

    auto info = Action(parts.panel, "Info", "i", {52, 52}, {0, 1}, {40, -44});
    info->onClick.AddListener(PlainPopupPanel::Call(*popup, &PopupCalendarMain::ShowInfo));

    GameObject* portrait = engine::CreatePlaced(parts.panel, "Portrait", {0.5f, 1}, {490, 400}, {0, -130});
    GameObject* socketRoot = engine::CreatePlaced(portrait, "SocketRoot", {0.5f, 0.5f}, {490, 400}, {0, 0});
    // Has to be the first child of SocketRoot, because SetDataIntoSockets reads the PresentSockets
    // from child 0.
    GameObject* socketsObject = engine::CreatePlaced(socketRoot, "Sockets", {0.5f, 0.5f}, {490, 400}, {0, 0});
    auto* sockets = socketsObject->AddComponent<PresentSockets>();
    for (int i = 0; i < kDaysShown; ++i) {
        const bool top = i < 4;
        // The top row sits at x = -180, -60, 60 and 180, the bottom row at -120, 0 and 120. Boxes
        // 112 wide at steps of 120 leave gaps of 8, and the outer edges at 236 stay inside the
        // half width of 245.
        const float x = top ? -180.f + 120.f * static_cast<float>(i) : -120.f + 120.f * static_cast<float>(i - 4);
        GameObject* box = engine::Templates::Instantiate(CalendarTemplates::kPresentBox, socketsObject);
        // Centres at 96 and -96 with a height of 176 leave 16 units between the rows.
        engine::PlaceAt(box, {0.5f, 0.5f}, kBoxSize, {x, top ? 96.f : -96.f});
        box->SetName("PresentBox" + std::to_string(i));
        // The index is zero-based and the label counts from 1, so box 0 shows day 1.
        if (GameObject* day = box->FindChild("Day"))
            if (auto* text = day->GetComponent<engine::Text>())
                text->SetText(WithValue("calendar_day", std::to_string(i + 1)));
        // Pushed in day order, so a box's place in the list is its day index. The component is
        // used without a null test and relies on PresentBoxTemplate having added it.
        sockets->presentBoxes.push_back(box->GetComponent<PresentBox>()->handle<PresentBox>());
    }
    popup->portrait = portrait->handle();
    popup->socketRootPortrait = socketRoot->handle();

    popup->claim = Action(parts.panel, "Claim", KLocalization::Get("calendar_claim"), {220, 64}, {0.5f, 0}, {0, 170});
    // Stays hidden until SetClaimButtonForCurrent has a day to claim and gives it a listener.
    popup->claim->gameObject().SetActive(false);
    auto play = Action(parts.panel, "Play", KLocalization::Get("calendar_play"), {220, 64}, {0.5f, 0}, {0, 80});
    play->onClick.AddListener(PlainPopupPanel::Call(*popup, &PopupCalendarMain::PlayNextLevel));
    PopupText::DefaultAnimator(root, "PopupDefault");
}

// A fixed explanation with no data of its own. Its one button and the close button both just take
// the popup away.
void CalendarInfoTemplate(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<PopupCalendarInfo>(root);
    PlainPopupPanel look;
    look.size = {470, 520};
    look.colour = kPanel;
    look.lines = {{"Title", 36, -50, 60}, {"Text", 24, -310, 180}};
    look.buttons = {{"Continue", KLocalization::Get("calendar_info_button"), 0, 220,
                     PlainPopupPanel::Call(*popup, &PopupCalendarInfo::ShowCalendar)}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    parts.lines[0]->SetText(KLocalization::Get("calendar_info_title"));
    parts.lines[1]->SetText(KLocalization::Get("calendar_info_text"));
    popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
    Picture(parts.panel, "Present", "present_box", {100, 76}, {-60, 100});
    // 44 above the body, the same offset as in the present box, so the two pictures form one
    // closed present.
    Picture(parts.panel, "PresentLid", "present_lid", {108, 50}, {-60, 144});
    Picture(parts.panel, "Opened", "present_check", {40, 40}, {60, 100});
    PopupText::DefaultAnimator(root, "PopupDefault");
}

// Builds the purchase question shown over the calendar when a missed day is pressed.
void PurchaseDayTemplate(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<PopupBirthdayPurchaseDay>(root);
    PlainPopupPanel look;
    look.size = {450, 400};
    look.colour = kPanel;
    look.lines = {{"Title", 34, -50, 60}, {"Text", 24, -150, 120}};
    look.buttons = {{"Purchase",
                     WithValue("calendar_buy_day_button", std::to_string(PopupBirthdayPurchaseDay::kPrice)),
                     0, 220, nullptr}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    parts.lines[0]->SetText(KLocalization::Get("calendar_buy_day_title"));
    parts.lines[1]->SetText(KLocalization::Get("calendar_buy_day_text"));
    // Index 0 is the single button described above; without this handle OnShow returns before
    // binding anything.
    popup->purchaseButton = parts.buttons[0];
    popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
    // The present and its lock are drawn at about 0.8 of their size in the boxes: 100 by 76
    // becomes 80 by 61, and 40 by 48 becomes 32 by 38.
    Picture(parts.panel, "Present", "present_box", {80, 61}, {0, -10});
    Picture(parts.panel, "Lock", "present_lock", {32, 38}, {0, -10});
    PopupText::DefaultAnimator(root, "PopupDefault");
}

// Similar to the present box but without a day label, and with handles to the rays, glow, lock and
// check mark so that ClaimableReward can switch them itself.
void ClaimableRewardTemplate(GameObject& root) {
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({112, 150});
    auto animator = PopupText::DefaultAnimator(root, "ClaimableReward");
    if (engine::Animator* a = animator.get()) a->keepAnimatorStateOnDisable = true;
    GameObject* rays = Picture(&root, "Rays", "present_rays", {150, 150}, {0, 10});
    rays->SetActive(false);
    GameObject* glow = Picture(&root, "Glow", "present_glow", {130, 130}, {0, 10});
    glow->SetActive(false);
    GameObject* body = Picture(&root, "Body", "present_box", {100, 76}, {0, 0});
    // As in the present box, only the body takes presses; the lid, lock and check mark drawn over
    // it let them through.
    body->GetComponent<engine::Image>()->SetRaycastTarget(true);
    auto* button = body->AddComponent<engine::Button>();
    Picture(&root, "Lid", "present_lid", {108, 50}, {0, 44});
    // Created without a sprite; the cell gets its handle below.
    GameObject* skin = DefaultControls::CreateImage(&root, "SkinImage", {56, 56}, Color::White());
    engine::PlaceAt(skin, {0.5f, 0.5f}, {56, 56}, {0, 4});
    GameObject* locker = Picture(&root, "Locker", "present_lock", {40, 48}, {0, 2});
    locker->SetActive(false);
    GameObject* check = Picture(&root, "Checkmark", "present_check", {40, 40}, {34, -24});
    check->SetActive(false);
    auto* cell = root.AddComponent<ClaimableReward>();
    cell->giftAnimator = animator;
    cell->btnToClick = button->handle<engine::Button>();
    cell->rays = rays->handle();
    cell->glow = glow->handle();
    cell->locker = locker->handle();
    cell->checkmark = check->handle();
    cell->cells.skinImage = skin->GetComponent<engine::Image>()->handle<engine::Image>();
    cell->cells.rewardPosition = RewardPlace(&root, "RewardPosition", {0, -56});
    cell->cells.rewardPositions = {RewardPlace(&root, "RewardPositionLeft", {-24, -56}),
                                   RewardPlace(&root, "RewardPositionRight", {24, -56})};
}

// The map icon with its remaining time. Calendar::OnSceneMapEventIcon looks for the CalendarButton
// on the root of what it instantiates, so the component has to sit there and not on the icon.
void MapButtonTemplate(GameObject& root) {
    // The size of the event bar's other icons.
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({84, 84});
    auto* self = root.AddComponent<CalendarButton>();
    GameObject* icon = DefaultControls::CreateImage(&root, "Icon", {76, 76}, Color::White());
    engine::PlaceAt(icon, {0.5f, 0.5f}, {76, 76}, {0, 6});
    icon->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Load("Resources/Skins/NORMAL/Sprites/calendar_map_icon"));
    // The press area is the 76 by 76 icon, not the whole root.
    self->eventButton = icon->AddComponent<engine::Button>()->handle<engine::Button>();
    // Empty at first, as the end time is known only when the Calendar initializes the button.
    self->eventDurationText = Label(&root, "EventDurationText", "", 18, {0.5f, 0}, {96, 24}, {0, -4});
}

}  // namespace

// Called from the Calendar constructor, before any of these names is needed. The shared reward and
// tooltip templates are registered along with the calendar's own, so the popups do not depend on
// another feature having done it.
void CalendarTemplates::Register() {
    RewardItem::RegisterTemplate();
    Tooltip::RegisterTemplate();
    engine::Templates::Register(kPresentBox, PresentBoxTemplate);
    engine::Templates::Register(ClaimableReward::TemplateName, ClaimableRewardTemplate);
    engine::Templates::Register(kMapButton, MapButtonTemplate);
    // The popup names are spelled like their PopupType values; keep both the same when one is
    // renamed.
    engine::Templates::Register("PopupCalendarMain", CalendarMainTemplate);
    engine::Templates::Register("PopupCalendarInfo", CalendarInfoTemplate);
    engine::Templates::Register("PopupBirthdayPurchaseDay", PurchaseDayTemplate);
}
