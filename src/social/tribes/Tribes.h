#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "foundation/Singleton.h"
#include "player/ListenerList.h"
#include "social/tribes/Member.h"
#include "social/tribes/Team.h"

class TutorialBubble;
class TribesReferences;

// Which tribe tutorial bubbles the player has seen.
struct TribeTutorials {
    bool IsEnteredTribesTab = false;
    bool IsEnteredCreateTribe = false;
    bool IsFirstTimeCreatedTribe = false;
    bool IsFirstTimeJoinedTribe = false;
    bool IsEnteredChatTab = false;

    template <class F>
    void JsonFields(F& f) {
        f.field("IsEnteredTribesTab", IsEnteredTribesTab);
        f.field("IsEnteredCreateTribe", IsEnteredCreateTribe);
        f.field("IsFirstTimeCreatedTribe", IsFirstTimeCreatedTribe);
        f.field("IsFirstTimeJoinedTribe", IsFirstTimeJoinedTribe);
        f.field("IsEnteredChatTab", IsEnteredChatTab);
    }
};

// The one owner of the player's tribe on the device: the tribe and own member record (kept in
// the device-wide record "tribes"), the last member table and tribe list for the screens, every
// tribe request and the busy count that drives the screens' indicator. Changes are announced
// only through the four events; a request that fails leaves the state as it was.
class Tribes : public Singleton<Tribes> {
    friend class Singleton<Tribes>;

public:
    static constexpr int32_t helpCountToReward = 15;
    static constexpr const char* saveKey = "tribes";
    static constexpr int32_t minLevel = 25;

    // The player's team id from the own member record; none before that record has arrived.
    static std::optional<std::string> TribeID();
    // The tribe art, drawn on first use.
    static const TribesReferences& References();
    static bool IsTribeEnabled();
    static bool IsTribesAvailable();
    // Reads the stored record again, as a restart does; a record that does not read gives a
    // fresh state. Listeners, the indicator and the bubble stay.
    static void Reload();

    void Init();
    void RefreshMyTribe();
    void RefreshMembers();
    void GetTribeMembers(std::function<void(const std::vector<Member>&)> callback);
    void GetTribes(std::function<void(const std::optional<std::vector<Team>>&)> callback,
                   const std::string& search);
    void GetRequests(std::function<void(const std::optional<std::vector<Member>>&)> callback,
                     bool useAsyncOperation);
    void TeamsAllowJoin(std::function<void(bool)> success, const std::string& memberId);
    void TeamsRejectJoin(std::function<void(bool)> success, const std::string& memberId);
    // Asks to join a closed tribe (the callback hears a request that went through) or joins an
    // open one.
    void JoinTribe(const Team& team, std::function<void(bool)> callback);
    // The join from the screens: a valid name first, and a full open tribe is refused here.
    void JointTribe(const Team& team);
    void SetJoinedTribe(const std::optional<Team>& team);
    void CreateNewTribe(const Team& team);
    void UpdateTribe(const Team& team);
    void RefreshTribe();
    void LeaveTribe(const Team& team);
    void ClearTribe();
    // The tribes were introduced to the player: set once and saved.
    void InitializeOnMap();
    void ShowTutorialBubble(const std::string& message, std::function<void()> callback);
    void AsyncOperation(bool active);
    void ResetAsync();
    int BusyCount() const { return busy_; }
    void Save() const;

    bool IsInitializedOnMap = false;
    TribeTutorials Tutorials;
    std::optional<Team> MyTribe;
    std::optional<Member> Player;
    std::map<std::string, Member> TeamMembers;
    std::map<std::string, Team> Teams;
    // Shown exactly while requests are in flight; set by the tribe screens, may be absent.
    engine::Handle<engine::GameObject> Indicator;
    engine::Handle<::TutorialBubble> TutorialBubble;
    // Each passes the tribe, or none (joined without a tribe, left by a refresh).
    ListenerList<const std::optional<Team>&> OnTribeJoined, OnTribeLeft, OnTribeUpdated, OnTribeChanged;

private:
    Tribes();
    void Load();
    void RebuildMembers(const std::vector<Member>& members);

    int busy_ = 0;
};
