/*
 * Builds and runs one reward cell of the pass: its icons or chest, its marks and its two buttons.
 * Create makes the objects, Initialize stores the data and wires the buttons, and UpdateUI must be
 * called afterwards to show that data, since Initialize does not redraw. A tap goes through OnTap
 * to either the premium-locked action or Claim. While enabled, a cell listens on the notifier bus,
 * through which one claim blocks the buttons of the other enabled cells as well as its own.
 */
#include "monthlypass/MonthlyPassRewardView.h"

#include <algorithm>

#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/RewardTypeExtensions.h"
#include "monthlypass/MonthlyPassChestView.h"
#include "monthlypass/MonthlyPassCreatureResources.h"
#include "monthlypass/MonthlyPassMessages.h"
#include "monthlypass/MonthlyPassUtils.h"
#include "shell/ui/RewardTypeIconResources.h"
#include "shop/PopupShopPurchase.h"

namespace MonthlyPass::View {

namespace ces = CustomEventSystem;
using engine::Color;
using engine::DefaultControls;
using engine::GameObject;
using engine::RectTransform;

namespace {

// Returns null when the template cannot be instantiated or carries no RewardItem; the cell's
// handle then stays empty and UpdateUI skips that slot.
RewardItem* AddItem(GameObject& cell, const char* name, float x) {
    GameObject* item = engine::Templates::Instantiate(RewardItem::TemplateName, &cell);
    if (!item) return nullptr;
    item->SetName(name);
    if (auto* rt = item->GetComponent<RectTransform>()) rt->SetAnchoredPosition({x, 8});
    item->transform().SetLocalScale({0.7f, 0.7f, 1});
    // Taps on the icons reach the cell's overlay button under them.
    for (auto* graphic : item->GetComponentsInChildren<engine::Graphic>(true)) graphic->SetRaycastTarget(false);
    return item->GetComponent<RewardItem>();
}

// Both marks use this one spot in the upper right: in a cell of 190 by 130 the mark covers 48 to
// 92 across and 18 to 62 up from the centre.
GameObject* AddMark(GameObject& cell, const char* name, const char* label, Color colour) {
    GameObject* mark = DefaultControls::CreateImage(&cell, name, {44, 44}, colour);
    mark->GetComponent<RectTransform>()->SetAnchoredPosition({70, 40});
    mark->GetComponent<engine::Graphic>()->SetRaycastTarget(false);
    GameObject* text = DefaultControls::CreateText(mark, "Label", label, 26);
    text->GetComponent<RectTransform>()->Stretch();
    text->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->GetComponent<engine::Text>()->SetRaycastTarget(false);
    return mark;
}

GameObject* AddChest(GameObject& cell, const char* name, Color colour) {
    GameObject* chest = DefaultControls::CreateImage(&cell, name, {110, 80}, colour);
    chest->GetComponent<RectTransform>()->SetAnchoredPosition({0, 10});
    chest->GetComponent<engine::Graphic>()->SetRaycastTarget(false);
    GameObject* lid = DefaultControls::CreateImage(chest, "Lid", {120, 24}, Color::FromRGBA8(120, 70, 30));
    lid->GetComponent<RectTransform>()->SetAnchoredPosition({0, 40});
    MonthlyPassChestView::Build(*chest);
    chest->SetActive(false);
    return chest;
}

}  // namespace

MonthlyPassRewardView* MonthlyPassRewardView::Create(GameObject& parent, const char* name, bool premium) {
    GameObject* cell = DefaultControls::CreateImage(&parent, name, {190, 130},
                                                    premium ? Color::FromRGBA8(96, 60, 130) : Color::FromRGBA8(52, 96, 140));
    auto* view = cell->AddComponent<MonthlyPassRewardView>();
    view->creatureResources = &RewardTypeIconResources::Shipped().monthlyPassCreatureResources;
    // The overlay covers the whole cell; the claim button sits on top of it.
    GameObject* overlay = DefaultControls::CreateButton(cell, "OverlayButton", "", {190, 130});
    overlay->GetComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    view->overlayButton = overlay->GetComponent<engine::Button>()->handle<engine::Button>();
    if (RewardItem* first = AddItem(*cell, "FirstRewardItem", -40)) view->firstRewardItem = first->handle<RewardItem>();
    if (RewardItem* second = AddItem(*cell, "SecondRewardItem", 40)) view->secondRewardItem = second->handle<RewardItem>();
    view->freeChest = AddChest(*cell, "FreeChest", Color::FromRGBA8(170, 110, 50))->handle();
    view->premiumChest = AddChest(*cell, "PremiumChest", Color::FromRGBA8(230, 180, 40))->handle();
    GameObject* claim = DefaultControls::CreateButton(cell, "ClaimButton", KLocalization::Get("claim"), {120, 36});
    claim->GetComponent<RectTransform>()->SetAnchoredPosition({0, -44});
    claim->GetComponent<engine::Image>()->SetColor(Color::FromRGBA8(80, 180, 80));
    view->claimButton = claim->GetComponent<engine::Button>()->handle<engine::Button>();
    view->claimedIcon = AddMark(*cell, "ClaimedIcon", "✓", Color::FromRGBA8(60, 170, 70))->handle();
    view->lockedIcon = AddMark(*cell, "LockedIcon", "X", Color::FromRGBA8(90, 90, 100))->handle();
    return view;
}

void MonthlyPassRewardView::Initialize(ViewData data) {
    _data = std::move(data);
    for (engine::Button* button : {claimButton.get(), overlayButton.get()}) {
        if (!button) continue;
        // Initialize can run again on the same cell. Without clearing, an earlier listener would
        // stay and one tap would call OnTap twice.
        button->onClick.RemoveAllListeners();
        // The listener holds a handle and not a bare pointer, so a tap after the view is gone does
        // nothing.
        button->onClick.AddListener([self = handle<MonthlyPassRewardView>()] {
            if (auto* view = self.get()) view->OnTap();
        });
    }
}

bool MonthlyPassRewardView::IsClaimable() const {
    return !_data.Locked && !_data.Claimed && !PremiumLocked();
}

engine::GameObject* MonthlyPassRewardView::ClaimButtonObject() const {
    engine::Button* button = claimButton.get();
    return button ? &button->gameObject() : nullptr;
}

void MonthlyPassRewardView::UpdateUI() {
    RewardItem* first = firstRewardItem.get();
    RewardItem* second = secondRewardItem.get();
    GameObject* free = freeChest.get();
    GameObject* premium = premiumChest.get();
    // A chest replaces both icon slots, and Premium picks which of the two chests is shown. The
    // rewards then go to the chest's own view.
    if (_data.Chest) {
        if (first) first->gameObject().SetActive(false);
        if (second) second->gameObject().SetActive(false);
        if (premium) premium->SetActive(_data.Premium);
        if (free) free->SetActive(!_data.Premium);
        if (GameObject* shown = _data.Premium ? premium : free)
            if (auto* chest = shown->GetComponent<MonthlyPassChestView>()) chest->Initialize(_data.Rewards);
    } else {
        if (free) free->SetActive(false);
        if (premium) premium->SetActive(false);
        RewardItem* items[] = {first, second};
        // There are two slots, so rewards from the third on are not drawn here. With one reward,
        // slot 0 is filled and slot 1 is hidden.
        for (size_t i = 0; i < 2; ++i) {
            if (!items[i]) continue;
            const bool shown = _data.Rewards.size() > i;
            items[i]->gameObject().SetActive(shown);
            if (shown) items[i]->Init(_data.Rewards[i], {}, false, nullptr, false, true);
        }
    }
    if (GameObject* mark = claimedIcon.get()) mark->SetActive(_data.Claimed);
    if (GameObject* mark = lockedIcon.get()) mark->SetActive(_data.Locked);

    // Runs after the layout above because it may overrule it: a creature reward takes the second
    // slot even when a chest or a single reward had just hidden it.
    auto creature = std::find_if(_data.Rewards.begin(), _data.Rewards.end(),
                                 [](const Reward& r) { return RewardTypeExtensions::IsMonthlyPassCreature(r.type); });
    if (creature != _data.Rewards.end() && second && creatureResources) {
        second->gameObject().SetActive(true);
        // A negative index turns into a huge size_t and fails the size check below, so it falls
        // back to the unknown picture instead of reading outside icons. An unclaimed creature also
        // keeps the unknown picture: with four icons, index 2 shows icons[2] once claimed.
        const auto index = static_cast<size_t>(MonthlyPassUtils::GetCreatureIndexFromRewardType(creature->type));
        engine::SpritePtr picture = creatureResources->unknownCreatureIcon;
        if (_data.Claimed && index < creatureResources->icons.size()) picture = creatureResources->icons[index];
        second->Init(creature->type, false, true, picture);
        second->HideCount();
    }

    engine::Button* claim = claimButton.get();
    engine::Button* overlay = overlayButton.get();
    // A premium-locked cell hides its claim button but keeps the overlay, so that a tap can still
    // reach PremiumLockedAction. Otherwise both buttons follow IsClaimable, and a claimed or
    // locked cell has no active button.
    if (PremiumLocked()) {
        if (claim) claim->gameObject().SetActive(false);
        if (overlay) overlay->gameObject().SetActive(true);
    } else {
        const bool claimable = IsClaimable();
        if (claim) claim->gameObject().SetActive(claimable);
        if (overlay) overlay->gameObject().SetActive(claimable);
    }
}

void MonthlyPassRewardView::OnTap() {
    if (PremiumLocked()) {
        if (_data.PremiumLockedAction) _data.PremiumLockedAction();
        return;
    }
    // Asked again at tap time, so a tap does nothing if the cell has stopped being claimable since
    // the last UpdateUI.
    if (IsClaimable()) Claim();
}

void MonthlyPassRewardView::Claim() {
    // Sent before the action so that the buttons are off when the claim begins. Claim does not
    // send the unblocking message itself; the buttons stay off until that message arrives.
    ces::Notifier::Instance().Notify(ces::MonthlyPassBlockClaimButtonsMessage{});
    if (_data.ClaimAction) _data.ClaimAction();
}

void MonthlyPassRewardView::SetButtonsInteractable(bool value) {
    if (engine::Button* b = claimButton.get()) b->SetInteractable(value);
    if (engine::Button* b = overlayButton.get()) b->SetInteractable(value);
}

// OnDisable resets this subscription and OnEnable does not renew it, so it has to be requested
// again after the cell has been disabled. The hide callback captures nothing and so does not
// depend on this view staying alive.
void MonthlyPassRewardView::SubscribeToTutorialAction() {
    _tutorial = ces::Notifier::Instance().Subscribe<ces::MonthlyPassFirstRewardClaimedInTutorialMessage>(
        [this](const ces::MonthlyPassFirstRewardClaimedInTutorialMessage&) { Claim(); });
    PopupShopPurchase::AddOnHide(
        [] { ces::Notifier::Instance().Notify(ces::MonthlyPassActivateQuestsTabTutorialMessage{}); });
}

// The handlers capture this, so their tokens go into _subscriptions, which OnDisable clears; that
// pairing also keeps a re-enabled cell from handling a message twice.
void MonthlyPassRewardView::OnEnable() {
    auto& bus = ces::Notifier::Instance();
    _subscriptions.push_back(bus.Subscribe<ces::MonthlyPassBlockClaimButtonsMessage>(
        [this](const ces::MonthlyPassBlockClaimButtonsMessage&) { SetButtonsInteractable(false); }));
    _subscriptions.push_back(bus.Subscribe<ces::MonthlyPassUnblockClaimButtonsMessage>(
        [this](const ces::MonthlyPassUnblockClaimButtonsMessage&) { SetButtonsInteractable(true); }));
    _subscriptions.push_back(bus.Subscribe<ces::MonthlyPassPremiumActivatedMessage>(
        [this](const ces::MonthlyPassPremiumActivatedMessage&) {
            _data.MarkPremiumActivated();
            UpdateUI();
        }));
}

void MonthlyPassRewardView::OnDisable() {
    _subscriptions.clear();
    _tutorial.Reset();
}

}  // namespace MonthlyPass::View
