/*
 * Takes a level number from one input field and replaces the player's level scores to match it.
 * The template wires the field's end of editing to the clamp into _level, and OnShow wires OK to
 * the write, so the number reaches the scores through _level and not straight from the field's
 * text. A refresh message goes out after the write, and then the popup closes.
 */
#include "devtools/popups/PopupLevelSetter.h"

#include <algorithm>
#include <map>

#include "devtools/popups/DebugPopupLook.h"
#include "engine/Templates.h"
#include "foundation/Notifier.h"
#include "foundation/messages/MonthlyPassRefreshMessage.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayer.h"
#include "shell/popups/PlainPopupPanel.h"

void PopupLevelSetter::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    if (engine::Button* ok = okPopupButton.get()) {
        // Listeners from an earlier showing are dropped first; otherwise one click would run
        // SetOnLevel once for each time the popup was shown.
        ok->onClick.RemoveAllListeners();
        ok->onClick.AddListener(PlainPopupPanel::Call(*this, &PopupLevelSetter::SetOnLevel));
    }
    if (engine::Button* close = closeButton.get()) {
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener(PlainPopupPanel::Call(*this, &PopupLevelSetter::ClosePopup));
    }
    Open();
}

void PopupLevelSetter::Update() { DebugPopupLook::OpenKeyboardOnFocus(levelToBeSetOn.get(), inputWasFocused_); }

void PopupLevelSetter::ValidateInput() {
    engine::InputField* field = levelToBeSetOn.get();
    if (!field) return;
    int typed = 0;
    if (!DebugPopupLook::ParseWhole(field->text(), typed)) {
        field->SetTextWithoutNotify("1");
        return;
    }
    // The inner max keeps the upper bound at 1 or more, because std::clamp needs its low bound not
    // to exceed its high one. With 50 levels, 0 becomes 1 and 80 becomes 50.
    _level = std::clamp(typed, 1, std::max(1, KMetaData::GetNumberOfAllLevels()));
    field->SetTextWithoutNotify(std::to_string(_level));
}

void PopupLevelSetter::SetOnLevel() {
    std::map<int32_t, LevelStats> scores;
    // The chosen level itself gets no entry: _level 4 fills levels 1, 2 and 3, and _level 1 leaves
    // the map empty.
    for (int32_t level = 1; level < _level; ++level) scores[level] = LevelStats(kPoints, kStars);
    // The whole map is replaced, so earlier scores are lost, those of higher levels included.
    KPlayer::levelScores = std::move(scores);
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::MonthlyPassRefreshMessage(true, false, false));
    ClosePopup();
}

void PopupLevelSetter::Hide() {
    if (auto* manager = KSingletonePopupController::Instance()) manager->HidePopup();
}

void PopupLevelSetter::RegisterTemplate() {
    engine::Templates::Register("PopupLevelSetter", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupLevelSetter>(root);
        PlainPopupPanel look;
        look.size = {440, 320};
        look.colour = DebugPopupLook::PanelColour();
        look.lines = {{"Title", 30, -45, 0}};
        look.buttons = {{"ButtonOk", "OK", 0, 170, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        if (auto* title = parts.lines[0].get()) title->SetText("Set level");
        popup->okPopupButton = parts.buttons[0];
        popup->levelToBeSetOn = DebugPopupLook::Input(*parts.panel, "LevelToBeSetOn", "Level", 0, -120, 300);
        if (auto* field = popup->levelToBeSetOn.get()) {
            field->SetContentType(engine::InputField::ContentType::IntegerNumber);
            field->onEndEdit.AddListener([self = popup->handle<PopupLevelSetter>()](const std::string&) {
                if (PopupLevelSetter* p = self.get()) p->ValidateInput();
            });
        }
        DebugPopupLook::Finish(root, *parts.panel, *popup);
    });
}
