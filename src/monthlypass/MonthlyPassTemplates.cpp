#include "monthlypass/MonthlyPassTemplates.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "monthlypass/MonthlyPassBuyPremiumPopup.h"
#include "monthlypass/MonthlyPassMainPopup.h"
#include "monthlypass/MonthlyPassPremiumActivatedPopup.h"
#include "monthlypass/MonthlyPassViewData.h"

namespace MonthlyPass::View {

using engine::Color;
using engine::DefaultControls;
using engine::GameObject;
using engine::RectTransform;

namespace {

engine::Text* Caption(GameObject* parent, const char* name, const std::string& text, float size, engine::Vector2 box,
                      engine::Vector2 at) {
    GameObject* o = DefaultControls::CreateText(parent, name, text, size);
    auto* rt = o->GetComponent<RectTransform>();
    rt->SetSizeDelta(box);
    rt->SetAnchoredPosition(at);
    auto* label = o->GetComponent<engine::Text>();
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}

void BuildBanner(GameObject& root) {
    root.AddComponent<RectTransform>()->SetSizeDelta({500, 76});
    auto* image = root.AddComponent<engine::Image>();
    image->SetColor(Color::FromRGBA8(58, 46, 110));
    root.AddComponent<engine::Button>()->SetTargetGraphic(image);
    auto* banner = root.AddComponent<MonthlyPassMainScreenBanner>();
    Caption(&root, "Title", KLocalization::Get("monthly_pass_title"), 20, {200, 24}, {-130, 22});
    MonthlyPassProgressBar* bar = MonthlyPassProgressBar::Create(root, 460);
    bar->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, -10});
    bar->gameObject().transform().SetLocalScale({0.8f, 0.8f, 1});
    // The bar's level-up plays on the banner.
    auto* animator = bar->gameObject().AddComponent<engine::Animator>();
    if (animator->LoadController("MonthlyPassBanner")) bar->bannerAnimator = animator->handle<engine::Animator>();
    banner->progressBar = bar->handle<MonthlyPassProgressBar>();
    engine::Text* locked = Caption(&root, "LockedText", "", 24, {480, 60}, {0, -8});
    locked->gameObject().SetActive(false);
    banner->lockedText = locked->handle<engine::Text>();
    GameObject* badge = DefaultControls::CreateImage(&root, "CtaBadge", {26, 26}, Color::FromRGBA8(230, 40, 40));
    badge->GetComponent<RectTransform>()->SetAnchoredPosition({236, 26});
    badge->GetComponent<engine::Graphic>()->SetRaycastTarget(false);
    badge->SetActive(false);
    banner->ctaBadge = badge->handle();
}

void BuildIcon(GameObject& root) {
    root.AddComponent<RectTransform>()->SetSizeDelta({84, 84});
    auto* image = root.AddComponent<engine::Image>();
    image->SetColor(Color::FromRGBA8(58, 46, 110));
    root.AddComponent<engine::Button>()->SetTargetGraphic(image);
    auto* icon = root.AddComponent<MonthlyPassMainScreenIcon>();
    Caption(&root, "Label", KLocalization::Get("monthly_pass_tab_quests"), 18, {84, 30}, {0, 14});
    engine::Text* time = Caption(&root, "Timer", "", 16, {84, 24}, {0, -22});
    auto* timer = time->gameObject().AddComponent<TimerUI>();
    timer->text = time->handle<engine::Text>();
    icon->timerUI = timer->handle<TimerUI>();
}

}  // namespace

void MonthlyPassTemplates::Register() {
    MonthlyPassMainPopup::RegisterTemplate();
    MonthlyPassBuyPremiumPopup::RegisterTemplate();
    MonthlyPassPremiumActivatedPopup::RegisterTemplate();
    engine::Templates::Register("MonthlyPassMainScreenBanner", BuildBanner);
    engine::Templates::Register("MonthlyPassMainScreenIcon", BuildIcon);
}

}  // namespace MonthlyPass::View
