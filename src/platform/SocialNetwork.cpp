/*
 * Implements a social network twice: a desktop one driven by a JSON file in the data folder, and a
 * scripted fake for tests. The desktop one loads its profile and session once through Read,
 * answers each request before the call returns, and saves session changes back through
 * WriteSession. The fake first records a call in its calls list and then, for requests with a
 * scripted reply, passes the call's index to Run, which prepares the result and delivers it
 * through Answer at once, later or not at all. Delayed answers check a weak alive flag first,
 * because they may fire after the fake is gone.
 */
#include "platform/SocialNetwork.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Routine.h"

namespace platform {

namespace {

std::filesystem::path DesktopFile() {
    return std::filesystem::path(engine::Paths::DataFolder()) / DesktopSocialNetwork::kFileName;
}

// The friends of the file as the graph lists them: {"data": [...]}, each with a picture map.
engine::Json FriendsList(const engine::Json& friends) {
    engine::Json data = engine::Json::array();
    if (!friends.is_array()) return {{"data", data}};
    for (const engine::Json& entry : friends) {
        // An entry without a text id is skipped, so one bad friend does not cost the rest of the
        // list.
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string()) continue;
        engine::Json person = {{"id", entry["id"]}, {"first_name", entry.value("first_name", "")}};
        // The file holds a plain picture text, while the graph nests it: "a.png" becomes {"data":
        // {"url": "a.png"}}.
        if (entry.contains("picture") && entry["picture"].is_string())
            person["picture"] = {{"data", {{"url", entry["picture"]}}}};
        data.push_back(std::move(person));
    }
    return {{"data", data}};
}

}  // namespace

// ---- Desktop ----

DesktopSocialNetwork::DesktopSocialNetwork() { Read(); }

// Works without the file: fromFile_ is false, so WriteSession does nothing. An empty user sets
// neither a session nor a profile.
DesktopSocialNetwork::DesktopSocialNetwork(std::string localUser) : fromFile_(false) {
    if (localUser.empty()) return;
    session_ = true;
    profile_ = {{"id", localUser}, {"first_name", "Player"}};
}

// Fills the profile and the session only after the checks pass, so each early return leaves both
// at their initial values. A missing file is normal and gives no warning; a malformed one does.
void DesktopSocialNetwork::Read() {
    std::ifstream in(DesktopFile());
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = engine::JsonRecord::ParseText(text.str());
    const std::string where = DesktopFile().string();
    if (!parsed || !parsed->is_object()) {
        engine::Log::Warning(std::string(kPrefix) + where + " does not read as a JSON object; nobody can sign in");
        return;
    }
    const engine::Json& file = *parsed;
    auto profile = file.find("profile");
    if (profile == file.end() || !profile->is_object() || !profile->contains("id") || !(*profile)["id"].is_string()) {
        engine::Log::Warning(std::string(kPrefix) + where + " has no \"profile\" with an \"id\"; nobody can sign in");
        return;
    }
    // Rebuilds the profile from the known members instead of copying it, so a first name or
    // picture that is not text is left out.
    profile_ = {{"id", (*profile)["id"]}};
    if (profile->contains("first_name") && (*profile)["first_name"].is_string())
        profile_["first_name"] = (*profile)["first_name"];
    if (profile->contains("picture") && (*profile)["picture"].is_string())
        profile_["picture"] = {{"data", {{"url", (*profile)["picture"]}}}};
    profile_["friends"] = FriendsList(profile->value("friends", engine::Json::array()));
    // Read last, so a file with "session": true but no usable profile does not sign anybody in.
    session_ = file.value("session", false);
}

