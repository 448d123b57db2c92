/*
 * Sells a package to go with a finished sticker group and counts down the time left to buy it.
 * OnShow chooses the first or second offer from the saved sticker count, fills in pictures,
 * rewards, price and button, then starts the countdown and the opening clip. Expiry and purchase
 * both leave through the animator's ExitFromIdle trigger, while Hide and AnimSortItems wait for
 * animation events. A completed purchase is recorded in the saved preferences even when the popup
 * no longer exists.
 */
#include "events/stickers/KPopupStickersOffer.h"

#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "events/stickers/KStickers.h"
#include "events/stickers/StickerEvent.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "liveops/KTCRewardItem.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "shell/ui/KCustomGridLayoutSorter.h"
#include "shop/KShopBundle.h"
#include "shop/KShopController.h"

void KPopupStickersOffer::Awake() {
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
    // The sort is timed by a clip, not by OnShow. OnShow adds the reward cells before it plays the
    // opening clip, so they are there when the event arrives.
    engine::AnimationEvents::Register(*this, "AnimSortItems",
                                      std::function<void()>([this] { AnimSortItems(); }));
}

void KPopupStickersOffer::OnShow(const Parameters&) {
    if (!stickers) stickers = &StickerEvent::Shipped();
    for (size_t i = 0; i < StickerPlacements.size(); ++i)
        if (auto* image = StickerPlacements[i].get()) {
            // The template adds eight places, the first offer's row before the second's, so places
            // 0 to 7 match stickers 0 to 7. The remainder keeps a longer list within the eight
            // pictures.
            image->SetSprite(stickers->Stickers[i % 8]);
            image->SetColor(stickers->colours[i % 8]);
        }
    loadRewards();
    // Exactly one full group selects the first offer; any other count selects the second.
    const bool firstGroup = KPlayerPrefs::GetStickersCollected() == KStickers::StickersPerGroup;
    if (auto* o = firstOfferStickers.get()) o->SetActive(firstGroup);
    if (auto* o = secondOfferStickers.get()) o->SetActive(!firstGroup);
    // These amounts are literals, not read from the package, so a change to a package's gold has
    // to be repeated here.
    if (auto* t = goldAmmountText.get()) t->SetText(firstGroup ? "x15" : "x100");
    // The ids become stickeroffer_1 and stickeroffer_3. The same number fetches the price and is
    // captured by the buy button, so the label and the purchase refer to one package.
    const int32_t package = firstGroup ? 1 : 3;
    if (auto* t = priceText.get())
        t->SetText(KShopBundle::GetPackageValueByID("stickeroffer_" + std::to_string(package)));
    if (auto* b = buyButton.get()) {
        // Without this, showing the popup twice would start two purchases from one click.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self = handle<KPopupStickersOffer>(), package] {
            if (KPopupStickersOffer* popup = self.get()) popup->buyPackage(package);
        });
    }
    // Only the second offer changes the cards; the first keeps the pictures they have.
    if (!firstGroup) {
        if (auto* card = cardLarge.get()) card->SetSprite(stickers->specialCardBig);
        for (auto& small : cardsSmall)
            if (auto* card = small.get()) card->SetSprite(stickers->specialCardSmall);
    }
    StartCoroutine(Countdown());
    if (auto* a = animator.get()) a->Play("StickersOffer_in", -1, 0);
}

void KPopupStickersOffer::loadRewards() {
    engine::GameObject* grid = rewardsGrid.get();
    if (!grid) return;
    // Registers the templates on demand when the cell's isn't there yet. If a cell still can't be
    // made, its reward is passed over and the loop goes on.
    if (!engine::Templates::Has(rewardItem)) RegisterTemplate();
    for (const Reward& reward : KStickers::GetReward(false))
        if (engine::GameObject* row = engine::Templates::Instantiate(rewardItem, grid))
            if (auto* item = row->GetComponent<KTCRewardItem>()) item->SetRewardItemData(reward);
}

engine::Routine KPopupStickersOffer::Countdown() {
    for (;;) {
        // Worked out afresh on each pass from the saved start, so a change to that time or to the
        // clock shows within a second. A start two hours ago leaves ChestHours less 2; past the
        // end the value is negative.
        const engine::TimeSpan remaining =
            KPlayerPrefs::GetStickersChestActive().AddHours(KStickers::ChestHours) -
            TimeProvider::Current().UtcNow();
        if (remaining.Ticks() > 0) {
            if (auto* t = timeText.get()) t->SetText(TimeConverter::GetFormattedTime(remaining, false));
        } else if (!KGameSettings::forceStickerOffer) {
            if (auto* a = animator.get()) a->SetTrigger("ExitFromIdle");
        }
        co_await engine::WaitForSeconds(1.0f);
    }
}

