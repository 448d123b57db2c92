/*
 * Builds the reward popup's template and runs its two-tap course. OnShow copies the event's
 * rewards, grants them, adds their rows and points the button at OpenChest. OpenChest plays the
 * opening clips and moves the button on to Claim, which reports the funnel step and loads the home
 * scene. The steps reach the built objects through the handles set in RegisterTemplate; when an
 * animator is gone its clip is skipped and the step still goes on.
 */
#include "colorsort/popups/PopupAlchemistReward.h"

#include "analytics/EvFunnel.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "colorsort/event/Alchemist.h"
#include "colorsort/scene/SceneAlchemist.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "foundation/KLocalization.h"
#include "liveops/KTCRewardItem.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "shell/startup/KSceneLoading.h"
#include "shop/KShopController.h"

void PopupAlchemistReward::RegisterTemplate() {
    // Registered together with the popup because OnShow instantiates the reward rows by this
    // template's name.
    KTCRewardItem::RegisterTemplate();
    engine::Templates::Register("PopupAlchemistReward", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupAlchemistReward>(root);
        PlainPopupPanel look;
        look.size = {470, 640};
        look.colour = engine::Color::FromRGBA8(52, 36, 96);
        look.lines = {{"Title", 36, -50, 60}};
        look.buttons = {{"Button", KLocalization::Get("alchemist_open"), 0, 220, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        parts.lines[0]->SetText(KLocalization::Get("alchemist_reward_title"));
        popup->buttonGO = parts.buttons[0];
        // Without a "Text" child the handle stays empty, and SetButtonText then leaves the caption
        // as it was built.
        if (engine::GameObject* label = parts.buttons[0]->gameObject().FindChild("Text"))
            if (auto* t = label->GetComponent<engine::Text>()) popup->buttonText = t->handle<engine::Text>();

        engine::GameObject* chest =
            engine::DefaultControls::CreateImage(parts.panel, "Chest", {200, 160}, engine::Color::White());
        auto* chestRt = chest->GetComponent<engine::RectTransform>();
        chestRt->SetAnchors({0.5f, 1}, {0.5f, 1});
        chestRt->SetAnchoredPosition({0, -180});
        // The sprite covers the whole texture. If the picture does not load, the chest stays a
        // plain white image and the popup still works.
        if (auto texture = engine::Texture2D::Load("Resources/Sprites/Alchemist/reward_chest"))
            chest->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Create(
                texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())}));
        popup->chestAnimator = PopupText::DefaultAnimator(*chest, "ColorSortChestReward");

        engine::GameObject* rows = engine::GameObject::Create("Rewards", parts.panel);
        auto* rowsRt = rows->AddComponent<engine::RectTransform>();
        rowsRt->SetAnchors({0.5f, 1}, {0.5f, 1});
        // With the pivot on its top edge the list hangs from 280 below the panel's top and its 220
        // of height reaches down to 500, inside the panel's 640.
        rowsRt->SetPivot({0.5f, 1});
        rowsRt->SetSizeDelta({300, 220});
        rowsRt->SetAnchoredPosition({0, -280});
        // Faded in as the chest opens.
        rows->AddComponent<engine::CanvasGroup>();
        auto* layout = rows->AddComponent<engine::VerticalLayoutGroup>();
        layout->spacing = 6;
        popup->rewardsRoot = rows->handle();
        popup->rewrdTemplate = KTCRewardItem::TemplateName;
        popup->animator = PopupText::DefaultAnimator(root, "StarChestReward");
        // Left only through its claim.
        popup->canBeClosed = false;
    });
}

void PopupAlchemistReward::Awake() {
    PopupBase::Awake();
    // Lets an animation clip change the button's caption at a chosen moment; the event's string is
    // a localization key, not the text to show.
    engine::AnimationEvents::Register(*this, "SetButtonText", [this](const engine::AnimationEvent& e) {
        SetButtonText(e.stringParameter);
    });
}

void PopupAlchemistReward::Open() {
    if (engine::Animator* chest = chestAnimator.get()) chest->Play("ColorSortChestRewardDefault_In", -1, 0);
}

void PopupAlchemistReward::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    ColorSort::Alchemist* event = SceneAlchemist::Event();
    // A copy held by the popup. It is empty when there is no event or no config, and the popup
    // then opens without rows but can still be tapped through.
    rewards = event && event->Config() ? event->Config()->Rewards : std::vector<Reward>{};
    // Granted before any tap, so leaving the popup cannot lose them.
    KShopController::ClaimRewards(rewards, kProduct, kProduct);
    // Set on every show, so the course starts again at the opening step.
    SetTap(&PopupAlchemistReward::OpenChest);
    if (engine::Animator* a = animator.get()) a->Play("StarChestReward_in", -1, 0);
    if (engine::GameObject* root = rewardsRoot.get()) {
        for (const Reward& reward : rewards) {
            engine::GameObject* row = engine::Templates::Instantiate(rewrdTemplate, root);
            // A row that cannot be built is skipped; its reward was granted above, so only the
            // display lacks it.
            if (!row) continue;
            if (auto* item = row->GetComponent<KTCRewardItem>()) item->SetRewardItemData(reward);
        }
    }
}

// One button serves both steps: each step passes the member function that the next tap should run.
void PopupAlchemistReward::SetTap(void (PopupAlchemistReward::*step)()) {
    if (engine::Button* b = buttonGO.get())
        Extensions::SetListenerWithSound(b->onClick, PlainPopupPanel::Call(*this, step));
}

void PopupAlchemistReward::SetButtonText(const std::string& key) {
    if (engine::Text* t = buttonText.get()) t->SetText(KLocalization::Get(key));
}

void PopupAlchemistReward::OpenChest() {
    if (engine::Animator* a = animator.get()) a->Play("StarChestReward_open", -1, 0);
    if (engine::Animator* chest = chestAnimator.get()) chest->Play("ColorSortChestReward_Open", -1, 0);
    // The tap moves on as soon as the opening clips start, so a quick second tap claims without
    // waiting for them to end.
    SetTap(&PopupAlchemistReward::Claim);
}

// Grants nothing itself, since OnShow has done so; it plays the closing clips and leaves for the
// home scene.
void PopupAlchemistReward::Claim() {
    if (engine::Button* b = buttonGO.get()) b->gameObject().SetActive(false);
    if (engine::Animator* a = animator.get()) a->Play("StarChestReward_out", -1, 0);
    if (engine::Animator* chest = chestAnimator.get()) chest->Play("ColorSortChestRewardDefault_Out", -1, 0);
    // A repeated call may replay the clips above, but the funnel step is logged and the scene
    // loaded only once.
    if (claim) return;
    claim = true;
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(FHAnalytics::EvFunnel("reward", "step", "alchemist_minigame"));
    KSceneLoading::LoadScene("HomescreenScene");
}
