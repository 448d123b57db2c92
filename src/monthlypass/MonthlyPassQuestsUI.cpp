/*
 * Builds the quests tab in code and feeds it with data. Create lays out three quest rows and a
 * reset timer; Initialize then pairs each row with one quest and one entry of the shared snapshot
 * list, after which the rows animate by themselves. Two coroutines move the rows as a group: one
 * reveals them in turn behind a blocking popup, the other sends them into an icon. Rows are held
 * as handles and looked up again at each use, so one that has gone is skipped.
 */
#include "monthlypass/MonthlyPassQuestsUI.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/Tween.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/TimeProvider.h"
#include "monthlypass/MonthlyPassMessages.h"
#include "monthlypass/MonthlyPassQuestService.h"
#include "monthlypass/MonthlyPassQuestsUIResources.h"
#include "monthlypass/quests/Quest.h"
#include "shell/popups/KSingletonePopupController.h"

namespace MonthlyPass::View {

namespace ces = CustomEventSystem;
using engine::Color;
using engine::DefaultControls;
using engine::GameObject;
using engine::RectTransform;

namespace {

engine::Text* Label(GameObject* parent, const char* name, float size, engine::Vector2 at, engine::Vector2 box,
                    engine::TextAnchor anchor, Color colour = Color::White()) {
    GameObject* o = DefaultControls::CreateText(parent, name, "", size, colour);
    auto* rt = o->GetComponent<RectTransform>();
    rt->SetSizeDelta(box);
    rt->SetAnchoredPosition(at);
    auto* text = o->GetComponent<engine::Text>();
    text->SetAlignment(anchor);
    text->SetRaycastTarget(false);
    return text;
}

engine::Image* Picture(GameObject* parent, const char* name, engine::Vector2 size, engine::Vector2 at,
                       engine::SpritePtr sprite = nullptr) {
    GameObject* o = DefaultControls::CreateImage(parent, name, size, Color::White());
    o->GetComponent<RectTransform>()->SetAnchoredPosition(at);
    auto* image = o->GetComponent<engine::Image>();
    image->SetRaycastTarget(false);
    image->SetSprite(std::move(sprite));
    return image;
}

MonthlyPassQuestView* BuildQuestView(GameObject* parent, int index, engine::Vector2 size) {
    GameObject* root = GameObject::Create("Quest" + std::to_string(index), parent);
    root->AddComponent<RectTransform>()->SetSizeDelta(size);
    // Before the view: an animator enabled after it would start over and drop a first trigger.
    auto* animator = root->AddComponent<engine::Animator>();
    // Without a controller the view's animator handle stays empty: its triggers then do nothing
    // and ProgressAnimation crosses tiers by calling the event methods itself.
    const bool animated = animator->LoadController("MonthlyPassQuestView");
    auto* view = root->AddComponent<MonthlyPassQuestView>();
    if (animated) view->animator = animator->handle<engine::Animator>();
    view->fromBackground = Picture(root, "FromBackground", size, {0, 0})->handle<engine::Image>();
    engine::Image* to = Picture(root, "ToBackground", size, {0, 0});
    // Alpha 0 keeps the next tier's picture invisible until something raises it; the view's own
    // code sets just the sprite.
    to->SetColor({1, 1, 1, 0});
    view->toBackground = to->handle<engine::Image>();
    // Positions count from the row's centre. For a width of 600, left is -300: the icon covers
    // -286 to -210, the description -161 to 209, and the XP badge begins at 210, so the 230 taken
    // off the text width leaves room for both.
    const float left = -size.x / 2;
    view->icon = Picture(root, "Icon", {76, 76}, {left + 52, 8})->handle<engine::Image>();
    view->questDescription = Label(root, "Description", 21, {24, 26}, {size.x - 230, 56}, engine::TextAnchor::MiddleLeft,
                                   Color::FromRGBA8(40, 26, 20))
                                 ->handle<engine::Text>();
    GameObject* xp = DefaultControls::CreateImage(root, "XpBadge", {76, 56}, Color::FromRGBA8(60, 44, 120));
    xp->GetComponent<RectTransform>()->SetAnchoredPosition({size.x / 2 - 52, 14});
    xp->GetComponent<engine::Graphic>()->SetRaycastTarget(false);
    view->xpText = Label(xp, "XpText", 24, {0, 8}, {76, 30}, engine::TextAnchor::MiddleCenter)->handle<engine::Text>();
    Label(xp, "XpLabel", 15, {0, -14}, {76, 20}, engine::TextAnchor::MiddleCenter, Color::FromRGBA8(250, 210, 80))
        ->SetText("XP");
    GameObject* bar = DefaultControls::CreateSlider(root, "ProgressBar", {size.x - 230, 24});
    bar->GetComponent<RectTransform>()->SetAnchoredPosition({24, -26});
    if (GameObject* handle = bar->FindChild("Handle Slide Area")) handle->SetActive(false);
    auto* slider = bar->GetComponent<engine::Slider>();
    slider->SetInteractable(false);
    view->progressBar = slider->handle<engine::Slider>();
    view->progressBarText =
        Label(bar, "ProgressText", 18, {0, 0}, {200, 24}, engine::TextAnchor::MiddleCenter)->handle<engine::Text>();
    GameObject* tick = DefaultControls::CreateImage(root, "Checkmark", {44, 44}, Color::FromRGBA8(60, 190, 80));
    tick->GetComponent<RectTransform>()->SetAnchoredPosition({left + 80, -22});
    tick->GetComponent<engine::Graphic>()->SetRaycastTarget(false);
    Label(tick, "Tick", 30, {0, 0}, {44, 44}, engine::TextAnchor::MiddleCenter)->SetText("v");
    tick->SetActive(false);
    view->checkmark = tick->handle();
    return view;
}

}  // namespace

MonthlyPassQuestsUI* MonthlyPassQuestsUI::Create(GameObject& parent, engine::Vector2 size) {
    GameObject* root = GameObject::Create("QuestsTab", &parent);
    root->AddComponent<RectTransform>()->SetSizeDelta(size);
    auto* tab = root->AddComponent<MonthlyPassQuestsUI>();
    tab->uiResources = &MonthlyPassQuestsUIResources::Shipped();
    for (int i = 0; i < 3; ++i) {
        MonthlyPassQuestView* view = BuildQuestView(root, i, {size.x - 20, 130});
        // Rows are 130 high and 150 apart, leaving gaps of 20. In a tab 600 high their centres are
        // at 210, 60 and -90, with the timer at -270.
        view->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition(
            {0, size.y / 2 - 90 - 150.f * static_cast<float>(i)});
        tab->questViews.push_back(view->handle<MonthlyPassQuestView>());
    }
    engine::Text* timerText =
        Label(root, "ResetTimer", 22, {0, -size.y / 2 + 30}, {size.x, 40}, engine::TextAnchor::MiddleCenter);
    auto* timer = timerText->gameObject().AddComponent<TimerUI>();
    timer->text = timerText->handle<engine::Text>();
    tab->resetTimer = timer->handle<TimerUI>();
    return tab;
}

void MonthlyPassQuestsUI::Initialize(QuestSnapshot popupQuestData, Logic::MonthlyPassQuestService* questService) {
    if (!questService) return;
    if (auto* timer = resetTimer.get()) {
        const engine::DateTime now = TimeProvider::Current().Now();
        // The reset time of day is placed on today's date and moved on a day once reached. With a
        // reset at 08:00, 07:00 counts to today, while 08:00 and 09:30 count to tomorrow.
        engine::DateTime next = now.Date() + questService->ResetTime().TimeOfDay();
        if (now >= next) next = next.AddDays(1);
        timer->Initialize(next, 60, false, KLocalization::Get("monthly_pass_quests_reset") + " {0}");
    }
    const auto& quests = questService->Quests();
    // Rows and quests are matched by index, so the counts must agree. The timer is set up before
    // this check and does not depend on it.
    if (questViews.size() != quests.size()) {
        engine::Log::Error("Number of current quests is not the same as the number of quests in the UI tab!");
        return;
    }
    // Without a list from the caller, a new one is made and filled from the live quests below, so
    // the rows open already up to date.
    if (!popupQuestData) popupQuestData = std::make_shared<std::vector<Logic::QuestData>>();
    // A snapshot list shorter than the quests (never filled) starts from the live state.
    while (popupQuestData->size() < quests.size()) popupQuestData->emplace_back(*quests[popupQuestData->size()]);
    for (size_t i = 0; i < questViews.size(); ++i) {
        MonthlyPassQuestView* view = questViews[i].get();
        if (!view) continue;
        MonthlyPassQuestView::ViewData data;
        // This aliasing shared_ptr points at one element but owns the whole list. The list has to
        // reach its full size before this, since growing a vector can move its elements and leave
        // earlier pointers dangling.
        data.PopupQuestData = std::shared_ptr<Logic::QuestData>(popupQuestData, &(*popupQuestData)[i]);
        data.QuestData = Logic::QuestData(*quests[i]);
        data.QuestService = questService;
        data.UiResources = uiResources;
        view->Initialize(std::move(data));
    }
}

void MonthlyPassQuestsUI::CollapseQuests() {
    for (auto& handle : questViews)
        if (auto* view = handle.get()) view->Collapse();
}

void MonthlyPassQuestsUI::RevealIfFlagged() {
    // The flag stays set until the reveal has finished, so the running check is what stops a
    // second call from starting another.
    if (!_showQuestsOneByOneFlag || _reveal.IsRunning()) return;
    _reveal = StartCoroutine(ShowQuestsOneByOne());
}

engine::Routine MonthlyPassQuestsUI::ShowQuestsOneByOne() {
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupOver(KSingletonePopupController::PopupType::PopupBlocker, {}, true);
    // Hiding a row ends its progress animation through OnDisable. Showing it again makes OnEnable
    // redraw it and restart the animation if the snapshot is still behind, so a quest animates as
    // it appears.
    for (auto& handle : questViews)
        if (auto* view = handle.get()) view->gameObject().SetActive(false);
    for (auto& handle : questViews) {
        if (auto* view = handle.get()) view->gameObject().SetActive(true);
        // The wait also follows the last row: with three rows the blocker closes about 1.5 seconds
        // after the first appears.
        co_await engine::WaitForSeconds(OneByOneDelay);
    }
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ClosePopupByType(KSingletonePopupController::PopupType::PopupBlocker);
    _showQuestsOneByOneFlag = false;
}

engine::Routine MonthlyPassQuestsUI::MoveQuestsIntoIconAnimation(engine::Vector3 iconPosition) {
    co_await engine::WaitForSeconds(0.6f);
    for (auto& handle : questViews)
        if (auto* view = handle.get()) engine::Tween::Scale(view->transform(), 0.4f, 0.5f);
    co_await engine::WaitForSeconds(0.5f);
    for (auto& handle : questViews) {
        co_await engine::WaitForSeconds(0.1f);
        if (auto* view = handle.get())
            engine::Tween::Move(view->transform(), iconPosition, 0.4f).SetEase(engine::Ease::OutSine);
    }
    for (size_t i = 0; i < questViews.size(); ++i) {
        if (auto* view = questViews[i].get()) view->Squish();
        if (i == 0) ces::Notifier::Instance().Notify(ces::MonthlyPassIconSquishMessage{});
        if (i + 1 < questViews.size()) co_await engine::WaitForSeconds(0.1f);
    }
    co_await engine::WaitForSeconds(0.8f);
}

}  // namespace MonthlyPass::View