// Reads the file again and changes only "session", which keeps its other members and the plain
// form of the profile. Writing profile_ instead would store the nested picture, which Read does
// not take as text.
void DesktopSocialNetwork::WriteSession() const {
    if (!fromFile_) return;
    std::ifstream in(DesktopFile());
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = engine::JsonRecord::ParseText(text.str());
    // A file that is missing or does not parse is left alone, neither created nor overwritten.
    if (!parsed || !parsed->is_object()) return;
    engine::Json file = *parsed;
    file["session"] = session_;
    std::ofstream out(DesktopFile(), std::ios::trunc);
    out << file.dump(2) << '\n';
    if (!out) engine::Log::Warning(std::string(kPrefix) + "the session could not be written to " + DesktopFile().string());
}

// Completes before returning, so the caller must be ready for onInitComplete during this call. The
// second callback is ignored.
void DesktopSocialNetwork::Init(std::function<void()> onInitComplete, std::function<void(bool)>) {
    initialized_ = true;
    if (onInitComplete) onInitComplete();
}

// Requested permissions are ignored; having a profile id is all that decides success. The session
// is set and saved before `done` runs, so the callback can make graph requests straight away.
void DesktopSocialNetwork::LogInWithReadPermissions(const std::vector<std::string>&, SocialCallback done) {
    if (!profile_.contains("id")) {
        engine::Log::Info(std::string(kPrefix) + "no desktop profile in " + DesktopFile().string());
        if (done) done(SocialResult::Failed("there is no desktop profile to sign in with"));
        return;
    }
    session_ = true;
    WriteSession();
    if (done) done(SocialResult::Ok({{"access_token", "desktop"}}));
}

void DesktopSocialNetwork::LogOut() {
    // Without a session there is nothing to change, so the file is not rewritten.
    if (!session_) return;
    session_ = false;
    WriteSession();
}

// Without a callback the request has no effect here, so it returns at once. Signing in is required
// for every query, deletes included.
void DesktopSocialNetwork::GraphRequest(const std::string& query, GraphMethod method, SocialCallback done) {
    if (!done) return;
    if (!session_) {
        done(SocialResult::Failed("not signed in"));
        return;
    }
    // Tested before the paths, so a delete succeeds whatever it names.
    if (method == GraphMethod::Delete) {
        done(SocialResult::Ok({{"success", true}}));
    } else if (query.rfind("/me?", 0) == 0) {
        done(SocialResult::Ok(profile_));
    } else if (query.rfind("/me/apprequests", 0) == 0) {
        done(SocialResult::Ok({{"data", engine::Json::array()}}));
    } else {
        done(SocialResult::Failed("the desktop knows no graph path " + query));
    }
}

// No link is a success with an empty object here, whereas the deferred fetch below reports it as a
// failure.
void DesktopSocialNetwork::GetAppLink(SocialCallback done) {
    if (done) done(SocialResult::Ok(engine::Json::object()));
}

void DesktopSocialNetwork::FetchDeferredAppLink(SocialCallback done) {
    if (done) done(SocialResult::Failed("no deferred app link on the desktop"));
}

// Needs no session. Recipients are joined with commas for the log, so ids 7 and 9 show as "7,9",
// and the answer returns them as a list with a request number that rises by one per call.
void DesktopSocialNetwork::AppRequest(const SocialAppRequest& request, SocialCallback done) {
    std::string to;
    for (const std::string& id : request.to) to += (to.empty() ? "" : ",") + id;
    engine::Log::Info(std::string(kPrefix) + "app request \"" + request.title + "\" to " + to);
    if (done) done(SocialResult::Ok({{"request", std::to_string(nextRequest_++)}, {"to", request.to}}));
}

void DesktopSocialNetwork::FeedShare(const SocialFeedShare& share, SocialCallback done) {
    engine::Log::Info(std::string(kPrefix) + "shared " + share.link);
    if (done) done(SocialResult::Ok({{"postId", "desktop"}}));
}

void DesktopSocialNetwork::LogAppEvent(const std::string& name, float valueToSum, const AnalyticsParameters& parameters) {
    engine::Log::Info(std::string(kPrefix) + "app event " + name + " " + AnalyticsParameters::ValueText(valueToSum) +
                      " " + parameters.ToText());
}

