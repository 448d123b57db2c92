/*
 * Shows the three treasure chests with their levels, open state and remaining time, for both the
 * normal and the hidden-timer template. OnShow takes a snapshot of the event data and the player's
 * scored levels, SetChests derives the open chests from it, and SetDescription picks the text and
 * may write the data back. A coroutine keeps the time current. The OK button only plays the exit
 * clip, whose Hide event removes the popup.
 */
#include "events/chests/KPopupTresureChests.h"

#include <cstdlib>
#include <string>

#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Placement.h"
#include "events/chests/ChestPopupArt.h"
#include "events/chests/TreasureChest.h"
#include "foundation/KLocalization.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/KDebug.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

void KPopupTresureChests::Awake() {
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
}

void KPopupTresureChests::OnShow(const Parameters& params) {
    if (auto* b = okButton.get()) {
        // Showing the popup again would otherwise stack a second listener on the button.
        b->onClick.RemoveAllListeners();
        // Captures a handle instead of this, so a click that arrives after the popup is destroyed
        // does nothing.
        b->onClick.AddListener([self = handle<KPopupTresureChests>()] {
            if (KPopupTresureChests* popup = self.get())
                if (auto* a = popup->animator.get()) a->Play("PopupDefault_out", -1, 0);
        });
    }
    // The button is wired before this check, so a popup opened with the wrong parameters can still
    // be dismissed.
    if (params.size() != 1) {
        KDebug::Log("Wrong data in KPopupTresureChests");
        return;
    }
    // The reason may come as the enum or as a plain int32_t; a value of another type leaves
    // openedFrom as it was.
    if (const auto* reason = std::any_cast<TCOpenedFrom>(&params[0]))
        openedFrom = *reason;
    else if (const auto* number = std::any_cast<int32_t>(&params[0]))
        openedFrom = static_cast<TCOpenedFrom>(*number);
    data = TreasureChest::Instance().GetEventData();
    levelsWithScores = KPlayer::GetLevelScoresCount();
    const engine::DateTime end = data && data->workingData ? data->workingData->end : engine::DateTime();
    if (auto* t = timeLeftText.get()) {
        const double left = (end - TimeProvider::Current().Now()).TotalSeconds();
        // A negative remainder is shown as zero, and fractions are cut off, so 59.9 seconds count
        // as 59.
        t->SetText(TimeConverter::FormatTime10(left > 0 ? static_cast<int32_t>(left) : 0,
                                               TimeConverter::ShortDateFormats::ShowSecondsOnlyWhenMinutes));
    }
    // SetChests runs first and updates the chests; its result then chooses the text.
    SetDescription(SetChests());
    StartCoroutine(Countdown(end));
    if (auto* a = animator.get()) a->Play("PopupDefault_in", -1, 0);
}

bool KPopupTresureChests::SetChests() {
    if (!data) return false;
    bool allOpen = true;
    for (size_t i = 0; i < chests.size(); ++i) {
        // With fewer stored chests than slots, the extra slots stay untouched and the set does not
        // count as all open.
        if (i >= data->chests.size()) {
            allOpen = false;
            continue;
        }
        // A claimed chest is stored with its threshold negated, so the sign is dropped: -10 still
        // means 10 levels. Without this a claimed chest would get a wrong label.
        const int32_t threshold = std::abs(data->chests[i].levelsPassRequired);
        const Chest& chest = chests[i];
        // Shows the level after the last one required. With a threshold of 10 the label says 11,
        // and the chest opens once 10 levels have scores.
        if (auto* t = chest.level.get())
            t->SetText(KLocalization::Get("pop_level_play_level") + " " + std::to_string(threshold + 1));
        const bool open = levelsWithScores >= threshold;
        if (auto* c = chest.check.get()) c->gameObject().SetActive(open);
        if (auto* item = chest.item.get()) open ? item->OpenChest() : item->CloseChest();
        // Wood records 2, silver 3 and gold 4.
        if (open)
            KPlayerPrefs::SetChestsClaimedIfLessThan(static_cast<int32_t>(i) + 2);
        else
            allOpen = false;
    }
    return allOpen;
}

// Both after-event reasons also mark the result as dealt with, while opening from the map or for
// the first time changes no data. A first opening keeps the in-progress text even if all chests
// are open.
void KPopupTresureChests::SetDescription(bool allOpen) {
    const char* key = "treasures_inprogress";
    bool endResult = false;
    switch (openedFrom) {
        case TCOpenedFrom::afterFinishedTC:
            key = allOpen ? "treasures_completed" : "treasures_collected";
            endResult = true;
            break;
        case TCOpenedFrom::afterFailed:
            key = "treasures_failed";
            endResult = true;
            break;
        case TCOpenedFrom::inMap:
            key = allOpen ? "treasures_completed" : "treasures_inprogress";
            break;
        default:
            break;
    }
    if (endResult && data && data->workingData) {
        // Taking the absolute value first makes this repeatable: 7 becomes -7, and -7 stays -7,
        // where a plain negation would turn it positive again.
        data->workingData->version = -std::abs(data->workingData->version);
        // The popup's data is its own optional, so the change counts only once it is handed back.
        TreasureChest::Instance().SetEventData(*data);
    }
    if (auto* t = descriptionText.get()) t->SetText(KLocalization::Get(key));
}

