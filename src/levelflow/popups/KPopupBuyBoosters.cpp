/*
 * Sells a pack of one booster for gold and hands it over once the payment has gone through. OnShow
 * turns the opening parameter into a booster name, finds it in BoosterPopupTable and wires the
 * buttons; a tap on the buy button runs BuyBooster, which asks KPlayer to take the gold or opens
 * the shop. The payment's answer comes back to FinishPurchase, which reports a connection problem,
 * opens the shop or calls GrantPurchase. Closing runs from PlayOut through the animation's end to
 * AnimationAction, Hide and ClosePopup.
 */
#include "levelflow/popups/KPopupBuyBoosters.h"

#include "analytics/KAnalyticsController.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/InfoPopupUtil.h"
#include "foundation/KLocalization.h"
#include "gameplay/KHUD.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/specials/boosters/PreLevelBoosterType.h"
#include "levelflow/popups/BoosterPopupArt.h"
#include "levelflow/popups/BoosterPopupClosing.h"
#include "levelflow/popups/BoosterPopupTable.h"
#include "player/KPlayer.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "shell/startup/KSceneLoading.h"
#include "shop/ShopManager.h"

using engine::GameObject;

namespace {

using PopupType = KSingletonePopupController::PopupType;
constexpr const char* kInState = "BuyMoreBoosters_in";
// The origin that the gold bar's plus button hands to the shop. BuyBooster and FinishPurchase hand
// over kPlace instead, which is a different string without the final s.
constexpr const char* kShopOrigin = "PopupBuyBoosters";
const engine::Color kGoldBar = engine::Color::FromRGBA8(24, 32, 76);

// The player's gold over the panel, with the button that opens the shop for more.
void BuildGoldBar(KPopupBuyBoosters& popup, GameObject& panel) {
    GameObject* bar = engine::DefaultControls::CreateImage(&panel, "GoldBar", {200, 48}, kGoldBar);
    auto* rt = bar->GetComponent<engine::RectTransform>();
    // Anchored to the middle of the panel's top edge, so the offset of 40 below is measured from
    // that edge and not from the panel's centre.
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetAnchoredPosition({0, 40});
    BoosterPopupArt::Picture(*bar, "GoldIcon", BoosterPopupArt::Load("RewardIcons/gold"), {44, 44}, {-82, 0});
    GameObject* amount = engine::DefaultControls::CreateText(bar, "GoldAmmount", "0", 26);
    amount->GetComponent<engine::RectTransform>()->SetSizeDelta({120, 40});
    // The text reads "0" only until ShowGold writes the real amount through this handle.
    popup.goldAmmount = amount->GetComponent<engine::Text>()->handle<engine::Text>();
    GameObject* more = engine::DefaultControls::CreateButton(bar, "ButtonBuyGold", "+", {44, 44});
    more->GetComponent<engine::RectTransform>()->SetAnchoredPosition({82, 0});
    popup.buyGoldButtonImage = more->GetComponent<engine::Button>()->handle<engine::Button>();
}

// Builds the popup's objects and stores handles to them in the component. The button label and the
// callback are passed empty because both depend on the booster, which is known only in OnShow.
void Build(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<KPopupBuyBoosters>(root);
    const BoosterPopupArt::Parts parts = BoosterPopupArt::Build(root, 620, 50, "", {});
    popup->boosterNameText = parts.title;
    popup->boosterNameShadow = parts.titleShadow;
    popup->infoText = parts.info;
    popup->boosterImage = parts.picture;
    popup->okPopupButton = parts.button;
    popup->buttonText = parts.buttonLabel;
    popup->closeButton = parts.close;
    // The pack's size on the picture's corner.
    GameObject* pack = engine::DefaultControls::CreateText(
        parts.panel, "PackSize", "x" + std::to_string(KPopupBuyBoosters::kPackSize), 36);
    auto* packRt = pack->GetComponent<engine::RectTransform>();
    packRt->SetSizeDelta({90, 50});
    packRt->SetAnchoredPosition({100, -20});
    // A coin beside the price on the buy button.
    BoosterPopupArt::Picture(parts.button->gameObject(), "GoldIcon",
                             BoosterPopupArt::Load("RewardIcons/gold"), {36, 36}, {-50, 0});
    BuildGoldBar(*popup, *parts.panel);
    BoosterPopupArt::LoadPictures(*popup);
    popup->animator = PopupText::DefaultAnimator(root, "PopupBoosters");
}

void CloseLoading() {
    auto* popups = KSingletonePopupController::Instance();
    // Only the loading popup: anything else on top stays where the player left it.
    if (popups && popups->IsPopupOpened(PopupType::PopupLoading))
        popups->ClosePopupByTypeReverse(PopupType::PopupLoading);
}

// The end of a purchase; `popup` is empty once the popup is gone, which must not lose what was paid.
void FinishPurchase(engine::Handle<KPopupBuyBoosters> popup, int32_t index, int32_t price,
                    ContextualType context, bool connect, bool sync) {
    // Done before the outcome is looked at, so the loading popup goes away on failure as well as
    // on success.
    CloseLoading();
    // The connection is checked first: without one, sync is not read at all. Both failures return
    // before anything is granted.
    if (!connect) {
        InfoPopupUtil::ShowConnectionProblem();
        return;
    }
    if (!sync) {
        ShopManager::OpenShop({std::string(KPopupBuyBoosters::kPlace), context}, false, false, false);
        return;
    }
    if (auto* analytics = KAnalyticsController::Instance()) analytics->EvBoosterBuy(price, index);
    // Works from the index and price fixed when the purchase began, so the pack is granted even
    // when the handle below turns out empty.
    KPopupBuyBoosters::GrantPurchase(index, price);
    if (KPopupBuyBoosters* shown = popup.get()) shown->PlayOut();
}

}  // namespace