void DesktopSocialNetwork::LogPurchase(float amount, const std::string& currency, const AnalyticsParameters& parameters) {
    engine::Log::Info(std::string(kPrefix) + "purchase " + AnalyticsParameters::ValueText(amount) + " " + currency +
                      " " + parameters.ToText());
}

// ---- Fake ----

namespace {

// The parameters are taken by value because the coroutine outlives the call that starts it.
// `answer` holds a plain pointer to the fake, so it must not run once the alive flag has expired.
engine::Routine AnswerLater(std::weak_ptr<bool> alive, float seconds, std::function<void()> answer) {
    co_await engine::WaitForSeconds(seconds);
    if (!alive.expired()) answer();
}

}  // namespace

// Fixes the result now, before any wait, so changing the script afterwards does not alter a late
// answer. Fails wins over `cancelled`, and a null scripted result means the default is used.
// `before` updates the fake's state ahead of the caller's callback; under Never it does not run,
// as the test then calls Answer itself.
void FakeSocialNetwork::Run(size_t index, const FakeSocialScript& script, engine::Json defaultResult,
                            std::function<void(const SocialResult&)> before) {
    SocialResult result;
    if (script.answer == FakeAnswer::Fails) {
        result = SocialResult::Failed(script.error);
    } else if (script.cancelled) {
        result = SocialResult::Cancelled();
    } else {
        result = SocialResult::Ok(script.result.is_null() ? std::move(defaultResult) : script.result);
    }
    // Captures copies and an index, not references: the script may be a local of GraphRequest, and
    // the calls list may grow and move before a late answer.
    auto answer = [this, index, result, before] {
        if (before) before(result);
        Answer(index, result);
    };
    switch (script.answer) {
        case FakeAnswer::AtOnce:
        case FakeAnswer::Fails: answer(); break;
        case FakeAnswer::Late: engine::Routines::Start(AnswerLater(alive_, script.lateSeconds, answer)); break;
        case FakeAnswer::Never: break;
    }
}

// Answers a recorded call at most once; an unknown index or a second answer returns false and
// calls nothing.
bool FakeSocialNetwork::Answer(size_t index, const SocialResult& result) {
    if (index >= calls.size() || calls[index].answered) return false;
    // Marked before the callback runs, so an Answer for the same call from inside it is refused.
    calls[index].answered = true;
    // Copied out first: the callback may make new requests, which grow `calls` and could move the
    // entry while its function is running.
    SocialCallback done = calls[index].done;
    if (done) done(result);
    return true;
}

// An empty path matches any path. The pointers refer into `calls`, so use them before another call
// is recorded.
std::vector<const FakeSocialNetwork::Call*> FakeSocialNetwork::CallsOf(const std::string& name,
                                                                      const std::string& path) const {
    std::vector<const Call*> found;
    for (const Call& call : calls)
        if (call.name == name && (path.empty() || call.path == path)) found.push_back(&call);
    return found;
}

// Uses the task-based `reply` instead of Run. A failed start still calls onInitComplete but leaves
// `initialized` as it was, so callers must check the state and not rely on the callback.
void FakeSocialNetwork::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) {
    hideGame = std::move(onHideGame);
    calls.push_back({.name = "Init"});
    engine::Task<void> init = reply.Start();
    auto ready = [this, onInitComplete](const engine::Task<void>& task) {
        if (task.IsSuccessful()) initialized = true;
        if (onInitComplete) onInitComplete();
    };
    // AtOnce and Fails have finished by now, so the callback runs before Init returns; Late and
    // Never go through the continuation.
    if (init.IsDone()) {
        ready(init);
    } else {
        // The late routine owns its task source and can finish after the fake is destroyed, so the
        // continuation checks the flag before using `this`.
        std::weak_ptr<bool> alive = alive_;
        init.ContinueWith([alive, ready](const engine::Task<void>& task) {
            if (!alive.expired()) ready(task);
        });
    }
}

