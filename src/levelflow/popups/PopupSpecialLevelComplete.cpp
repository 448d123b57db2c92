/*
 * Presents newly earned stars in two phases, one on showing and one on closing. Build leaves the
 * bar empty and the lit stars hidden. OnShow checks the star numbers, stores them in passed and
 * starts StarAnimation, which fills the bar and plays the star states. Close reads passed again to
 * pick how the reward panels move, punch or fade, and HandOver waits that out before it opens the
 * share popup and closes this one. With passed empty, Close skips the second phase.
 */
#include "levelflow/popups/PopupSpecialLevelComplete.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/anim/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KGameSettingsTables.h"
#include "foundation/KLocalization.h"
#include "levelflow/popups/SpecialLevelArt.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "shell/ui/RewardTypeIconResources.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr Vector3 kPunch{1.3f, 1.3f, 1.3f};
constexpr float kPunchSeconds = 1;
constexpr int kPunchVibrato = 3;
constexpr float kPunchElasticity = 0.9f;
constexpr float kMoveSeconds = 1;
constexpr float kFadeSeconds = 0.3f;
constexpr float kBarWidth = 360;

engine::Text* Label(GameObject& parent, const std::string& name, const std::string& text, float size,
                    engine::Vector2 box, engine::Vector2 at) {
    GameObject* object = engine::DefaultControls::CreateText(&parent, name, text, size, Color::White());
    auto* rt = object->GetComponent<engine::RectTransform>();
    rt->SetSizeDelta(box);
    rt->SetAnchoredPosition(at);
    return object->GetComponent<engine::Text>();
}

// A timed reward of 30 reads "30 min", an untimed amount of 2 reads "x2".
std::string AmountText(const Reward& reward) {
    const bool minutes = std::find(Reward::TimedRewards.begin(), Reward::TimedRewards.end(), reward.type) !=
                         Reward::TimedRewards.end();
    return minutes ? std::to_string(reward.amount) + " min" : "x" + std::to_string(reward.amount);
}

// The bar with a star at each third: the star states light them.
void BuildProgress(GameObject& rewardsRoot, PopupSpecialLevelComplete& popup) {
    GameObject* back = engine::DefaultControls::CreateImage(&rewardsRoot, "ProgressBackground", {kBarWidth, 22},
                                                            Color::FromRGBA8(30, 20, 60));
    back->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 100});
    GameObject* bar = engine::DefaultControls::CreateImage(&rewardsRoot, "ProgressBar", {kBarWidth, 22},
                                                           Color::FromRGBA8(250, 200, 40));
    bar->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 100});
    auto* fill = bar->GetComponent<engine::Image>();
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    popup.progressBar = fill->handle<engine::Image>();
    GameObject* stars = SpecialLevelArt::Box(rewardsRoot, "Stars", {kBarWidth, 60}, {0, 100});
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        // Counts from the bar's left end at -180 in steps of 120, less 10: stars 1, 2, 3 are
        // centred at x = -70, 50, 170, the last one 10 short of the bar's right end.
        const float x = -kBarWidth / 2 + kBarWidth * static_cast<float>(i) / 3.f - 10;
        SpecialLevelArt::Picture(*stars, "Glow" + n, "Ray", {90, 90}, {x, 0})->SetActive(false);
        SpecialLevelArt::Picture(*stars, "StarOff" + n, "StarEmpty", {44, 44}, {x, 0});
        SpecialLevelArt::Picture(*stars, "StarOn" + n, "Star", {44, 44}, {x, 0})->SetActive(false);
    }
}

