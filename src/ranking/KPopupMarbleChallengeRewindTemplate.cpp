// The challenge's continue offer: a frosty panel with the three views (the offer, the run's
// progress at stake, the shooter currency at stake), their seasonal twins, and the buttons' group
// that fades in after a moment.
#include <string>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/KLocalization.h"
#include "foundation/Reward.h"
#include "ranking/KPopupMarbleChallengeRewind.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "shell/ui/RewardTypeIconResources.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// kPumpkin colours the seasonal twins; the ordinary views take kGold for the same accents, so the
// two looks differ by the colour passed in and not by layout.
const Color kPanel = Color::FromRGBA8(46, 70, 120);
const Color kInner = Color::FromRGBA8(70, 104, 160);
const Color kGreen = Color::FromRGBA8(92, 186, 64);
const Color kBlue = Color::FromRGBA8(66, 126, 214);
const Color kGold = Color::FromRGBA8(255, 214, 96);
const Color kRed = Color::FromRGBA8(230, 80, 80);
const Color kPumpkin = Color::FromRGBA8(240, 130, 30);

// Makes an empty container whose children are placed from its own centre, so moving the group
// carries them along. For example, the Buttons group at y -150 with the pay button at y 40 inside
// it puts that button 110 below the panel's centre.
GameObject* Group(GameObject& parent, const char* name, Vector2 size, Vector2 position) {
    GameObject* object = GameObject::Create(name, &parent);
    engine::PlaceAtKeepingPivot(object, {0.5f, 0.5f}, size, position);
    return object;
}

// The sliced sprite keeps its rounded corners unstretched at any size. Raycasts are off so that a
// decoration lying over a button does not take its taps.
engine::Image* Box(GameObject& parent, const char* name, Color colour, Vector2 size, Vector2 position) {
    GameObject* object = GameObject::Create(name, &parent);
    engine::PlaceAtKeepingPivot(object, {0.5f, 0.5f}, size, position);
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(engine::Sprite::RoundedBox(18));
    image->SetType(engine::Image::Type::Sliced);
    image->SetColor(colour);
    image->SetRaycastTarget(false);
    return image;
}

// With the aspect preserved, `size` is the box the sprite must fit in, not the size it is sure to
// fill.
void Icon(GameObject& parent, const char* name, RewardType type, Vector2 size, Vector2 position) {
    GameObject* object = GameObject::Create(name, &parent);
    engine::PlaceAtKeepingPivot(object, {0.5f, 0.5f}, size, position);
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(RewardTypeIconResources::Shipped().GetRewardSprite(type));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
}

// Returns a handle so that a caller can store the label in the popup and set its text after the
// build. Labels made with an empty string show nothing until then.
engine::Handle<engine::Text> Label(GameObject& parent, const char* name, const std::string& text, float fontSize,
                                   Vector2 size, Vector2 position, Color colour = Color::White()) {
    GameObject* object = engine::DefaultControls::CreateText(&parent, name, text, fontSize, colour);
    engine::PlaceAtKeepingPivot(object, {0.5f, 0.5f}, size, position);
    auto* label = object->GetComponent<engine::Text>();
    label->SetFontStyle(engine::FontStyle::Bold);
    label->SetRaycastTarget(false);
    return label->handle<engine::Text>();
}

// Unlike Box and Icon, this leaves the image's raycast setting as DefaultControls made it, because
// the button needs its face to receive taps. The caption is restyled through the child named
// "Text", the name Build also looks up to move the pay button's caption.
engine::Button* CaptionButton(GameObject& parent, const char* name, const std::string& caption, Color face, Vector2 size,
                              Vector2 position, float fontSize) {
    GameObject* object = engine::DefaultControls::CreateButton(&parent, name, caption, size);
    engine::PlaceAtKeepingPivot(object, {0.5f, 0.5f}, size, position);
    auto* image = object->GetComponent<engine::Image>();
    image->SetSprite(engine::Sprite::RoundedBox(22));
    image->SetType(engine::Image::Type::Sliced);
    image->SetColor(face);
    if (GameObject* text = object->FindChild("Text")) {
        auto* label = text->GetComponent<engine::Text>();
        label->SetFontSize(fontSize);
        label->SetFontStyle(engine::FontStyle::Bold);
        label->SetColor(Color::White());
    }
    return object->GetComponent<engine::Button>();
}

// The offer, or its seasonal twin in pumpkin colours.
GameObject* FirstView(GameObject& panel, const char* name, KPopupMarbleChallengeRewind& popup, Color accent,
                      bool keepHandles) {
    GameObject* view = Group(panel, name, {420, 200}, {0, 70});
    Box(*view, "Back", kInner, {420, 200}, {0, 0});
    auto amount = Label(*view, "RewindAmount", "50%", 64, {300, 80}, {0, 45}, accent);
    auto description = Label(*view, "FirstRewindDescription", "", 24, {390, 80}, {0, -45});
    // The popup has one pair of fields for these two labels. The seasonal twin is built second, so
    // without this flag its labels would replace the main view's in the handles.
    if (keepHandles) {
        popup.rewindAmount = amount;
        popup.firstRewindDescription = description;
    }
    return view;
}

// Takes no popup because its texts are fixed here and nothing inside needs a handle; Build keeps
// just the returned root for switching the view on and off.
GameObject* SecondView(GameObject& panel, const char* name, Color accent) {
    GameObject* view = Group(panel, name, {420, 200}, {0, 70});
    Box(*view, "Back", kInner, {420, 200}, {0, 0});
    Label(*view, "Warning", KLocalization::Get("marble_challenge_rewind_wait"), 40, {380, 60}, {0, 50}, accent);
    Label(*view, "Progress", KLocalization::Get("marble_challenge_rewind_progress"), 24, {390, 100}, {0, -30});
    return view;
}

