#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "player/ListenerList.h"
#include "shell/popups/KPopup.h"
#include "social/tribes/Team.h"
#include "social/tribes/TribeJoinRequest.h"
#include "social/tribes/TribeSelection.h"
#include "social/tribes/TribesMyTribeMember.h"

// The player's tribe opened: its card, the members captain first, and for the captain the
// players asking to join. Leaving the tribe from anywhere closes it.
class PopupMyTribeInfo : public KPopup {
public:
    static constexpr const char* TemplateName = "PopupMyTribeInfo";
    static void RegisterTemplate();

    engine::Handle<TribeSelection> myTribe;
    engine::Handle<engine::GameObject> tribeJoinRequests, joinRequestsRoot, membersRoot, membersSection;
    engine::Handle<engine::Animator> animator;
    std::vector<engine::Handle<TribesMyTribeMember>> existingTribes, pool;
    std::vector<engine::Handle<TribeJoinRequest>> requests;

    void Awake() override;
    void OnDestroy() override;
    void OnShow(const Parameters& params) override;
    void RefreshTribesMember();
    void Close();
    void Hide() override;
    void OnTribeLeve(const std::optional<Team>& team);

private:
    void ShowRequests(const std::optional<std::vector<Member>>& members);
    // The members move up into the requests' room while those are hidden.
    void ShowRequestSection(bool shown);
    uint64_t leftToken_ = 0;
};
