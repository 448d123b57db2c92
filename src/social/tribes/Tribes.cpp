/*
 * Holds the player's tribe, their member record and the fetched lists in one shared instance, and
 * sends the tribe requests to the backend. A join runs from JointTribe, which checks name and cap,
 * through JoinTribe, which picks the request by the tribe's kind. The reply to a direct join goes
 * to SetJoinedTribe, which fetches the member record, saves and tells the listeners. Replies come
 * back through callbacks that look the instance up again. Requests that show the busy indicator
 * raise a count when sent and lower it in the reply, so every way out after the raise has to lower
 * it too.
 */
#include "social/tribes/Tribes.h"

#include <algorithm>
#include <utility>

#include "analytics/CrashlyticsWrapper.h"
#include "analytics/EvTribeCreated.h"
#include "analytics/EvTribeJoined.h"
#include "analytics/EvTribeLeft.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "backend/api/KDBWebService.h"
#include "engine/Log.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/PlatformInfo.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/ui/TutorialBubble.h"
#include "social/tribes/TribesReferences.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

// What the device keeps; the lists, the views and the busy count are never stored.
struct TribesRecord {
    bool IsInitializedOnMap = false;
    TribeTutorials Tutorials;
    std::optional<Team> MyTribe;
    std::optional<Member> Player;

    template <class F>
    void JsonFields(F& f) {
        // These names key the stored record: a renamed one no longer matches what a device has
        // already saved.
        f.field("IsInitializedOnMap", IsInitializedOnMap);
        f.field("Tutorials", Tutorials);
        f.field("MyTribe", MyTribe);
        f.field("Player", Player);
    }
};

// May be null. The public requests test it before they raise the busy count, since without a reply
// nothing would lower the count again.
KDBWebService* Backend() { return KDBWebService::Instance(); }

// T is the event's class, and it must accept these five arguments in this order. A missing name or
// id is sent as an empty text, and without a manager nothing is logged.
template <class T>
void LogRecord(const Team& team) {
    auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance();
    if (!pipeline) return;
    pipeline->LogEvent(T(team.name.value_or(""), team.id.value_or(""), team.type == TribeType::Open,
                         team.requiredLevel, pipeline->GetGroupId("", -1)));
}

// Compares ids alone, so an edited name or level still counts as the same tribe. Two absent tribes
// do not count as the same.
bool SameTribe(const std::optional<Team>& a, const std::optional<Team>& b) {
    return a && b && a->id == b->id;
}

}  // namespace

Tribes::Tribes() { Load(); }

void Tribes::Load() {
    TribesRecord record;
    // With nothing stored the record keeps its defaults, so the assignments below also wipe
    // whatever the instance held before.
    if (auto stored = KPlayerPrefs::GetCollectableData<TribesRecord>(saveKey)) record = std::move(*stored);
    IsInitializedOnMap = record.IsInitializedOnMap;
    Tutorials = record.Tutorials;
    MyTribe = std::move(record.MyTribe);
    Player = std::move(record.Player);
    // The lists are not part of the record; left in place, they would belong to the state just
    // replaced.
    TeamMembers.clear();
    Teams.clear();
}

void Tribes::Reload() {
    Tribes& tribes = Instance();
    tribes.Load();
    // Load leaves the busy count alone. Replies still under way may arrive after this reset, and
    // AsyncOperation holds the count at zero for them.
    tribes.ResetAsync();
}

void Tribes::Save() const {
    // Filled by position, so the order of the fields in TribesRecord has to match this list.
    TribesRecord record{IsInitializedOnMap, Tutorials, MyTribe, Player};
    KPlayerPrefs::SetCollectableData(saveKey, record);
}

// Taken from the member record and not from MyTribe, so it is empty between a join and the arrival
// of the member's data.
std::optional<std::string> Tribes::TribeID() {
    const std::optional<Member>& player = Instance().Player;
    return player ? player->teamID : std::nullopt;
}

const TribesReferences& Tribes::References() {
    // Created on first use and never deleted, so the reference stays valid even while other
    // statics are destroyed at exit.
    static const TribesReferences* references = new TribesReferences();
    return *references;
}

bool Tribes::IsTribeEnabled() { return KGameSettings::tribesEnabled; }

// The same as a count of at least minLevel: if minLevel were 20, 19 scores would not do and 20
// would.
bool Tribes::IsTribesAvailable() { return IsTribeEnabled() && KPlayer::GetLevelScoresCount() > minLevel - 1; }

