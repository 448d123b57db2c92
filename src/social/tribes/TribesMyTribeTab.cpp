/*
 * Fills the tribes tab according to Tribes::MyTribe: without a tribe it lists tribes to join, with
 * one it lists the members. RefreshTribes is where Init and the tribe events lead; it hides the
 * panels, empties the list and asks Tribes for data, and the answers arrive in ShowTribes,
 * ShowMembers and ShowRequestCount. Tribes and members share content and rows_, so both answers
 * empty the list before they add rows. Callbacks that need the tab hold a handle and look it up
 * when they run, so a late answer finds nothing once the tab is gone.
 */
#include "social/tribes/TribesMyTribeTab.h"

#include <algorithm>

#include "engine/Templates.h"
#include "foundation/Extensions.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/Utils.h"
#include "player/KPlayer.h"
#include "shell/popups/KSingletonePopupController.h"
#include "social/tribes/TribeSelection.h"
#include "social/tribes/Tribes.h"
#include "social/tribes/TribesMyTribeMember.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

// Does nothing for a null button or for one without a Text among its children.
void SetLabel(engine::Button* button, const std::string& text) {
    if (!button) return;
    if (auto* label = button->gameObject().GetComponentInChildren<engine::Text>()) label->SetText(text);
}

}  // namespace

// OnDestroy needs the tokens to take these listeners off the shared Tribes object again.
void TribesMyTribeTab::Awake() {
    Tribes& tribes = Tribes::Instance();
    auto self = handle<TribesMyTribeTab>();
    joinedToken_ = tribes.OnTribeJoined.AddListener([self](const std::optional<Team>& team) {
        if (auto* tab = self.get()) tab->OnTribeJoined(team);
    });
    leftToken_ = tribes.OnTribeLeft.AddListener([self](const std::optional<Team>& team) {
        if (auto* tab = self.get()) tab->OnTribeLeft(team);
    });
    updatedToken_ = tribes.OnTribeUpdated.AddListener([self](const std::optional<Team>& team) {
        if (auto* tab = self.get()) tab->OnTribeUpdated(team);
    });
    // Submitting the field takes the same path as the search button, so it also blocks that button
    // until an answer comes.
    if (auto* field = searchInputField.get())
        field->onSubmit.AddListener([self](const std::string&) {
            if (auto* tab = self.get()) tab->OnSearchButton();
        });
}

void TribesMyTribeTab::OnDestroy() {
    Tribes& tribes = Tribes::Instance();
    tribes.OnTribeJoined.RemoveListener(joinedToken_);
    tribes.OnTribeLeft.RemoveListener(leftToken_);
    tribes.OnTribeUpdated.RemoveListener(updatedToken_);
    joinedToken_ = leftToken_ = updatedToken_ = 0;
}

void TribesMyTribeTab::Init(const std::vector<std::any>&) { RefreshTribes(); }

// Two checks must not run side by side, so a running one is left alone here; in a tribe there is
// nothing to wait for.
void TribesMyTribeTab::Refresh() {
    if (Tribes::Instance().MyTribe || membershipCheck_) return;
    membershipCheck_ = StartCoroutine(MembershipCheck());
}

void TribesMyTribeTab::OnDisabled() { StopMembershipCheck(); }

// An event without a team is ignored here, while leaving and updating refresh whatever they carry.
// The bubble is for a player with neither the joined nor the created flag; the flag is set by the
// callback given to the bubble, so this method alone does not mark the hint as seen.
void TribesMyTribeTab::OnTribeJoined(const std::optional<Team>& team) {
    if (!team) return;
    RefreshTribes();
    Tribes& tribes = Tribes::Instance();
    if (!tribes.Tutorials.IsFirstTimeJoinedTribe && !tribes.Tutorials.IsFirstTimeCreatedTribe)
        tribes.ShowTutorialBubble(KLocalization::Get("here_you_can_see_your_tribe_members"),
                                  [] { Tribes::Instance().Tutorials.IsFirstTimeJoinedTribe = true; });
}

void TribesMyTribeTab::OnTribeLeft(const std::optional<Team>&) { RefreshTribes(); }

void TribesMyTribeTab::OnTribeUpdated(const std::optional<Team>&) { RefreshTribes(); }

// The button stays off until ShowTribes turns it back on, so it cannot be pressed again while its
// search is running.
void TribesMyTribeTab::OnSearchButton() {
    ClearList();
    if (auto* b = searchButton.get()) b->SetInteractable(false);
    ShowTeams();
}

bool TribesMyTribeTab::IsShown() const {
    const engine::GameObject* panel = tabPanel.get();
    return panel && panel->activeInHierarchy();
}

