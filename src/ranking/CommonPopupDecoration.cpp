/*
 * Fills the hunt strip once, when it starts. Build makes a panel with four alternative parts, all
 * hidden, and keeps handles to them; Start checks that a scavenger hunt is being played and hands
 * over to one method per host popup. That method either reveals a single part or destroys the
 * whole strip, and nothing here refreshes the display afterwards. The info button looks the active
 * task up again when it is pressed.
 */
#include "ranking/CommonPopupDecoration.h"

#include <algorithm>
#include <any>
#include <memory>

#include "engine/ui/DefaultControls.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "gameplay/KMetaData.h"
#include "levelflow/popups/KPopupLevelPlay.h"
#include "map/quests/QuestManager.h"
#include "player/KPlayer.h"
#include "ranking/KArenaData.h"
#include "ranking/RePopupKit.h"
#include "ranking/ScavangerHunt.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

void Show(const engine::Handle<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) o->SetActive(on);
}

void ShowButton(const engine::Handle<engine::Button>& button, bool on) {
    if (engine::Button* b = button.get()) b->gameObject().SetActive(on);
}

// The search goes on behind the inserted text, so a replacement that contains the marker cannot
// loop. In "a [pic of pumpkin] b" the marker is found at 2, and after putting in the 10 characters
// of "<sprite=0>" the search resumes at 12. An empty `from` must not be passed, since it matches
// everywhere.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::string CommonPopupDecoration::NoTaskMessage() {
    const bool halloween = ScavangerHunt::Halloween();
    std::string text = KLocalization::Get(halloween ? "pick_pumpkin_to_participate" : "pick_mask_to_participate");
    // Each skin's text has its own picture marker, but both end up as sprite 0 of the text
    // component.
    ReplaceAll(text, halloween ? "[pic of pumpkin]" : "<sprite name=\"scroll\">", "<sprite=0>");
    return text;
}

void CommonPopupDecoration::Start() {
    const auto hunt = std::dynamic_pointer_cast<ScavangerHunt>(KPlayer::RankingEvent);
    // The cast gives null when the current ranking event is of another kind or absent, so `hunt`
    // has to be tested before it is used. An active hunt outside the Rankings state also removes
    // the strip.
    if (KArenaData::arenaPlaying || !hunt || !hunt->IsActive() || hunt->State != KReCore::KReState::Rankings) {
        RemoveSelf();
        return;
    }
    if (engine::GameObject* backdrop = gameObject().FindChild("Background")) backdrop->SetActive(true);
    if (engine::Button* info = infoButton.get())
        info->onClick.AddListener([self = handle<CommonPopupDecoration>()] {
            if (auto* decoration = self.get()) decoration->OpenTutorial();
        });
    // May be null, meaning that no task is picked; each host method deals with that itself.
    const BaseQuestData* quest = QuestManager::Instance().ScavengerHuntActiveQuest();
    switch (host) {
        case Host::LevelPlay:
            ShowInLevelPlay(*hunt, quest);
            break;
        case Host::LevelComplete:
            ShowInLevelComplete(*hunt, quest);
            break;
        case Host::LevelRewind:
            ShowInLevelRewind(*hunt, quest);
            break;
    }
}

// The order of the checks decides the message: a level already completed comes before a hunt with
// nothing left to gain, and that before a missing task. Each branch returns, because the parts lie
// on top of each other and only one may be visible.
void CommonPopupDecoration::ShowInLevelPlay(const ScavangerHunt& hunt, const BaseQuestData* quest) {
    if (hunt.IsLevelCompleted(KPopupLevelPlay::numberOfLevel)) {
        ShowButton(infoButton, false);
        Show(textRoot, true);
        return;
    }
    if (hunt.CantProgressAnyMore()) {
        ShowButton(infoButton, false);
        Show(grindRoot, true);
        return;
    }
    // Without a task there is no progress to show: the player is told to pick one.
    if (!quest) {
        ShowButton(infoButton, false);
        Show(noTaskRoot, true);
        RePopupKit::SetText(noTaskText, NoTaskMessage());
        if (engine::Button* play = noTaskPlayButton.get())
            play->onClick.AddListener([self = handle<CommonPopupDecoration>()] {
                if (auto* decoration = self.get()) decoration->PlayWithoutTask();
            });
        return;
    }
    ShowButton(infoButton, true);
    ShowProgress(*quest, quest->GetQuestDescription(), quest->completedCount);
}

// The strip shows progress or nothing here: the cases that get a message before a level simply
// remove it after one.
void CommonPopupDecoration::ShowInLevelComplete(const ScavangerHunt& hunt, const BaseQuestData* quest) {
    if (hunt.CantProgressAnyMore() || !quest) {
        RemoveSelf();
        return;
    }
    ShowButton(infoButton, false);
    ShowProgress(*quest, quest->GetQuestDescription(), quest->completedCount);
}

void CommonPopupDecoration::ShowInLevelRewind(const ScavangerHunt& hunt, const BaseQuestData* quest) {
    // A level the hunt already counts as completed has nothing to lose, so there is no warning for
    // it.
    if (hunt.CantProgressAnyMore() || !quest || hunt.IsLevelCompleted(KMetaData::CurrentLevel())) {
        RemoveSelf();
        return;
    }
    ShowButton(infoButton, false);
    // What giving up would throw away: the level's share on top of what the task holds.
    ShowProgress(*quest, KLocalization::Get("lose_items"),
                 quest->completedCount + QuestManager::CalculateQuestProgress(*quest));
}

