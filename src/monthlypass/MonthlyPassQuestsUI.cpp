#include "monthlypass/MonthlyPassQuestsUI.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "monthlypass/MonthlyPassQuestService.h"
#include "monthlypass/quests/Quest.h"

namespace MonthlyPass::View {

using engine::Color;
using engine::DefaultControls;
using engine::GameObject;
using engine::RectTransform;
using Logic::QuestTier;

namespace {

Color TierColour(QuestTier tier) {
    switch (tier) {
        case QuestTier::Silver: return Color::FromRGBA8(150, 160, 176);
        case QuestTier::Gold: return Color::FromRGBA8(214, 170, 50);
        default: return Color::FromRGBA8(160, 100, 60);
    }
}

engine::Text* Label(GameObject* parent, const char* name, float size, engine::Vector2 at, engine::Vector2 box,
                    engine::TextAnchor anchor) {
    GameObject* o = DefaultControls::CreateText(parent, name, "", size);
    auto* rt = o->GetComponent<RectTransform>();
    rt->SetSizeDelta(box);
    rt->SetAnchoredPosition(at);
    auto* text = o->GetComponent<engine::Text>();
    text->SetAlignment(anchor);
    text->SetRaycastTarget(false);
    return text;
}

}  // namespace

MonthlyPassQuestsUI* MonthlyPassQuestsUI::Create(GameObject& parent, engine::Vector2 size) {
    GameObject* root = GameObject::Create("QuestsTab", &parent);
    root->AddComponent<RectTransform>()->SetSizeDelta(size);
    auto* tab = root->AddComponent<MonthlyPassQuestsUI>();
    for (int i = 0; i < 3; ++i) {
        GameObject* row = DefaultControls::CreateImage(root, "Quest" + std::to_string(i), {size.x - 20, 130},
                                                       TierColour(QuestTier::Bronze));
        row->GetComponent<RectTransform>()->SetAnchoredPosition({0, size.y / 2 - 90 - 150.f * static_cast<float>(i)});
        QuestRow view;
        view.root = row->handle();
        view.description = Label(row, "Description", 22, {-40, 30}, {size.x - 120, 56}, engine::TextAnchor::MiddleLeft)
                               ->handle<engine::Text>();
        view.xpText = Label(row, "Xp", 24, {(size.x - 20) / 2 - 50, 30}, {90, 40}, engine::TextAnchor::MiddleCenter)
                          ->handle<engine::Text>();
        GameObject* bar = DefaultControls::CreateSlider(row, "ProgressBar", {size.x - 60, 26});
        bar->GetComponent<RectTransform>()->SetAnchoredPosition({0, -30});
        if (GameObject* handle = bar->FindChild("Handle Slide Area")) handle->SetActive(false);
        bar->GetComponent<engine::Slider>()->SetInteractable(false);
        view.bar = bar->GetComponent<engine::Slider>()->handle<engine::Slider>();
        view.progressText =
            Label(bar, "ProgressText", 20, {0, 0}, {200, 26}, engine::TextAnchor::MiddleCenter)->handle<engine::Text>();
        tab->questViews.push_back(view);
    }
    tab->resetTimerText = Label(root, "ResetTimer", 22, {0, -size.y / 2 + 30}, {size.x, 40},
                                engine::TextAnchor::MiddleCenter)
                              ->handle<engine::Text>();
    return tab;
}

void MonthlyPassQuestsUI::Initialize(QuestSnapshot snapshot, Logic::MonthlyPassQuestService* questService) {
    _snapshot = std::move(snapshot);
    _questService = questService;
    Draw();
}

void MonthlyPassQuestsUI::Draw() {
    if (!_questService) return;
    const auto& quests = _questService->Quests();
    if (_snapshot && _snapshot->size() != quests.size())
        engine::Log::Error("MonthlyPassQuestsUI: " + std::to_string(_snapshot->size()) + " quest views for " +
                           std::to_string(quests.size()) + " quests");
    const auto& rewards = _questService->TierXpRewards();
    for (size_t i = 0; i < questViews.size(); ++i) {
        QuestRow& view = questViews[i];
        GameObject* root = view.root.get();
        if (!root) continue;
        root->SetActive(i < quests.size());
        if (i >= quests.size()) continue;
        const Logic::QuestData live(*quests[i]);
        const int32_t goal = _questService->GetNextGoal(live);
        const int32_t shown = std::min(live.Progress, goal);
        if (auto* image = root->GetComponent<engine::Image>()) image->SetColor(TierColour(live.Tier));
        if (auto* text = view.description.get()) text->SetText(_questService->GetQuestDescription(live));
        if (auto* text = view.progressText.get()) text->SetText(std::to_string(shown) + " / " + std::to_string(goal));
        if (auto* text = view.xpText.get()) text->SetText("+" + std::to_string(rewards[live.Tier]) + " XP");
        if (auto* bar = view.bar.get()) bar->SetValueWithoutNotify(goal > 0 ? static_cast<float>(shown) / goal : 0.f);
    }
    // What is drawn now is what the next opening compares with.
    if (_snapshot) {
        _snapshot->clear();
        for (const auto& quest : quests) _snapshot->emplace_back(*quest);
    }
    if (auto* text = resetTimerText.get()) {
        const engine::DateTime next = _questService->NextReset();
        const engine::TimeSpan left = next - engine::DateTime::Now();
        const int32_t minutes = std::max(0, static_cast<int32_t>(left.TotalMinutes()));
        text->SetText(KLocalization::Get("monthly_pass_quests_reset") + " " + std::to_string(minutes / 60) + "h " +
                      std::to_string(minutes % 60) + "m");
    }
}

void MonthlyPassQuestsUI::RevealIfFlagged() {
    if (!_showQuestsOneByOneFlag) return;
    _showQuestsOneByOneFlag = false;
    StartCoroutine(ShowQuestsOneByOne());
}

engine::Routine MonthlyPassQuestsUI::ShowQuestsOneByOne() {
    for (QuestRow& view : questViews)
        if (GameObject* root = view.root.get()) root->SetActive(false);
    for (QuestRow& view : questViews) {
        co_await engine::WaitForSeconds(RevealDelay);
        if (GameObject* root = view.root.get()) root->SetActive(true);
    }
}

engine::Routine MonthlyPassQuestsUI::MoveQuestsIntoIconAnimation(engine::Vector3 target) {
    std::vector<std::pair<engine::Handle<GameObject>, engine::Vector3>> starts;
    for (QuestRow& view : questViews)
        if (GameObject* root = view.root.get()) starts.emplace_back(view.root, root->transform().position());
    float elapsed = 0;
    while (elapsed < MoveIntoIconDuration) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
        const float t = std::min(elapsed / MoveIntoIconDuration, 1.f);
        for (auto& [object, from] : starts) {
            GameObject* o = object.get();
            if (!o) continue;
            o->transform().SetPosition(from + (target - from) * t);
            const float s = 1.f - 0.9f * t;
            o->transform().SetLocalScale({s, s, 1});
        }
    }
    for (auto& [object, from] : starts)
        if (GameObject* o = object.get()) o->SetActive(false);
}

}  // namespace MonthlyPass::View
