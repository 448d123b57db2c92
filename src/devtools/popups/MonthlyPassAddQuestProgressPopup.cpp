/*
 * Shows a small form that adds typed amounts of progress to the monthly pass's current quests.
 * OnShow leads to Initialize, which labels the rows from the live quests and wires the button to
 * Add. Add checks the typed values first, then changes the quests in memory, and after that starts
 * the upload. The upload's callback works from its own copies, so it can report the result or undo
 * the change without touching the popup, which Add has closed by then.
 */
#include "devtools/popups/MonthlyPassAddQuestProgressPopup.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "devtools/menus/DebugMenuSupport.h"
#include "devtools/menus/MonthlyPassDebugMenu.h"
#include "devtools/popups/DebugPopupLook.h"
#include "engine/Log.h"
#include "engine/Pattern.h"
#include "engine/Templates.h"
#include "monthlypass/MonthlyPassDao.h"
#include "monthlypass/MonthlyPassQuestService.h"
#include "monthlypass/MonthlyPassService.h"
#include "shell/popups/PlainPopupPanel.h"

namespace MonthlyPass::View {

namespace {

using namespace DebugMenuSupport;
using Debug::MonthlyPassDebugMenu;
using Logic::MonthlyPassQuestService;

// An empty field (or one of blanks) counts 0; anything else must be a whole number.
std::optional<int32_t> FieldValue(const engine::InputField* field) {
    // A missing field reads as empty text and so counts 0, which leaves that quest's progress as
    // it is. Only text that is neither blank nor a whole number gives nullopt, and Add takes that
    // as a reason to stop.
    const std::string text = field ? field->text() : std::string();
    if (text.find_first_not_of(" \t") == std::string::npos) return 0;
    int value = 0;
    if (!DebugPopupLook::ParseWhole(text, value)) return std::nullopt;
    return value;
}

}  // namespace

// Puts a space before a capital that has a word character in front of it. The \B keeps the first
// letter from getting one. Neighbouring capitals are split too: "ABQuest" becomes "A B Quest". The
// pattern is static, so it is built once and reused.
std::string MonthlyPassAddQuestProgressPopup::QuestLabel(std::string_view type) {
    static const engine::Pattern capitals("(\\B[A-Z])");
    return capitals.Replace(type, " $1");
}

void MonthlyPassAddQuestProgressPopup::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    Initialize();
}

// Each field has its own flag, which keeps its focus state from one call to the next. With a
// shared flag, focus on one field would be mistaken for focus on another.
void MonthlyPassAddQuestProgressPopup::Update() {
    DebugPopupLook::OpenKeyboardOnFocus(progressInput1.get(), inputWasFocused_[0]);
    DebugPopupLook::OpenKeyboardOnFocus(progressInput2.get(), inputWasFocused_[1]);
    DebugPopupLook::OpenKeyboardOnFocus(progressInput3.get(), inputWasFocused_[2]);
}

// Titles follow the order of Quests(), and Add pairs the fields with the quests in that same
// order, so the title and input of a row must keep the same index. Indexing up to 2 relies on
// ThreeQuests() returning a service only when it holds three quests. When it returns null, the
// titles are blanked.
void MonthlyPassAddQuestProgressPopup::Initialize() {
    const MonthlyPassQuestService* quests = MonthlyPassDebugMenu::ThreeQuests();
    engine::Text* titles[] = {questTitle1.get(), questTitle2.get(), questTitle3.get()};
    for (size_t k = 0; k < std::size(titles); ++k) {
        if (!titles[k]) continue;
        titles[k]->SetText(quests ? QuestLabel(quests->Quests()[k]->Type()) : std::string());
    }
    if (engine::Button* add = addButton.get()) {
        // OnShow can run more than once on a popup. Without this, the listener of an earlier show
        // would stay and one press would add the progress twice.
        add->onClick.RemoveAllListeners();
        add->onClick.AddListener(PlainPopupPanel::Call(*this, &MonthlyPassAddQuestProgressPopup::Add));
    }
}