// `done` is passed in rather than read from the quest, because the rewind popup adds progress that
// is not yet booked.
void CommonPopupDecoration::ShowProgress(const BaseQuestData& quest, const std::string& text, int32_t done) {
    Show(progressRoot, true);
    RePopupKit::SetText(progressText, text);
    // At least 1, which avoids a division by zero and keeps the clamp's bounds in order. With 7
    // done of 5 the bar gets 5/5 = 1; with 0 done of 0 it gets 0/1 = 0.
    const int32_t required = std::max(1, quest.requiredCount);
    if (engine::Image* bar = progressBar.get())
        bar->SetFillAmount(static_cast<float>(std::clamp(done, 0, required)) / static_cast<float>(required));
}

void CommonPopupDecoration::OpenTutorial() {
    auto* popups = KSingletonePopupController::Instance();
    // Asked for anew, since the task may have changed since Start.
    const BaseQuestData* quest = QuestManager::Instance().ScavengerHuntActiveQuest();
    if (!popups) return;
    KSingletonePopupController::Parameters params;
    // The popup gets its own copy of the task, not the manager's pointer. Without a task the
    // parameter list stays empty and the tutorial still opens.
    if (quest) params.push_back(std::any(*quest));
    popups->ShowPopupOver(ScavangerHunt::TutorialPopup(), std::move(params));
}

// Does not start the level: it swaps the level popup for the hunt's main screen, where a task can
// be picked. No field of the strip is used after the close request, so it does not matter if the
// strip goes away with its popup.
void CommonPopupDecoration::PlayWithoutTask() {
    auto* popups = KSingletonePopupController::Instance();
    if (!popups) return;
    popups->ClosePopupByType(PopupType::PopupLevelPlay);
    popups->ShowPopupNow(ScavangerHunt::MainScreenPopup());
}

// Destroys the holder object with all its parts, not just this component, so callers return right
// after it.
void CommonPopupDecoration::RemoveSelf() {
    engine::GameObject::Destroy(&gameObject());
}

CommonPopupDecoration* CommonPopupDecoration::Build(engine::GameObject& parent, Host host, engine::Vector2 position) {
    using engine::Color;
    engine::GameObject* holder = engine::CreatePlaced(&parent, "CommonPopupDecoration", {0.5f, 0.5f}, {420, 92}, position);
    auto* decoration = holder->AddComponent<CommonPopupDecoration>();
    // Must be set before Start runs, or the strip would behave as the default LevelPlay host.
    decoration->host = host;
    decoration->root = holder->handle();
    // Shown once the strip knows it stays, so a popup without a hunt never flashes it.
    engine::GameObject* backdrop = engine::DefaultControls::CreateImage(holder, "Background", {420, 92}, Color::FromRGBA8(60, 30, 80, 230));
    backdrop->GetComponent<engine::RectTransform>()->Stretch();
    backdrop->SetActive(false);
    // Every part is centred in the holder at the same place: 400 by 84 inside 420 by 92 leaves a
    // margin of 10 at the sides and 4 above and below.
    auto part = [&](const char* name) {
        engine::GameObject* object = engine::CreatePlaced(holder, name, {0.5f, 0.5f}, {400, 84}, {0, 0});
        object->SetActive(false);
        return object;
    };
    auto text = [](engine::GameObject& on, const char* name, engine::Vector2 size, engine::Vector2 at,
                   const std::string& value) {
        engine::GameObject* object = engine::DefaultControls::CreateText(&on, name, value, 18);
        engine::PlaceAt(object, {0.5f, 0.5f}, size, at);
        return object->GetComponent<engine::Text>();
    };
    engine::GameObject* done = part("TextRoot");
    text(*done, "Text", {380, 60}, {0, 0}, KLocalization::Get("sh_level_done"));
    decoration->textRoot = done->handle();

    engine::GameObject* noTask = part("NoTaskRoot");
    // Left empty here; ShowInLevelPlay fills it only when the part is shown.
    decoration->noTaskText = text(*noTask, "Text", {280, 76}, {-50, 0}, "")->handle<engine::Text>();
    engine::GameObject* play = engine::DefaultControls::CreateButton(noTask, "ButtonPlay", KLocalization::Get("play"), {90, 44});
    engine::PlaceAt(play, {0.5f, 0.5f}, {90, 44}, {150, 0});
    decoration->noTaskPlayButton = play->GetComponent<engine::Button>()->handle<engine::Button>();
    decoration->noTaskRoot = noTask->handle();

    engine::GameObject* grind = part("GrindRoot");
    text(*grind, "Text", {380, 60}, {0, 0}, KLocalization::Get("sh_all_tasks_done"));
    decoration->grindRoot = grind->handle();

    engine::GameObject* progress = part("ProgressRoot");
    decoration->progressText = text(*progress, "Text", {340, 40}, {-20, 18}, "")->handle<engine::Text>();
    decoration->progressBar = RePopupKit::FillBar(*progress, "ProgressBar", {300, 18}, -22);
    decoration->progressRoot = progress->handle();

    // A child of the holder, not of a part, so it is switched separately from them.
    engine::GameObject* info = engine::DefaultControls::CreateButton(holder, "InfoButton", "i", {36, 36});
    engine::PlaceAt(info, {1, 1}, {36, 36}, {-22, -22});
    info->SetActive(false);
    decoration->infoButton = info->GetComponent<engine::Button>()->handle<engine::Button>();
    return decoration;
}