void KPopupStickersOffer::buyPackage(int32_t n) {
    KShopController::BuyPackage("stickeroffer_" + std::to_string(n), "KPopupStickersOffer",
                                [self = handle<KPopupStickersOffer>()] {
                                    // The window closes even when the popup has gone meanwhile.
                                    if (KPopupStickersOffer* popup = self.get())
                                        popup->callBack();
                                    else {
                                        // These two writes repeat those in callBack for the case
                                        // without a popup, so a change to one place belongs in the
                                        // other as well.
                                        KPlayerPrefs::SetStickersChestActive(engine::DateTime::MinValue);
                                        KPlayerPrefs::SetStickerPhaseFinished(true);
                                    }
                                });
}

void KPopupStickersOffer::callBack() {
    // The earliest possible date puts the end of the window far in the past, so Countdown also
    // treats the offer as expired from now on.
    KPlayerPrefs::SetStickersChestActive(engine::DateTime::MinValue);
    KPlayerPrefs::SetStickerPhaseFinished(true);
    // This only starts the way out; hiding the popup is left to the Hide event bound in Awake.
    if (auto* a = animator.get()) a->SetTrigger("ExitFromIdle");
}

void KPopupStickersOffer::AnimSortItems() {
    engine::GameObject* grid = rewardsGrid.get();
    if (!grid) return;
    if (auto* layout = grid->GetComponent<engine::GridLayoutGroup>()) {
        // Above one group the cells shrink so that more fit in a row. In the 400 wide grid with
        // gaps of 6, four cells of 80 take 338, while four of 100 would need 418.
        const float side = KPlayerPrefs::GetStickersCollected() > KStickers::StickersPerGroup ? 80.0f : 100.0f;
        layout->cellSize = {side, side};
    }
    // The new cell size is in place before the sorter runs, and a grid without a sorter keeps its
    // order.
    if (auto* sorter = grid->GetComponent<KCustomGridLayoutSorter>()) sorter->CustomGridSort();
}

void KPopupStickersOffer::Hide() {
    if (auto* manager = KSingletonePopupController::Instance()) manager->HidePopup();
}

namespace {

// Makes a picture centred at an offset from the parent's middle. It takes no raycasts, so it can't
// catch clicks meant for the buttons, and it comes back as a handle because the popup's fields
// hold handles.
engine::Handle<engine::Image> Picture(engine::GameObject* parent, const std::string& name,
                                      engine::Vector2 size, engine::Vector2 at, engine::Color colour) {
    engine::GameObject* object = engine::DefaultControls::CreateImage(parent, name, size, colour);
    engine::PlaceAtKeepingPivot(object, {0.5f, 0.5f}, size, at);
    object->GetComponent<engine::Image>()->SetRaycastTarget(false);
    return object->GetComponent<engine::Image>()->handle<engine::Image>();
}

}  // namespace

