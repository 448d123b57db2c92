/*
 * Takes one typed amount of XP and hands it to the pass's milestone service, with the outcome
 * arriving in a callback. Add closes the popup before it checks anything, so mistakes are reported
 * in the log and not in the form. The XP bar is told to redraw right after the XP is handed over,
 * and once more if the upload fails.
 */
#include "devtools/popups/MonthlyPassAddXpPopup.h"

#include <memory>

#include "devtools/menus/DebugMenuSupport.h"
#include "devtools/menus/MonthlyPassDebugMenu.h"
#include "devtools/popups/DebugPopupLook.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Templates.h"
#include "foundation/Notifier.h"
#include "monthlypass/MonthlyPassDao.h"
#include "monthlypass/MonthlyPassMessages.h"
#include "monthlypass/MonthlyPassMilestoneService.h"
#include "monthlypass/MonthlyPassService.h"
#include "shell/popups/PlainPopupPanel.h"

namespace MonthlyPass::View {

namespace {

using namespace DebugMenuSupport;
namespace ces = CustomEventSystem;

// A plain function without arguments, so Add can call it directly and also post it to the main
// thread. It broadcasts a message and holds no reference to the bar itself.
void RedrawXpBar() {
    ces::Notifier::Instance().Notify(ces::MonthlyPassForceUpdateXpBarStateMessage{});
}

}  // namespace

void MonthlyPassAddXpPopup::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    Initialize();
}

// The flag carries the field's focus state between calls, so it must live in the popup and not in
// this method.
void MonthlyPassAddXpPopup::Update() {
    DebugPopupLook::OpenKeyboardOnFocus(xpInput.get(), inputWasFocused_);
}

void MonthlyPassAddXpPopup::Initialize() {
    if (engine::Button* add = addButton.get()) {
        // Clears the listener of an earlier show, since with two of them one press would run Add
        // twice.
        add->onClick.RemoveAllListeners();
        add->onClick.AddListener(PlainPopupPanel::Call(*this, &MonthlyPassAddXpPopup::Add));
    }
}

void MonthlyPassAddXpPopup::Add() {
    // The text is copied before Close(), so nothing after that point needs the input field. An
    // empty field, or a missing one, simply closes the popup without a warning.
    const std::string text = xpInput.get() ? xpInput.get()->text() : std::string();
    Close();
    if (text.empty()) return;
    int xp = 0;
    if (!DebugPopupLook::ParseWhole(text, xp)) {
        engine::Log::Warning("Monthly pass: XP \"" + text + "\" is not a whole number");
        return;
    }
    const std::shared_ptr<Logic::MonthlyPassService> pass = Debug::MonthlyPassDebugMenu::Pass();
    Logic::MonthlyPassMilestoneService* milestones = pass ? pass->MilestoneService() : nullptr;
    // The service alone is not enough: the pass must also have its record loaded. The checks run
    // from the outside in, so each pointer is tested before it is used.
    if (!milestones || !pass->Dao() || !pass->Dao()->Data()) {
        engine::Log::Warning("Monthly pass: no pass record to add XP to");
        return;
    }
    // The callback captures just the amount, so it doesn't depend on the popup, which is already
    // closed, or on the local pass pointer.
    milestones->AddXp(
        xp,
        [xp](bool success) {
            if (success) {
                Info(Mode::LaterNew, "Success", "Successfully added " + std::to_string(xp) + " XP!",
                     InfoType::GOOD);
                return;
            }
            // The milestone service takes the XP back once this returns: redraw after that.
            engine::MainThread::Post(RedrawXpBar);
            Info(Mode::LaterNew, "Failed", "Failed to add XP. Check your internet connection and backend.",
                 InfoType::BAD);
        },
        true);
    // Shows the new amount without waiting for the upload's answer. The failure branch posts its
    // own redraw because the bar would otherwise keep showing XP that was taken back.
    RedrawXpBar();
}

void MonthlyPassAddXpPopup::RegisterTemplate() {
    engine::Templates::Register("MonthlyPassAddXpPopup", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<MonthlyPassAddXpPopup>(root);
        PlainPopupPanel look;
        look.size = {440, 320};
        look.colour = DebugPopupLook::PanelColour();
        look.lines = {{"Title", 30, -45, 0}};
        look.buttons = {{"addButton", "Add", 0, 170, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        if (auto* title = parts.lines[0].get()) title->SetText("Add XP");
        popup->addButton = parts.buttons[0];
        // The input belongs to the panel and not to the root. Its integer content type limits what
        // can be typed, but Add still parses the text itself and rejects what doesn't fit.
        popup->xpInput = DebugPopupLook::Input(*parts.panel, "xpInput", "XP", 0, -120, 300);
        if (auto* field = popup->xpInput.get())
            field->SetContentType(engine::InputField::ContentType::IntegerNumber);
        DebugPopupLook::Finish(root, *parts.panel, *popup);
    });
}

}  // namespace MonthlyPass::View
