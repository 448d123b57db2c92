/*
 * Draws one shooter's shop card and runs the taps on it. Init looks the shooter up among the
 * player's items, and the result (new, tried or owned) decides which control is visible and what
 * each tap does. A tap buys directly or opens the description popup, whose action buys, picks or
 * starts a try-out; a pick closes the popups and goes on to the next level. The inventory item is
 * a copy taken in Init, so the card follows a change only when Init runs again.
 */
#include "gameplay/specials/shooters/ShooterShopIcon.h"

#include <algorithm>
#include <any>
#include <memory>

#include "analytics/EvFunnel.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "backend/economy/EconomyWrapper.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/media/VideoClip.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/messages/ShooterBoughtMessage.h"
#include "gameplay/specials/shooters/ShooterArt.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "levelflow/popups/KPopupLevelPlay.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"

using PopupType = KSingletonePopupController::PopupType;

void ShooterShopIcon::LogFunnel(const std::string& step) {
    // Without an analytics instance the step is dropped.
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(FHAnalytics::EvFunnel(step, "step", Funnel));
}

ShooterShopIcon::State ShooterShopIcon::state() const {
    // An item that is not Unlimited counts as Tried, whatever try-out levels or rental time it has
    // left, so the try button does not return once the item exists.
    if (!_shooterInventory) return State::New;
    return _shooterInventory->Unlimited ? State::Owned : State::Tried;
}

void ShooterShopIcon::OnlyHandler(const engine::Handle<engine::Button>& button, std::function<void()> handler) {
    if (engine::Button* b = button.get()) {
        // Init can run again on the same card. Without the removal the handlers would pile up, and
        // one tap would start the purchase twice.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(std::move(handler));
    }
}

// The handler holds a handle and not `this`: once the card is gone, the call does nothing.
std::function<void()> ShooterShopIcon::Call(void (ShooterShopIcon::*member)()) {
    return [self = handle<ShooterShopIcon>(), member] {
        if (ShooterShopIcon* card = self.get()) (card->*member)();
    };
}

void ShooterShopIcon::Init(const ShooterData& shooterData) {
    _shooterData = shooterData;
    // Clears the item of an earlier Init; otherwise it would stay in place when the lookup below
    // finds none.
    _shooterInventory.reset();
    // A list that is not available is treated as empty, and the card then shows the shooter as
    // new.
    const auto items = EconomyWrapper::Instance().ListOfPlayerItems().value_or(std::vector<PlayerInventoryItem>{});
    auto item = std::find_if(items.begin(), items.end(),
                             [&](const PlayerInventoryItem& i) { return i.ItemGUID == shooterData.name; });
    if (item != items.end()) _shooterInventory = *item;

    if (auto* icon = shooterIcon.get()) icon->SetSprite(ShooterArt::ShopCard(shooterData));
    if (auto* name = shooterName.get()) name->SetText(shooterData.ShooterNameLocalized());
    if (auto* frame = cardTierImage.get()) {
        // The tier serves as an index into the three colours, so it is held to 0 to 2: a value of
        // 5 would use entry 2, a negative one entry 0.
        const auto tier = static_cast<size_t>(std::clamp(static_cast<int32_t>(shooterData.tier), 0, 2));
        frame->SetColor(tiers[tier]);
    }
    auto show = [](const engine::Handle<engine::GameObject>& o, bool shown) {
        if (engine::GameObject* g = o.get()) g->SetActive(shown);
    };
    auto showButton = [](const engine::Handle<engine::Button>& b, bool shown) {
        if (engine::Button* button = b.get()) button->gameObject().SetActive(shown);
    };
    auto self = handle<ShooterShopIcon>();
    // Makes a tap handler with the price and the mode fixed at the time of Init. Like Call, it
    // holds only a handle to the card.
    auto describe = [self](bool bought, int32_t buyPrice, bool tryMod) {
        return [self, bought, buyPrice, tryMod] {
            if (ShooterShopIcon* card = self.get()) card->DescriptionOpen(bought, buyPrice, tryMod);
        };
    };
    // Each case sets all three of the buy button, the try-out group and the owned label, since the
    // card may have shown another state before.
    switch (state()) {
        case State::Owned:
            showButton(buyButton, false);
            show(tryOut, false);
            // An owned card has only the description tap; its price of 0 together with `bought`
            // makes the popup's button pick the shooter.
            show(ownedLabel, true);
            OnlyHandler(descriptionButton, describe(true, 0, false));
            break;
        case State::Tried:
            show(tryOut, false);
            show(ownedLabel, false);
            showButton(buyButton, true);
            if (auto* p = price.get()) p->SetText(std::to_string(shooterData.price));
            // A tried shooter can be bought from the card or from the description. The two ways
            // use separate methods so that the funnel can tell them apart.
            OnlyHandler(buyButton, Call(&ShooterShopIcon::BuyShooterDirect));
            OnlyHandler(descriptionButton, describe(false, shooterData.price, false));
            break;
        case State::New: {
            showButton(buyButton, false);
            show(ownedLabel, false);
            show(tryOut, true);
            std::string tries = KLocalization::Get("try_me_2");
            std::string out;
            // Each character '2' in the text is a placeholder for the number of try-out levels.
            // With 3 of them, "Play 2 levels" becomes "Play 3 levels". A translation must
            // therefore not contain a '2' for another purpose.
            for (char c : tries) out += c == '2' ? std::to_string(shooterData.tryoutAttempts) : std::string(1, c);
            if (auto* t = tryOutText.get()) t->SetText(KLocalization::Get("try_me_1") + "\n" + out);
            // Both taps only open the description in try mode; the try-out starts from the popup's
            // button.
            OnlyHandler(tryButton, describe(false, 0, true));
            OnlyHandler(descriptionButton, describe(false, 0, true));
            break;
        }
    }
}