void Tribes::Init() {
    if (PlatformInfo::IsWebGLPlatform()) return;
    // With tribes switched off, the stored tribe and member are wiped, on the device too. Being
    // offline, below, leaves them as they are.
    if (!IsTribeEnabled()) {
        ClearTribe();
        return;
    }
    KDBWebService* backend = Backend();
    if (!InternetConnectivity::Check() || !backend) return;
    // A transfer that failed says nothing about the tribe: only a reply may clear it.
    backend->GetMyTeam(
        [](const std::optional<Team>& team) {
            Tribes& tribes = Instance();
            tribes.SetJoinedTribe(team);
            // Comes after SetJoinedTribe because it needs the id of the tribe set there. After a
            // reply without a tribe it returns at once.
            tribes.RefreshMembers();
        },
        [] { engine::Log::Warning("tribes: the tribe could not be fetched, the stored one is kept"); });
}

// Replaces the tribe's record but keeps the member's, logs no join and shows no busy indicator,
// unlike the path through SetJoinedTribe.
void Tribes::RefreshMyTribe() {
    KDBWebService* backend = Backend();
    if (!backend) return;
    backend->GetMyTeam(
        [](const std::optional<Team>& team) {
            Tribes& tribes = Instance();
            tribes.MyTribe = team;
            if (team) {
                tribes.Save();
                tribes.OnTribeChanged.Invoke(team);
            } else {
                tribes.OnTribeLeft.Invoke(std::nullopt);
            }
        },
        [] { engine::Log::Warning("tribes: the tribe could not be refreshed, the player's is kept"); });
}

// Rebuilds the map from a reply and, on the way, takes the player's own fresh record out of it.
void Tribes::RebuildMembers(const std::vector<Member>& members) {
    TeamMembers.clear();
    bool foundMe = false;
    for (const Member& member : members) {
        // The flag stops at the first match, so a reply that lists the player twice still saves
        // once.
        if (!foundMe && Player && member.id == Player->id) {
            foundMe = true;
            Player = member;
            Save();
        }
        // The map is keyed by id, so a member without one is left out, and of two with the same id
        // the later one stays.
        if (member.id) TeamMembers[*member.id] = member;
    }
}

// The quiet refresh: no indicator and no callback, and a null reply leaves the present members in
// place.
void Tribes::RefreshMembers() {
    KDBWebService* backend = Backend();
    if (!MyTribe || !MyTribe->id || !backend) return;
    backend->GetTribeMembers(
        [](const std::optional<std::vector<Member>>& members) {
            if (members) Instance().RebuildMembers(*members);
        },
        *MyTribe->id);
}

void Tribes::GetTribeMembers(std::function<void(const std::vector<Member>&)> callback) {
    KDBWebService* backend = Backend();
    if (!MyTribe || !MyTribe->id || !backend) return;
    AsyncOperation(true);
    backend->GetTribeMembers(
        [callback = std::move(callback)](const std::optional<std::vector<Member>>& members) {
            Tribes& tribes = Instance();
            tribes.AsyncOperation(false);
            // Cleared before the reply is tested: a null reply leaves the map empty and ends
            // without the callback.
            tribes.TeamMembers.clear();
            if (!members) return;
            tribes.RebuildMembers(*members);
            const bool me = tribes.Player && tribes.Player->id && tribes.TeamMembers.count(*tribes.Player->id);
            // A missing own entry is logged and no more; the callback still gets the list.
            if (!me) CrashlyticsWrapper::Log("GetTribeMembers did not return me");
            if (callback) callback(*members);
        },
        *MyTribe->id);
}

void Tribes::GetTribes(std::function<void(const std::optional<std::vector<Team>>&)> callback,
                       const std::string& search) {
    KDBWebService* backend = Backend();
    if (!backend) return;
    AsyncOperation(true);
    backend->GetTeamsToJoin(
        [callback = std::move(callback)](const std::optional<std::vector<Team>>& teams) {
            Tribes& tribes = Instance();
            tribes.AsyncOperation(false);
            // Request marks that JointTribe set on the old entries go with them; the new entries
            // carry what the reply says.
            tribes.Teams.clear();
            if (teams)
                for (const Team& team : *teams)
                    if (team.id) tribes.Teams[*team.id] = team;
            // Runs after the map is filled, because a card set up from the callback looks its
            // tribe up in Teams. A null reply is passed on too, so the caller can tell it from an
            // empty list.
            if (callback) callback(teams);
        },
        search);
}