// The root component comes first since the later steps store their handles in it. The views share
// one area of the 520-high panel: at y 70 and 200 high they span -30 to 170, while the Buttons
// group spans -250 to -50, so a taller view would run into the buttons. FirstRewindPopup is the
// one view left active; the others start hidden.
void Build(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<KPopupMarbleChallengeRewind>(root);
    PlainPopupPanel look;
    look.size = {480, 520};
    look.colour = kPanel;
    look.lines = {{"Title", 38, -50, 60}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    GameObject& panel = *parts.panel;
    parts.lines[0]->SetText(KLocalization::Get("marble_challenge_rewind_title"));
    popup->title = parts.lines[0]->gameObject().handle();
    // This group covers the whole popup, while fadeCanvasGroup below covers the buttons alone, so
    // the two can be faded separately.
    popup->wholeRoot = root.AddComponent<engine::CanvasGroup>()->handle<engine::CanvasGroup>();

    // Sits in the same strip as the ordinary title: y 210 is 50 below the panel's top edge at 260.
    // The two are meant to be switched, as both visible would overlap.
    auto seasonalTitle =
        Label(panel, "TitleHalloween", KLocalization::Get("marble_challenge_rewind_title"), 38, {420, 60}, {0, 210}, kPumpkin);
    seasonalTitle->gameObject().SetActive(false);
    popup->halloween = seasonalTitle->gameObject().handle();

    popup->firstRewindPopup = FirstView(panel, "FirstRewindPopup", *popup, kGold, true)->handle();
    GameObject* halloweenFirst = FirstView(panel, "HalloweenFirst", *popup, kPumpkin, false);
    halloweenFirst->SetActive(false);
    popup->halloweenFirst = halloweenFirst->handle();
    GameObject* second = SecondView(panel, "SecondRewindPopup", kGold);
    second->SetActive(false);
    popup->secondRewindPopup = second->handle();
    GameObject* halloweenSecond = SecondView(panel, "HalloweenSecond", kPumpkin);
    halloweenSecond->SetActive(false);
    popup->halloweenSecond = halloweenSecond->handle();

    // Taller than the other views but with the same bottom edge: 260 high at y 100 spans -30 to
    // 230. Its top therefore reaches into the title's strip, which runs from 180 to 240.
    GameObject* currency = Group(panel, "CurrencyRoot", {420, 260}, {0, 100});
    Box(*currency, "Back", kInner, {420, 260}, {0, 0});
    Label(*currency, "Warning", KLocalization::Get("marble_challenge_rewind_wait"), 40, {380, 60}, {0, 90}, kGold);
    Label(*currency, "Lose", KLocalization::Get("rewind_currency_lose"), 24, {390, 70}, {0, 30});
    Icon(*currency, "Gem", RewardType::Gem, {80, 80}, {-50, -60});
    popup->currencyLoseAmountText = Label(*currency, "CurrencyLoseAmountText", "", 44, {120, 70}, {60, -60}, kRed);
    currency->SetActive(false);
    popup->currencyRoot = currency->handle();

    // The buttons: faded in after a moment, so a tap meant for the board does not answer.
    GameObject* buttons = Group(panel, "Buttons", {440, 200}, {0, -150});
    // The pay button, the discount badge and the video button are children of this object and fade
    // together. The close button is parented to the panel, so this group's alpha does not touch
    // it.
    auto* group = buttons->AddComponent<engine::CanvasGroup>();
    popup->fadeCanvasGroup = group->handle<engine::CanvasGroup>();
    engine::Button* pay = CaptionButton(*buttons, "RewindButton", KLocalization::Get("rewind_continue"), kGreen, {320, 76},
                                        {0, 40}, 28);
    // The caption is narrowed and moved left to make room for the price. On a button running from
    // -160 to 160, the caption takes -150 to 40, the coin 60 to 100 and the price box 90 to 160. A
    // longer caption has to fit its 190 units or the other two must move.
    if (GameObject* text = pay->gameObject().FindChild("Text"))
        engine::PlaceAtKeepingPivot(text, {0.5f, 0.5f}, {190, 60}, {-55, 0});
    Icon(pay->gameObject(), "Coin", RewardType::gold, {40, 40}, {80, 0});
    popup->rewindPriceText = Label(pay->gameObject(), "RewindPrice", "", 30, {70, 50}, {125, 0}, kGold);
    popup->rewindButton = pay->handle<engine::Button>();
    // Made after the pay button and overlapping its top right corner: the badge spans x 125 to 215
    // and y 65 to 105, the button ends at x 160 and y 78. Box's disabled raycast keeps that corner
    // tappable.
    engine::Image* badge = Box(*buttons, "FakeDiscount", kRed, {90, 40}, {170, 85});
    Label(badge->gameObject(), "Text", KLocalization::Get("marble_challenge_rewind_discount"), 20, {90, 40}, {0, 0});
    badge->gameObject().SetActive(false);
    popup->fakeDiscount = badge->gameObject().handle();
    engine::Button* ad = CaptionButton(*buttons, "WatchAdButton", KLocalization::Get("rewind_watch_ad"), kBlue, {320, 64},
                                       {0, -50}, 24);
    // Hidden from the start, so the video offer appears only once something activates it.
    ad->gameObject().SetActive(false);
    popup->watchAdButton = ad->handle<engine::Button>();

    popup->closeButton = PopupText::CloseButton(panel)->GetComponent<engine::Button>()->handle<engine::Button>();
    popup->animator = PopupText::DefaultAnimator(root, "MarbleChallengeRewind");
}

}  // namespace

void KPopupMarbleChallengeRewind::RegisterTemplate() { engine::Templates::Register(kPopupName, Build); }
