/*
 * Shows five values about the player in input fields, filled after a fetch of the unique id.
 * OnShow opens the popup first and then starts the routine, so the panel is up while the fetch is
 * still out. The routine hands the fetch a callback that fills all the fields in one go, or none
 * of them.
 */
#include "devtools/popups/PopupUserDebugInfo.h"

#include "devtools/popups/DebugPopupLook.h"
#include "engine/Templates.h"
#include "player/KPlayer.h"
#include "player/UserUniqueId.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shop/SegmentationManager.h"

void PopupUserDebugInfo::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    if (engine::Button* ok = okPopupButton.get()) {
        ok->onClick.RemoveAllListeners();
        // The handle is looked up at click time, so the listener does not keep a bare pointer to
        // the popup.
        ok->onClick.AddListener([self = handle<PopupUserDebugInfo>()] {
            if (PopupUserDebugInfo* popup = self.get()) popup->Close();
        });
    }
    Open();
    StartCoroutine(RefreshFields());
}

engine::Routine PopupUserDebugInfo::RefreshFields() {
    auto self = handle<PopupUserDebugInfo>();
    // The callback captures only the handle and not this, because the popup may be destroyed
    // before the reply comes.
    auto fill = [self](const UniqueIdResponse& response) {
        PopupUserDebugInfo* popup = self.get();
        // A failed reply or an empty id leaves the fields as they were, including those that come
        // from KPlayer and need nothing from the reply.
        if (!popup || !response.IsSuccess() || response.uniqueId().empty()) return;
        auto set = [](engine::Handle<engine::InputField>& field, const std::string& text) {
            if (engine::InputField* f = field.get()) f->SetTextWithoutNotify(text);
        };
        set(popup->uidField, response.uniqueId());
        set(popup->fbidField, KPlayer::GetPlayerFBID());
        set(popup->didField, KPlayer::deviceID());
        set(popup->segmentationField, std::to_string(KPlayer::Segmentation()));
        set(popup->segStageField, SegmentationManager::GetSegmentationStage());
    };
    co_await UserUniqueId::ForceFetch(fill);
}

void PopupUserDebugInfo::RegisterTemplate() {
    engine::Templates::Register("PopupUserDebugInfo", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupUserDebugInfo>(root);
        PlainPopupPanel look;
        look.size = {480, 560};
        look.colour = DebugPopupLook::PanelColour();
        look.lines = {{"Title", 30, -40, 0}};
        look.buttons = {{"ButtonOk", "OK", 0, 170, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        if (auto* title = parts.lines[0].get()) title->SetText("User info");
        popup->okPopupButton = parts.buttons[0];
        engine::GameObject& panel = *parts.panel;
        const struct {
            const char* name;
            const char* caption;
            // Each row points at the popup's own handle member, so the loop below can store the
            // new field straight into it. A further row needs only an entry here and a member to
            // point to.
            engine::Handle<engine::InputField>* field;
        } rows[] = {{"UidField", "UID", &popup->uidField},
                    {"FbidField", "FBID", &popup->fbidField},
                    {"DidField", "DID", &popup->didField},
                    {"SegmentationField", "Seg", &popup->segmentationField},
                    {"SegStageField", "Stage", &popup->segStageField}};
        // Rows go down in steps of 62: -100, -162, -224, -286 and -348.
        float y = -100;
        for (const auto& row : rows) {
            DebugPopupLook::Caption(panel, std::string(row.name) + "Caption", row.caption, -180, y);
            *row.field = DebugPopupLook::Input(panel, row.name, "", 45, y, 340);
            y -= 62;
        }
        DebugPopupLook::Finish(root, panel, *popup);
    });
}