void Tribes::GetRequests(std::function<void(const std::optional<std::vector<Member>>&)> callback,
                         bool useAsyncOperation) {
    KDBWebService* backend = Backend();
    if (!MyTribe || !MyTribe->id || !backend) return;
    // The same flag is captured for the reply, so the raise and the drop of the count stay paired.
    if (useAsyncOperation) AsyncOperation(true);
    backend->TeamsGetRequests(
        [callback = std::move(callback), useAsyncOperation](const std::optional<std::vector<Member>>& members) {
            if (useAsyncOperation) Instance().AsyncOperation(false);
            if (callback) callback(members);
        },
        *MyTribe->id);
}

// The callback hears of a refusal too, as false. No list is changed here, so a caller that shows
// the requests has to update its own.
void Tribes::TeamsAllowJoin(std::function<void(bool)> success, const std::string& memberId) {
    KDBWebService* backend = Backend();
    if (!MyTribe || !MyTribe->id || !backend) return;
    AsyncOperation(true);
    backend->TeamsAllowJoin(
        [success = std::move(success)](bool ok) {
            Instance().AsyncOperation(false);
            if (success) success(ok);
        },
        *MyTribe->id, memberId);
}

void Tribes::TeamsRejectJoin(std::function<void(bool)> success, const std::string& memberId) {
    KDBWebService* backend = Backend();
    if (!MyTribe || !MyTribe->id || !backend) return;
    AsyncOperation(true);
    backend->TeamsRejectJoin(
        [success = std::move(success)](bool ok) {
            Instance().AsyncOperation(false);
            if (success) success(ok);
        },
        *MyTribe->id, memberId);
}

// The callback serves closed tribes alone, and runs when the request was accepted. An open join
// reports through SetJoinedTribe and its event instead.
void Tribes::JoinTribe(const Team& team, std::function<void(bool)> callback) {
    KDBWebService* backend = Backend();
    if (!backend) return;
    AsyncOperation(true);
    const std::string id = team.id.value_or("");
    switch (team.type) {
        case TribeType::Closed:
            backend->TeamsAskToJoin(
                [callback = std::move(callback)](bool ok) {
                    Instance().AsyncOperation(false);
                    if (ok && callback) callback(true);
                },
                id);
            return;
        case TribeType::Open:
            backend->TeamsJoinTeam(
                [](const std::optional<Team>& joined) {
                    Tribes& tribes = Instance();
                    tribes.AsyncOperation(false);
                    if (joined) tribes.SetJoinedTribe(joined);
                },
                id);
            return;
        default:
            // No request goes out for other kinds, so the count raised above is taken back here.
            AsyncOperation(false);
    }
}

// The order of the checks matters: name first, then the kind, then the cap. A closed tribe is
// asked before the cap is looked at, so a full one can still receive a request.
void Tribes::JointTribe(const Team& team) {
    KSingletonePopupController* popups = KSingletonePopupController::Instance();
    // Covers callers that come here directly. It asks for the name but doesn't resume the join,
    // which TribeSelection::JoinTribe does for its cards.
    if (!KPlayer::IsPlayerNameValid()) {
        if (popups) popups->ShowPopupOver(PopupType::PopupEnterName, {std::any()}, true);
        return;
    }
    if (team.type == TribeType::Closed) {
        JoinTribe(team, [team](bool) {
            Tribes& tribes = Instance();
            // The list may have been fetched anew before the reply, so the entry is looked up
            // again instead of being held. The mark is what makes a card show the request as sent.
            if (team.id)
                if (auto found = tribes.Teams.find(*team.id); found != tribes.Teams.end())
                    found->second.isRequestSent = true;
            if (auto* shown = KSingletonePopupController::Instance())
                shown->ShowPopupOver(PopupType::PopupTribeJoinRequestSent, {team}, true);
        });
        return;
    }
    // With a cap of 30, 30 members are more than 29 and the join is refused; 29 members leave one
    // place and go through.
    if (team.membersIDs.size() > static_cast<size_t>(KGameSettings::tribeMaxCount - 1)) {
        if (popups) popups->ShowPopupOver(PopupType::PopupTribeOverpopulated);
        return;
    }
    JoinTribe(team, nullptr);
}