void FakeSocialNetwork::ActivateApp() {
    ++activations;
    calls.push_back({.name = "ActivateApp"});
}

// The call must be recorded before Run, which finds it by index. `loggedIn` changes ahead of
// `done`, and only on success, so the callback already sees the new state.
void FakeSocialNetwork::LogInWithReadPermissions(const std::vector<std::string>& permissions, SocialCallback done) {
    calls.push_back({.name = "LogIn", .permissions = permissions, .done = std::move(done)});
    Run(calls.size() - 1, loginReply, engine::Json{{"access_token", "fake"}}, [this](const SocialResult& result) {
        if (!result.HasError() && !result.cancelled) loggedIn = true;
    });
}

void FakeSocialNetwork::LogOut() {
    calls.push_back({.name = "LogOut"});
    loggedIn = false;
}

// Builds the answer for a query whose script gives no result, from the state the test has set up.
engine::Json FakeSocialNetwork::GraphDefault(const std::string& query, GraphMethod method) {
    if (method == GraphMethod::Delete) {
        // Drops the leading slash to get the id: deleting "/42" removes each "42" from
        // pendingRequests, so a later "/me/apprequests" no longer lists it.
        std::erase(pendingRequests, query.substr(1));
        return {{"success", true}};
    }
    if (query.rfind("/me?", 0) == 0) {
        // A profile set by the test is returned even when signed out. Without one, the answer is
        // the user id while signed in and {} otherwise.
        if (!profile.is_null()) return profile;
        return loggedIn ? engine::Json{{"id", userId}} : engine::Json::object();
    }
    if (query.rfind("/me/apprequests", 0) == 0) {
        engine::Json data = engine::Json::array();
        for (const std::string& id : pendingRequests) data.push_back({{"id", id}});
        return {{"data", data}};
    }
    return engine::Json::object();
}

void FakeSocialNetwork::GraphRequest(const std::string& query, GraphMethod method, SocialCallback done) {
    calls.push_back({.name = "Graph", .path = query, .method = method, .done = std::move(done)});
    // Scripts match on the full query text, so a script for "/me?fields=id" does not serve
    // "/me?fields=name". A query without a script gets a default-constructed one.
    auto script = graphReplies.find(query);
    const FakeSocialScript plain;
    const FakeSocialScript& chosen = script == graphReplies.end() ? plain : script->second;
    // A scripted success names its own answer; the default is read when the answer goes out.
    Run(calls.size() - 1, chosen, chosen.answer == FakeAnswer::Fails ? engine::Json() : GraphDefault(query, method));
}

void FakeSocialNetwork::GetAppLink(SocialCallback done) {
    calls.push_back({.name = "AppLink", .done = std::move(done)});
    Run(calls.size() - 1, appLinkReply, engine::Json::object());
}

void FakeSocialNetwork::FetchDeferredAppLink(SocialCallback done) {
    calls.push_back({.name = "DeferredAppLink", .done = std::move(done)});
    Run(calls.size() - 1, deferredAppLinkReply, engine::Json::object());
}

// The default answer repeats the recipients under a fixed request id, and nothing is added to
// pendingRequests.
void FakeSocialNetwork::AppRequest(const SocialAppRequest& request, SocialCallback done) {
    calls.push_back({.name = "AppRequest", .appRequest = request, .done = std::move(done)});
    Run(calls.size() - 1, appRequestReply, engine::Json{{"request", "fake-request"}, {"to", request.to}});
}

void FakeSocialNetwork::FeedShare(const SocialFeedShare& share, SocialCallback done) {
    calls.push_back({.name = "FeedShare", .share = share, .done = std::move(done)});
    Run(calls.size() - 1, shareReply, engine::Json{{"postId", "fake-post"}});
}

}  // namespace platform