void KPopupStickersOffer::RegisterTemplate() {
    using Popups = KSingletonePopupController;
    // The reward cell is registered together with the popup, which is why loadRewards can call
    // this method when its cell template is missing.
    engine::Templates::Register(RewardCellTemplate, [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
        auto* item = root.AddComponent<KTCRewardItem>();
        // Anchor and pivot are the same point, so a zero offset pins that point of the child to
        // the same point of the cell. {0.5, 1} hangs the icon from the top edge and {0.5, 0}
        // stands the amount on the bottom one; in a cell 100 high, 56 and 30 leave 14 between
        // them.
        auto place = [](engine::GameObject* o, engine::Vector2 anchor, engine::Vector2 size) {
            auto* r = o->GetComponent<engine::RectTransform>();
            r->SetAnchors(anchor, anchor);
            r->SetPivot(anchor);
            r->SetSizeDelta(size);
            r->SetAnchoredPosition({0, 0});
        };
        engine::GameObject* icon = engine::DefaultControls::CreateImage(&root, "Icon", {56, 56}, engine::Color::White());
        place(icon, {0.5f, 1}, {56, 56});
        item->icon = icon->GetComponent<engine::Image>()->handle<engine::Image>();
        // The name is kept for the reward's data; the cell has no room to show it.
        engine::GameObject* name = engine::DefaultControls::CreateText(&root, "Name", "", 16);
        name->SetActive(false);
        item->rewardName = name->GetComponent<engine::Text>()->handle<engine::Text>();
        engine::GameObject* count = engine::DefaultControls::CreateText(&root, "Amount", "", 22);
        place(count, {0.5f, 0}, {100, 30});
        item->amount = count->GetComponent<engine::Text>()->handle<engine::Text>();
        root.AddComponent<engine::Animator>()->LoadController("DeepLinkRewardItem");
    });
    engine::Templates::Register(
        std::string(Popups::PopupTypeName(Popups::PopupType::PopupStickersOffer)),
        [](engine::GameObject& root) {
            auto* popup = PlainPopupPanel::MakeRoot<KPopupStickersOffer>(root);
            PlainPopupPanel look;
            look.size = {480, 680};
            look.colour = engine::Color::FromRGBA8(40, 60, 110);
            // The order fixes the indices used below: 0 is the title, 1 the time and 2 the gold.
            look.lines = {{"Title", 32, -45, 60}, {"Time", 24, -95, 40}, {"Gold", 30, -335, 44}};
            // The label starts empty because OnShow writes the price into it through priceText.
            look.buttons = {{"ButtonBuy", "", 0, 200, nullptr}};
            const PlainPopupPanel::Parts parts = look.Build(root);
            if (auto* title = parts.lines[0].get()) title->SetText(KLocalization::Get("spellchase_tite"));
            popup->timeText = parts.lines[1];
            popup->goldAmmountText = parts.lines[2];
            popup->buyButton = parts.buttons[0];
            // The price is the buy button's label.
            if (auto* label = parts.buttons[0].get()->gameObject().GetComponentInChildren<engine::Text>())
                popup->priceText = label->handle<engine::Text>();
            popup->cardLarge = Picture(parts.panel, "CardLarge", {150, 110}, {0, 170},
                                       engine::Color::FromRGBA8(245, 235, 210));
            // One row of the group's four stickers for each offer, over the big card.
            for (const char* group : {"FirstOfferStickers", "SecondOfferStickers"}) {
                engine::GameObject* row = engine::GameObject::Create(group, parts.panel);
                // Both rows take the same spot, which works because OnShow activates one and
                // deactivates the other.
                engine::PlaceAtKeepingPivot(row, {0.5f, 0.5f}, {400, 70}, {0, 80});
                // The first letter tells the rows apart, so a renamed group must still start with
                // F only if it is the first offer's.
                const bool first = group[0] == 'F';
                for (int i = 0; i < 4; ++i) {
                    // The centres are -105, -35, 35 and 105, leaving 14 between pictures 56 wide.
                    auto image = Picture(row, "Sticker" + std::to_string(i), {56, 56},
                                         {-105.0f + 70.0f * i, 0}, engine::Color::White());
                    // The two rows are added to one list, places 0 to 3 and then 4 to 7, and
                    // OnShow's choice of picture depends on that order.
                    popup->StickerPlacements.push_back(image);
                    auto small = Picture(row, "Card" + std::to_string(i), {20, 26},
                                         {-105.0f + 70.0f * i, -40}, engine::Color::FromRGBA8(245, 235, 210));
                    popup->cardsSmall.push_back(small);
                }
                (first ? popup->firstOfferStickers : popup->secondOfferStickers) = row->handle();
            }
            engine::GameObject* grid = engine::GameObject::Create("RewardsGrid", parts.panel);
            engine::PlaceAtKeepingPivot(grid, {0.5f, 0.5f}, {400, 210}, {0, -150});
            // No cell size is set here; AnimSortItems chooses it from the sticker count.
            auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
            layout->spacing = {6, 6};
            layout->childAlignment = engine::TextAnchor::MiddleCenter;
            // AnimSortItems looks this component up on the grid, and without it the cells would
            // not be sorted.
            grid->AddComponent<KCustomGridLayoutSorter>();
            popup->rewardsGrid = grid->handle();
            popup->animator = PopupText::DefaultAnimator(root, "StickersOffer");
            popup->closeButton = PopupText::CloseButton(*parts.panel)
                                     ->GetComponent<engine::Button>()
                                     ->handle<engine::Button>();
        });
}
