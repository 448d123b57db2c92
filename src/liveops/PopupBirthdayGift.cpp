/*
 * Builds and runs one gift popup that two events share. RegisterTemplate registers a builder that
 * makes the panel, the rows' container and the corner flags, and gives their handles to the popup.
 * OnShow then fills the rows from the stored gift, and the button collects that gift and closes.
 * The women's day popup differs in its type, its look and the gift behind the two virtual methods.
 */
#include "liveops/PopupBirthdayGift.h"

#include "engine/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "foundation/KLocalization.h"
#include "liveops/BirthdayGift.h"
#include "liveops/CollectablesController.h"
#include "liveops/GiftRewardRows.h"
#include "liveops/KTCRewardItem.h"
#include "liveops/WomensDayGift.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

namespace {

// With nothing stored under the gift's key the list is empty, so the popup still opens, just
// without rows.
template <class Gift>
std::vector<Reward> Rewards() {
    auto gift = KPlayerPrefs::GetCollectableData<Gift>(Gift::collectedKey);
    return gift ? gift->Rewards : std::vector<Reward>{};
}

}  // namespace

void PopupBirthdayGift::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    // The size must be read before the loop at the end shrinks the flags. From the template's 568
    // by 284 that loop makes 397.6 by 198.8. Without a live first flag the field keeps its earlier
    // value.
    if (!cornerFlags.empty())
        if (engine::RectTransform* first = cornerFlags.front().get()) cornerFlagSize = first->sizeDelta();
    if (engine::GameObject* root = rewardsRoot.get())
        GiftRewardRows::Add(*root, rewardItemTemplate, StoredRewards());
    if (engine::Button* b = collectButton.get()) {
        Extensions::SetListenerWithSound(b->onClick, PlainPopupPanel::Call(*this, &PopupBirthdayGift::CollectButton));
        b->gameObject().SetActive(true);
    }
    aspect = CalculateAspect();
    for (auto& flag : cornerFlags)
        if (engine::RectTransform* rt = flag.get()) rt->SetSizeDelta(cornerFlagSize * kCornerFlagScale);
}

void PopupBirthdayGift::CollectButton() {
    if (isClosing) return;
    // Raised before collecting, so a second tap, or a call made during the collection, returns
    // above and the gift is collected once.
    isClosing = true;
    // The result is not used: the popup closes even when no gift was stored.
    CollectStored();
    if (engine::Button* b = collectButton.get()) b->SetInteractable(false);
    Close();
    // Without a closing animation nothing else takes it out.
    if (!BaseAnimator()) Hide();
}

// OnShow and CollectButton reach these through virtual calls, so each popup reads and collects its
// own gift type with the same flow.
std::vector<Reward> PopupBirthdayGift::StoredRewards() const { return Rewards<BirthdayGift>(); }
bool PopupBirthdayGift::CollectStored() { return CollectablesController::CollectStored<BirthdayGift>(); }
std::vector<Reward> PopupWomensDayGift::StoredRewards() const { return Rewards<WomensDayGift>(); }
bool PopupWomensDayGift::CollectStored() { return CollectablesController::CollectStored<WomensDayGift>(); }

