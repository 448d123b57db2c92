// The social calls of the backend client: the lives friends send and ask for, the friends'
// scores on the map and in the arena, and a friend's garden. The player is named by the raw
// social id ("0" while signed out); replies come as envelopes, bare objects or raw text.
#include <charconv>
#include <map>
#include <memory>
#include <utility>

#include "backend/api/KDBWebService.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "foundation/KGameSettings.h"
#include "foundation/PlatformInfo.h"
#include "garden/KFriendGarden.h"
#include "garden/KSceneGarden.h"
#include "map/chapters/KChapters.h"
#include "player/KPlayer.h"
#include "ranking/KArenaData.h"
#include "ranking/KArenaFriends.h"
#include "shell/KDebug.h"

namespace {

using engine::Json;
using engine::JsonRecord;

// A bare reply object, sent as it is or as a JSON string holding its text.
engine::Result<Json> BareObject(const std::string& wwwData) {
    auto outer = JsonRecord::ParseText(wwwData);
    if (!outer) return engine::Failure{outer.error()};
    Json value = std::move(*outer);
    // A wrapped reply parses first to a string, and its text is parsed again. One layer is
    // unwrapped: the text "{}" inside a JSON string gives an empty object, while a string inside a
    // string is refused by the object check below.
    if (value.is_string()) {
        auto inner = JsonRecord::ParseText(value.get<std::string>());
        if (!inner) return engine::Failure{inner.error()};
        value = std::move(*inner);
    }
    if (!value.is_object()) return engine::Failure{std::string("expected an object, got ") + value.type_name()};
    return value;
}

// The whole text has to be the number: "12" gives 12, while "", "12a", " 12", "+12" and a value
// beyond int32_t give nullopt. from_chars stops at the first character it can't use, so comparing
// `at` with `end` is what turns "12a" away.
std::optional<int32_t> WholeNumber(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

// friend id -> (level -> score); a member that is not such a table fails the whole reply, so
// no half-read scores reach the friends.
engine::Result<std::map<std::string, std::map<int32_t, int32_t>>> FriendsLevels(const std::string& wwwData) {
    auto reply = BareObject(wwwData);
    if (!reply) return engine::Failure{reply.error()};
    std::map<std::string, std::map<int32_t, int32_t>> table;
    for (const auto& [friendId, levels] : reply->items()) {
        if (!levels.is_object()) return engine::Failure{friendId + ": expected an object"};
        // Creates the friend's entry before any score is read, so a friend with an empty level
        // table still appears in the result, with no scores.
        auto& scores = table[friendId];
        for (const auto& [level, score] : levels.items()) {
            std::optional<int32_t> number = WholeNumber(level);
            auto value = JsonRecord::FromJson<int32_t>(score);
            if (!number || !value) return engine::Failure{friendId + "." + level + ": expected a level and a score"};
            // Keys are compared as numbers from here on: "7" and "07" are both level 7, and the
            // one visited later stays.
            scores[*number] = *value;
        }
    }
    return table;
}

// Returns void so that the void reply callbacks can log and leave in one statement, `return
// WarnFailed(...)`.
void WarnFailed(const char* name, const std::string& wwwData) {
    KDebug::LogWarning(std::string("www ") + name + " error. error data: " + wwwData);
}

}  // namespace

// The test ids stand in only for an arena request made in the editor. The level scores ask with
// `arena` false and so use the player's real friend list even there.
std::vector<std::string> KDBWebService::FriendsListToSend(bool arena) {
    if (arena && PlatformInfo::IsEditor()) return {"testfriend1", "testfriend2", "testfriend3", "testfriend4"};
    return KPlayer::GetFBFriendsUsingAppList();
}

void KDBWebService::KGetFBPlayerData() {
    Body body = Body::object();
    body["fbid"] = KPlayer::GetPlayerFBID();
    auto done = [](bool wwwError, const std::string& wwwData) {
        if (wwwError) return WarnFailed("KGetFBPlayerData", wwwData);
        Body reply;
        // Both a failed request and a reply that doesn't pass the check leave before
        // SetLivesLists, so the lives lists the player already has stay as they were.
        if (!UtilIsRequestSuccsses(wwwData, reply)) return;
        KPlayer::SetLivesLists(reply);
    };
    StartCoroutine(UtilDoWWWRequest(HttpRequestType::POST, "GetFBPlayerData", std::move(body), done,
                                    kRequestTimeLimit));
}

// Sends the changed values under the player's social id. The caller gets no result back: a failed
// request is logged in the callback, and the content of the reply is not used.
void KDBWebService::KSaveFBPlayerData(const StringDictionary& dataToSave) {
    Body body = Body::object();
    body["fbid"] = KPlayer::GetPlayerFBID();
    body["dataToUpdate"] = DynamoDictionaryFormat(dataToSave);
    auto done = [](bool wwwError, const std::string& wwwData) {
        if (wwwError) return WarnFailed("KSaveFBPlayerData", wwwData);
        Body ignored;
        UtilIsRequestSuccsses(wwwData, ignored);
    };
    StartCoroutine(UtilDoWWWRequest(HttpRequestType::POST, "SaveFBPlayerData", std::move(body), done,
                                    kRequestTimeLimit));
}

void KDBWebService::KGetFriendsLevels(int32_t currentChapter) {
    KDebug::LogWarning("KGetFriendsLevels");
    // 0 means the chapter the player has reached, worked out from the number of level scores; any
    // other value is taken as the chapter number itself.
    const int32_t chapterNumber =
        currentChapter == 0 ? KChapters::GetChapterNumber(KPlayer::GetLevelScoresCount()) : currentChapter;
    const auto& chapters = KChapters::Chapters();
    auto chapter = chapters.find(chapterNumber);
    // Leaves before anything is sent or marked, so an unknown chapter never enters
    // loadedSegmentsForFriendsLevels.
    if (chapter == chapters.end()) {
        KDebug::LogWarning("www GetFriendsLevels: there is no chapter " + std::to_string(chapterNumber));
        return;
    }
    Body body = Body::object();
    body["firstLevel"] = chapter->second.startLevel;
    body["lastLevel"] = chapter->second.endLevel;
    body["friendsList"] = FriendsListToSend(false);
    // The chapter number is captured by value because the callback may run after this method has
    // returned.
    auto done = [chapterNumber](bool wwwError, const std::string& wwwData) {
        // A failed request returns before the chapter is marked as loaded, so it can still be
        // asked for again. Keep this check ahead of the push_back.
        if (wwwError) return WarnFailed("GetFriendsLevels", wwwData);
        // Loaded even when the answer does not read: asking again would get the same answer.
        KPlayer::loadedSegmentsForFriendsLevels.push_back(chapterNumber);
        auto table = FriendsLevels(wwwData);
        if (!table) {
            KDebug::LogWarning("www GetFriendsLevels: the answer does not read: " + table.error());
            return;
        }
        // Reached only with a table that was read in full. FriendsLevels gives either every
        // friend's scores or an error, so the player's friends are never updated from part of a
        // reply.
        KPlayer::SetFriendsLevelScores(std::move(*table));
    };
    StartCoroutine(UtilDoWWWRequest(HttpRequestType::POST, "GetFriendsLevels", std::move(body), done,
                                    kRequestTimeLimit));
}

void KDBWebService::KGetArenaFriends() {
    engine::Log::Info("www GetArenaFriends");
    Body body = Body::object();
    body["friendsList"] = FriendsListToSend(true);
    auto done = [](bool wwwError, const std::string& wwwData) {
        engine::Log::Info("www GetArenaFriends done");
        if (wwwError) {
            engine::Log::Warning("www GetArenaFriends error. error data: " + wwwData);
            return;
        }
        engine::Log::Info("www GetArenaFriends: " + wwwData);
        // The player may have left the arena while the answer travelled.
        if (engine::SceneManager::ActiveSceneName() != KGameSettings::sceneArena) return;
        // The scene check alone isn't enough, as the instance can be null, so it is tested as
        // well. The reply is handed over as raw text, without a parse or a success check here.
        if (KArenaFriends* friends = KArenaFriends::instance.get()) friends->SetArenaFriends(wwwData);
    };
    StartCoroutine(UtilDoWWWRequest(HttpRequestType::POST, "GetArenaFriends", std::move(body), done,
                                    kRequestTimeLimit));
}

// The version comes first, then the scores in level order up to the first one below 1. Version 3
// with scores 120, 80, 0, 50 gives [3, 120, 80]: the 50 is left out too, so a score's place in the
// list always tells its level.
std::vector<int32_t> KDBWebService::ArenaScoresToSave(const KArenaData& arenaData) {
    std::vector<int32_t> scores{arenaData.version};
    for (const auto& level : arenaData.arenaLevels) {
        if (level.score < 1) break;
        scores.push_back(level.score);
    }
    return scores;
}

void KDBWebService::SaveUserArena(const KArenaData& arenaData) {
    Body body = Body::object();
    // The editor saves under the machine's id instead of the player's social id.
    body["FBID"] = PlatformInfo::IsEditor() ? machineID_ : KPlayer::GetPlayerFBID();
    body["arena"] = JsonRecord::Dump(Json(ArenaScoresToSave(arenaData)));
    auto done = [](bool wwwError, const std::string& wwwData) {
        if (wwwError) return WarnFailed("SaveUserArena", wwwData);
        Body reply;
        if (UtilIsRequestSuccsses(wwwData, reply)) engine::Log::Info("www arena data: " + wwwData);
    };
    StartCoroutine(UtilDoWWWRequest(HttpRequestType::POST, "SaveUserArena", std::move(body), done,
                                    kRequestTimeLimit));
}

// Takes the id by value because a coroutine can outlive the caller's string. The result goes to
// KSceneGarden::loadedGarden rather than back to the caller, and each path through the callback
// sets it: the friend's garden, or the default one when the request fails or the reply can't be
// read.
engine::Routine KDBWebService::KGetFriendGarden(std::string fbID) {
    Body body = Body::object();
    body["friendsID"] = fbID;
    auto done = [](bool wwwError, const std::string& wwwData) {
        if (wwwError) {
            KSceneGarden::loadedGarden = KFriendGarden::GetDefaultGarden();
            return WarnFailed("GetFriendGarden", wwwData);
        }
        auto reply = BareObject(wwwData);
        // Carries the parse error over into `states`, so the one check below covers both a reply
        // that is no object and an object that doesn't convert to a map of strings.
        auto states = reply ? JsonRecord::FromJson<std::map<std::string, std::string>>(*reply)
                            : engine::Result<std::map<std::string, std::string>>(engine::Failure{reply.error()});
        if (!states) {
            KSceneGarden::loadedGarden = KFriendGarden::GetDefaultGarden();
            KDebug::LogWarning("www GetFriendGarden error. error data: " + states.error());
            return;
        }
        KSceneGarden::loadedGarden = KFriendGarden(std::move(*states));
    };
    co_await UtilDoWWWRequest(HttpRequestType::POST, "GetFriendsGarden", std::move(body), done, kRequestTimeLimit);
}
