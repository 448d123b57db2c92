/*
 * Lists the players asking to join the tribe and sends the answers given to them. OnShow clears
 * old rows and asks Tribes for the requests; the reply goes to ShowRequests, which makes a row per
 * member, and a row's answer goes to Answer. The replies and OnDestroy share isDirty: a successful
 * answer sets it while the popup lives, and OnDestroy turns it into a refresh. The callbacks hold
 * handles, not pointers, because the popup may be gone when they run.
 */
#include "social/tribes/PopupTribeJoinRequests.h"

#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Placement.h"
#include "foundation/KLocalization.h"
#include "foundation/Utils.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "social/tribes/TribeJoinRequest.h"
#include "social/tribes/TribePopupLayout.h"
#include "social/tribes/Tribes.h"

void PopupTribeJoinRequests::RegisterTemplate() {
    // ShowRequests instantiates rows by this name, so the row template has to be registered by
    // then; the check avoids registering it twice.
    if (!engine::Templates::Has(TribeJoinRequest::TemplateName)) TribeJoinRequest::RegisterTemplate();
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupTribeJoinRequests>(root);
        PlainPopupPanel look;
        look.size = {520, 760};
        look.colour = engine::Color::FromRGBA8(46, 52, 78);
        look.lines = {{"Title", 32, -45, 50}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        parts.lines[0]->SetText(KLocalization::Get("tribe_join_requests"));
        engine::GameObject* list = engine::DefaultControls::CreateScrollView(parts.panel, "Requests", {500, 640});
        engine::PlaceAt(list, {0.5f, 1}, {500, 640}, {0, -90});
        popup->scrollRect = list->GetComponent<engine::ScrollRect>()->handle<engine::ScrollRect>();
        // The rows' parent lies two levels inside the scroll view. OnShow empties it and Answer
        // counts what is left in it.
        popup->requestRoot = list->GetChild(0)->GetChild(0)->handle();
        popup->requestTemplate = TribeJoinRequest::TemplateName;
        engine::GameObject* none = engine::CreatePlaced(parts.panel, "NoMembersPanel", {0.5f, 1}, {460, 120}, {0, -300});
        TribePopupLayout::Label(none, "Text", 26, {440, 100}, {0, -60})->SetText(KLocalization::Get("no_members"));
        none->SetActive(false);
        popup->noMembersPanel = none->handle();
        popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
        PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void PopupTribeJoinRequests::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    isDirty = false;
    if (engine::GameObject* root = requestRoot.get())
        for (const auto& child : root->children()) engine::GameObject::Destroy(child.get());
    if (auto* none = noMembersPanel.get()) none->SetActive(false);
    Tribes::Instance().GetRequests(
        [self = handle<PopupTribeJoinRequests>()](const std::optional<std::vector<Member>>& members) {
            if (auto* popup = self.get()) popup->ShowRequests(members);
        },
        false);
}

// A reply without a value and an empty vector end the same way, with the empty notice.
void PopupTribeJoinRequests::ShowRequests(const std::optional<std::vector<Member>>& members) {
    if (members && !members->empty()) {
        for (const Member& member : *members) {
            engine::GameObject* object = engine::Templates::Instantiate(requestTemplate, requestRoot.get());
            auto* row = object ? object->GetComponent<TribeJoinRequest>() : nullptr;
            if (!row) break;
            row->Init(member, nullptr,
                      [self = handle<PopupTribeJoinRequests>(), rowObject = object->handle()](bool accepted,
                                                                                             const std::string& memberId) {
                          PopupTribeJoinRequests* popup = self.get();
                          engine::GameObject* answered = rowObject.get();
                          if (popup && answered) popup->Answer(*answered, accepted, memberId);
                      });
        }
    } else if (auto* none = noMembersPanel.get()) {
        none->SetActive(true);
    }
    // The scroll to the top, position 1, waits a few frames so that the list can take in the new
    // rows first. The handle is copied into the callback, so a list destroyed meanwhile is just
    // skipped.
    StartCoroutine(Utils::SkipFrames(
        [scroll = scrollRect] {
            if (auto* s = scroll.get()) s->SetVerticalNormalizedPosition(1);
        },
        3));
}

// Sends the answer and hides the row without waiting for the reply. Both choices share the same
// callback, and a failed answer leaves isDirty as it was.
void PopupTribeJoinRequests::Answer(engine::GameObject& row, bool accepted, const std::string& memberId) {
    auto done = [self = handle<PopupTribeJoinRequests>()](bool success) {
        if (!success) return;
        if (PopupTribeJoinRequests* popup = self.get())
            popup->isDirty = true;
        else
            // The list closed before the answer: the refresh it owed happens now.
            Tribes::Instance().RefreshTribe();
    };
    if (accepted)
        Tribes::Instance().TeamsAllowJoin(done, memberId);
    else
        Tribes::Instance().TeamsRejectJoin(done, memberId);
    // Hiding comes before the count, or this row would count itself. Rows already marked for
    // destruction are passed over too. With three rows and one answered before, this answer leaves
    // one active and the notice stays hidden; the next leaves none and shows it.
    row.SetActive(false);
    bool anyLeft = false;
    if (engine::GameObject* root = requestRoot.get())
        for (const auto& child : root->children())
            anyLeft |= child->activeSelf() && !child->IsDestroyRequested() && child->GetComponent<TribeJoinRequest>();
    if (!anyLeft)
        if (auto* none = noMembersPanel.get()) none->SetActive(true);
}

void PopupTribeJoinRequests::OnDestroy() {
    // However many answers went through while the list was open, they cost a single refresh here.
    if (isDirty) Tribes::Instance().RefreshTribe();
    isDirty = false;
}