void KPopupBuyBoosters::RegisterTemplate() {
    engine::Templates::Register(
        std::string(KSingletonePopupController::PopupTypeName(PopupType::PopupBuyBoosters)), Build);
}

void KPopupBuyBoosters::Awake() {
    BoosterPopupClosing::ListenForTheEnd(*this);
}

// Enabling refreshes the gold and starts the opening animation from time 0. It reads nothing that
// OnShow sets, so it does not depend on a booster having been chosen.
void KPopupBuyBoosters::OnEnable() {
    ShowGold();
    if (engine::Animator* a = animator.get()) a->Play(kInState, -1, 0);
}

void KPopupBuyBoosters::ShowGold() {
    if (auto* text = goldAmmount.get()) text->SetText(std::to_string(KPlayer::GetPlayerGold(true)));
}

void KPopupBuyBoosters::OnShow(const Parameters& params) {
    ShowGold();
    // With no parameters the name is empty and goes through the same table lookup as any other
    // name.
    boosterName = params.empty() ? std::string() : PopupText::AsText(params[0]);
    currentBoosterIndex = BoosterPopupTable::IndexFromName(boosterName);
    SetSpriteAndInfoText(boosterName);
    const BoosterPopupEntry* entry = BoosterPopupTable::Find(boosterName);
    // For a name outside the table the price keeps its former value, 39 on a new popup; it is
    // still written on the button, which is then disabled.
    if (entry) boostersPrice = entry->price;
    if (auto* text = buttonText.get()) text->SetText(std::to_string(boostersPrice));
    if (!entry)
        engine::Log::Warning("Booster purchase opened for \"" + boosterName + "\", which is not sold");
    if (engine::Button* ok = okPopupButton.get()) {
        // Showing the same popup again would otherwise add a second listener, and one tap would
        // buy two packs.
        ok->onClick.RemoveAllListeners();
        // A name outside the table sells nothing.
        ok->SetInteractable(entry != nullptr);
        // The listener holds a handle instead of a bare pointer, so a tap after the popup is gone
        // does nothing. It reads boosterName at the tap, not at the time of wiring.
        ok->onClick.AddListener([self = handle<KPopupBuyBoosters>()] {
            if (KPopupBuyBoosters* popup = self.get()) popup->BuyBooster(popup->boosterName);
        });
    }
    if (engine::Button* close = closeButton.get()) {
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener(PlainPopupPanel::Call(*this, &KPopupBuyBoosters::PlayOut));
    }
    if (engine::Button* gold = buyGoldButtonImage.get()) {
        gold->onClick.RemoveAllListeners();
        gold->onClick.AddListener([] {
            ShopManager::OpenShop({std::string(kShopOrigin), ContextualType::Boosters}, false, false, true);
        });
    }
}