// A handle whose object is already gone gives null and is skipped. A row is switched off before
// Destroy, so it is out of sight at once, whenever the engine frees it.
void TribesMyTribeTab::ClearList() {
    for (auto& row : rows_)
        if (engine::GameObject* object = row.get()) {
            object->SetActive(false);
            engine::GameObject::Destroy(object);
        }
    rows_.clear();
}

// The panels go dark first and the branch that applies brings its own back. In a tribe,
// joinedTribePanel returns in RefreshMyTribe, after the members have arrived, and the request
// badge returns when ShowRequestCount gets a count above zero.
void TribesMyTribeTab::RefreshTribes() {
    if (IsDestroyed()) return;
    for (auto* panel : {nonJoinedPanel.get(), joinedTribePanel.get(), hasRequestsIndicator.get()})
        if (panel) panel->SetActive(false);
    ClearList();
    Tribes& tribes = Tribes::Instance();
    if (!tribes.MyTribe) {
        ShowTeams();
        RefreshNotJoined();
        return;
    }
    StopMembershipCheck();
    auto self = handle<TribesMyTribeTab>();
    tribes.GetTribeMembers([self](const std::vector<Member>& members) {
        if (auto* tab = self.get()) tab->ShowMembers(members);
    });
    // Requests are asked for a captain alone; for other members the badge stays as it was switched
    // off above.
    if (tribes.Player && tribes.Player->isCaptain)
        tribes.GetRequests(
            [self](const std::optional<std::vector<Member>>& members) {
                if (auto* tab = self.get()) tab->ShowRequestCount(members);
            },
            true);
}

// Works on a copy, because the reply is const while sorting and a row's Init need changeable
// members. Captains go ahead of the others, and members that compare equal keep the order of the
// reply, since the sort is stable.
void TribesMyTribeTab::ShowMembers(const std::vector<Member>& reply) {
    std::vector<Member> members = reply;
    std::stable_sort(members.begin(), members.end(), [](const Member& a, const Member& b) {
        if (a.isCaptain != b.isCaptain) return a.isCaptain;
        return a.levelsPassed < b.levelsPassed;
    });
    ClearList();
    Tribes& tribes = Tribes::Instance();
    for (Member& member : members) {
        engine::GameObject* object = engine::Templates::Instantiate(tribeMemberTemplate, content.get());
        auto* row = object ? object->GetComponent<TribesMyTribeMember>() : nullptr;
        // The same template serves the whole loop, so the first failure ends it instead of being
        // repeated for the remaining members.
        if (!row) break;
        // The controller's table keeps what the row raises.
        auto kept = member.id ? tribes.TeamMembers.find(*member.id) : tribes.TeamMembers.end();
        // Init can raise the last activity in the record it is given, and the local copy is lost
        // on return, so the entry in TeamMembers is preferred. A member without an id, or one the
        // table does not hold, falls back to the local copy.
        row->Init(kept != tribes.TeamMembers.end() ? kept->second : member);
        rows_.push_back(object->handle());
    }
    RefreshMyTribe();
    // Counts the reply and not the rows: twelve members read as 12 before the slash, even if fewer
    // rows could be made.
    if (auto* t = membersText.get())
        t->SetText(KLocalization::Get("members") + " " + std::to_string(reply.size()) + "/" +
                   std::to_string(KGameSettings::tribeMaxCount));
}

// An absent answer counts like an empty list: badge off, text blank. With three requests the badge
// shows and the text is 3.
void TribesMyTribeTab::ShowRequestCount(const std::optional<std::vector<Member>>& members) {
    const size_t count = members ? members->size() : 0;
    if (auto* badge = hasRequestsIndicator.get()) badge->SetActive(count > 0);
    if (auto* t = requestsCountText.get()) t->SetText(count > 0 ? std::to_string(count) : "");
}

void TribesMyTribeTab::ShowTeams() {
    const std::string search = searchInputField ? searchInputField->text() : std::string();
    Tribes::Instance().GetTribes(
        [self = handle<TribesMyTribeTab>()](const std::optional<std::vector<Team>>& teams) {
            if (auto* tab = self.get()) tab->ShowTribes(teams);
        },
        search);
}

