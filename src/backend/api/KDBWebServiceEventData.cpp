// The event records kept per player on the backend: collected gifts, welcome back, the one-off
// gift, makeover skins, what's new, beasts, the seasonal ticket, birthday and treasure map.
#include <algorithm>
#include <cctype>
#include <utility>

#include "backend/api/KDBWebService.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "events/skins/PlayerSkinData.h"
#include "events/razoraviver/RazoRaviver.h"
#include "events/seasonticket/SeasonalTicket.h"
#include "foundation/DeviceInfo.h"
#include "foundation/PlatformInfo.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/KDebug.h"
#include "shell/popups/WhatsNewController.h"
#include "shop/TreasureMap.h"
#include "social/network/KSingletoneFacebook.h"

namespace {

using Body = KDBWebService::Body;

// A fetch reply read as an object: any JSON value, a JSON string read as its text, then an
// object. An empty body reads as an empty object; nothing when it does not read.
std::optional<Body> ReplyObject(const std::string& wwwData) {
    // all_of is true for an empty range, so "" and " \n" both give an empty object. Callers rely
    // on the difference between that, an answer without data, and nothing, an answer that does not
    // read.
    if (std::all_of(wwwData.begin(), wwwData.end(), [](unsigned char c) { return std::isspace(c); }))
        return Body::object();
    auto value = engine::JsonRecord::ParseText(wwwData);
    if (!value) return std::nullopt;
    // One layer of quoting is removed. If the text inside is again a JSON string, it fails the
    // object test below.
    if (value->is_string()) {
        value = engine::JsonRecord::ParseText(value->get<std::string>());
        if (!value) return std::nullopt;
    }
    if (!value->is_object()) return std::nullopt;
    return std::move(*value);
}

// A record member: its JSON text in a string, or the record itself. Null and an empty text hold
// no record (nothing, no failure).
template <class T>
engine::Result<std::optional<T>> RecordMember(const Body& member) {
    // Three outcomes leave this function: a failure with its error, a success holding no record,
    // and a success holding one. Callers therefore test the result first and the optional inside
    // it second.
    if (member.is_null() || (member.is_string() && member.get<std::string>().empty()))
        return std::optional<T>();
    // The member "{\"a\":1}" is parsed from its text, while the bare member {"a":1} is converted
    // directly; both give the same record.
    auto record = member.is_string() ? engine::JsonRecord::Parse<T>(member.get<std::string>())
                                     : engine::JsonRecord::FromJson<T>(member);
    if (!record) return engine::Result<std::optional<T>>::Fail(record.error());
    return std::optional<T>(std::move(*record));
}

// The device's copy of a record stored as JSON text; nothing when none is stored.
template <class T>
engine::Result<std::optional<T>> Stored(const std::string& text) {
    // Has the same three outcomes as RecordMember, so a device without a record is not mistaken
    // for one whose record is damaged.
    if (text.empty()) return std::optional<T>();
    auto record = engine::JsonRecord::Parse<T>(text);
    if (!record) return engine::Result<std::optional<T>>::Fail(record.error());
    return std::optional<T>(std::move(*record));
}

// Replaces the beast data in memory and does not save it. Clearing the hatchery here thus affects
// the copy in use, not the one the device has stored.
void UseLocalBeastData(bool clearHatchery) {
    BeastData local = RazoRaviver::GetBeastDataLocal();
    if (clearHatchery) local.ClearHatchery();
    RazoRaviver::beastData = std::move(local);
}

// Picks between the backend's record and the device's, then installs and saves the winner. The
// reply must contain "beastData", as at() throws otherwise; GetRazoRaviverBeastData checks this
// before calling.
void ChooseBeastData(const Body& reply, bool clearHatchery, bool overrideIfRemoteExists) {
    auto remote = RecordMember<BeastData>(reply.at("beastData"));
    auto stored = Stored<BeastData>(KPlayerPrefs::GetRazoRaviverBeastData());
    // If either record is damaged, no choice is made and the data in memory stays. The message
    // names the remote error first when both fail.
    if (!remote || !stored) {
        engine::Log::Error("GetRazoRaviverBeastData: " + (remote ? stored.error() : remote.error()));
        return;
    }
    // Both candidates are cleared before the choice, so the winner has an empty hatchery whichever
    // side it comes from.
    if (clearHatchery) {
        if (*remote) (*remote)->ClearHatchery();
        if (*stored) (*stored)->ClearHatchery();
    }
    std::optional<BeastData> chosen;
    // With the override the device's record is not considered, even if it is newer. A remote
    // record that is absent or has no beasts leaves nothing chosen, and the current data stays.
    if (overrideIfRemoteExists) {
        // A copy without beasts would wipe the collection of this device.
        if (*remote && !(*remote)->beastiary.collection.empty()) chosen = *remote;
    } else if (!*remote) {
        // May itself be empty, when neither side has a record; the check after the choice handles
        // that.
        chosen = *stored;
    } else if (!*stored || (*remote)->timeSaved >= (*stored)->timeSaved) {
        // A tie goes to the backend: with remote 100 and stored 100 the remote record is used,
        // with stored 101 the device's one is.
        chosen = *remote;
    } else {
        chosen = *stored;
    }
    if (!chosen) return;
    // The save takes no argument, so the chosen record has to be in place before it is called.
    RazoRaviver::beastData = std::move(*chosen);
    RazoRaviver::SaveBeastData();
}

// Works like ChooseBeastData, with two differences: the override accepts any remote record that
// exists, and equal times are decided for the device. "seasonalTicketData" must be present in the
// reply.
void ChooseSeasonalTicketData(const Body& reply, bool clearExistingData, bool overrideIfRemoteExists) {
    auto remote = RecordMember<SeasonalTicketData>(reply.at("seasonalTicketData"));
    auto stored = Stored<SeasonalTicketData>(KPlayerPrefs::GetSeasonalTicketData());
    if (!remote || !stored) {
        engine::Log::Error("GetSeasonalTicketData: " + (remote ? stored.error() : remote.error()));
        return;
    }
    // Clearing comes before the choice, so the old progress cannot return through the copy that
    // wins.
    if (clearExistingData) {
        if (*remote) (*remote)->ClearData();
        if (*stored) (*stored)->ClearData();
    }
    std::optional<SeasonalTicketData> chosen;
    if (overrideIfRemoteExists) {
        chosen = *remote;
    } else if (!*remote) {
        // When both sides lack a record this stays empty and the function returns without setting
        // or saving anything.
        chosen = *stored;
    } else if (!*stored || (*remote)->timeSaved > (*stored)->timeSaved) {
        chosen = *remote;
    } else {
        // Reached when the device's record is newer or equally old: remote 100 against stored 100
        // keeps the stored one, because the test above is a strict comparison.
        chosen = *stored;
    }
    if (!chosen) return;
    SeasonalTicket::SetSeasonalTicketData(std::move(*chosen));
    SeasonalTicket::SaveSeasonalTicketData();
}

// "true" or "false" in any letter case.
std::optional<bool> TextFlag(const Body& value) {
    // Only a JSON string counts; a bare true gives nothing. Unlike ReadSwitch, surrounding spaces
    // are not removed, so " true" gives nothing too.
    if (!value.is_string()) return std::nullopt;
    std::string text = value.get<std::string>();
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

// A save's reply is not read; only its failure is logged.
KDBWebService::RequestDone LogSaveFailure(std::string prefix) {
    // The returned callback owns its prefix, since it runs after the save method that built it has
    // returned.
    return [prefix = std::move(prefix)](bool wwwError, const std::string& wwwData) {
        if (wwwError) KDebug::LogWarning(prefix + wwwData);
    };
}

}  // namespace

// Starts a request body with the player's identity under the given rule. Nothing means the player
// has no usable id, and the caller then sends no request. SignInIdAlways and Plain always give a
// body, which is why their callers dereference the result without a test; a change to those two
// cases must keep that.
std::optional<KDBWebService::Body> KDBWebService::EventDataIdentityBody(EventDataIdentity rule) const {
    Body body = Body::object();
    switch (rule) {
        case EventDataIdentity::SignedInElseGamesService: {
            const std::string& social = KPlayer::myFBUser.fbID;
            // An empty id and "0" both stand for no Facebook id. In either case, or when not
            // logged in, the games service id is tried next, and without that there is no
            // identity.
            if (KSingletoneFacebook::Instance().IsFbLoggedIn() && !social.empty() && social != "0") {
                body["fbid"] = social;
            } else if (std::optional<std::string> games = GamesServiceIdToSend()) {
                body["fbid"] = *games;
            } else {
                return std::nullopt;
            }
            return body;
        }
        case EventDataIdentity::RawId: {
            // Takes the id without asking whether the player is logged in. In the editor the
            // machine id stands in for it.
            const std::string id = PlatformInfo::IsEditor() ? machineID_ : KPlayer::myFBUser.fbID;
            if (id.empty() || id == "0") return std::nullopt;
            body["fbid"] = id;
            return body;
        }
        case EventDataIdentity::SignInId: {
            std::optional<std::string> fbid;
            // fbid is read only after GetFacebookID has returned true.
            if (!GetFacebookID(fbid)) return std::nullopt;
            body["fbid"] = *fbid;
            return body;
        }
        case EventDataIdentity::SignInIdAlways: {
            std::optional<std::string> fbid;
            body["deviceID"] = DeviceInfo::GetDeviceID();
            // Without a sign-in the member is sent as an explicit null rather than left out; the
            // device id still identifies the player. Both branches are wrapped in Body because the
            // conditional needs one common type.
            body["fbid"] = GetFacebookID(fbid) ? Body(*fbid) : Body(nullptr);
            return body;
        }
        case EventDataIdentity::Plain:
            // The member is "deviceId" here and "deviceID" in the case above. They are different
            // names in JSON, so the spelling has to stay with its rule.
            body["deviceId"] = KPlayer::deviceID();
            body["fbid"] = KPlayer::myFBUser.fbID;
            return body;
    }
    // Each case above returns, so this is reached only by a value outside the listed rules.
    return std::nullopt;
}

// The common way out for the event requests below. It starts the request and returns; both success
// and failure are reported through done.
void KDBWebService::SendEventData(const std::string& endpoint, Body body, RequestDone done) {
    StartCoroutine(UtilDoWWWRequest(HttpRequestType::POST, endpoint, std::move(body), std::move(done),
                                    kRequestTimeLimit));
}

// ---- Collected gifts ----

void KDBWebService::CheckCollectedGifts() {
    // The backend is asked only while the device holds no consumed gifts, so a local record is not
    // overwritten by the fetched one.
    if (KPlayerPrefs::GetConsumedGifts()) return;
    std::optional<Body> body = EventDataIdentityBody(EventDataIdentity::SignedInElseGamesService);
    if (!body) return;
    SendEventData("GetCollectedGifts", std::move(*body), [](bool wwwError, const std::string& wwwData) {
        if (wwwError) return;
        std::optional<Body> reply = ReplyObject(wwwData);
        if (!reply || !reply->contains("collectedGiftsData")) return;
        auto gifts = RecordMember<KPlayerPrefs::IntListMap>(reply->at("collectedGiftsData"));
        // The first star opens the result, the second the optional in it. A record that is damaged
        // or absent leaves the preferences as they are.
        if (gifts && *gifts) KPlayerPrefs::SetConsumedGifts(**gifts);
    });
}

void KDBWebService::SetCollectedGifts(const std::map<std::string, std::vector<int32_t>>& data) {
    std::optional<Body> body = EventDataIdentityBody(EventDataIdentity::SignedInElseGamesService);
    if (!body) return;
    (*body)["collectedGiftsData"] = engine::JsonRecord::ToText(data);
    // The map travels as JSON text inside a string member, one of the two forms RecordMember reads
    // back.
    SendEventData("SetCollectedGifts", std::move(*body), LogSaveFailure("SetCollectedGifts error: "));
}

// ---- Welcome back ----

void KDBWebService::CheckWelcomeBackCondition() {
    // Until the backend says otherwise the player has not been away.
    KPlayerPrefs::SetWelcomeBackCondition(false);
    // The Plain rule always gives a body, so it is dereferenced directly.
    Body body = *EventDataIdentityBody(EventDataIdentity::Plain);
    body["daysPassed"] = KMetaData::welcomeBackAfterDays;
    SendEventData("GetWelcomeBackData", std::move(body), [](bool wwwError, const std::string& wwwData) {
        if (wwwError) {
            KDebug::LogWarning("www GetSpecialEventsData error. error data: " + wwwData);
            return;
        }
        Body reply;
        // A refused reply returns here and leaves the condition at the false set before the
        // request.
        if (!UtilIsRequestSuccsses(wwwData, reply)) return;
        auto message = reply.find("message");
        // The condition becomes true only for the text "true" in any letter case. A missing
        // message, a message that is not a string and any other word give false.
        KPlayerPrefs::SetWelcomeBackCondition(message != reply.end() && TextFlag(*message).value_or(false));
    });
}

void KDBWebService::SetWelcomeBackLastTimePlayed() {
    // The body holds only the two ids; no time is sent with it.
    SendEventData("SetWelcomeBackData", *EventDataIdentityBody(EventDataIdentity::Plain),
                  LogSaveFailure("www SetWelcomeBackData error. error data: "));
}

// ---- One-off gift ----

void KDBWebService::CheckExtraGifts() {
    SendEventData("GetGiftData", *EventDataIdentityBody(EventDataIdentity::Plain),
                  [](bool wwwError, const std::string& wwwData) {
                      if (wwwError) {
                          KDebug::LogWarning("www GetGiftData error. error data: " + wwwData);
                          return;
                      }
                      // No gift waiting is an empty answer, not a gift without rewards.
                      std::optional<Body> reply = ReplyObject(wwwData);
                      // A damaged reply and an empty one are handled alike: a gift already stored
                      // stays as it is.
                      if (!reply || reply->empty()) return;
                      // The reply object is itself the gift here, not a wrapper with the record in
                      // a named member as in the other fetches.
                      auto gift = engine::JsonRecord::FromJson<PlayerGift>(*reply);
                      if (gift) KPlayerPrefs::SetPlayerGiftData(*gift);
                  });
}

// ---- Makeover skins ----

void KDBWebService::GetMakeoverSkinsData() {
    std::optional<Body> body = EventDataIdentityBody(EventDataIdentity::RawId);
    if (!body) return;
    SendEventData("GetMakeoverSkinsData", std::move(*body), [](bool wwwError, const std::string& wwwData) {
        if (wwwError) {
            KDebug::LogWarning("www get makeover error data: " + wwwData);
            return;
        }
        std::optional<Body> reply = ReplyObject(wwwData);
        if (!reply || !reply->contains("makeoverSkinsData")) return;
        auto skins = RecordMember<PlayerSkinData::OwnedSkinsMap>(reply->at("makeoverSkinsData"));
        // A damaged record is logged, while a null or empty one passes silently below. Neither
        // changes the skins the player has.
        if (!skins) {
            KDebug::LogWarning("GetMakeoverSkinsData: " + skins.error());
            return;
        }
        // The pointer refers to the map inside the local result, so it is valid only until this
        // callback returns.
        if (*skins) PlayerSkinData::SkinData().InitializeSkins(&**skins);
    });
}

void KDBWebService::SetMakeoverSkinsData() {
    // Uses the same identity rule as the fetch, so both address the record by the same id. Without
    // an id the owned skins are not sent.
    std::optional<Body> body = EventDataIdentityBody(EventDataIdentity::RawId);
    if (!body) return;
    (*body)["makeoverSkinsData"] = engine::JsonRecord::ToText(PlayerSkinData::SkinData().OwnedSkins);
    SendEventData("SetMakeoverSkinsData", std::move(*body), LogSaveFailure("www Set makeover error data: "));
}

// ---- What's new ----

void KDBWebService::GetWhatsNewData() {
    // Each path through the reply calls WhatsNewController::Init once, so the controller is always
    // told that the fetch is over. The second argument is false only when the request failed; an
    // answer without usable data passes true with nothing.
    SendEventData("GetWhatsNewData", *EventDataIdentityBody(EventDataIdentity::SignInIdAlways),
                  [](bool wwwError, const std::string& wwwData) {
                      if (wwwError) {
                          KDebug::LogWarning("www get whats_new error data: " + wwwData);
                          WhatsNewController::Init(std::nullopt, false);
                          return;
                      }
                      std::optional<Body> reply = ReplyObject(wwwData);
                      if (!reply || !reply->contains("whatsNewData")) {
                          WhatsNewController::Init(std::nullopt, true);
                          return;
                      }
                      std::optional<WhatsNewData> data = WhatsNewData::FromJson(reply->at("whatsNewData"));
                      // The failure is only logged. Init still runs with no data, as it does when
                      // the member is missing.
                      if (!data) engine::Log::Warning("Deserialization of whats new failed");
                      WhatsNewController::Init(data, true);
                  });
}

void KDBWebService::SetWhatsNewData(const std::string& json) {
    Body body = *EventDataIdentityBody(EventDataIdentity::SignInIdAlways);
    // The caller's text is stored as a string member without being parsed or checked here.
    body["whatsNewData"] = json;
    SendEventData("SetWhatsNewData", std::move(body), LogSaveFailure("www Set whatsnew error data: "));
}

// ---- Beasts ----

void KDBWebService::GetRazoRaviverBeastData(bool clearHatchery, bool overrideIfRemoteExists) {
    // Without an id there is nothing to ask the backend for, so the device's record is put to use
    // before this method returns.
    std::optional<Body> body = EventDataIdentityBody(EventDataIdentity::RawId);
    if (!body) {
        UseLocalBeastData(clearHatchery);
        return;
    }
    auto done = [clearHatchery, overrideIfRemoteExists](bool wwwError, const std::string& wwwData) {
        if (wwwError) {
            KDebug::LogWarning("www GetRazoRaviverBeastData error. error data: " + wwwData);
            UseLocalBeastData(clearHatchery);
            return;
        }
        std::optional<Body> reply = ReplyObject(wwwData);
        // An unreadable reply leaves the data in memory alone, whereas a failed request above
        // loads the device's record.
        if (!reply) {
            engine::Log::Warning("GetRazoRaviverBeastData: the reply does not read: " + wwwData);
            return;
        }
        // An empty object changes nothing either; only an object that has members but lacks
        // "beastData" falls back to the device's record.
        if (reply->empty()) return;
        if (!reply->contains("beastData")) {
            UseLocalBeastData(clearHatchery);
            return;
        }
        ChooseBeastData(*reply, clearHatchery, overrideIfRemoteExists);
    };
    SendEventData("GetRazoRaviverBeastData", std::move(*body), std::move(done));
}

void KDBWebService::SetRazoRaviverBeastData(const std::string& beastDataString) {
    // The record is sent only for a player with an id. The text is passed on as given, in the
    // string form that RecordMember reads.
    std::optional<Body> body = EventDataIdentityBody(EventDataIdentity::RawId);
    if (!body) return;
    (*body)["beastData"] = beastDataString;
    SendEventData("SetRazoRaviverBeastData", std::move(*body),
                  LogSaveFailure("www Set Razo Raviver Beast error. error data: "));
}

// ---- Seasonal ticket ----

void KDBWebService::GetSeasonalTicketData(bool clearExistingData, bool overrideIfRemoteExists) {
    std::optional<Body> body = EventDataIdentityBody(EventDataIdentity::SignInId);
    if (!body) {
        // No request will be sent, so no reply can set this flag later; it is set here and the
        // local record is used.
        SeasonalTicket::isRemoteDataReceived = true;
        SeasonalTicket::SetLocalSeasonalTicketData(clearExistingData);
        return;
    }
    auto done = [clearExistingData, overrideIfRemoteExists](bool wwwError, const std::string& wwwData) {
        // The flag isRemoteDataReceived is not set on this path or on the unreadable one below,
        // because neither brought an answer.
        if (wwwError) {
            KDebug::LogWarning("www GetSeasonalTicketData error. error data: " + wwwData);
            SeasonalTicket::SetLocalSeasonalTicketData(clearExistingData);
            return;
        }
        std::optional<Body> reply = ReplyObject(wwwData);
        if (!reply) {
            // Garbled, so no answer: like a failed request.
            engine::Log::Error("GetSeasonalTicketData: the reply does not read: " + wwwData);
            SeasonalTicket::SetLocalSeasonalTicketData(clearExistingData);
            return;
        }
        // From here on the backend has answered. The flag is set before the data is applied, so
        // the calls below already run with it true.
        SeasonalTicket::isRemoteDataReceived = true;
        // An empty answer installs a fresh record, and the device's copy is not consulted. This
        // differs from the beasts, where an empty answer changes nothing.
        if (reply->empty()) {
            SeasonalTicket::SetSeasonalTicketData(SeasonalTicketData{});
            return;
        }
        // The answer has members but no ticket record, so the device's copy is used, cleared first
        // if the caller asked for that.
        if (!reply->contains("seasonalTicketData")) {
            SeasonalTicket::SetLocalSeasonalTicketData(clearExistingData);
            return;
        }
        ChooseSeasonalTicketData(*reply, clearExistingData, overrideIfRemoteExists);
    };
    SendEventData("GetSeasonalTicketData", std::move(*body), std::move(done));
}

void KDBWebService::SetSeasonalTicketData(const std::string& seasonalTicketDataString) {
    // Uses the same identity rule as the fetch; without a sign-in id the record is not sent.
    std::optional<Body> body = EventDataIdentityBody(EventDataIdentity::SignInId);
    if (!body) return;
    (*body)["seasonalTicketData"] = seasonalTicketDataString;
    SendEventData("SetSeasonalTicketData", std::move(*body),
                  LogSaveFailure("www Set Razo Raviver (seasonal ticket) Beast error. error data: "));
}

// ---- Birthday ----

void KDBWebService::GetBirthdayData(std::function<void(const std::optional<BirthdayDays>&)> callback) {
    // The callback, if there is one, is also told when there is no id, so a caller gets an answer
    // in that case as well, before this method returns.
    std::optional<Body> body = EventDataIdentityBody(EventDataIdentity::RawId);
    if (!body) {
        if (callback) callback(std::nullopt);
        return;
    }
    SendEventData("GetLioraBirthdayData", std::move(*body),
                  [callback = std::move(callback)](bool wwwError, const std::string& wwwData) {
                      if (!callback) return;
                      // A failed request and an unreadable reply are merged into nothing here, and
                      // the callback cannot tell them from a missing record.
                      std::optional<Body> reply = wwwError ? std::nullopt : ReplyObject(wwwData);
                      if (!reply || !reply->contains("birthdayData")) {
                          callback(std::nullopt);
                          return;
                      }
                      auto days = RecordMember<BirthdayDays>(reply->at("birthdayData"));
                      if (!days) KDebug::LogWarning("GetLioraBirthdayData: " + days.error());
                      // A damaged record has been logged above and is reported as nothing, the
                      // same as a null or empty one.
                      callback(days ? *days : std::nullopt);
                  });
}

void KDBWebService::SetBirthdayData(const BirthdayDays& data) {
    std::optional<Body> body = EventDataIdentityBody(EventDataIdentity::RawId);
    if (!body) return;
    (*body)["birthdayData"] = engine::JsonRecord::ToText(data);
    SendEventData("SetLioraBirthdayData", std::move(*body), LogSaveFailure("www Set birthday error data: "));
}

// ---- Treasure map ----

void KDBWebService::GetTreasureMapData(
    std::function<void(const std::optional<TreasureMapSubscription>&)> callback) {
    // Without a sign-in id the method returns and the callback does not run, unlike in
    // GetBirthdayData. A caller must not wait for it.
    std::optional<Body> body = EventDataIdentityBody(EventDataIdentity::SignInId);
    if (!body) return;
    SendEventData("GetTreasureMapData", std::move(*body),
                  [callback = std::move(callback)](bool wwwError, const std::string& wwwData) {
                      if (!callback) return;
                      std::optional<Body> reply = wwwError ? std::nullopt : ReplyObject(wwwData);
                      if (!reply || !reply->contains("treasureMapData")) {
                          callback(std::nullopt);
                          return;
                      }
                      auto subscription = RecordMember<TreasureMapSubscription>(reply->at("treasureMapData"));
                      // A damaged record and an absent one both reach the callback as nothing, and
                      // here the damage is not logged.
                      callback(subscription ? *subscription : std::nullopt);
                  });
}

void KDBWebService::SetTreasureMapData() {
    // Sends the subscription held in memory at the time of the call, so changes to it have to be
    // made before calling.
    std::optional<Body> body = EventDataIdentityBody(EventDataIdentity::SignInId);
    if (!body) return;
    (*body)["treasureMapData"] = engine::JsonRecord::ToText(TreasureMap::Instance().Subscription);
    SendEventData("SetTreasureMapData", std::move(*body),
                  LogSaveFailure("www Set treasure map offer data error data: "));
}