void KPopupBuyBoosters::SetSpriteAndInfoText(const std::string& name) {
    const BoosterPopupEntry* entry = BoosterPopupTable::Find(name);
    if (entry)
        BoosterPopupArt::ShowEntry(*this, *entry, boosterNameText.get(), boosterNameShadow.get(),
                                   infoText.get());
}

// A name that is not in preLevelBoosters, even an unknown one, gets the general Boosters context.
ContextualType KPopupBuyBoosters::ShopContext(const std::string& name) const {
    return preLevelBoosters.contains(name) ? ContextualType::PLB : ContextualType::Boosters;
}

void KPopupBuyBoosters::BuyBooster(const std::string& name) {
    const BoosterPopupEntry* entry = BoosterPopupTable::Find(name);
    if (!entry) {
        engine::Log::Warning("No booster \"" + name + "\" to buy: no gold taken");
        return;
    }
    // Worked out before the payment starts, because the answer may come when there is no popup
    // left to ask.
    const ContextualType context = ShopContext(name);
    // Gold equal to the price is enough: a player with exactly the price pays and is left with
    // none.
    if (KPlayer::GetPlayerGold(true) >= entry->price) {
        // Index, price and context are copied into the callback, so the later grant matches what
        // was charged even if the popup shows another booster by then.
        KPlayer::RemovePlayerGold(
            entry->price, name,
            [self = handle<KPopupBuyBoosters>(), index = entry->index, price = entry->price, context](
                bool connect, bool sync) { FinishPurchase(self, index, price, context, connect, sync); });
        return;
    }
    ShopManager::OpenShop({std::string(kPlace), context}, false, false, true);
    // During a level the popup stays in place behind the shop. In other scenes it is destroyed
    // together with the level start popup. The name parameter may refer to this popup's own
    // boosterName, so it must not be read after the popup is destroyed.
    if (KSceneLoading::IsActiveScene("SceneGame")) return;
    if (auto* popups = KSingletonePopupController::Instance()) {
        popups->DestroyPopup(PopupType::PopupBuyBoosters);
        popups->DestroyPopup(PopupType::PopupLevelPlay);
    }
}

// Finishes a purchase for the booster shown now, looking its index and price up afresh instead of
// using captured ones. With an unknown name it still takes the loading popup away.
void KPopupBuyBoosters::AfterPurchase(bool connect, bool sync) {
    const BoosterPopupEntry* entry = BoosterPopupTable::Find(boosterName);
    if (!entry) {
        CloseLoading();
        return;
    }
    FinishPurchase(handle<KPopupBuyBoosters>(), entry->index, entry->price, ShopContext(boosterName), connect,
                   sync);
}

// Static, so it can run without a popup. Indices 1 to 3 are level boosters and 4 to 6 pre-level
// ones; any other index grants nothing.
void KPopupBuyBoosters::GrantPurchase(int32_t index, int32_t price) {
    if (index >= 1 && index <= 3) {
        // The stock is raised before the HUD is touched, so the refresh and the click that follow
        // find the new pack. Without a HUD the pack is simply kept.
        KPlayer::UpdatePlayerBoosters(index, kPackSize, KMetaData::CurrentLevel(), kPlace);
        if (KHUD* hud = KHUD::Instance()) {
            hud->RefreshBoosterImages(index);
            // Bought from the level: the booster is used at once.
            hud->BoosterButtonClicked(index);
        }
        if (KMain* main = KMain::Instance()) main->coinsUsedCounter += price;
    } else if (index >= 4 && index <= 6) {
        // Pre-level types count from 1, so index 4 becomes type 1 and index 6 becomes type 3.
        KPlayer::UpdatePlayerBoosters(static_cast<PreLevelBoosterType>(index - 3), kPackSize,
                                      KPlayer::GetLevelScoresCount(), kPlace);
    }
}

void KPopupBuyBoosters::PlayOut() {
    BoosterPopupClosing::PlayOut(*this);
}

void KPopupBuyBoosters::AnimationAction() {
    Hide();
}

void KPopupBuyBoosters::Hide() {
    ClosePopup();
}

void KPopupBuyBoosters::ClosePopup() {
    BoosterPopupClosing::Close(PopupType::PopupBuyBoosters);
}