void BuildPanels(GameObject& rewardsRoot, PopupSpecialLevelComplete& popup) {
    GameObject* row = SpecialLevelArt::Box(rewardsRoot, "Panels", {460, 150}, {0, -30});
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    // Three panels 130 wide with two gaps of 20 take 430 of the row's 460.
    layout->spacing = 20;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    popup.horizontalLayoutGroup = layout->handle<engine::HorizontalLayoutGroup>();
    const auto& table = KGameSettingsTables::speciallevelrewards();
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        GameObject* panel = SpecialLevelArt::Box(*row, "Reward" + n, {130, 140}, {0, 0});
        // FadePanel looks this up to fade the panel with its contents; without it the fade does
        // nothing.
        panel->AddComponent<engine::CanvasGroup>();
        // Has to be the panel's first child and the icon its second: PunchIcon finds the icon by
        // child index 1.
        engine::DefaultControls::CreateImage(panel, "Background", {130, 140}, Color::FromRGBA8(88, 66, 150))
            ->GetComponent<engine::Image>()
            ->SetRaycastTarget(false);
        GameObject* icon = SpecialLevelArt::Picture(*panel, "RewardIcon", "", {72, 72}, {0, 16});
        std::string amount;
        // A star without a row in the table, or with an empty one, keeps a panel with no picture
        // and no text.
        if (static_cast<size_t>(i) < table.size() && !table[i].empty()) {
            icon->GetComponent<engine::Image>()->SetSprite(
                RewardTypeIconResources::Shipped().GetRewardSprite(table[i].back().type));
            // The picture shows the last reward alone, the text lists them all: amounts 2 and 30,
            // the second one timed, give "x2 + 30 min".
            for (const Reward& reward : table[i]) amount += (amount.empty() ? "" : " + ") + AmountText(reward);
        }
        Label(*panel, "Amount", amount, 18, {126, 30}, {0, -44});
        popup.rewards[i] = panel->handle();
    }
}

void Build(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<PopupSpecialLevelComplete>(root);
    PlainPopupPanel look;
    look.size = {500, 560};
    look.colour = SpecialLevelArt::kPanelColour;
    look.lines = {{"Congratulations", 30, -70, 90}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    popup->congratulationsText = parts.lines[0];
    popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
    GameObject* rewardsRoot = SpecialLevelArt::Box(*parts.panel, "Rewards", {480, 340}, {0, -10});
    BuildProgress(*rewardsRoot, *popup);
    BuildPanels(*rewardsRoot, *popup);
    // If the controller fails to load, the handle stays empty: StarAnimation then still fills the
    // bar but plays no star state.
    auto* animator = rewardsRoot->AddComponent<engine::Animator>();
    if (animator->LoadController("PopupSpecialLevelComplete"))
        popup->rewardsAnimator = animator->handle<engine::Animator>();
    else
        engine::Log::Error("The special level's star timelines are missing");
    engine::Text* extra = Label(*parts.panel, "ExtraDescription", KLocalization::Get("special_level_extra_description"),
                                22, {440, 60}, {0, -220});
    extra->gameObject().SetActive(false);
    popup->extraDescription = extra->gameObject().handle();
    popup->popupBaseAnimator = PopupText::DefaultAnimator(root, "PopupDefault");
}

// Every number a star: 1 to 3.
bool AreStars(const std::vector<int32_t>& numbers) {
    // The empty check is needed because all_of is true for an empty range, while OnShow
    // dereferences min_element's result and so needs at least one entry.
    return !numbers.empty() &&
           std::all_of(numbers.begin(), numbers.end(), [](int32_t n) { return n >= 1 && n <= 3; });
}

}  // namespace

void PopupSpecialLevelComplete::RegisterTemplate() {
    engine::Templates::Register(
        std::string(KSingletonePopupController::PopupTypeName(PopupType::PopupSpecialLevelComplete)), Build);
}

std::string PopupSpecialLevelComplete::CongratulationText() {
    return KLocalization::Get("special_level_congratulations_1") + "\n" +
           KLocalization::Get("special_level_congratulations_2");
}

int32_t PopupSpecialLevelComplete::MaxStar() const {
    // max_element of an empty vector returns end(), which must not be dereferenced.
    return passed.empty() ? 0 : *std::max_element(passed.begin(), passed.end());
}

void PopupSpecialLevelComplete::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    if (auto* text = congratulationsText.get()) text->SetText(CongratulationText());
    std::vector<int32_t> stars;
    if (!Extensions::TryGetElementAtIndex(params, 0, stars)) return;
    if (!AreStars(stars)) {
        engine::Log::Error("The special level's completion got no star numbers from 1 to 3");
        return;
    }
    passed = stars;
    const int32_t max = MaxStar();
    // Decides which panels show, from the lowest new star upwards: {2, 3} gives min 2 and hides
    // panel 0, while {1} hides none, although stars 2 and 3 are not among the new ones.
    const int32_t min = *std::min_element(passed.begin(), passed.end());
    if (GameObject* extra = extraDescription.get()) extra->SetActive(max != 3);
    StartCoroutine(StarAnimation(max));
    for (int i = 0; i < 3; ++i)
        if (GameObject* panel = rewards[i].get()) panel->SetActive(i >= min - 1);
}