void TribesMyTribeTab::ShowTribes(const std::optional<std::vector<Team>>& teams) {
    // A list that arrives after the player got a tribe would mix with the members.
    if (!Tribes::Instance().MyTribe) {
        // Two searches in flight: the later answer replaces the earlier one.
        ClearList();
        if (teams)
            for (const Team& team : *teams) {
                engine::GameObject* object = engine::Templates::Instantiate(tribeSelectionTemplate, content.get());
                auto* card = object ? object->GetComponent<TribeSelection>() : nullptr;
                if (!card) break;
                card->Init(team);
                rows_.push_back(object->handle());
            }
    }
    // Also runs for an absent answer and for a list dropped because the player got a tribe;
    // otherwise the button would stay off after OnSearchButton.
    if (auto* b = searchButton.get()) b->SetInteractable(true);
    // The position is set three frames later through a copied handle, so a scroll view destroyed
    // in between is skipped.
    if (IsShown())
        StartCoroutine(Utils::SkipFrames(
            [scroll = scrollRect] {
                if (auto* s = scroll.get()) s->SetVerticalNormalizedPosition(1);
            },
            3));
}

void TribesMyTribeTab::RefreshNotJoined() {
    if (auto* panel = nonJoinedPanel.get()) panel->SetActive(true);
    if (auto* create = createTribeButton.get())
        Extensions::SetListener(create->onClick, std::function<void()>([] {
                                    auto* popups = KSingletonePopupController::Instance();
                                    if (!popups) return;
                                    popups->ShowPopupOver(PopupType::PopupTribesCreate, {Team{}}, false);
                                    // Asked for after the create popup, so a player without a
                                    // valid name meets this one on top of it.
                                    if (!KPlayer::IsPlayerNameValid())
                                        popups->ShowPopupOver(PopupType::PopupEnterName, {std::any()}, true);
                                }));
    if (auto* search = searchButton.get())
        Extensions::SetListener(search->onClick, std::function<void()>([self = handle<TribesMyTribeTab>()] {
                                    if (auto* tab = self.get()) tab->OnSearchButton();
                                }));
    Tribes& tribes = Tribes::Instance();
    if (!tribes.Tutorials.IsEnteredTribesTab)
        tribes.ShowTutorialBubble(KLocalization::Get("here_you_can_join_already_existing_tribes"),
                                  [] { Tribes::Instance().Tutorials.IsEnteredTribesTab = true; });
    // Starts the wait afresh: a refresh 7 seconds into a wait puts the next look 10 seconds after
    // the refresh.
    if (IsShown()) {
        StopMembershipCheck();
        membershipCheck_ = StartCoroutine(MembershipCheck());
    }
}

// Waits before the first look. The condition is read after the wait, because the tab may have been
// hidden or a tribe gained meanwhile; either one ends the routine.
engine::Routine TribesMyTribeTab::MembershipCheck() {
    for (;;) {
        co_await engine::WaitForSeconds(kMembershipCheckSeconds);
        if (!IsShown() || Tribes::Instance().MyTribe) co_return;
        Tribes::Instance().Init();
    }
}

void TribesMyTribeTab::StopMembershipCheck() {
    if (membershipCheck_) StopCoroutine(membershipCheck_);
}

void TribesMyTribeTab::RefreshMyTribe() {
    if (IsDestroyed()) return;
    if (auto* panel = joinedTribePanel.get()) panel->SetActive(true);
    if (auto* about = aboutTribeButton.get()) {
        SetLabel(about, KLocalization::Get("about"));
        Extensions::SetListener(about->onClick, std::function<void()>([] {
                                    Tribes& mine = Tribes::Instance();
                                    // Read at the press and not when the listener is set, since
                                    // the tribe may have been left in between.
                                    if (!mine.MyTribe) return;
                                    if (auto* popups = KSingletonePopupController::Instance())
                                        popups->ShowPopupOver(PopupType::PopupTribeAbout, {*mine.MyTribe}, false);
                                }));
    }
    Tribes& tribes = Tribes::Instance();
    if (auto* requests = requestsButton.get()) {
        Extensions::SetListener(requests->onClick, std::function<void()>([] {
                                    if (auto* popups = KSingletonePopupController::Instance())
                                        popups->ShowPopupOver(PopupType::PopupTribeJoinRequests, {}, false);
                                }));
        // Player and MyTribe can both be empty, so they are tested before they are read; either
        // one missing hides the button.
        const bool closedCaptain = tribes.Player && tribes.Player->isCaptain && tribes.MyTribe &&
                                   tribes.MyTribe->type == TribeType::Closed;
        requests->gameObject().SetActive(closedCaptain);
        // A full tribe keeps the button visible but dead: a table as large as tribeMaxCount fails
        // the test.
        requests->SetInteractable(tribes.TeamMembers.size() < static_cast<size_t>(KGameSettings::tribeMaxCount));
    }
    if (auto* invites = invitesButton.get()) invites->onClick.RemoveAllListeners();
}