void ShooterShopIcon::DescriptionOpen(bool bought, int32_t buyPrice, bool tryMod) {
    std::function<void()> action;
    // The price is tested first. A tried shooter at 250 gets the purchase, an owned one (0,
    // bought) the pick, a new one (0, not bought) the try-out. The popup chooses its button from
    // the same price, so action and button agree.
    if (buyPrice >= 1) {
        action = Call(&ShooterShopIcon::BuyShooterChoose);
    } else if (bought) {
        action = Call(&ShooterShopIcon::ShooterPicked);
    } else {
        // The pick does not need the card: the try's answer may come after the shop has gone.
        action = [shooter = _shooterData] {
            // The pick is the success callback, so the shop stays open until the try-out item has
            // been handled.
            ShooterManager::Instance().AddFirstTimeShooter(shooter, [shooter] { Pick(shooter); });
        };
    }
    if (!tryMod) LogFunnel("choose_shooter");
    // Stays empty when the clip does not load; the description then opens without a preview, and
    // only a log line tells of it.
    std::any clip;
    if (auto loaded = engine::VideoClip::Load(ShooterManager::LoadShooterTutorial(_shooterData)))
        clip = *loaded;
    else
        engine::Log::Warning("No preview clip for shooter " + _shooterData.name + ": " + loaded.error());
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupOver(PopupType::PopupShooterDescription,
                              {_shooterData.ShooterNameLocalized(), _shooterData.ShooterDescriptionLocalized(), buyPrice,
                               action, tryMod, clip});
}

void ShooterShopIcon::BuyShooterDirect() {
    // The step is logged only after a successful purchase. The callback captures nothing, so it
    // does not matter whether the card still exists by then.
    ShooterManager::Instance().BuyShooter(_shooterData, [] { LogFunnel("direct_buy"); });
}

void ShooterShopIcon::BuyShooterChoose() {
    ShooterManager::Instance().BuyShooter(_shooterData, [] { LogFunnel("chose_buy"); });
}

void ShooterShopIcon::ShooterPicked() { Pick(_shooterData); }

// Works from the shooter passed in, without a card, so that it can run after the shop has closed.
void ShooterShopIcon::Pick(const ShooterData& shooter) {
    // Stored before the message and the level popup, so that both find the new choice in place.
    KPlayerPrefs::SetLastUsedShooter(shooter.name);
    if (auto* popups = KSingletonePopupController::Instance()) {
        // The description lies over the shop, so it is closed first.
        popups->ClosePopupByType(PopupType::PopupShooterDescription);
        popups->ClosePopupByType(PopupType::PopupShooterShop);
    }
    // Posted for every pick, including an owned shooter or a try-out, so receivers cannot take it
    // as proof of a purchase.
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::ShooterBoughtMessage(shooter));
    KPopupLevelPlay::OpenWithNextPlayableLevel(false);
}

namespace {

using engine::Color;
using engine::DefaultControls;
using engine::GameObject;
using engine::Vector2;

engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text, float size, Vector2 box,
                    Vector2 position) {
    GameObject* object = DefaultControls::CreateText(parent, name, text, size, Color::White());
    engine::Resize(object, box, position);
    auto* t = object->GetComponent<engine::Text>();
    // Labels let taps through to the button they lie on.
    t->SetRaycastTarget(false);
    return t;
}