void Tribes::SetJoinedTribe(const std::optional<Team>& team) {
    AsyncOperation(true);
    // Init passes the tribe through here on each run, so the join is logged only when the id
    // differs from the stored tribe's.
    if (team && (!MyTribe || !SameTribe(MyTribe, team))) {
        if (auto* analytics = KAnalyticsController::Instance()) {
            analytics->TribeChanged(team->id.value_or(""));
            analytics->TribeJoined(*team);
        }
        LogRecord<EvTribeJoined>(*team);
    }
    MyTribe = team;
    // The old record may belong to another tribe, so there is no member until the reply brings
    // one.
    Player.reset();
    KDBWebService* backend = Backend();
    if (!backend) {
        AsyncOperation(false);
        return;
    }
    backend->GetTeamMemberData([team](const std::optional<Member>& member) {
        Tribes& tribes = Instance();
        tribes.AsyncOperation(false);
        // Without a member nothing is saved and no join is announced, so OnTribeJoined listeners
        // find Player set.
        if (!member) {
            CrashlyticsWrapper::Log("GetTeamMemberData returned null");
            return;
        }
        tribes.Player = member;
        tribes.Save();
        // Keeps the progress within the current reward cycle: if helpCountToReward were 10, 23
        // lives sent would store 3.
        KPlayerPrefs::SetInt(KPlayerPrefs::HELPSCOUNTTRIBES, member->livesSent % helpCountToReward);
        tribes.OnTribeJoined.Invoke(team);
    });
}

void Tribes::CreateNewTribe(const Team& team) {
    KDBWebService* backend = Backend();
    if (!backend) return;
    AsyncOperation(true);
    backend->TeamsCreateTeam(
        [](const std::optional<Team>& created) {
            Tribes& tribes = Instance();
            tribes.AsyncOperation(false);
            if (!created) return;
            // A created tribe takes the same path as a joined one, so it is logged as joined as
            // well as created.
            tribes.SetJoinedTribe(created);
            if (auto* analytics = KAnalyticsController::Instance()) analytics->TribeCreated();
            LogRecord<EvTribeCreated>(*created);
            // Shown while neither tutorial flag is set. The callback sets the flag, and
            // ShowTutorialBubble saves it.
            if (!tribes.Tutorials.IsFirstTimeCreatedTribe && !tribes.Tutorials.IsFirstTimeJoinedTribe)
                tribes.ShowTutorialBubble(KLocalization::Get("here_you_will_see_your_tribe_members"),
                                          [] { Instance().Tutorials.IsFirstTimeCreatedTribe = true; });
        },
        team);
}

void Tribes::UpdateTribe(const Team& team) {
    KDBWebService* backend = Backend();
    if (!backend) return;
    AsyncOperation(true);
    backend->TeamsUpdateTeam(
        [](const std::optional<Team>& stored) {
            Tribes& tribes = Instance();
            tribes.AsyncOperation(false);
            if (!stored) return;
            // Keeps the record the backend returned, not the one sent.
            tribes.MyTribe = stored;
            tribes.Save();
            tribes.OnTribeUpdated.Invoke(stored);
        },
        team);
}

// Sends no request: listeners redraw from the record already held.
void Tribes::RefreshTribe() { OnTribeUpdated.Invoke(MyTribe); }

void Tribes::LeaveTribe(const Team& team) {
    KDBWebService* backend = Backend();
    if (!backend) return;
    AsyncOperation(true);
    backend->TeamsLeaveTeam([team](bool ok) {
        Tribes& tribes = Instance();
        tribes.AsyncOperation(false);
        if (!ok) return;
        tribes.ClearTribe();
        // The captured copy tells listeners which tribe was left, as MyTribe is empty by now.
        tribes.OnTribeLeft.Invoke(team);
    });
    LogRecord<EvTribeLeft>(team);
}

// Saved at once, so the next Load doesn't bring the tribe back.
void Tribes::ClearTribe() {
    MyTribe.reset();
    Player.reset();
    Save();
}

void Tribes::InitializeOnMap() {
    IsInitializedOnMap = true;
    Save();
}

void Tribes::ShowTutorialBubble(const std::string& message, std::function<void()> callback) {
    if (!message.empty())
        if (::TutorialBubble* bubble = TutorialBubble.get()) bubble->ShowNormal(message, 1.0f);
    // Runs straight away, not when the bubble closes, and also when the message is empty or there
    // is no bubble. The save comes after it, to include the flags it sets.
    if (callback) {
        callback();
        Save();
    }
}

void Tribes::AsyncOperation(bool active) {
    // A reply that lands after a reset (the window closed meanwhile) must not take the count
    // below zero: the next operation would then run with the indicator off.
    busy_ = active ? busy_ + 1 : std::max(0, busy_ - 1);
    // Two overlapping requests take the count to 1 and 2, then back to 1 and 0; the indicator goes
    // off with the second reply, not the first.
    if (engine::GameObject* indicator = Indicator.get()) indicator->SetActive(busy_ > 0);
}

void Tribes::ResetAsync() {
    busy_ = 0;
    if (engine::GameObject* indicator = Indicator.get()) indicator->SetActive(false);
}