// Defined in this source file, so only popups registered here can use it. The builder may run
// after this call returns, so it captures by value; the two keys are captured as bare pointers and
// must outlive the registration, as string literals do.
template <class Popup>
void PopupBirthdayGift::RegisterLook(const char* name, const char* titleKey, const char* textKey, engine::Color panel,
                                     engine::Color flag) {
    KTCRewardItem::RegisterTemplate();
    engine::Templates::Register(name, [titleKey, textKey, panel, flag](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<Popup>(root);
        PlainPopupPanel look;
        look.size = {470, 600};
        look.colour = panel;
        look.lines = {{"Title", 38, -56, 60}, {"Text", 24, -112, 64}};
        look.buttons = {{"ButtonCollect", KLocalization::Get("collect"), 0, 220, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        // The indices follow the order in look.lines, title first and text second, so a change of
        // order there must be repeated here.
        parts.lines[0]->SetText(KLocalization::Get(titleKey));
        parts.lines[1]->SetText(KLocalization::Get(textKey));
        popup->collectButton = parts.buttons[0];

        // Stays empty until OnShow adds the reward rows; the layout then stacks them around the
        // middle, 8 apart.
        engine::GameObject* rows = engine::GameObject::Create("Rewards", parts.panel);
        auto* rowsRt = rows->AddComponent<engine::RectTransform>();
        rowsRt->SetSizeDelta({300, 300});
        rowsRt->SetAnchoredPosition({0, -10});
        auto* layout = rows->AddComponent<engine::VerticalLayoutGroup>();
        layout->spacing = 8;
        layout->childAlignment = engine::TextAnchor::MiddleCenter;
        layout->childForceExpandWidth = false;
        layout->childForceExpandHeight = false;
        popup->rewardsRoot = rows->handle();

        // Bunting over the panel's two top corners: pennants on a string, spread across the flag
        // so that they follow its size.
        for (int side = 0; side < 2; ++side) {
            // The flag's own image has alpha 0: it is only a frame, and what shows is the string
            // and the pennants inside it.
            engine::GameObject* f = engine::DefaultControls::CreateImage(
                &root, side == 0 ? "CornerFlagLeft" : "CornerFlagRight", {568, 284}, engine::Color{1, 1, 1, 0});
            auto* rt = f->GetComponent<engine::RectTransform>();
            // 0 on the left and 1 on the right, used for both anchor and pivot, so each flag hangs
            // from its own top corner of the root and shrinks towards it when OnShow resizes it.
            const float x = static_cast<float>(side);
            rt->SetAnchors({x, 1}, {x, 1});
            rt->SetPivot({x, 1});
            rt->SetAnchoredPosition({side == 0 ? 10.f : -10.f, -150});
            f->transform().SetLocalRotation(side == 0 ? 14.f : -14.f);
            engine::GameObject* string = engine::DefaultControls::CreateImage(f, "String", {0, 4}, flag);
            auto* stringRt = string->GetComponent<engine::RectTransform>();
            // Anchored across the whole width at three quarters of the height: a width delta of 0
            // lets the string follow the flag's width while its thickness stays 4.
            stringRt->SetAnchors({0, 0.75f}, {1, 0.75f});
            stringRt->SetSizeDelta({0, 4});
            for (int i = 0; i < 5; ++i) {
                const engine::Color colour = i % 2 == 0 ? flag : engine::Color::FromRGBA8(255, 255, 255, 230);
                engine::GameObject* pennant =
                    engine::DefaultControls::CreateImage(f, "Pennant" + std::to_string(i), {44, 44}, colour);
                auto* p = pennant->GetComponent<engine::RectTransform>();
                // Gives 0.1, 0.3, 0.5, 0.7 and 0.9 of the width, the middle of each fifth, so the
                // pennants stay evenly spread at either size.
                const float along = 0.1f + 0.2f * static_cast<float>(i);
                p->SetAnchors({along, 0.75f}, {along, 0.75f});
                pennant->transform().SetLocalRotation(45);
            }
            // The left flag is added first, so it is the one whose size OnShow measures.
            popup->cornerFlags.push_back(rt->template handle<engine::RectTransform>());
        }
        PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void PopupBirthdayGift::RegisterTemplate() {
    RegisterLook<PopupBirthdayGift>("PopupBirthdayGift", "birthday_gift_title", "birthday_gift_text",
                                    engine::Color::FromRGBA8(92, 44, 120), engine::Color::FromRGBA8(255, 180, 60, 220));
}

void PopupWomensDayGift::RegisterTemplate() {
    RegisterLook<PopupWomensDayGift>("PopupWomensDayGift", "womens_day_title", "womens_day_text",
                                     engine::Color::FromRGBA8(150, 48, 96), engine::Color::FromRGBA8(250, 140, 190, 220));
}
