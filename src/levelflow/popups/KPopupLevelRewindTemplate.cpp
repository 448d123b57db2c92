// The continue offer's template: a panel with the title, the countdown and the gold, the offer
// itself (what a continue does, or the bonus row), the pay, free, video and buy-gold buttons; and
// the two second views (the shooter currency lost, the ranking event's jewels or runes lost) that
// replace the offer's face when the player closes it.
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
#include "levelflow/popups/KPopupLevelRewind.h"
#include "liveops/KTCRewardItem.h"
#include "ranking/CommonPopupDecoration.h"
#include "ranking/RuneRaceExitRewindView.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "shell/ui/RewardTypeIconResources.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

const Color kPanel = Color::FromRGBA8(44, 40, 92);
const Color kInner = Color::FromRGBA8(62, 56, 124);
const Color kExtended = Color::FromRGBA8(70, 62, 138);
const Color kGreen = Color::FromRGBA8(92, 186, 64);
const Color kBlue = Color::FromRGBA8(66, 126, 214);
const Color kGrey = Color::FromRGBA8(120, 116, 150);
const Color kGold = Color::FromRGBA8(255, 214, 96);
const Color kRed = Color::FromRGBA8(214, 70, 70);

// Positions count from the centre of the parent, so in a group stretched over the 480 by 640 panel
// the visible range is x from -240 to 240 and y from -320 to 320. A title 60 high at y 262
// therefore reaches up to 292, which leaves 28 to the upper edge.
engine::RectTransform* Place(GameObject& object, Vector2 size, Vector2 position) {
    return engine::PlaceAtKeepingPivot(&object, {0.5f, 0.5f}, size, position);
}

// The group is stretched over its parent, so its children use the same centre-based coordinates as
// if they sat on the panel itself. A whole face can then be switched or faded through one object.
GameObject* Group(GameObject& parent, const char* name) {
    GameObject* object = GameObject::Create(name, &parent);
    object->AddComponent<engine::RectTransform>()->Stretch();
    return object;
}

engine::Image* Box(GameObject& parent, const char* name, Color colour, Vector2 size, Vector2 position) {
    GameObject* object = GameObject::Create(name, &parent);
    Place(*object, size, position);
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(engine::Sprite::RoundedBox(18));
    image->SetType(engine::Image::Type::Sliced);
    image->SetColor(colour);
    // A box is only a backdrop and must not take taps from what it lies over or under.
    image->SetRaycastTarget(false);
    return image;
}