engine::Button* ButtonAt(GameObject* parent, const std::string& name, const std::string& label, Vector2 size,
                         Vector2 position, Color colour) {
    GameObject* object = DefaultControls::CreateButton(parent, name, label, size);
    engine::Resize(object, size, position);
    object->GetComponent<engine::Image>()->SetColor(colour);
    return object->GetComponent<engine::Button>();
}

// The owned label, the buy button and the try-out group share the place {0, -100}; Init shows
// exactly one of them. A new control at that place has to be switched in each state there.
void BuildCard(GameObject& root) {
    engine::Resize(&root, {230, 300}, {0, 0});
    auto* card = root.AddComponent<ShooterShopIcon>();
    // Init picks the colour by the tier's numeric value, so the order of this list matters.
    card->tiers = {ShooterArt::TierColour(ShooterData::ShooterTier::Gold),
                   ShooterArt::TierColour(ShooterData::ShooterTier::Silver),
                   ShooterArt::TierColour(ShooterData::ShooterTier::Bronze)};
    // The whole card opens the description; the buttons on it take their own taps.
    engine::Button* frameButton = ButtonAt(&root, "CardTier", "", {230, 300}, {0, 0}, card->tiers[2]);
    if (GameObject* text = frameButton->gameObject().FindChild("Text")) GameObject::Destroy(text);
    card->cardTierImage = frameButton->gameObject().GetComponent<engine::Image>()->handle<engine::Image>();
    card->descriptionButton = frameButton->handle<engine::Button>();
    // Leaves a rim of 8 of the tier colour on each side: 230 less 214 and 300 less 284, halved. It
    // covers most of the frame button, so it must not take raycasts, or the card's own tap would
    // be lost.
    GameObject* inner = DefaultControls::CreateImage(&root, "Inner", {214, 284}, Color::FromRGBA8(34, 40, 66));
    inner->GetComponent<engine::Image>()->SetRaycastTarget(false);

    GameObject* icon = DefaultControls::CreateImage(&root, "ShooterIcon", {130, 130}, Color::White());
    engine::Resize(icon, {130, 130}, {0, 55});
    icon->GetComponent<engine::Image>()->SetRaycastTarget(false);
    card->shooterIcon = icon->GetComponent<engine::Image>()->handle<engine::Image>();
    card->shooterName = Label(&root, "ShooterName", "", 24, {210, 34}, {0, -30})->handle<engine::Text>();

    // The handle is to the object and not to its text, because Init only shows or hides it; the
    // wording is fixed here.
    card->ownedLabel = Label(&root, "OwnedLabel", KLocalization::Get("shooter_owned"), 24, {200, 40}, {0, -100})->gameObject().handle();

    engine::Button* buy = ButtonAt(&root, "BuyButton", "", {170, 56}, {0, -100}, Color::FromRGBA8(60, 150, 220));
    if (GameObject* text = buy->gameObject().FindChild("Text")) GameObject::Destroy(text);
    GameObject* gem = DefaultControls::CreateImage(&buy->gameObject(), "Gem", {30, 30}, Color::White());
    engine::Resize(gem, {30, 30}, {-45, 0});
    gem->GetComponent<engine::Image>()->SetRaycastTarget(false);
    gem->GetComponent<engine::Image>()->SetSprite(ShooterArt::Gem());
    card->price = Label(&buy->gameObject(), "Price", "", 26, {90, 40}, {18, 0})->handle<engine::Text>();
    card->buyButton = buy->handle<engine::Button>();

    // A parent for the try button and its text, so that Init hides both with one switch.
    GameObject* tryOut = GameObject::Create("TryOut", &root);
    engine::Resize(tryOut, {200, 70}, {0, -100});
    engine::Button* tryButton = ButtonAt(tryOut, "TryButton", "", {190, 66}, {0, 0}, Color::FromRGBA8(70, 170, 80));
    if (GameObject* text = tryButton->gameObject().FindChild("Text")) GameObject::Destroy(text);
    card->tryButton = tryButton->handle<engine::Button>();
    card->tryOutText = Label(&tryButton->gameObject(), "TryOutText", "", 19, {186, 62}, {0, 0})->handle<engine::Text>();
    card->tryOut = tryOut->handle();
}

}  // namespace

void ShooterShopIcon::RegisterTemplate() { engine::Templates::Register(TemplateName, BuildCard); }