void MonthlyPassAddQuestProgressPopup::Add() {
    // All three fields are parsed before any quest is touched, so a bad third field can't leave
    // the first two applied. Typing "5", nothing and "2" gives {5, 0, 2}.
    std::vector<int32_t> progress;
    for (const engine::InputField* field :
         {progressInput1.get(), progressInput2.get(), progressInput3.get()}) {
        const std::optional<int32_t> value = FieldValue(field);
        // The popup stays open for the developer to mend the field.
        if (!value) {
            engine::Log::Warning("Monthly pass: quest progress \"" + (field ? field->text() : std::string()) +
                                 "\" is not a whole number");
            return;
        }
        progress.push_back(*value);
    }
    MonthlyPassQuestService* quests = MonthlyPassDebugMenu::ThreeQuests();
    std::shared_ptr<Logic::MonthlyPassService> pass = MonthlyPassDebugMenu::Pass();
    if (!quests) {
        engine::Log::Warning("Monthly pass: no current quests to add progress to");
        return;
    }
    // The labels are copied before the upload, so the success message names the quests that got
    // the progress even if the current ones differ when the answer comes.
    std::array<std::string, 3> labels;
    for (size_t k = 0; k < labels.size(); ++k) labels[k] = QuestLabel(quests->Quests()[k]->Type());
    quests->AddProgressToQuests(progress);
    // The progress is already in memory when the upload starts. The callback holds the pass by
    // shared_ptr, which keeps it alive until the answer, and captures neither this popup nor the
    // raw quest service pointer.
    pass->Dao()->SaveDataAsync([pass, progress, labels](bool completed, bool saved) {
        if (completed && saved) {
            std::string text = "Successfully added:\n";
            for (size_t k = 0; k < labels.size(); ++k)
                text += std::to_string(progress[k]) + " progress to " + labels[k] +
                        (k + 1 < labels.size() ? ",\n" : "!\n");
            Info(Mode::LaterNew, "Success", text, InfoType::GOOD);
            return;
        }
        // The quest service is fetched again because it may be gone by now. The undo adds the
        // negated amounts, so {5, 0, 2} is taken back as {-5, 0, -2}.
        if (MonthlyPassQuestService* quests = pass->QuestService())
            quests->AddProgressToQuests({-progress[0], -progress[1], -progress[2]});
        Info(Mode::LaterNew, "Failed",
             "Failed to add progress. Check your internet connection and backend.\n", InfoType::BAD);
    });
    Close();
}

void MonthlyPassAddQuestProgressPopup::RegisterTemplate() {
    engine::Templates::Register("MonthlyPassAddQuestProgressPopup", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<MonthlyPassAddQuestProgressPopup>(root);
        PlainPopupPanel look;
        look.size = {480, 560};
        look.colour = DebugPopupLook::PanelColour();
        look.lines = {{"Title", 30, -45, 0},
                      {"questTitle1", 22, -105, 0},
                      {"questTitle2", 22, -225, 0},
                      {"questTitle3", 22, -345, 0}};
        look.buttons = {{"addButton", "Add", 0, 170, nullptr}};
        // Build's lines and buttons are read back by index, in the order listed above: 0 is the
        // title and 1 to 3 are the quest titles. A line inserted before them would shift these
        // handles.
        const PlainPopupPanel::Parts parts = look.Build(root);
        if (auto* title = parts.lines[0].get()) title->SetText("Add quest progress");
        popup->questTitle1 = parts.lines[1];
        popup->questTitle2 = parts.lines[2];
        popup->questTitle3 = parts.lines[3];
        popup->addButton = parts.buttons[0];
        engine::GameObject& panel = *parts.panel;
        // Each input sits 45 below its quest title (-105 and -150, -225 and -270, -345 and -390).
        // Moving a row means changing both lists.
        popup->progressInput1 = DebugPopupLook::Input(panel, "progressInput1", "0", 0, -150, 200);
        popup->progressInput2 = DebugPopupLook::Input(panel, "progressInput2", "0", 0, -270, 200);
        popup->progressInput3 = DebugPopupLook::Input(panel, "progressInput3", "0", 0, -390, 200);
        for (auto* field :
             {popup->progressInput1.get(), popup->progressInput2.get(), popup->progressInput3.get()})
            if (field) field->SetContentType(engine::InputField::ContentType::IntegerNumber);
        DebugPopupLook::Finish(root, panel, *popup);
    });
}

}  // namespace MonthlyPass::View
