#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "shell/ui/UITab.h"
#include "social/tribes/Member.h"
#include "social/tribes/Team.h"

// The tribes window's own tab: without a tribe the tribes to join, a search and the create
// button; in a tribe its members against the cap, and for the captain of a closed tribe the
// join requests with their count.
class TribesMyTribeTab : public UITab {
public:
    // The wait between two looks at whether a request was accepted.
    static constexpr float kMembershipCheckSeconds = 10;

    engine::Handle<engine::GameObject> nonJoinedPanel, joinedTribePanel, content;
    std::string tribeSelectionTemplate, tribeMemberTemplate;
    engine::Handle<engine::Button> invitesButton, createTribeButton, aboutTribeButton, requestsButton, searchButton;
    engine::Handle<engine::InputField> searchInputField;
    engine::Handle<engine::Text> membersText;
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::GameObject> hasRequestsIndicator;
    engine::Handle<engine::Text> requestsCountText;

    void Awake() override;
    void OnDestroy() override;
    void Init(const std::vector<std::any>& params) override;
    // Shown again without a tribe: the looks at whether a request was accepted start over.
    void Refresh() override;
    void OnDisabled() override;

    void OnTribeJoined(const std::optional<Team>& team);
    void OnTribeLeft(const std::optional<Team>& team);
    void OnTribeUpdated(const std::optional<Team>& team);
    void OnSearchButton();
    void RefreshTribes();
    void ShowTeams();

    // The list's rows as they stand.
    const std::vector<engine::Handle<engine::GameObject>>& rows() const { return rows_; }
    bool isCheckingMembership() const { return static_cast<bool>(membershipCheck_); }

private:
    bool IsShown() const;
    void ClearList();
    void ShowMembers(const std::vector<Member>& members);
    void ShowRequestCount(const std::optional<std::vector<Member>>& members);
    void ShowTribes(const std::optional<std::vector<Team>>& teams);
    void RefreshNotJoined();
    void RefreshMyTribe();
    void StopMembershipCheck();
    engine::Routine MembershipCheck();

    std::vector<engine::Handle<engine::GameObject>> rows_;
    engine::RoutineHandle membershipCheck_;
    uint64_t joinedToken_ = 0, leftToken_ = 0, updatedToken_ = 0;
};

// The tab slots beside the player's tribe; they carry no behaviour of their own yet.
class TribesFriendsTab : public UITab {};
class TribesRankingsTab : public UITab {};
