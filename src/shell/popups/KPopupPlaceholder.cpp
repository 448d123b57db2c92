/*
 * Stands in for a popup by showing its type's name and an OK button. Install and Uninstall add and
 * remove the template. The component isn't told which type it represents; StandsFor finds that out
 * from the manager's stack.
 */
#include "shell/popups/KPopupPlaceholder.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "shell/popups/PlainPopupPanel.h"

using engine::Color;
using engine::GameObject;

// Static, so one callback serves all placeholders and can still be called after one is gone.
std::function<void(KPopupPlaceholder::PopupType)> KPopupPlaceholder::onClosed;

namespace {

void Build(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<KPopupPlaceholder>(root);
    PlainPopupPanel look;
    look.size = {440, 300};
    look.colour = Color::FromRGBA8(46, 52, 78);
    look.lines = {{"Title", 30, -80, 120}};
    look.buttons = {{"ButtonClose", "OK", 0, 180, PlainPopupPanel::Call(*popup, &KPopupPlaceholder::Hide)}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    popup->title = parts.lines[0];
    popup->closeButton = parts.buttons[0];
}

}  // namespace

void KPopupPlaceholder::Install() { engine::Templates::Register(KSingletonePopupController::PlaceholderTemplate, Build); }

void KPopupPlaceholder::Uninstall() { engine::Templates::Unregister(KSingletonePopupController::PlaceholderTemplate); }

void KPopupPlaceholder::OnShow(const Parameters&) {}

void KPopupPlaceholder::Start() {
    PopupType type = StandsFor();
    std::string name(KSingletonePopupController::PopupTypeName(type));
    if (auto* t = title.get()) t->SetText(name);
    engine::Log::Info("Popup " + name + " is shown as a placeholder");
}

KPopupPlaceholder::PopupType KPopupPlaceholder::StandsFor() const {
    auto* manager = KSingletonePopupController::Instance();
    if (!manager) return PopupType::None;
    for (const auto& element : manager->popupStack.elements())
        if (element->popupObject.get() == &gameObject()) return element->type;
    return PopupType::None;
}

void KPopupPlaceholder::Hide() {
    // The type is looked up before closing, because it comes from the stack entry that the close
    // takes away.
    PopupType type = StandsFor();
    if (auto* manager = KSingletonePopupController::Instance(); manager && type != PopupType::None)
        manager->ClosePopupByType(type);
    else
        GameObject::Destroy(&gameObject());
    // The callback comes last and uses only the local type and the static function, nothing of the
    // closed object.
    if (onClosed) onClosed(type);
}
