/*
 * Lists invitation texts in a scroll view, one instantiated row per string in parameter 0.
 * Registration makes sure the row template exists, builds the panel and stores the list's content
 * object and the row template's name. OnShow clears the old rows, adds the new ones and then
 * schedules a scroll to the top.
 */
#include "social/tribes/PopupTribeInvitations.h"

#include <vector>

#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Placement.h"
#include "foundation/Extensions.h"
#include "shell/KDebug.h"
#include "foundation/KLocalization.h"
#include "foundation/Utils.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "social/tribes/TribeInvitation.h"

void PopupTribeInvitations::RegisterTemplate() {
    // The row template may already have been registered elsewhere; the check avoids registering it
    // twice.
    if (!engine::Templates::Has(TribeInvitation::TemplateName)) TribeInvitation::RegisterTemplate();
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupTribeInvitations>(root);
        PlainPopupPanel look;
        look.size = {520, 700};
        look.colour = engine::Color::FromRGBA8(46, 52, 78);
        look.lines = {{"Title", 32, -45, 50}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        parts.lines[0]->SetText(KLocalization::Get("tribe_invitations_title"));
        engine::GameObject* list = engine::DefaultControls::CreateScrollView(parts.panel, "Invitations", {500, 590});
        engine::PlaceAt(list, {0.5f, 1}, {500, 590}, {0, -90});
        popup->scrollRect = list->GetComponent<engine::ScrollRect>()->handle<engine::ScrollRect>();
        // Rows go into the scroll view's grandchild, its first child's first child, so this line
        // depends on the hierarchy CreateScrollView builds.
        popup->invitationsRoot = list->GetChild(0)->GetChild(0)->handle();
        popup->invitationTemplate = TribeInvitation::TemplateName;
        popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
        PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void PopupTribeInvitations::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    if (engine::GameObject* root = invitationsRoot.get())
        for (const auto& child : root->children()) engine::GameObject::Destroy(child.get());
    std::vector<std::string> invitations;
    if (Extensions::TryGetElementAtIndex(params, 0, invitations))
        for (const std::string& text : invitations) {
            engine::GameObject* object = engine::Templates::Instantiate(invitationTemplate, invitationsRoot.get());
            auto* row = object ? object->GetComponent<TribeInvitation>() : nullptr;
            // Every row comes from the same template, so one failure ends the loop instead of
            // being repeated for the rest.
            if (!row) break;
            row->Init(text, nullptr, [](bool accepted) {
                KDebug::LogError(accepted ? "Invitation accepted" : "Invitation denied");
            });
        }
    // The scroll position is set three frames late, after the new rows have had time to be laid
    // out. The handle is captured by value and checked then, so a scroll view that has gone is
    // ignored.
    StartCoroutine(Utils::SkipFrames(
        [scroll = scrollRect] {
            if (auto* s = scroll.get()) s->SetVerticalNormalizedPosition(1);
        },
        3));
}