engine::Image* Icon(GameObject& parent, const char* name, const engine::SpritePtr& sprite, Vector2 size, Vector2 position) {
    GameObject* object = GameObject::Create(name, &parent);
    Place(*object, size, position);
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    // The size is a frame to fit into, not the final shape: a sprite that is not square keeps its
    // proportions inside it.
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

engine::Handle<engine::Text> Label(GameObject& parent, const char* name, const std::string& text, float fontSize,
                                   Vector2 size, Vector2 position, Color colour = Color::White()) {
    GameObject* object = engine::DefaultControls::CreateText(&parent, name, text, fontSize, colour);
    Place(*object, size, position);
    auto* label = object->GetComponent<engine::Text>();
    label->SetFontStyle(engine::FontStyle::Bold);
    label->SetRaycastTarget(false);
    return label->handle<engine::Text>();
}

// A coloured button whose caption is its child "Text".
engine::Button* CaptionButton(GameObject& parent, const char* name, const std::string& caption, Color face, Vector2 size,
                              Vector2 position, float fontSize = 28) {
    // The caption child comes from DefaultControls under the name "Text". PayButton, CaptionOf and
    // the styling below all look it up by that name, so it must not be renamed here.
    GameObject* object = engine::DefaultControls::CreateButton(&parent, name, caption, size);
    Place(*object, size, position);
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

// Gives an empty handle, not a failure, for a button that has no "Text" child.
engine::Handle<engine::Text> CaptionOf(engine::Button& button) {
    GameObject* text = button.gameObject().FindChild("Text");
    auto* label = text ? text->GetComponent<engine::Text>() : nullptr;
    return label ? label->handle<engine::Text>() : engine::Handle<engine::Text>();
}

// A pay button: the caption on the left, the coin and the price on the right.
engine::Button* PayButton(GameObject& parent, const char* name, const char* priceName, Vector2 position,
                          engine::Handle<engine::Text>& price) {
    // The button is 320 wide, so its own coordinates run from -160 to 160. The caption fills -150
    // to 40, the coin starts at 60, and the price frame ends at 160, exactly at the right edge. A
    // longer caption or a wider price has to be balanced against these numbers.
    engine::Button* button = CaptionButton(parent, name, "", kGreen, {320, 76}, position);
    GameObject& object = button->gameObject();
    if (GameObject* text = object.FindChild("Text")) {
        Place(*text, {190, 60}, {-55, 0});
        text->GetComponent<engine::Text>()->SetText(KLocalization::Get("rewind_continue"));
    }
    Icon(object, "Coin", RewardTypeIconResources::Shipped().GetRewardSprite(RewardType::gold), {40, 40}, {80, 0});
    // The price starts empty because the template knows no amount. Each pay button writes its own
    // label into the handle passed in, and the popup has three such labels, so a changed price has
    // to reach all of them.
    price = Label(object, priceName, "", 30, {70, 50}, {125, 0}, kGold);
    return button;
}

engine::Handle<engine::Button> HandleOf(engine::Button* button) {
    return button ? button->handle<engine::Button>() : engine::Handle<engine::Button>();
}

// Children made later are drawn over earlier ones, so the backgrounds come first. Several
// alternatives are built at the same place, and the popup picks between them by switching objects
// through the handles stored here.
void BuildOffer(GameObject& panel, KPopupLevelRewind& popup) {
    GameObject* root = Group(panel, "DefaultRoot");
    popup.defaultRoot = root->AddComponent<engine::CanvasGroup>()->handle<engine::CanvasGroup>();

    // The two backgrounds: the taller one leaves room for the video button.
    popup.regularBckgrnd = Box(*root, "RegularBckgrnd", kInner, {440, 250}, {0, 20})->gameObject().handle();
    engine::Image* extended = Box(*root, "ExtendedBckgrnd", kExtended, {440, 250}, {0, 20});
    // It lies exactly over the regular background and would cover it, so it starts hidden.
    extended->gameObject().SetActive(false);
    popup.extendedBckgrnd = extended->gameObject().handle();

    Label(*root, "Title", KLocalization::Get("rewind_title"), 40, {420, 60}, {0, 262});

    // The clock and the number share one parent, so switching timerObj takes both away together.
    GameObject* timer = GameObject::Create("Timer", root);
    Place(*timer, {120, 44}, {-150, 206});
    Icon(*timer, "Clock", engine::Sprite::Load("Resources/Sprites/LevelStart/LevelTypeTimed"), {36, 36}, {-38, 0});
    popup.timerTxt = Label(*timer, "TimerTxt", "", 28, {80, 40}, {16, 0}, kGold);
    popup.timerObj = timer->handle();

    GameObject* gold = GameObject::Create("Gold", root);
    Place(*gold, {150, 44}, {140, 206});
    Icon(*gold, "Coin", RewardTypeIconResources::Shipped().GetRewardSprite(RewardType::gold), {36, 36}, {-50, 0});
    popup.goldText = Label(*gold, "GoldText", "0", 28, {80, 40}, {4, 0}, kGold);
    // A child of the gold display, so it disappears with it.
    engine::Button* buyGold = CaptionButton(*gold, "BuyGoldButton", "+", kGreen, {40, 40}, {62, 0}, 28);
    popup.buyGoldButton = HandleOf(buyGold);

    // This panel and RewindWithBooster occupy the same rectangle, 420 by 120 at y 90. The plain
    // promise is the one visible at first.
    GameObject* without = GameObject::Create("RewindWithoutBooster", root);
    Place(*without, {420, 120}, {0, 90});
    Label(*without, "Promise", KLocalization::Get("rewind_push_back"), 26, {400, 100}, {0, 0});
    popup.rewindWithoutBooster = without->handle();

    GameObject* with = GameObject::Create("RewindWithBooster", root);
    Place(*with, {420, 120}, {0, 90});
    Label(*with, "Bonus", KLocalization::Get("rewind_bonus"), 24, {400, 40}, {0, 36});
    // The row is a separate template that has to be registered before this function runs;
    // RegisterTemplate sees to that. If no row comes back, the bonus panel keeps only its heading
    // and rewardItem stays an empty handle, so users of it must check.
    if (GameObject* row = engine::Templates::Instantiate(KTCRewardItem::TemplateName, with)) {
        row->SetName("RewardItem");
        Place(*row, {300, 64}, {0, -20});
        if (auto* item = row->GetComponent<KTCRewardItem>()) popup.rewardItem = item->handle<KTCRewardItem>();
    }
    with->SetActive(false);
    popup.rewindWithBooster = with->handle();

    // The description is filled in later, while the ticket text below is fixed here and only needs
    // showing or hiding. That is why the popup keeps a text handle for the first and an object
    // handle for the second. Both stand at y -10, one over the other.
    popup.description = Label(*root, "Description", "", 22, {400, 70}, {0, -10});
    engine::Handle<engine::Text> ticket =
        Label(*root, "DescriptionSeasonalTicket", KLocalization::Get("rewind_description_ticket"), 22, {400, 70},
              {0, -10});
    if (auto* t = ticket.get()) popup.descriptionSeasonalTicket = t->gameObject().handle();

    // The free button and the pay button are centred on the same point: the first covers y from
    // -215 to -135, the second from -213 to -137. Both are active in the template, and the pay
    // button, made later, is on top until the popup chooses.
    engine::Button* free = CaptionButton(*root, "FreeButton", KLocalization::Get("free"), kGreen, {320, 80}, {0, -175}, 34);
    popup.freeButton = HandleOf(free);
    engine::Button* pay = PayButton(*root, "PayPopupButton", "ButtonGoldAmmount", {0, -175}, popup.buttonGoldAmmount);
    popup.payPopupButton = HandleOf(pay);
    // Kept apart from the price so that the caption can be changed on its own.
    popup.payButtonText = CaptionOf(*pay);
    engine::Image* cross = Icon(pay->gameObject(), "CrossImage", engine::Sprite::Load("Resources/Sprites/LevelStart/ButtonCloseX"),
                                {44, 44}, {100, 0});
    // The cross is centred at x 100 and 44 wide, so it covers 78 to 122, across the coin and the
    // start of the price. It starts hidden to leave both readable.
    cross->gameObject().SetActive(false);
    popup.crossImage = cross->gameObject().handle();

    engine::Button* ad = CaptionButton(*root, "WatchAdButton", KLocalization::Get("rewind_watch_ad"), kBlue, {320, 64},
                                       {0, -258}, 24);
    Icon(ad->gameObject(), "AdVideo", engine::Sprite::Load("Resources/Sprites/LevelStart/AdVideo"), {40, 40}, {-130, 0});
    // Hidden until a video is on offer. Its top edge is at -226, which is 13 below the pay button,
    // so showing it moves nothing else.
    ad->gameObject().SetActive(false);
    popup.watchAdButton = HandleOf(ad);
}

// The pay and give-up buttons stand at the same heights as in the ranking view, -110 and -210, so
// going from one view to the other does not shift them. The view itself gets no field in the popup
// and can be reached only through the object tree.
void BuildCurrencyView(GameObject& parent, KPopupLevelRewind& popup) {
    GameObject* view = Group(parent, "CurrencyView");
    Label(*view, "Title", KLocalization::Get("rewind_wait"), 40, {420, 60}, {0, 262});
    Label(*view, "Lose", KLocalization::Get("rewind_currency_lose"), 24, {400, 90}, {0, 150});
    Icon(*view, "Gem", RewardTypeIconResources::Shipped().GetRewardSprite(RewardType::Gem), {90, 90}, {-50, 40});
    // Empty until the popup knows the amount lost.
    popup.currencyLoseAmountText = Label(*view, "CurrencyLoseAmountText", "", 44, {120, 70}, {60, 40}, kRed);
    engine::Button* pay = PayButton(*view, "PayButtonCurrencyView", "PayButtonCurrencyViewText", {0, -110},
                                    popup.payButtonCurrencyViewText);
    popup.payButtonCurrencyView = HandleOf(pay);
    engine::Button* close = CaptionButton(*view, "CloseButtonCurrencyView", KLocalization::Get("rewind_give_up"), kGrey,
                                          {240, 60}, {0, -210}, 24);
    popup.closeButtonCurrencyView = HandleOf(close);
    view->SetActive(false);
}

// Holds two alternative panels, jewels and runes, and everything starts hidden. To show a loss,
// both the view and one of its panels have to be switched on. The pay and give-up buttons belong
// to the view and serve either panel.
void BuildRankingView(GameObject& parent, KPopupLevelRewind& popup) {
    GameObject* view = Group(parent, "RankingView");
    Label(*view, "Title", KLocalization::Get("rewind_wait"), 40, {420, 60}, {0, 262});
    GameObject* jewels = GameObject::Create("JewelObj", view);
    Place(*jewels, {400, 90}, {0, 150});
    Label(*jewels, "Lose", KLocalization::Get("rewind_jewels_lose"), 24, {400, 90}, {0, 0});
    // The jewels lost belong to the jewel panel: the rune race's view counts its own.
    popup.textOrnament = Label(*jewels, "TextOrnament", "", 44, {200, 70}, {0, -110}, kRed);
    jewels->SetActive(false);
    popup.jewelObj = jewels->handle();
    GameObject* runes = GameObject::Create("ClashObj", view);
    // The runes panel covers y from -60 to 200, and the pay button below begins at -72, so a
    // taller panel would run into the button.
    Place(*runes, {400, 260}, {0, 70});
    RuneRaceExitRewindView::Build(*runes, {400, 240}, {0, 0});
    runes->SetActive(false);
    popup.clashObj = runes->handle();
    engine::Button* pay = PayButton(*view, "PayPopupButton2", "ButtonGoldAmmount2", {0, -110}, popup.buttonGoldAmmount2);
    popup.payPopupButton2 = HandleOf(pay);
    engine::Button* close =
        CaptionButton(*view, "CloseButton2", KLocalization::Get("rewind_give_up"), kGrey, {240, 60}, {0, -210}, 24);
    popup.closeButton2 = HandleOf(close);
    view->SetActive(false);
}

// Order matters: the panel must exist before anything is placed on it, and BuildOffer must run
// before the decoration and the close button, which both look up "DefaultRoot" by name and use the
// result unchecked.
void Build(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<KPopupLevelRewind>(root);
    popup->wholeRoot = root.AddComponent<engine::CanvasGroup>()->handle<engine::CanvasGroup>();
    // Long enough for a tap aimed at the board as the offer opened; short enough to go unnoticed.
    popup->fadeDuration = 0.6f;
    PlainPopupPanel look;
    look.size = {480, 640};
    look.colour = kPanel;
    const PlainPopupPanel::Parts parts = look.Build(root);

    // Over the fader and under the panel: a tap beside the panel is only an accidental tap.
    GameObject* blocker = engine::DefaultControls::CreateButton(&root, "ClickBlocker", "", {0, 0});
    // Stretching replaces the zero size given at creation, so the button covers the whole root.
    blocker->GetComponent<engine::RectTransform>()->Stretch();
    // Invisible, yet still a target for taps: unlike the boxes and labels, its raycasts are not
    // switched off.
    blocker->GetComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    if (GameObject* text = blocker->FindChild("Text")) GameObject::Destroy(text);
    // Made after the panel, it would otherwise be the last sibling and take the taps meant for the
    // panel's buttons.
    blocker->SetSiblingIndex(1);
    popup->clickBlocker = blocker->GetComponent<engine::Button>()->handle<engine::Button>();

    BuildOffer(*parts.panel, *popup);
    CommonPopupDecoration::Build(*parts.panel->FindChild("DefaultRoot"), CommonPopupDecoration::Host::LevelRewind,
                                 {0, -262});
    // Despite its name this group holds both second views. It has a canvas group of its own, apart
    // from the offer's, so the two faces can be faded independently.
    GameObject* second = Group(*parts.panel, "JewelRewindRoot");
    popup->jewelRewindRoot = second->AddComponent<engine::CanvasGroup>()->handle<engine::CanvasGroup>();
    BuildCurrencyView(*second, *popup);
    BuildRankingView(*second, *popup);

    // The close button belongs to the offer's face and goes away with it; the second views bring
    // their own give-up buttons.
    GameObject* close = PopupText::CloseButton(*parts.panel->FindChild("DefaultRoot"));
    popup->closeButton = close->GetComponent<engine::Button>()->handle<engine::Button>();
    popup->animator = PopupText::DefaultAnimator(root, KPopupLevelRewind::kTemplate);
}

}  // namespace

void KPopupLevelRewind::RegisterTemplate() {
    // The offer's Build creates a reward row from this template, so it has to be known before the
    // first offer is made.
    KTCRewardItem::RegisterTemplate();
    engine::Templates::Register(kTemplate, Build);
}
