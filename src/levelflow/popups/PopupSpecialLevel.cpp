/*
 * Shows a three-column banner of the stars' rewards and takes it away again on a timer. Build lays
 * out the columns from the reward table and stores the parts of column i at index i of four
 * arrays. OnShow relies on that shared index to switch off the parts that belong to stars already
 * held, then starts the routine that closes the banner.
 */
#include "levelflow/popups/PopupSpecialLevel.h"

#include <algorithm>
#include <string>

#include "engine/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KGameSettingsTables.h"
#include "foundation/KLocalization.h"
#include "levelflow/popups/SpecialLevelArt.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "shell/ui/RewardTypeIconResources.h"

using engine::GameObject;
using engine::Vector2;

namespace {

void Build(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<PopupSpecialLevel>(root);
    PlainPopupPanel look;
    look.size = {480, 440};
    look.colour = SpecialLevelArt::kPanelColour;
    look.lines = {{"Title", 34, -50}, {"Description", 22, -100, 60}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    parts.lines[0]->SetText(KLocalization::Get("special_level_title"));
    parts.lines[1]->SetText(KLocalization::Get("special_level_intro"));
    popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();

    GameObject* mid = SpecialLevelArt::Box(*parts.panel, "Mid", {440, 300}, {0, -50});
    popup->mid = mid->handle();
    const auto& rewards = KGameSettingsTables::speciallevelrewards();
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        // Centres the three columns: i = 0, 1, 2 gives x = -140, 0, 140, which leaves 10 between
        // columns 130 wide.
        const float x = static_cast<float>(i - 1) * 140.f;
        GameObject* column = SpecialLevelArt::Box(*mid, "Star" + n, {130, 280}, {x, 0});
        popup->rays[i] = SpecialLevelArt::Picture(*column, "Ray", "Ray", {150, 150}, {0, 20})->handle();
        // Made without a picture; it stays that way if the table has no row, or an empty one, for
        // this star.
        popup->rews[i] = SpecialLevelArt::Picture(*column, "Reward", "", {80, 80}, {0, 20})->handle();
        // A star's picture is its last reward, the one that sets it apart.
        if (static_cast<size_t>(i) < rewards.size() && !rewards[i].empty())
            if (auto* image = popup->rews[i]->GetComponent<engine::Image>())
                image->SetSprite(RewardTypeIconResources::Shipped().GetRewardSprite(rewards[i].back().type));
        popup->sparkles[i] = SpecialLevelArt::Picture(*column, "Sparkle", "Sparkle", {28, 28}, {36, 58})->handle();
        popup->arrows[i] = SpecialLevelArt::Picture(*column, "Arrow", "Arrow", {28, 28}, {0, -44})->handle();
        // Not kept in a handle: the star itself stays visible when OnShow hides the rest of its
        // column.
        SpecialLevelArt::Picture(*column, "StarIcon", "Star", {48, 48}, {0, -90});
    }
    popup->popupBaseAnimator = PopupText::DefaultAnimator(root, "PopupDefault");
}

}  // namespace

void PopupSpecialLevel::RegisterTemplate() {
    engine::Templates::Register(std::string(KSingletonePopupController::PopupTypeName(PopupType::PopupSpecialLevel)), Build);
}

void PopupSpecialLevel::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    int32_t held = 0;
    if (Extensions::TryGetElementAtIndex(params, 0, held)) {
        // The clamp comes before the cast because a negative count would turn into a huge size_t
        // and run past the three entries. With held = 2, indexes 0 and 1 are hidden and column 2
        // stays.
        const size_t hidden = static_cast<size_t>(std::clamp(held, 0, 3));
        for (Column* column : {&arrows, &rews, &sparkles, &rays})
            for (size_t i = 0; i < hidden; ++i)
                if (GameObject* o = (*column)[i].get()) o->SetActive(false);
    }
    // Scales the whole 440 by 300 group at once, to 308 by 210, so the sizes and positions in
    // Build are those before scaling.
    if (GameObject* m = mid.get()) m->transform().SetLocalScale({kMidScale, kMidScale, 1});
    StartCoroutine(CloseLater());
}

engine::Routine PopupSpecialLevel::CloseLater() {
    co_await engine::WaitForSeconds(kShowSeconds);
    PopupBase::Close();
}
