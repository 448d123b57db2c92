/*
 * Shows the rewards just received, or a shooter's name, and runs the waiting actions once when it
 * goes away. Callers pack their data with Params; OnShow unpacks it through PopupData::From, sets
 * the titles and makes one cell per reward. Hide and OnDestroy both lead to RunOnHide, where
 * hideRun_ keeps the second of them from repeating the work.
 */
#include "shop/PopupShopPurchase.h"

#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/messages/PopupShopPurchaseClosedMessage.h"
#include "gameplay/specials/shooters/ShooterData.h"
#include "shell/KDebug.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "shop/RewardItem.h"

Extensions::Parameters PopupShopPurchase::PopupData::ToParameters() const {
    // The order is a contract with From, which reads these values back by index 0 to 3. The
    // shooter name is not packed, as it comes only from a ShooterData parameter.
    return {rewards, dailyGift, hideTitles, skinId};
}

std::optional<PopupShopPurchase::PopupData> PopupShopPurchase::PopupData::From(const Parameters& params) {
    PopupData data;
    if (params.empty()) return std::nullopt;
    // A shooter as the first parameter selects the other form of the popup: only the name is
    // filled in, and the remaining parameters are not read.
    if (const auto* shooter = std::any_cast<ShooterData>(&params[0])) {
        data.shooterName = shooter->ShooterNameLocalized();
        return data;
    }
    // The reward list is required, while the results of the three reads after it are ignored, so a
    // shorter parameter list still opens the popup.
    if (!Extensions::TryGetElementAtIndex(params, 0, data.rewards)) return std::nullopt;
    Extensions::TryGetElementAtIndex(params, 1, data.dailyGift);
    Extensions::TryGetElementAtIndex(params, 2, data.hideTitles);
    Extensions::TryGetElementAtIndex(params, 3, data.skinId);
    return data;
}

Extensions::Parameters PopupShopPurchase::Params(std::vector<Reward> rewards, bool dailyGift, bool hideTitles,
                                                 std::string skinId) {
    return PopupData{std::move(rewards), dailyGift, hideTitles, std::move(skinId), {}}.ToParameters();
}

void PopupShopPurchase::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    // Reset before the parameters are read, because the Hide on failure below must still run the
    // waiting actions, and a popup shown again must run its new ones.
    hideRun_ = false;
    auto read = PopupData::From(params);
    if (!read) {
        KDebug::LogError("PopupShopPurchase: opened without rewards");
        Hide();
        return;
    }
    data = std::move(*read);
    if (engine::Text* t = title.get()) {
        t->SetText(KLocalization::Get(data.dailyGift ? "daily_prize_title" : "reward_popup_title"));
        t->gameObject().SetActive(!data.hideTitles);
    }
    if (engine::Text* t = subtitle.get()) {
        t->SetText(data.shooterName.empty() ? KLocalization::Get("reward_popup_subtitle") : data.shooterName);
        // A shooter's name stays visible even when titles are hidden, since it is the content of
        // that form and not decoration.
        t->gameObject().SetActive(!data.hideTitles || !data.shooterName.empty());
    }
    if (engine::GameObject* root = rewardsRoot.get()) {
        for (const Reward& reward : data.rewards) {
            engine::GameObject* cell = engine::Templates::Instantiate(rewardItemTemplate, root);
            if (!cell) continue;
            cell->GetComponent<engine::RectTransform>()->SetSizeDelta({96, 110});
            // At 1.4 times its size, a cell 110 high is drawn 154 high, which fits the row's
            // height of 170.
            cell->transform().SetLocalScale({1.4f, 1.4f, 1});
            auto* item = cell->GetComponent<RewardItem>();
            if (!item) continue;
            // The cell's own count colour is made for light panels.
            if (engine::Text* count = item->countText.get()) count->SetColor(engine::Color::White());
            item->Init(reward, data.skinId, false, nullptr, false, true);
        }
    }
}

void PopupShopPurchase::Hide() {
    // Out of the stack first, so that an action that opens or closes popups finds it gone.
    PopupBase::Hide();
    RunOnHide();
}

void PopupShopPurchase::OnDestroy() {
    // Closed with the others, or with its scene: the waiting actions still run once.
    RunOnHide();
}

void PopupShopPurchase::RunOnHide() {
    if (hideRun_) return;
    // Set before the actions run, so an action that hides this popup again returns at the check
    // above.
    hideRun_ = true;
    std::vector<std::function<void()>> actions;
    // The actions move to a local list, which leaves OnHide empty and lets an action add to it
    // without disturbing the loop. Anything added meanwhile is not run in this pass.
    actions.swap(OnHide);
    for (auto& action : actions)
        if (action) action();
    // Sent after the actions, so listeners see their effects already in place.
    CustomEventSystem::Notifier::Instance().Notify(PopupShopPurchaseClosedMessage{});
}

void PopupShopPurchase::RegisterTemplate() {
    RewardItem::RegisterTemplate();
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupShopPurchase>(root);
        PlainPopupPanel look;
        look.size = {460, 420};
        look.colour = engine::Color::FromRGBA8(58, 40, 104);
        look.lines = {{"Title", 36, -50, 56}, {"Subtitle", 24, -100, 36}};
        look.buttons = {{"ButtonClaim", KLocalization::Get("collect"), 0, 200, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        // The parts are taken by index, so the lines and buttons above must keep their order: 0 is
        // the title and 1 the subtitle.
        popup->title = parts.lines[0];
        popup->subtitle = parts.lines[1];
        popup->claimButton = parts.buttons[0];
        // Both the button and the dimmed background take the popup away.
        popup->closeButton = parts.buttons[0];

        engine::GameObject* row = engine::GameObject::Create("Rewards", parts.panel);
        auto* rt = row->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta({420, 170});
        rt->SetAnchoredPosition({0, 10});
        auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
        layout->spacing = 40;
        layout->childAlignment = engine::TextAnchor::MiddleCenter;
        // Cells keep their own size and gather in the middle, rather than being spread over the
        // row when there are few.
        layout->childForceExpandWidth = false;
        layout->childForceExpandHeight = false;
        popup->rewardsRoot = row->handle();
        PopupText::DefaultAnimator(root, "PopupDefault");
    });
}
