/*
 * Asks the player to update and sends them to the store, following the forced-update
 * configuration. The template builds the panel with its present hidden; OnShow then picks the
 * texts, reveals the present when one is due, and decides whether the popup may be closed. Without
 * a configuration it logs an error and hides itself, leaving the rest of the setup undone.
 */
#include "shell/popups/PopupUpdateGameV2.h"

#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/UrlOpener.h"
#include "shell/KDebug.h"
#include "shell/popups/ForcedUpdate.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

void PopupUpdateGameV2::RegisterTemplate() {
    engine::Templates::Register("PopupUpdateGameV2", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupUpdateGameV2>(root);
        PlainPopupPanel look;
        look.size = {460, 420};
        look.colour = engine::Color::FromRGBA8(46, 52, 78);
        look.lines = {{"Title", 32, -55, 60}, {"Text", 24, -140, 100}};
        look.buttons = {{"ButtonOk", KLocalization::Get("update"), 0, 220, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        popup->title = parts.lines[0];
        popup->desc = parts.lines[1];
        popup->okButton = parts.buttons[0];
        engine::GameObject* gift =
            engine::DefaultControls::CreateImage(parts.panel, "Present", {70, 70}, engine::Color::FromRGBA8(230, 60, 90));
        gift->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -50});
        gift->SetActive(false);
        popup->present = gift->handle();
        popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
        PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void PopupUpdateGameV2::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    ForcedUpdate& forced = ForcedUpdate::Instance();
    const std::optional<ForceUpdateConfig>& config = forced.GetForceUpdateConfig();
    if (!config) {
        KDebug::LogError("forceUpdateData null");
        // Hiding is left to a routine that waits for the end of the frame, so the popup is not
        // hidden in the middle of its own OnShow.
        StartCoroutine(ForceClosePopup());
        return;
    }
    // Either valid rewards or the configuration's fake flag is enough, and both take the same
    // path: the version is saved now, before the player can leave for the store.
    if (forced.RewardsExistAndValid() || config->fakeGiveReward) {
        forced.SaveVersionBeforeUpdate();
        if (auto* p = present.get()) p->SetActive(true);
    }
    // These two keys serve every popupType other than 1 and 2, so an unknown type still gets a
    // title and a text.
    const char* titleKey = "fupdate_update_available";
    const char* textKey = "fupdate_lioras_quest_has_a_new_r";
    if (config->popupType == 2) {
        titleKey = "fupdate_we_fixed_some_issues";
        textKey = "fupdate_we_solved_some_issues";
    } else if (config->popupType == 1) {
        titleKey = "fupdate_new_content";
        textKey = "fupdate_we_added_new_content";
    }
    if (auto* t = title.get()) t->SetText(KLocalization::Get(titleKey));
    if (auto* t = desc.get()) t->SetText(KLocalization::Get(textKey));
    // The back key and the fader obey the configuration as the close button does.
    canBeClosed = config->canBeClosed;
    if (auto* b = closeButton.get()) {
        // The permission is checked again at the click, through a handle, so a popup that is gone
        // or may not be closed ignores it. The button is hidden as well when closing is not
        // allowed.
        Extensions::SetListener(b->onClick, std::function<void()>([self = handle<PopupUpdateGameV2>()] {
                                    if (PopupUpdateGameV2* popup = self.get(); popup && popup->canBeClosed) popup->Close();
                                }));
        b->gameObject().SetActive(config->canBeClosed);
    }
    // Opens the store page without closing the popup, so the request is still there when the
    // player comes back without updating.
    if (auto* b = okButton.get())
        Extensions::SetListener(b->onClick, std::function<void()>([] { UrlOpener::OpenUrl(KGameSettings::GameStoreUrl()); }));
}

engine::Routine PopupUpdateGameV2::ForceClosePopup() {
    co_await engine::EndOfFrame();
    Hide();
}