engine::Routine PopupSpecialLevelComplete::StarAnimation(int32_t max) {
    // OnShow has hidden its panels by the end of this wait, so the layout can still arrange the
    // remaining ones before it is switched off.
    co_await engine::WaitForSeconds(kStarAnimationDelay);
    // The panels stay where the layout put them, so the close control can move them.
    if (auto* layout = horizontalLayoutGroup.get()) layout->SetEnabled(false);
    // The bar takes as long as the loop below: for max = 2 it goes to 2/3 in 1.1 seconds, against
    // two waits of 0.55.
    if (auto* bar = progressBar.get())
        engine::Tween::FillAmount(*bar, static_cast<float>(max) / 3.f, static_cast<float>(max) * kSecondsPerStar);
    for (int32_t i = 1; i <= max; ++i) {
        // Star i plays on animator layer i, so starting the next star leaves the previous one's
        // state in place.
        if (auto* animator = rewardsAnimator.get()) animator->Play(StarState(i), i, 0);
        co_await engine::WaitForSeconds(kSecondsPerStar);
    }
}

void PopupSpecialLevelComplete::Close() {
    if (isClosing) return;
    // Set at once, though the popup stays up for the presentation: a second call in that time
    // would start the tweens and HandOver twice.
    isClosing = true;
    const int32_t max = MaxStar();
    // Without stars to present there is nothing to hand over: leave like any popup.
    if (max < 1 || max > 3) {
        PopupBase::Close();
        return;
    }
    if (auto* button = closeButton.get()) button->gameObject().SetActive(false);
    // The delay has to outlast the tweens. With highest star 3 the icons punch for 1 second,
    // within 1.3; otherwise a panel moves for 1 second and then its icon punches for 1, within
    // 2.2.
    float delay = kHandOverOtherwise;
    switch (max) {
        case 3:
            for (int i = 0; i < 3; ++i) PunchIcon(i);
            delay = kHandOverAllStars;
            break;
        case 2:
            MovePanel(0, {-90, 3.2f, 0});
            MovePanel(1, {174, 3.2f, 0});
            FadePanel(2);
            break;
        // Reached with max = 1 alone, since the check above has returned for values outside 1 to
        // 3. The first panel moves to x = 30.6 and grows while the other two fade.
        default:
            MovePanel(0, {30.6f, 3.2f, 0});
            if (GameObject* panel = rewards[0].get()) engine::Tween::Scale(panel->transform(), 1.3f, kMoveSeconds);
            FadePanel(1);
            FadePanel(2);
            break;
    }
    StartCoroutine(HandOver(delay));
}

engine::Routine PopupSpecialLevelComplete::HandOver(float delay) {
    co_await engine::WaitForSeconds(delay);
    if (auto* popups = KSingletonePopupController::Instance()) popups->ShowPopupOver(PopupType::PopupSpecialLevelShare);
    // Calls the base version directly: isClosing is already set, so this class's own Close would
    // return at its guard and leave the popup open.
    PopupBase::Close();
}

void PopupSpecialLevelComplete::PunchIcon(int panel) {
    GameObject* object = rewards[static_cast<size_t>(panel)].get();
    GameObject* icon = object && object->childCount() >= 2 ? object->GetChild(1) : nullptr;
    if (icon) engine::Tween::PunchScale(icon->transform(), kPunch, kPunchSeconds, kPunchVibrato, kPunchElasticity);
}

void PopupSpecialLevelComplete::MovePanel(int panel, Vector3 to) {
    GameObject* object = rewards[static_cast<size_t>(panel)].get();
    if (!object) return;
    // A handle instead of this, because the tween may complete after the popup is gone; the
    // callback then finds null and does nothing.
    auto self = handle<PopupSpecialLevelComplete>();
    engine::Tween::LocalMove(object->transform(), to, kMoveSeconds).OnComplete([self, panel] {
        if (auto* popup = self.get()) popup->PunchIcon(panel);
    });
}

void PopupSpecialLevelComplete::FadePanel(int panel) {
    GameObject* object = rewards[static_cast<size_t>(panel)].get();
    // Takes the opacity to 0 but leaves the panel active.
    if (auto* group = object ? object->GetComponent<engine::CanvasGroup>() : nullptr)
        engine::Tween::Fade(*group, 0, kFadeSeconds);
}