// Updates the time until the end is reached, then writes zero once and finishes. The end is passed
// by value, so later changes to the data do not move it.
engine::Routine KPopupTresureChests::Countdown(engine::DateTime end) {
    for (;;) {
        const engine::TimeSpan left = end - TimeProvider::Current().Now();
        // Fetched anew on each pass, because the text may have gone during the wait.
        engine::Text* text = timeLeftText.get();
        if (left <= engine::TimeSpan::Zero) {
            if (text) text->SetText(TimeConverter::GetFormattedTime(engine::TimeSpan::Zero, false));
            co_return;
        }
        if (text)
            text->SetText(TimeConverter::FormatTime10(static_cast<int32_t>(left.TotalSeconds()),
                                                      TimeConverter::ShortDateFormats::ShowSecondsOnlyWhenMinutes));
        // Waiting half a second keeps the shown second from lagging by much more than that.
        co_await engine::WaitForSeconds(0.5f);
    }
}

void KPopupTresureChests::Hide() {
    if (auto* manager = KSingletonePopupController::Instance()) manager->HidePopup();
}

namespace {

// Builds both templates; the flag only decides whether the timer is visible. The time text exists
// either way, so OnShow and Countdown need no special case.
void BuildOverview(engine::GameObject& root, bool timer) {
    auto* popup = PlainPopupPanel::MakeRoot<KPopupTresureChests>(root);
    PlainPopupPanel look;
    look.size = {480, 600};
    look.colour = engine::Color::FromRGBA8(70, 45, 30);
    look.lines = {{"Title", 34, -45, 60}, {"Description", 22, -440, 80}};
    look.buttons = {{"ButtonOk", KLocalization::Get("ok"), 0, 200, nullptr}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    if (auto* t = parts.lines[0].get()) t->SetText(KLocalization::Get("treasure_chests_title"));
    popup->descriptionText = parts.lines[1];
    popup->okButton = parts.buttons[0];
    const engine::Color bodies[] = {engine::Color::FromRGBA8(140, 85, 40), engine::Color::FromRGBA8(150, 160, 175),
                                    engine::Color::FromRGBA8(235, 185, 40)};
    const char* names[] = {"Wood", "Silver", "Gold"};
    for (size_t i = 0; i < 3; ++i) {
        // Gives x positions of -140, 0 and 140, in the same order as the event's chests.
        const float x = -140.0f + 140.0f * static_cast<float>(i);
        engine::GameObject* slot = engine::GameObject::Create(std::string(names[i]) + "Chest", parts.panel);
        engine::PlaceAtKeepingPivot(slot, {0.5f, 0.5f}, {120, 170}, {x, 90});
        engine::GameObject* shine = ChestPopupArt::Block(slot, "Shine", {116, 100}, {0, 20},
                                                         engine::Color::FromRGBA8(255, 240, 150, 90));
        engine::GameObject* closed = ChestPopupArt::Chest(slot, "Closed", {96, 80}, {0, 20}, bodies[i]);
        engine::GameObject* open = ChestPopupArt::Chest(slot, "Open", {96, 80}, {0, 20}, bodies[i]);
        // Opens the second chest by hiding child 1 and showing child 2, which relies on the order
        // in which ChestPopupArt::Chest creates its children.
        open->GetChild(1)->SetActive(false);
        open->GetChild(2)->SetActive(true);
        auto* item = slot->AddComponent<TreasureChestItem>();
        item->open = open->handle();
        item->closed = closed->handle();
        item->shine = shine->handle();
        engine::GameObject* check = ChestPopupArt::Block(slot, "Check", {30, 30}, {40, 56},
                                                         engine::Color::FromRGBA8(90, 200, 90));
        engine::GameObject* level = engine::DefaultControls::CreateText(slot, "Level", "", 22);
        engine::PlaceAtKeepingPivot(level, {0.5f, 0.5f}, {120, 34}, {0, -54});
        // Filled by position, so the order must follow the fields of Chest: item, level, check.
        popup->chests[i] = {item->handle<TreasureChestItem>(), level->GetComponent<engine::Text>()->handle<engine::Text>(),
                            check->GetComponent<engine::Image>()->handle<engine::Image>()};
    }
    engine::GameObject* timerRoot = engine::GameObject::Create("TimerRoot", parts.panel);
    engine::PlaceAtKeepingPivot(timerRoot, {0.5f, 0.5f}, {300, 44}, {0, -50});
    ChestPopupArt::Block(timerRoot, "Back", {300, 44}, {0, 0}, engine::Color::FromRGBA8(30, 20, 15));
    engine::GameObject* time = engine::DefaultControls::CreateText(timerRoot, "TimeLeft", "", 26);
    engine::PlaceAtKeepingPivot(time, {0.5f, 0.5f}, {300, 44}, {0, 0});
    popup->timeLeftText = time->GetComponent<engine::Text>()->handle<engine::Text>();
    timerRoot->SetActive(timer);
    popup->animator = PopupText::DefaultAnimator(root, "ChestPopup");
}

}  // namespace

void KPopupTresureChests::RegisterTemplates() {
    using Popups = KSingletonePopupController;
    engine::Templates::Register(std::string(Popups::PopupTypeName(Popups::PopupType::PopupTresureChests)),
                                [](engine::GameObject& root) { BuildOverview(root, true); });
    engine::Templates::Register(std::string(Popups::PopupTypeName(Popups::PopupType::PopupTresureChestsHiddenTimer)),
                                [](engine::GameObject& root) { BuildOverview(root, false); });
}
