/*
 * Shows the stored id under a localized caption and copies it when the button is tapped. Start
 * fills the label and connects the button to CopyUserIDToClipboard, or hides the root when there
 * is no id or no label. The label shows the confirmation after a copy, and nothing here puts the
 * id back.
 */
#include "shell/popups/SettingsUserIDView.h"

#include <string>

#include "foundation/Clipboard.h"
#include "foundation/Extensions.h"
#include "foundation/KLocalization.h"
#include "player/UserUniqueId.h"

namespace {

// Upper case the same in every language setting: only the ASCII letters change.
std::string UpperInvariant(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace

void SettingsUserIDView::Start() {
    std::string id;
    engine::Text* text = userIDText.get();
    if (!UserUniqueId::TryGet(id) || !text) {
        if (engine::GameObject* root = userIDRoot.get()) root->SetActive(false);
        return;
    }
    text->SetText(KLocalization::Get("your_id_tap_to_copy") + "\n" + id);
    if (engine::Button* copy = userIDCopyButton.get())
        Extensions::SetListener(copy->onClick, std::function<void()>([self = handle<SettingsUserIDView>()] {
                                    if (SettingsUserIDView* view = self.get()) view->CopyUserIDToClipboard();
                                }));
}

void SettingsUserIDView::CopyUserIDToClipboard() {
    std::string id;
    // The id is read again because the label also carries the caption, and after one copy no
    // longer shows the id at all.
    if (!UserUniqueId::TryGet(id)) return;
    Clipboard::SetText(id);
    if (engine::Text* text = userIDText.get()) text->SetText(UpperInvariant(KLocalization::Get("copied_to_clipboard")));
}
