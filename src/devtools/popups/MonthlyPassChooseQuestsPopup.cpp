/*
 * Lets a developer pick the kind of each current monthly pass quest from three dropdowns.
 * Initialize fills them with the known kind names and preselects the kinds in use. Save applies
 * the choice in memory, reads the quests back to see whether it was accepted, and only then
 * uploads. The kind name is the common key throughout: it is the option text, the value compared
 * with a quest's type and the argument to SetQuestsByType.
 */
#include "devtools/popups/MonthlyPassChooseQuestsPopup.h"

#include <memory>

#include "devtools/menus/DebugMenuSupport.h"
#include "devtools/menus/MonthlyPassDebugMenu.h"
#include "devtools/popups/DebugPopupLook.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/ui/RectTransform.h"
#include "monthlypass/MonthlyPassDao.h"
#include "monthlypass/MonthlyPassQuestService.h"
#include "monthlypass/MonthlyPassService.h"
#include "monthlypass/quests/QuestKinds.h"
#include "shell/popups/PlainPopupPanel.h"

namespace MonthlyPass::View {

namespace {

using namespace DebugMenuSupport;
using Debug::MonthlyPassDebugMenu;
using Logic::MonthlyPassQuestService;

// Returns copies in quest order, so a list taken before SetQuestsByType still describes the old
// quests afterwards. Save relies on this for its undo and for its check of the result.
std::vector<std::string> CurrentTypes(const MonthlyPassQuestService& quests) {
    std::vector<std::string> types;
    for (const auto& quest : quests.Quests()) types.emplace_back(quest->Type());
    return types;
}

}  // namespace

// The position of a name here is also its option index in the dropdowns, because Initialize adds
// the list unchanged.
std::vector<std::string> MonthlyPassChooseQuestsPopup::QuestKindNames() {
    std::vector<std::string> names;
    for (const auto& kind : Logic::AllQuestKinds()) names.emplace_back(kind.Name);
    return names;
}

void MonthlyPassChooseQuestsPopup::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    Initialize();
}

void MonthlyPassChooseQuestsPopup::Initialize() {
    const std::vector<std::string> names = QuestKindNames();
    std::vector<std::string> current;
    // Without current quests the list stays empty: the dropdowns still get their options, but
    // nothing is preselected.
    if (const MonthlyPassQuestService* quests = MonthlyPassDebugMenu::ThreeQuests())
        current = CurrentTypes(*quests);
    engine::Handle<engine::Dropdown>* dropdowns[] = {&quest1Dropdown, &quest2Dropdown, &quest3Dropdown};
    for (size_t k = 0; k < std::size(dropdowns); ++k) {
        engine::Dropdown* dropdown = dropdowns[k]->get();
        if (!dropdown) continue;
        // Options from an earlier show are dropped first, otherwise the names would appear twice
        // and the indexes below would still point into the first copy.
        dropdown->ClearOptions();
        dropdown->AddOptions(names);
        if (k >= current.size()) continue;
        // Finds the option whose name equals the quest's type. If the second quest's type is
        // names[4], the second dropdown is set to 4. With no match, the selection is left as it
        // was after the options were added. Setting it without notifying keeps this from looking
        // like a choice by the user.
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == current[k]) dropdown->SetValueWithoutNotify(static_cast<int>(i));
    }
    if (engine::Button* save = saveButton.get()) {
        save->onClick.RemoveAllListeners();
        save->onClick.AddListener(PlainPopupPanel::Call(*this, &MonthlyPassChooseQuestsPopup::Save));
    }
}

// The order matters: remember the old kinds, apply the new ones, verify, then upload. The kinds
// are remembered first because SetQuestsByType replaces what they are read from.
void MonthlyPassChooseQuestsPopup::Save() {
    MonthlyPassQuestService* quests = MonthlyPassDebugMenu::ThreeQuests();
    std::shared_ptr<Logic::MonthlyPassService> pass = MonthlyPassDebugMenu::Pass();
    if (!quests) {
        engine::Log::Warning("Monthly pass: no current quests to choose");
        return;
    }
    const std::vector<std::string> oldTypes = CurrentTypes(*quests);
    std::vector<std::string> newTypes;
    // The caption is the text of the shown option, hence a kind name. A missing dropdown adds an
    // empty string, which keeps the list at three entries, as the success message indexes 0 to 2.
    for (auto* dropdown : {quest1Dropdown.get(), quest2Dropdown.get(), quest3Dropdown.get()})
        newTypes.push_back(dropdown ? dropdown->captionText() : std::string());
    quests->SetQuestsByType(newTypes);
    Close();
    // A kind outside the season's pool is refused there; uploading then would report a change
    // that did not happen.
    if (CurrentTypes(*quests) != newTypes) {
        Info(Mode::LaterNew, "Failed",
             "Failed to update quests. Not every chosen quest is in this season's pool.\n", InfoType::BAD);
        return;
    }
    // The callback owns the pass and both lists of names, so it can report or undo after the popup
    // has closed.
    pass->Dao()->SaveDataAsync([pass, oldTypes, newTypes](bool completed, bool saved) {
        if (completed && saved) {
            Info(Mode::LaterNew, "Success",
                 "Successfully changed:\nQuest 1 to " + newTypes[0] + ",\nQuest 2 to " + newTypes[1] +
                     ",\nQuest 3 to " + newTypes[2] + ",\n",
                 InfoType::GOOD);
            return;
        }
        // An upload that didn't complete and one that completed without saving are treated alike:
        // the old kinds are applied again, in their old order. The service is fetched anew because
        // it may no longer exist.
        if (MonthlyPassQuestService* quests = pass->QuestService()) quests->SetQuestsByType(oldTypes);
        Info(Mode::LaterNew, "Failed",
             "Failed to update quests. Check your internet connection and backend.\n", InfoType::BAD);
    });
}

void MonthlyPassChooseQuestsPopup::RegisterTemplate() {
    engine::Templates::Register("MonthlyPassChooseQuestsPopup", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<MonthlyPassChooseQuestsPopup>(root);
        PlainPopupPanel look;
        look.size = {480, 440};
        look.colour = DebugPopupLook::PanelColour();
        look.lines = {{"Title", 30, -45, 0}};
        look.buttons = {{"saveButton", "Save", 0, 170, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        if (auto* title = parts.lines[0].get()) title->SetText("Choose quests");
        popup->saveButton = parts.buttons[0];
        engine::GameObject& panel = *parts.panel;
        engine::Handle<engine::Dropdown>* rows[] = {&popup->quest1Dropdown, &popup->quest2Dropdown,
                                                    &popup->quest3Dropdown};
        // The rows go down by 70 each: y is -115, -185 and -255. The names count from 1, so index
        // 0 becomes "quest1Dropdown" with the caption "Quest 1".
        float y = -115;
        for (size_t k = 0; k < std::size(rows); ++k) {
            const std::string number = std::to_string(k + 1);
            DebugPopupLook::Caption(panel, "quest" + number + "Caption", "Quest " + number, -180, y);
            *rows[k] = DebugPopupLook::DropdownAt(panel, "quest" + number + "Dropdown", y, 320);
            // DropdownAt takes no x, so the dropdown is moved to 45 afterwards to stand to the
            // right of its caption at -180. The y must be repeated because the call sets both
            // coordinates.
            if (engine::Dropdown* dropdown = rows[k]->get())
                dropdown->gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({45, y});
            y -= 70;
        }
        DebugPopupLook::Finish(root, panel, *popup);
    });
}

}  // namespace MonthlyPass::View
