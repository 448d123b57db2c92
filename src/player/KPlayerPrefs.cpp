/*
 * Stores the player's settings and progress by key and gives typed access to them. The named
 * accessors lower down pass their key and default to the primitive operations, which choose
 * between two homes: on the web platform, one JSON record held by KPlayerPrefsWeb and sent through
 * KDBWebService; elsewhere, the device's key-value store. On the device a key is prefixed with the
 * current social id unless the caller passes dontUseSpecKey, so the same accessor reads another
 * value once KPlayer's id changes. A value of the wrong kind is logged and replaced by a fallback.
 * Device writes are not flushed by the setters; Save does that.
 */
#include "player/KPlayerPrefs.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

#include "backend/api/KDBWebService.h"
#include "engine/KeyValueStore.h"
#include "engine/Prefs.h"
#include "foundation/DeviceInfo.h"
#include "foundation/PlatformInfo.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefsWeb.h"
#include "player/KSaveLoad.h"

namespace {

// The slot owns the web record for the whole process. It starts empty, Web() fills it on first
// use, and ResetForTests empties it so that the next use builds a fresh one.
std::unique_ptr<KPlayerPrefsWeb>& WebSlot() {
    static std::unique_ptr<KPlayerPrefsWeb> web;
    return web;
}

// Empty means that the platform decides; a value forces the web or the device path whatever the
// platform is.
std::optional<bool>& WebOverride() {
    static std::optional<bool> value;
    return value;
}

// The device helpers and operations reach the store through here, so this is the one place that
// binds them to the engine's store.
engine::KeyValueStore& SharedStore() {
    return engine::Prefs::Store();
}

// Builds the web record on first use. Both callbacks look up their singleton when they run, not
// when they are made, so the record may be created before the backend service or KSaveLoad exists.
KPlayerPrefsWeb& Web() {
    auto& web = WebSlot();
    if (!web) {
        web = std::make_unique<KPlayerPrefsWeb>(
            [](const std::string& json) {
                // Without a service the JSON is simply not sent by this call.
                if (KDBWebService* service = KDBWebService::Instance()) service->SaveWebData(json);
            },
            [] {
                KSaveLoad* saveLoad = KSaveLoad::Instance();
                // No KSaveLoad instance counts as data not loaded yet.
                return saveLoad && saveLoad->WebIsdataLoaded();
            });
    }
    return *web;
}

// Only writes to the log: the stored value stays as it is, and the caller picks the value to
// return.
void LogDamaged(const std::string& key, const std::string& what) {
    KDebug::LogError("KPlayerPrefs: \"" + key + "\" " + what + "; reading the default");
}

// Where a value lives on the device. A user key whose text begins with a digit gets a separator
// after the social id (see UserSpecKey); `legacy` is where the value lived before that rule.
struct DeviceKey {
    // The key that writes go to, and the first one tried by reads. `legacy` is filled only for a
    // user key that begins with a digit.
    std::string key;
    std::optional<std::string> legacy;
};

// False for an empty key, which has no first character to test. The cast is needed because isdigit
// is undefined for a negative char, which a non-ASCII byte can be.
bool StartsWithDigit(const std::string& key) {
    return !key.empty() && std::isdigit(static_cast<unsigned char>(key.front()));
}

// An empty id falls back to "0", so it shares its keys with the signed-out player instead of
// producing keys with no prefix.
std::string SocialId() {
    const std::string& id = KPlayer::GetPlayerFBID();
    return id.empty() ? "0" : id;
}

// With social id "12", the key "Gold" becomes "12Gold" and has no legacy place, while "3X" becomes
// "12|3X" with "123X" as its legacy place.
DeviceKey UserDeviceKey(const std::string& key) {
    if (!StartsWithDigit(key)) return {SocialId() + key, std::nullopt};
    return {SocialId() + "|" + key, SocialId() + key};
}

// With dontUseSpecKey the key is used bare: the value belongs to the device and is shared by
// whoever signs in on it. Such keys have no legacy form, even when they begin with a digit.
DeviceKey ResolveDeviceKey(const std::string& key, bool dontUseSpecKey) {
    return dontUseSpecKey ? DeviceKey{key, std::nullopt} : UserDeviceKey(key);
}

// The key to read: a value not yet moved from its legacy key is read there.
const std::string& ReadKey(const DeviceKey& k) {
    engine::KeyValueStore& store = SharedStore();
    // The new key wins as soon as it exists; the legacy one is used only while it alone is
    // present. The function returns a reference into `k`, so the DeviceKey must outlive the
    // result.
    if (k.legacy && !store.HasKey(k.key) && store.HasKey(*k.legacy)) return *k.legacy;
    return k.key;
}

// Called after the new key has been written or deleted. If the legacy value stayed, ReadKey would
// return to it as soon as the new key was missing, and an old value would reappear.
void DropLegacy(const DeviceKey& k) {
    if (k.legacy) SharedStore().DeleteKey(*k.legacy);
}

// The store reads a value of another kind as missing; two different defaults tell the cases apart.
template <class T, class Read>
T ReadTyped(const std::string& key, T defaultValue, T otherDefault, Read read, const char* kind) {
    T value = read(key, defaultValue);
    // With default 0 and other default 1, a stored integer 0 reads as 0 both times and passes,
    // while stored text reads as 0 and then 1 and is logged. HasKey keeps a missing key out of the
    // log. The second read happens only when the first gave the default, and the two defaults must
    // differ for the test to mean anything.
    if (value == defaultValue && SharedStore().HasKey(key) && read(key, otherDefault) == otherDefault) {
        LogDamaged(key, std::string("holds no ") + kind);
    }
    return value;
}

std::string DeviceString(const DeviceKey& k, const std::string& defaultValue) {
    const std::string& key = ReadKey(k);
    return ReadTyped<std::string>(
        key, defaultValue, defaultValue + "?",
        [](const std::string& name, const std::string& d) { return SharedStore().GetString(name, d); },
        "text");
}

int32_t DeviceInt(const DeviceKey& k, int32_t defaultValue) {
    const std::string& key = ReadKey(k);
    // The second default is 1 when the caller's is 0, and 0 otherwise, so the two are never equal.
    return ReadTyped<int32_t>(
        key, defaultValue, defaultValue == 0 ? 1 : 0,
        [](const std::string& name, int32_t d) { return SharedStore().GetInt(name, d); }, "integer");
}

float DeviceFloat(const DeviceKey& k, float defaultValue) {
    const std::string& key = ReadKey(k);
    return ReadTyped<float>(
        key, defaultValue, defaultValue == 0.0f ? 1.0f : 0.0f,
        [](const std::string& name, float d) { return SharedStore().GetFloat(name, d); }, "number");
}

// Web values are converted to the requested kind the way numbers from JSON are.
std::optional<double> WebNumber(const std::string& key, const nlohmann::ordered_json& value) {
    // A boolean counts as 1 or 0, so a flag saved by SetBool can also be read as a number. Text is
    // not parsed: "5" in quotes is logged and gives no number.
    if (value.is_boolean()) return value.get<bool>() ? 1.0 : 0.0;
    if (value.is_number()) return value.get<double>();
    LogDamaged(key, std::string("holds ") + value.type_name() + ", not a number");
    return std::nullopt;
}

// Whole numbers are range-checked exactly; fractions and booleans go through WebNumber and are
// rounded. Whatever does not fit 32 bits gives the caller's default and is not clamped: 3000000000
// exceeds 2147483647, so it is logged and the default returned.
int32_t WebInt(const std::string& key, const nlohmann::ordered_json& value, int32_t defaultValue) {
    constexpr int64_t lowest = std::numeric_limits<int32_t>::min(),
                      highest = std::numeric_limits<int32_t>::max();
    if (value.is_number_unsigned() || value.is_number_integer()) {
        // Unsigned values are compared as unsigned. Read as a signed 64-bit number first,
        // 18446744073709551615 would turn into -1 and pass the range check.
        bool inRange = value.is_number_unsigned()
                           ? value.get<uint64_t>() <= static_cast<uint64_t>(highest)
                           : value.get<int64_t>() >= lowest && value.get<int64_t>() <= highest;
        if (inRange) return static_cast<int32_t>(value.get<int64_t>());
        LogDamaged(key, "holds " + value.dump() + ", out of the integer range");
        return defaultValue;
    }
    auto number = WebNumber(key, value);
    if (!number) return defaultValue;
    // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    double rounded = std::nearbyint(*number);  // to even, as a numeric conversion rounds
    // The condition is written as a negated "in range" so that NaN, for which every comparison is
    // false, is refused too. The check must come before the cast, since converting an out-of-range
    // double to an integer is undefined.
    if (!(rounded >= static_cast<double>(lowest) && rounded <= static_cast<double>(highest))) {
        LogDamaged(key, "holds " + value.dump() + ", out of the integer range");
        return defaultValue;
    }
    return static_cast<int32_t>(rounded);
}

// Both the web and the device path write dates through here, so a date has the same text form in
// either home.
std::string FormatDate(engine::DateTime value) {
    return TimeConverter::ToStoredText(value);
}

// Text made up only of white space gives an empty string: `begin` reaches `end` and the second
// loop does not run.
std::string Trim(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

}  // namespace

// ---- Primitive operations ----

bool KPlayerPrefs::UsePrefsOnWeb() {
    // The override from SetUsePrefsOnWebForTests wins over the platform. The operations ask again
    // on each call, so a change takes effect at once.
    return WebOverride().value_or(PlatformInfo::IsWebGLPlatform());
}

// The id and the key are joined with no separator, as the stored data has always had them. Ids
// are digits ("0" signed out) or "default", and every fixed key begins with a letter, so two
// users can only meet when a key begins with a digit (id "1" + "23X" against id "12" + "3X"):
// such keys, which only outside names such as ad placements can make, get a "|" after the id.
std::string KPlayerPrefs::UserSpecKey(const std::string& key) {
    // Returns the key that writes use. A value not yet moved may still be under the legacy key,
    // which this result does not reveal.
    return UserDeviceKey(key).key;
}

// On the web the record is searched with the bare key and dontUseSpecKey has no effect; the flag
// matters only for the device. A web value that is not text is not converted: a stored number 5
// gives the default, not "5".
std::string KPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue,
                                    bool dontUseSpecKey) {
    if (UsePrefsOnWeb()) {
        const nlohmann::ordered_json* value = Web().Find(key);
        if (!value) return defaultValue;
        if (value->is_string()) return value->get<std::string>();
        LogDamaged(key, std::string("holds ") + value->type_name() + ", not text");
        return defaultValue;
    }
    return DeviceString(ResolveDeviceKey(key, dontUseSpecKey), defaultValue);
}

// On the device the value is written first and the legacy copy dropped afterwards, so the first
// write also moves a value to its new key.
void KPlayerPrefs::SetString(const std::string& key, const std::string& value, bool dontUseSpecKey) {
    if (UsePrefsOnWeb()) return SavePrefOnWeb(key, value);
    DeviceKey k = ResolveDeviceKey(key, dontUseSpecKey);
    SharedStore().SetString(k.key, value);
    DropLegacy(k);
}

// The web path accepts booleans and fractions through WebInt, while the device path accepts only
// what the store holds as an integer.
int32_t KPlayerPrefs::GetInt(const std::string& key, int32_t defaultValue, bool dontUseSpecKey) {
    if (UsePrefsOnWeb()) {
        const nlohmann::ordered_json* value = Web().Find(key);
        return value ? WebInt(key, *value, defaultValue) : defaultValue;
    }
    return DeviceInt(ResolveDeviceKey(key, dontUseSpecKey), defaultValue);
}

void KPlayerPrefs::SetInt(const std::string& key, int32_t value, bool dontUseSpecKey) {
    if (UsePrefsOnWeb()) return SavePrefOnWeb(key, value);
    DeviceKey k = ResolveDeviceKey(key, dontUseSpecKey);
    SharedStore().SetInt(k.key, value);
    DropLegacy(k);
}

// There is no dontUseSpecKey here: on the device a float belongs to the current user.
float KPlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    if (UsePrefsOnWeb()) {
        const nlohmann::ordered_json* value = Web().Find(key);
        if (!value) return defaultValue;
        auto number = WebNumber(key, *value);
        return number ? static_cast<float>(*number) : defaultValue;
    }
    return DeviceFloat(UserDeviceKey(key), defaultValue);
}

void KPlayerPrefs::SetFloat(const std::string& key, float value) {
    if (UsePrefsOnWeb()) return SavePrefOnWeb(key, engine::JsonRecord::FloatValue(value));
    DeviceKey k = UserDeviceKey(key);
    SharedStore().SetFloat(k.key, value);
    DropLegacy(k);
}

// Dates are kept as text in both homes. A date never stored reads as DateTime::MinValue, which
// SetInstallDate relies on to recognise a first run. Text that cannot be parsed takes another way,
// through ReadDate.
engine::DateTime KPlayerPrefs::GetDate(const std::string& key) {
    if (UsePrefsOnWeb()) {
        const nlohmann::ordered_json* value = Web().Find(key);
        if (!value) return engine::DateTime::MinValue;
        if (value->is_string()) return ReadDate(key, value->get<std::string>());
        LogDamaged(key, std::string("holds ") + value->type_name() + ", not a date text");
        return engine::DateTime::MinValue;
    }
    DeviceKey k = UserDeviceKey(key);
    // A missing key supplies the minimum date as text, so it passes through the same parsing as a
    // stored date. The resolved key is handed to ReadDate so that a log line shows which user's
    // value was bad.
    return ReadDate(k.key, DeviceString(k, FormatDate(engine::DateTime::MinValue)));
}

// Written as a string, not a number, because GetDate reads it back with DeviceString.
void KPlayerPrefs::SetDate(const std::string& key, engine::DateTime value) {
    if (UsePrefsOnWeb()) return SavePrefOnWeb(key, FormatDate(value));
    DeviceKey k = UserDeviceKey(key);
    SharedStore().SetString(k.key, FormatDate(value));
    DropLegacy(k);
}

// An unreadable date reads as the local now, as ConvertDateTimeFromString has it; it is logged.
engine::DateTime KPlayerPrefs::ReadDate(const std::string& key, const std::string& text) {
    if (!TimeConverter::TryParseDateTime(text)) LogDamaged(key, "holds \"" + text + "\", not a date");
    return ConvertDateTimeFromString(text);
}

engine::DateTime KPlayerPrefs::ConvertDateTimeFromString(const std::string& text) {
    return TimeConverter::ConvertToDateTime(text);
}

// A missing value reads as false, so flags must be phrased with false as the state of a new
// player. On the web a number other than 0 is true; on the device only exactly 1 is, so a stored 2
// reads as true on one and false on the other.
bool KPlayerPrefs::GetBool(const std::string& key, bool dontUseSpecKey) {
    if (UsePrefsOnWeb()) {
        const nlohmann::ordered_json* value = Web().Find(key);
        if (!value) return false;
        auto number = WebNumber(key, *value);
        return number && *number != 0.0;
    }
    return DeviceInt(ResolveDeviceKey(key, dontUseSpecKey), 0) == 1;
}

// The web record gets a real JSON boolean, while the device store gets 1 or 0, the form that
// GetBool compares with 1.
void KPlayerPrefs::SetBool(const std::string& key, bool value, bool dontUseSpecKey) {
    if (UsePrefsOnWeb()) return SavePrefOnWeb(key, value);
    SetInt(key, value ? 1 : 0, dontUseSpecKey);
}

// Reading and marking happen in one call: the first call for a key returns true and stores the
// mark, later ones return false. Asking therefore uses the answer up, so call it only when the
// event really takes place.
bool KPlayerPrefs::CheckAndSetFirstTimeBool(const std::string& key) {
    if (GetBool(key)) return false;
    SetBool(key, true);
    return true;
}

// 64-bit numbers are kept as decimal text, so the value must have been written with SetLong or
// SetString. A missing key gives "0" and thus 0 with no log entry; unreadable text also gives 0,
// but is logged.
int64_t KPlayerPrefs::GetLong(const std::string& key) {
    std::string text = Trim(GetString(key, "0"));
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // from_chars does not accept a leading plus, so it is skipped here and "+5" reads as 5.
    if (begin != end && *begin == '+') ++begin;
    int64_t value = 0;
    auto [stop, error] = std::from_chars(begin, end, value);
    // The whole text has to be a number: "12abc" stops before the end, a number beyond 64 bits
    // sets the error, and empty text leaves begin equal to end. A partial result is never
    // returned.
    if (error != std::errc() || stop != end || begin == end) {
        LogDamaged(key, "holds \"" + text + "\", not a 64-bit number");
        return 0;
    }
    return value;
}

// Goes through SetString and so follows its choice of home and its per-user key; GetLong parses
// the same decimal form.
void KPlayerPrefs::SetLong(const std::string& key, int64_t value) {
    SetString(key, std::to_string(value));
}

// The tutorial's name itself is the key, with no prefix of any kind, so it must not coincide with
// another device-wide key. The value is the level passed to SetTutorialShownOnLevel; 0 stands for
// none stored, so a stored level 0 looks the same.
int32_t KPlayerPrefs::GetTutorialShown(const std::string& tutorialTypeName) {
    return GetInt(tutorialTypeName, 0, true);
}

void KPlayerPrefs::SetTutorialShownOnLevel(const std::string& tutorialTypeName, int32_t level) {
    SetInt(tutorialTypeName, level, true);
}

// On the device this removes the current user's value. A value written with dontUseSpecKey lives
// under the bare key and is not reached from here.
void KPlayerPrefs::DeleteKey(const std::string& key) {
    if (UsePrefsOnWeb()) return Web().Remove(key);
    DeviceKey k = UserDeviceKey(key);
    SharedStore().DeleteKey(k.key);
    // The legacy copy has to go too, or the next read would find it and the key would seem not to
    // have been deleted.
    DropLegacy(k);
}

// Empties the device store for every user, device-wide values included. The web record is not
// touched.
void KPlayerPrefs::DeleteAll() {
    SharedStore().DeleteAll();
}

// The store is emptied before the live state is reset, because ResetKPlayer expects the stored
// keys to be gone already.
void KPlayerPrefs::ClearEverything() {
    DeleteAll();
    KPlayer::ResetKPlayer();
}

// Asks the device store to persist what the setters have put into it; call it after a group of
// writes that belong together. On the web it does nothing, as writes there go through the web
// record.
void KPlayerPrefs::Save() {
    if (!UsePrefsOnWeb()) SharedStore().Save();
}

// Hands the received JSON text to the web record, creating the record if needed. It does not check
// UsePrefsOnWeb.
void KPlayerPrefs::SetPrefsForWeb(const std::string& dataFromWeb) {
    Web().SetPrefsForWeb(dataFromWeb);
}

// The common exit of the setters on the web path. The key goes in bare, without a social id.
void KPlayerPrefs::SavePrefOnWeb(const std::string& key, const nlohmann::ordered_json& value) {
    Web().SavePrefOnWeb(key, value);
}

void KPlayerPrefs::SavePrefsOnWeb() {
    Web().SavePrefsOnWeb();
}

// Passing no value gives the choice back to the platform. The web record, if one exists, is kept.
void KPlayerPrefs::SetUsePrefsOnWebForTests(std::optional<bool> useWeb) {
    WebOverride() = useWeb;
}

// Drops both the web record and the override, so a following test starts with an empty slot and
// the platform's own choice. The device store keeps its contents.
void KPlayerPrefs::ResetForTests() {
    WebSlot().reset();
    WebOverride().reset();
}

// ---- Typed accessors ----

std::string KPlayerPrefs::GetUserData() {
    return GetString(USER_DATA, "");
}
void KPlayerPrefs::SetUserData(const std::string& value) {
    SetString(USER_DATA, value);
}
std::string KPlayerPrefs::GetUserDataDamaged() {
    return GetString(USER_DATA_DAMAGED, "");
}
void KPlayerPrefs::SetUserDataDamaged(const std::string& value) {
    SetString(USER_DATA_DAMAGED, value);
}

std::string KPlayerPrefs::GetUserInstallVersion() {
    return GetString(INSTALL_VERSION, "");
}
void KPlayerPrefs::SetUserInstallVersion(const std::string& value) {
    SetString(INSTALL_VERSION, value);
}

engine::DateTime KPlayerPrefs::GetInstallDate() {
    return GetDate(INSTALLDATE);
}
void KPlayerPrefs::SetInstallDate(engine::DateTime value) {
    SetDate(INSTALLDATE, value);
}

std::string KPlayerPrefs::GetBuildVersion() {
    return GetString(BUILD_VERSION, "");
}
void KPlayerPrefs::SetBuildVersion(const std::string& value) {
    SetString(BUILD_VERSION, value);
}

bool KPlayerPrefs::GetIsNewVersion() {
    return GetBool(IS_NEW_VERSION);
}
void KPlayerPrefs::SetIsNewVersion(bool value) {
    SetBool(IS_NEW_VERSION, value);
}

std::string KPlayerPrefs::GetAppleUserIdKey() {
    return GetString(APPLEUSERIDKEY, "");
}
void KPlayerPrefs::SetAppleUserIdKey(const std::string& value) {
    SetString(APPLEUSERIDKEY, value);
}

// Reads the id, or creates it on first use. It is stored before it is returned, so later calls
// give the same id even if DeviceInfo were to answer differently. Being device-wide, it survives a
// change of user. An empty stored id counts as missing and is asked for again.
std::string KPlayerPrefs::GetFirstDeviceId() {
    std::string id = GetString(FIRST_DEVICE_ID, "", true);
    if (!id.empty()) return id;
    id = DeviceInfo::GetDeviceID();
    SetFirstDeviceId(id);
    return id;
}
void KPlayerPrefs::SetFirstDeviceId(const std::string& id) {
    SetString(FIRST_DEVICE_ID, id, true);
}

bool KPlayerPrefs::GetShouldSkipToMap() {
    return GetBool(SKIP_MAP);
}
void KPlayerPrefs::SetShouldSkipToMap(bool value) {
    SetBool(SKIP_MAP, value);
}

std::string KPlayerPrefs::GetDaysPlayedData() {
    return GetString(DAYSPLAYEDDATA, "");
}
void KPlayerPrefs::SetDaysPlayedData(const std::string& value) {
    SetString(DAYSPLAYEDDATA, value);
}

int32_t KPlayerPrefs::GetLastSessionLastLevel() {
    return GetInt(LASTSESSIONLASTLEVEL, LASTSESSIONLASTLEVEL_DEFAULT);
}
void KPlayerPrefs::SetLastSessionLastLevel(int32_t value) {
    SetInt(LASTSESSIONLASTLEVEL, value);
}

// A time never stored reads as 0, as with the other values read through GetLong, so callers must
// treat 0 as no time known.
int64_t KPlayerPrefs::GetAppBckgrndEnterTime() {
    return GetLong(APP_BACKGROUND_ENTER_TIME);
}
void KPlayerPrefs::SetAppBckgrndEnterTime(int64_t value) {
    SetLong(APP_BACKGROUND_ENTER_TIME, value);
}

int64_t KPlayerPrefs::GetLastSessionTime() {
    return GetLong(SESSION_START_TIME);
}
void KPlayerPrefs::SetLastSessionTime(int64_t value) {
    SetLong(SESSION_START_TIME, value);
}

int32_t KPlayerPrefs::GetTotalSessionCount() {
    return GetInt(TOTAL_SESSIONS_COUNT, 0);
}
void KPlayerPrefs::SetTotalSessionCount(int32_t value) {
    SetInt(TOTAL_SESSIONS_COUNT, value);
}

int32_t KPlayerPrefs::GetCurrentDaySessionCount() {
    return GetInt(CURRENT_SESSION_COUNT, 0);
}
void KPlayerPrefs::SetCurrentDaySessionCount(int32_t value) {
    SetInt(CURRENT_SESSION_COUNT, value);
}

// Kept as an "off" flag because a missing value reads as false: a new player has music on without
// anything being stored.
bool KPlayerPrefs::GetIsMusicOff() {
    return GetBool(IS_MUSIC_OFF);
}
void KPlayerPrefs::SetIsMusicOff(bool value) {
    SetBool(IS_MUSIC_OFF, value);
}

bool KPlayerPrefs::GetIsSoundOff() {
    return GetBool(IS_SOUND_OFF);
}
void KPlayerPrefs::SetIsSoundOff(bool value) {
    SetBool(IS_SOUND_OFF, value);
}

bool KPlayerPrefs::GetVibrationStatus() {
    return GetBool(ENABLE_VIBRATION);
}
void KPlayerPrefs::SetVibrationStatus(bool value) {
    SetBool(ENABLE_VIBRATION, value);
}

// Device-wide, so the answer stays valid when another user signs in on the same device.
bool KPlayerPrefs::GetPrivacyPolicyAccepted() {
    return GetBool(PRIVACY_POLICY_ACCEPTED, true);
}
void KPlayerPrefs::SetPrivacyPolicyAccepted(bool value) {
    SetBool(PRIVACY_POLICY_ACCEPTED, value, true);
}

bool KPlayerPrefs::GetAndroidPermissionCalled() {
    return GetBool(ANDROID_PERMISSION_CALLED);
}
void KPlayerPrefs::SetAndroidPermissionCalled(bool value) {
    SetBool(ANDROID_PERMISSION_CALLED, value);
}

bool KPlayerPrefs::GetGameRated() {
    return GetBool(IS_GAME_RATED_FLAG);
}
void KPlayerPrefs::SetGameRated(bool value) {
    SetBool(IS_GAME_RATED_FLAG, value);
}

bool KPlayerPrefs::GetIntroPlayed() {
    return GetBool(INTRO_PLAYED);
}
void KPlayerPrefs::SetIntroPlayed(bool value) {
    SetBool(INTRO_PLAYED, value);
}

bool KPlayerPrefs::GetNewIntroPlayed() {
    return GetBool(NEW_INTRO_PLAYED);
}
void KPlayerPrefs::SetNewIntroPlayed(bool value) {
    SetBool(NEW_INTRO_PLAYED, value);
}

bool KPlayerPrefs::GetPickYourPackTutorialShown() {
    return GetBool(PICK_YOUR_PACK_TUTORIAL_SHOWN);
}
void KPlayerPrefs::SetPickYourPackTutorialShown(bool value) {
    SetBool(PICK_YOUR_PACK_TUTORIAL_SHOWN, value);
}

bool KPlayerPrefs::GetOldPlayerToNewSceneMap() {
    return GetBool(OLD_PLAYER_TO_NEW_SCENE_MAP);
}
void KPlayerPrefs::SetOldPlayerToNewSceneMap(bool value) {
    SetBool(OLD_PLAYER_TO_NEW_SCENE_MAP, value);
}

// The time is kept under the SHOOTER_TUTORIAL key; pointing this accessor at another key would
// lose the times already stored.
int64_t KPlayerPrefs::GetShooterStartTime() {
    return GetLong(SHOOTER_TUTORIAL);
}
void KPlayerPrefs::SetShooterStartTime(int64_t value) {
    SetLong(SHOOTER_TUTORIAL, value);
}

// The key is USER_LEVEL_FAIL, separate from the LEVELS_FAILED one used by GetLevelsFailed.
std::string KPlayerPrefs::GetUserLevelPlayed() {
    return GetString(USER_LEVEL_FAIL, "");
}
void KPlayerPrefs::SetUserLevelPlayed(const std::string& value) {
    SetString(USER_LEVEL_FAIL, value);
}

// The list is kept as one JSON text for the device, not per user. When nothing can be deserialized
// the result is an empty list, so callers cannot tell "nothing stored" from "stored but empty".
std::vector<PreLevelBoosterActiveData> KPlayerPrefs::GetPreLevelBoostersActivated() {
    auto list = Deserialize<std::vector<PreLevelBoosterActiveData>>(
        GetString(PRE_LEVEL_BOOSTERS_PER_LEVEL, "", true));
    return list ? std::move(*list) : std::vector<PreLevelBoosterActiveData>{};
}
// Replaces the whole list. To add or remove one entry, read the list, change it and store it
// again.
void KPlayerPrefs::SetPreLevelBoostersActivated(const std::vector<PreLevelBoosterActiveData>& list) {
    SetString(PRE_LEVEL_BOOSTERS_PER_LEVEL, Serialize(list), true);
}

std::vector<LevelDataChakra> KPlayerPrefs::GetChakraChargeStartFill() {
    auto list = Deserialize<std::vector<LevelDataChakra>>(GetString(HASCHAKRACHARGEATSTARTUP, "", true));
    return list ? std::move(*list) : std::vector<LevelDataChakra>{};
}
void KPlayerPrefs::SetChakraChargeStartFill(const std::vector<LevelDataChakra>& list) {
    SetString(HASCHAKRACHARGEATSTARTUP, Serialize(list), true);
}

std::string KPlayerPrefs::GetLevelsFailed() {
    return GetString(LEVELS_FAILED, "");
}
void KPlayerPrefs::SetLevelsFailed(const std::string& value) {
    SetString(LEVELS_FAILED, value);
}

// Device-wide, with its own default constant instead of 0 for a device that has no index yet.
int32_t KPlayerPrefs::GetSequenceIndex() {
    return GetInt(MASTER_LEVEL_SEQUENCE, MASTER_LEVEL_SEQUENCE_DEFAULT, true);
}
void KPlayerPrefs::SetSequenceIndex(int32_t value) {
    SetInt(MASTER_LEVEL_SEQUENCE, value, true);
}

std::string KPlayerPrefs::GetLastUsedShooter() {
    return GetString(LAST_USED_SHOOTER, "");
}
void KPlayerPrefs::SetLastUsedShooter(const std::string& value) {
    SetString(LAST_USED_SHOOTER, value);
}

int32_t KPlayerPrefs::GetShowNewChaptersNumber() {
    return GetInt(SHOW_NEW_CHAPTERS_NUMBER, 0);
}
void KPlayerPrefs::SetShowNewChaptersFlag(int32_t value) {
    SetInt(SHOW_NEW_CHAPTERS_NUMBER, value);
}

int32_t KPlayerPrefs::GetShowCompletedChaptersNumber() {
    return GetInt(SHOW_COMPLETED_NUMBER, 0);
}
void KPlayerPrefs::SetCompletedChaptersNumber(int32_t value) {
    SetInt(SHOW_COMPLETED_NUMBER, value);
}

std::string KPlayerPrefs::GetSidebarTimerData() {
    return GetString(SIDEBARTIMERDATA, "");
}
void KPlayerPrefs::SetSidebarTimerData(const std::string& value) {
    SetString(SIDEBARTIMERDATA, value);
}

bool KPlayerPrefs::GetQuestUnlocked() {
    return GetBool(QUESTSUNLOCKED);
}
void KPlayerPrefs::SetQuestUnlocked(bool value) {
    SetBool(QUESTSUNLOCKED, value);
}

bool KPlayerPrefs::GetQuestJoinTribesPassed() {
    return GetBool(QUESTJOINTRIBESPASSED);
}
void KPlayerPrefs::SetQuestJoinTribesPassed(bool value) {
    SetBool(QUESTJOINTRIBESPASSED, value);
}

int32_t KPlayerPrefs::GetQuestCompletedCount() {
    return GetInt(QUESTCOMPLETEDCOUNT, 0);
}
void KPlayerPrefs::SetQuestCompletedCount(int32_t value) {
    SetInt(QUESTCOMPLETEDCOUNT, value);
}

int32_t KPlayerPrefs::GetScavangerHuntSwitchCurrency() {
    return GetInt(SCAVANGER_HUNT_SWITCH_CURRENCY, 0);
}
void KPlayerPrefs::SetScavangerHuntSwitchCurrency(int32_t value) {
    SetInt(SCAVANGER_HUNT_SWITCH_CURRENCY, value);
}

// Gives an empty list when nothing can be deserialized, unlike GetScavangerHuntQuests, which
// passes the missing result on to its caller.
std::vector<BaseQuestData> KPlayerPrefs::GetActiveQuests() {
    return Deserialize<std::vector<BaseQuestData>>(GetString(ACTIVEQUESTS)).value_or(std::vector<BaseQuestData>{});
}
void KPlayerPrefs::SetActiveQuests(const std::vector<BaseQuestData>& quests) {
    SetString(ACTIVEQUESTS, Serialize(quests));
}

// The optional is returned as it comes, so callers can tell a list that is absent from one that is
// stored and empty, and must check it before use.
std::optional<std::vector<BaseQuestData>> KPlayerPrefs::GetScavangerHuntQuests() {
    return Deserialize<std::vector<BaseQuestData>>(GetString(SCAVANGERHUNTQUESTS));
}
void KPlayerPrefs::SetScavangerHuntQuests(const std::vector<BaseQuestData>& quests) {
    SetString(SCAVANGERHUNTQUESTS, Serialize(quests));
}

int32_t KPlayerPrefs::GetTribeMoreLivesSession() {
    return GetInt(TRIBESMORELIVESSESSION, 0);
}
void KPlayerPrefs::SetTribeMoreLivesSession(int32_t value) {
    SetInt(TRIBESMORELIVESSESSION, value);
}

bool KPlayerPrefs::GetWelcomeBackCondition() {
    return GetBool(WELCOME_BACK_CONDITION);
}
void KPlayerPrefs::SetWelcomeBackCondition(bool value) {
    SetBool(WELCOME_BACK_CONDITION, value);
}

engine::DateTime KPlayerPrefs::GetKumbaPromoTimer() {
    return GetDate(KUMBAPROMOTIMER);
}
void KPlayerPrefs::SetKumbaPromoTimer(engine::DateTime value) {
    SetDate(KUMBAPROMOTIMER, value);
}

int32_t KPlayerPrefs::GetChestsClaimed() {
    return GetInt(CHESTS_CLAIMED, 0);
}
void KPlayerPrefs::SetChestsClaimed(int32_t value) {
    SetInt(CHESTS_CLAIMED, value);
}

bool KPlayerPrefs::GetPlayerOpenedFirstChestBeforeUpdate() {
    return GetBool(PLAYER_OPENED_FIRST_CHEST_BEFORE_UPDATE);
}
void KPlayerPrefs::SetPlayerOpenedFirstChestBeforeUpdate(bool value) {
    SetBool(PLAYER_OPENED_FIRST_CHEST_BEFORE_UPDATE, value);
}

int32_t KPlayerPrefs::GetAdRefillWatchedCount() {
    return GetInt(PREF_AD_REFILL_AD_COUNT, 0);
}
void KPlayerPrefs::SetAdRefillWatchedCount(int32_t value) {
    SetInt(PREF_AD_REFILL_AD_COUNT, value);
}

int32_t KPlayerPrefs::GetArenaRefillWatchedCount() {
    return GetInt(PREF_AD_ARENA_REFILL_AD_COUNT, 0);
}
void KPlayerPrefs::SetArenaRefillWatchedCount(int32_t value) {
    SetInt(PREF_AD_ARENA_REFILL_AD_COUNT, value);
}

int32_t KPlayerPrefs::GetAdGoldWatchedCount() {
    return GetInt(PREF_AD_GOLD_AD_COUNT, 0);
}
void KPlayerPrefs::SetAdGoldWatchedCount(int32_t value) {
    SetInt(PREF_AD_GOLD_AD_COUNT, value);
}

int32_t KPlayerPrefs::GetRewardedWatchedToday() {
    return GetInt(REWARDED_VIDEO_COUNT_TODAY, 0);
}
void KPlayerPrefs::SetRewardedWatchedToday(int32_t value) {
    SetInt(REWARDED_VIDEO_COUNT_TODAY, value);
}

int32_t KPlayerPrefs::GetLifeTimeWatchedRewardedAd() {
    return GetInt(LIFETIME_REWARDED_ADS_WATCHED, 0);
}
void KPlayerPrefs::SetLifeTimeWatchedRewardedAd(int32_t value) {
    SetInt(LIFETIME_REWARDED_ADS_WATCHED, value);
}

engine::DateTime KPlayerPrefs::GetLastChakraAdTime() {
    return GetDate(CHAKRAADLASTTIME);
}
void KPlayerPrefs::SetLastChakraAdTime(engine::DateTime value) {
    SetDate(CHAKRAADLASTTIME, value);
}

int64_t KPlayerPrefs::GetLastRewindAdTime() {
    return GetLong(REWINDADLASTTIME);
}
void KPlayerPrefs::SetLastRewindAdTime(int64_t value) {
    SetLong(REWINDADLASTTIME, value);
}

engine::DateTime KPlayerPrefs::GetOfferAdTime() {
    return GetDate(OFFER_AD_TIME);
}
void KPlayerPrefs::SetOfferAdTime(engine::DateTime value) {
    SetDate(OFFER_AD_TIME, value);
}

int64_t KPlayerPrefs::GetSegmentationDataInit() {
    return GetLong(SEGMENTATION_DATA_GET_TIME);
}
void KPlayerPrefs::SetSegmentationDataInit(int64_t value) {
    SetLong(SEGMENTATION_DATA_GET_TIME, value);
}

float KPlayerPrefs::GetTotalMoneySpentInUSD() {
    return GetFloat(TOTALMONEYSPENTINUSD);
}
void KPlayerPrefs::SetTotalMoneySpentInUSD(float value) {
    SetFloat(TOTALMONEYSPENTINUSD, value);
}

int32_t KPlayerPrefs::GetInAppPurchaseCount() {
    return GetInt(TOTALINAPPPURCHASECOUNT, 0);
}
void KPlayerPrefs::SetInAppPurchaseCount(int32_t value) {
    SetInt(TOTALINAPPPURCHASECOUNT, value);
}

bool KPlayerPrefs::GetGoldVaultPurchased() {
    return GetBool(GOLD_VAULT_PURCHASED);
}
void KPlayerPrefs::SetGoldVaultPurchased(bool value) {
    SetBool(GOLD_VAULT_PURCHASED, value);
}

int64_t KPlayerPrefs::GetLastTimeOfLimitedOfferMapClick() {
    return GetLong(LAST_TIME_OF_LIMTED_OFFER_MAP_ICON_CLICK);
}
void KPlayerPrefs::SetLastTimeOfLimitedOfferMapClick(int64_t value) {
    SetLong(LAST_TIME_OF_LIMTED_OFFER_MAP_ICON_CLICK, value);
}

std::string KPlayerPrefs::GetLevelPlayRewardsConfigData() {
    return GetString(LEVEL_PLAY_REWARDS_CONFIG_DATA, "");
}
void KPlayerPrefs::SetLevelPlayRewardsConfigData(const std::string& value) {
    SetString(LEVEL_PLAY_REWARDS_CONFIG_DATA, value);
}

std::string KPlayerPrefs::GetDPRewardData() {
    return GetString(DP_REWARD_DATA, "");
}
void KPlayerPrefs::SetDPRewardData(const std::string& value) {
    SetString(DP_REWARD_DATA, value);
}

int32_t KPlayerPrefs::GetDPDayIndex() {
    return GetInt(DP_DAY_INDEX_KEY, 0);
}
void KPlayerPrefs::SetDPDayIndex(int32_t value) {
    SetInt(DP_DAY_INDEX_KEY, value);
}

engine::DateTime KPlayerPrefs::GetDPLastData() {
    return GetDate(DP_LAST_DATE);
}
void KPlayerPrefs::SetDPLastData(engine::DateTime value) {
    SetDate(DP_LAST_DATE, value);
}

std::string KPlayerPrefs::GetTCData() {
    return GetString(TC_DATA, "");
}
void KPlayerPrefs::SetTCData(const std::string& value) {
    SetString(TC_DATA, value);
}

std::string KPlayerPrefs::GetSCData() {
    return GetString(SC_DATA, "");
}
void KPlayerPrefs::SetSCData(const std::string& value) {
    SetString(SC_DATA, value);
}

std::string KPlayerPrefs::GetCCData() {
    return GetString(CC_DATA, "");
}
void KPlayerPrefs::SetCCData(const std::string& value) {
    SetString(CC_DATA, value);
}

int32_t KPlayerPrefs::GetStickersCollected() {
    return GetInt(STICKERSCOLLECTED, 0);
}
void KPlayerPrefs::SetStickersCollected(int32_t value) {
    SetInt(STICKERSCOLLECTED, value);
}

engine::DateTime KPlayerPrefs::GetStickersChestActive() {
    return GetDate(STCKERSTIMER);
}
void KPlayerPrefs::SetStickersChestActive(engine::DateTime value) {
    SetDate(STCKERSTIMER, value);
}

bool KPlayerPrefs::GetStickersPhaseFinished() {
    return GetBool(STICKERPHASEFINISHED);
}
void KPlayerPrefs::SetStickerPhaseFinished(bool value) {
    SetBool(STICKERPHASEFINISHED, value);
}

// The name is shared by two overloads: without an argument it reads the flag, with one it stores
// it.
bool KPlayerPrefs::ShouldShowStickerCollectingPopup() {
    return GetBool(SHOWSTICKERCOLLECTING);
}
void KPlayerPrefs::ShouldShowStickerCollectingPopup(bool value) {
    SetBool(SHOWSTICKERCOLLECTING, value);
}

// Reads the stored segment; the overload with an argument stores it. A user without a stored value
// gets SPELLCHASE_NOT_STARTED, so that constant must not be used as a real segment value.
int32_t KPlayerPrefs::SpellChaseEventStartedWithSegmentation() {
    return GetInt(SPELLCHASEEVENTSTARTEDSEGMENTATION, SPELLCHASE_NOT_STARTED);
}
void KPlayerPrefs::SpellChaseEventStartedWithSegmentation(int32_t value) {
    SetInt(SPELLCHASEEVENTSTARTEDSEGMENTATION, value);
}

bool KPlayerPrefs::SpellChaseStartingPopupShown() {
    return GetBool(SPELLCHASESTARTINGPOPUPSHOWN);
}
void KPlayerPrefs::SpellChaseStartingPopupShown(bool value) {
    SetBool(SPELLCHASESTARTINGPOPUPSHOWN, value);
}

// Stored under the WILD_WONDERS_EVENT_DATA key and for the whole device. The setter has to use the
// same key and the same flag, or the two would address different values.
std::string KPlayerPrefs::GetRazoRaviverEventData() {
    return GetString(WILD_WONDERS_EVENT_DATA, "", true);
}
void KPlayerPrefs::SetRazoRaviverEventData(const std::string& value) {
    SetString(WILD_WONDERS_EVENT_DATA, value, true);
}

std::string KPlayerPrefs::GetRazoRaviverBeastData() {
    return GetString(WILD_WONDERS_BEAST_DATA, "", true);
}
void KPlayerPrefs::SetRazoRaviverBeastData(const std::string& value) {
    SetString(WILD_WONDERS_BEAST_DATA, value, true);
}
std::string KPlayerPrefs::GetRandomizedEggs() { return GetString(RANDOMIZEDEGGS, ""); }
void KPlayerPrefs::SetRandomizedEggs(const std::string& json) { SetString(RANDOMIZEDEGGS, json); }
std::string KPlayerPrefs::GetEvolutionStageAdWatched() { return GetString(EVOLUTION_STAGE_ADD_WATCHED, ""); }
void KPlayerPrefs::SetEvolutionStageAdWatched(const std::string& json) { SetString(EVOLUTION_STAGE_ADD_WATCHED, json); }

std::string KPlayerPrefs::GetSeasonalTicketEventData() {
    return GetString(SEASONAL_TICKET_EVENT_DATA, "", true);
}
void KPlayerPrefs::SetSeasonalTicketEventData(const std::string& value) {
    SetString(SEASONAL_TICKET_EVENT_DATA, value, true);
}

// Device-wide like the event data above but under its own key, so the two texts are written
// separately and one can be present without the other.
std::string KPlayerPrefs::GetSeasonalTicketData() {
    return GetString(SEASONAL_TICKET_DATA, "", true);
}
void KPlayerPrefs::SetSeasonalTicketData(const std::string& value) {
    SetString(SEASONAL_TICKET_DATA, value, true);
}

std::string KPlayerPrefs::GetRankingEvent() {
    return GetString(RANKINGEVENT, "");
}
void KPlayerPrefs::SetRankingEvent(const std::string& value) {
    SetString(RANKINGEVENT, value);
}

std::string KPlayerPrefs::GetArenaData() {
    return GetString(ARENADATA, "");
}
void KPlayerPrefs::SetArenaData(const std::string& value) {
    SetString(ARENADATA, value);
}

int32_t KPlayerPrefs::GetArenaLives() {
    return GetInt(ARENALIVES, 0);
}
void KPlayerPrefs::SetArenaLives(int32_t value) {
    SetInt(ARENALIVES, value);
}

engine::DateTime KPlayerPrefs::GetLast5ArenaLivesTime() {
    return GetDate(LAST5ARENALIVETIME);
}
void KPlayerPrefs::SetLast5ArenaLivesTime(engine::DateTime value) {
    SetDate(LAST5ARENALIVETIME, value);
}

// A date never stored is the minimum date, which lies in the past, so comparing it with the
// present shows no infinite lives running.
engine::DateTime KPlayerPrefs::GetInfLivesArenaEndTime() {
    return GetDate(INFLIVESARENAEND);
}
void KPlayerPrefs::SetInfLivesArenaEndTime(engine::DateTime value) {
    SetDate(INFLIVESARENAEND, value);
}

bool KPlayerPrefs::GetArenaPopupFirstTime() {
    return GetBool(ARENAPOPUPFIRSTTIME);
}
void KPlayerPrefs::SetArenaPopupFirstTime(bool value) {
    SetBool(ARENAPOPUPFIRSTTIME, value);
}

int32_t KPlayerPrefs::GetHelpCount() {
    return GetInt(HELPSCOUNTTRIBES, 0);
}
void KPlayerPrefs::SetHelpCount(int32_t value) {
    SetInt(HELPSCOUNTTRIBES, value);
}

int32_t KPlayerPrefs::GetHelpMax() {
    return GetInt(HELPSMAXTRIBES, 0);
}
void KPlayerPrefs::SetHelpMax(int32_t value) {
    SetInt(HELPSMAXTRIBES, value);
}

std::string KPlayerPrefs::GetMGGFriends() {
    return GetString(MGGFRIENDSKEY, "");
}
void KPlayerPrefs::SetMGGFriends(const std::string& value) {
    SetString(MGGFRIENDSKEY, value);
}

// The default is a named "not sent" value instead of a plain 0, so a check for an unsent
// notification should compare with that constant.
int32_t KPlayerPrefs::GetFirstHardLevelNotifSent() {
    return GetInt(FIRST_HARD_LEVEL_NOTIF_SENT, HARD_LEVEL_NOTIF_NOT_SENT);
}
void KPlayerPrefs::SetFirstHardLevelNotifSent(int32_t value) {
    SetInt(FIRST_HARD_LEVEL_NOTIF_SENT, value);
}

int32_t KPlayerPrefs::GetSecondHardLevelNotifSent() {
    return GetInt(SECOND_HARD_LEVEL_NOTIF_SENT, HARD_LEVEL_NOTIF_NOT_SENT);
}
void KPlayerPrefs::SetSecondHardLevelNotifSent(int32_t value) {
    SetInt(SECOND_HARD_LEVEL_NOTIF_SENT, value);
}

// Device-wide, so the version remains readable whichever user is signed in afterwards.
int32_t KPlayerPrefs::GetBeforeForcedUpdateVersion() {
    return GetInt(BEFORE_FORCED_UPDATE_VERSION, BEFORE_FORCED_UPDATE_VERSION_DEFAULT, true);
}
void KPlayerPrefs::SetBeforeForceUpdateVersion(int32_t value) {
    SetInt(BEFORE_FORCED_UPDATE_VERSION, value, true);
}

std::string KPlayerPrefs::GetWhatsNewVersions() {
    return GetString(WHATS_NEW_VERSION, "", true);
}
void KPlayerPrefs::SetWhatsNewVersions(const std::string& value) {
    SetString(WHATS_NEW_VERSION, value, true);
}

bool KPlayerPrefs::GetDataDeletionRequested() {
    return GetBool(DELETION_REQUESTED);
}
void KPlayerPrefs::SetDataDeletionRequested(bool value) {
    SetBool(DELETION_REQUESTED, value);
}

int64_t KPlayerPrefs::GetTimeWhenDataDeletionRequested() {
    return GetLong(TIME_WHEN_DELETION_REQUESTED);
}
void KPlayerPrefs::SetTimeWhenDataDeletionRequested(int64_t value) {
    SetLong(TIME_WHEN_DELETION_REQUESTED, value);
}

int32_t KPlayerPrefs::GetFirebaseEventCounter() {
    return GetInt(FIREBASE_EVENT_COUNTER, 0);
}
void KPlayerPrefs::SetFirebaseEventCounter(int32_t value) {
    SetInt(FIREBASE_EVENT_COUNTER, value);
}

// The id is stored under a bare key because user keys are themselves built from the social id:
// under a user key, one would have to know the id in order to look it up. On the web the live id
// from KPlayer is returned instead of a stored one.
std::string KPlayerPrefs::GetUserFBID() {
    if (UsePrefsOnWeb()) return KPlayer::GetPlayerFBID();
    return GetString(FBID, "", true);
}
// Copies the id that KPlayer holds at this moment, so call it after KPlayer has taken over the new
// id.
void KPlayerPrefs::SetUserFBID() {
    SetString(FBID, KPlayer::GetPlayerFBID(), true);
}

// Brings KPlayer::installDate in line with the stored date and fills in that date on the first
// run. Later runs find a stored date and leave it unchanged.
void KPlayerPrefs::SetInstallDate() {
    engine::DateTime stored = GetInstallDate();
    // Any date in the minimum's year counts as never set, which is what GetDate gives for a
    // missing key.
    if (stored.Year() == engine::DateTime::MinValue.Year()) {
        auto installedAt = [] {
            engine::DateTime now = TimeProvider::Current().Now();
            // Uses the account's age when it is known: with retensionDay 10 on 20 March the
            // install date becomes 10 March. The value -1 means the age is unknown, and then the
            // present moment is taken; without this test, -1 would give tomorrow.
            return KPlayer::retensionDay == -1 ? now : now.AddDays(-KPlayer::retensionDay);
        };
        SetInstallDate(installedAt());
        stored = installedAt();
    }
    KPlayer::installDate = stored;
}

bool KPlayerPrefs::GPGSGet() {
    return GetBool(GPGS_KEY_SET_REMOTE);
}
// One-way: the flag can be set here but not cleared. Clearing it takes DeleteKey or a wipe of the
// store.
void KPlayerPrefs::GPGSSet() {
    SetBool(GPGS_KEY_SET_REMOTE, true);
}

std::string KPlayerPrefs::GetCampaignName() {
    return GetString(CAMPAIGN_NAME);
}
void KPlayerPrefs::SetCampaignName(const std::string& name) {
    KDebug::Log("SetCampaignName: " + name);
    SetString(CAMPAIGN_NAME, name);
}

// Empty when no status can be deserialized, so callers must check before use. The status belongs
// to the device, not to the user.
std::optional<AppsFlyerIOSUserStatus> KPlayerPrefs::GetUserAppsFlyerStatus() {
    return Deserialize<AppsFlyerIOSUserStatus>(GetString(USERSTATUSAPPSFLYER, "", true));
}
void KPlayerPrefs::SetUserAppsFlyerStatus(const AppsFlyerIOSUserStatus& status) {
    SetString(USERSTATUSAPPSFLYER, Serialize(status), true);
}

engine::DateTime KPlayerPrefs::GetRateLastShown() {
    return GetDate(LAST_RATE_POPUP_SHOWN);
}
// Takes the time from TimeProvider itself, so call it at the moment the popup is shown.
void KPlayerPrefs::SetRateLastShown() {
    SetDate(LAST_RATE_POPUP_SHOWN, TimeProvider::Current().Now());
}

// This getter and the ones after it, down to GetFirstLiveOpsEvent, change what they read: the
// first call returns true and sets the mark, later calls return false. Two callers asking about
// the same event would not both get true. The marks are per user on the device.
bool KPlayerPrefs::GetFirstSceneEntered() {
    return CheckAndSetFirstTimeBool(FIRSTSCENEENTERED);
}
bool KPlayerPrefs::GetFirstLevelEntered() {
    return CheckAndSetFirstTimeBool(FIRSTLEVELETERED);
}
bool KPlayerPrefs::GetFirstTimeShopOpened() {
    return CheckAndSetFirstTimeBool(FIRSTTIMESHOPOPENED);
}
bool KPlayerPrefs::GetRewindFirstUse() {
    return CheckAndSetFirstTimeBool(REWINDFIRSTUSE);
}
bool KPlayerPrefs::GetGardenFirstEntrence() {
    return CheckAndSetFirstTimeBool(GARDENFIRSTENTRENCE);
}
bool KPlayerPrefs::GetFirstLevelFailed() {
    return CheckAndSetFirstTimeBool(FIRSTLEVELFAILED);
}
bool KPlayerPrefs::GetFirstInitiatedPurchase() {
    return CheckAndSetFirstTimeBool(FIRSTINITIATEDPURCHASE);
}
bool KPlayerPrefs::GetFirstVideoAdWatched() {
    return CheckAndSetFirstTimeBool(FIRSTVIDEOADWATCHED);
}
bool KPlayerPrefs::GetFirstFacebookLogin() {
    return CheckAndSetFirstTimeBool(FIRSTFACEBOOKLOGIN);
}
bool KPlayerPrefs::GetFirstLiveOpsEvent() {
    return CheckAndSetFirstTimeBool(FIRSTLIVEOPSEVENT);
}

// The booster's name is appended to a common prefix, giving one flag per booster. The name must be
// spelled the same way here and in SetPLBTutorial.
bool KPlayerPrefs::GetPLBTutorial(const std::string& boosterName) {
    return GetBool(PRELEVELBOOSTER_TUTORIAL_PREFIX + boosterName, true);
}
void KPlayerPrefs::SetPLBTutorial(const std::string& boosterName) {
    // The first true is the value stored; the second is dontUseSpecKey, matching the getter's
    // device-wide key.
    SetBool(PRELEVELBOOSTER_TUTORIAL_PREFIX + boosterName, true, true);
}

bool KPlayerPrefs::GetNewUIMapTutorialShown() {
    return GetBool(NEW_UI_MAP_TUTORIAL);
}
void KPlayerPrefs::SetNewUIMapTutorialShown() {
    SetBool(NEW_UI_MAP_TUTORIAL, true);
}
bool KPlayerPrefs::GetMinesLuckyStreakTutorialSeen() {
    return GetBool(LUCKY_STREAK2_SEEN_TUTORIAL);
}
void KPlayerPrefs::SetMinesLuckyStreakTutorialSeen() {
    SetBool(LUCKY_STREAK2_SEEN_TUTORIAL, true);
}

// Written by SetLong but read as text. This works because SetLong stores decimal text, so the
// number arrives here as a string, for instance "1500"; the default appears only while no time is
// stored.
std::string KPlayerPrefs::GetSnowplowLevelStartTime() {
    return GetString(SNOWPLOW_LEVEL_START_TIME, SNOWPLOW_LEVEL_START_TIME_DEFAULT);
}
void KPlayerPrefs::SetSnowplowLevelStartTime(int64_t unixTime) {
    SetLong(SNOWPLOW_LEVEL_START_TIME, unixTime);
}

// Moves the count on by exactly one step. With 3 chests claimed, 4 is stored, while 3 and 5 change
// nothing, so a repeated claim has no effect and a step cannot be skipped.
void KPlayerPrefs::SetChestsClaimedIfLessThan(int32_t n) {
    if (n == GetChestsClaimed() + 1) SetChestsClaimed(n);
}

// The placement's name comes first in the key, so it may begin with a digit. For social id "12"
// and a placement "2x", the device key then starts with "12|2x", and a value still under "122x" is
// read until the next write moves it.
int32_t KPlayerPrefs::GetSegmentationAdSessionWatch(const std::string& placement) {
    return GetInt(placement + SEGMENTATION_AD_SESSION_WATCH_SUFFIX);
}
void KPlayerPrefs::SetSegmentationAdSessionWatch(const std::string& placement, int32_t value) {
    SetInt(placement + SEGMENTATION_AD_SESSION_WATCH_SUFFIX, value);
}
int32_t KPlayerPrefs::GetSegmentationAdDailyWatch(const std::string& placement) {
    return GetInt(placement + SEGMENTATION_AD_DAILY_WATCH_SUFFIX);
}
void KPlayerPrefs::SetSegmentationAdDailyWatch(const std::string& placement, int32_t value) {
    SetInt(placement + SEGMENTATION_AD_DAILY_WATCH_SUFFIX, value);
}
// The session, daily and stage counts differ only in the suffix, so each placement keeps three
// independent counts, and resetting one leaves the others alone.
int32_t KPlayerPrefs::GetSegmentationAdStageWatch(const std::string& placement) {
    return GetInt(placement + SEGMENTATION_AD_STAGE_WATCH_SUFFIX);
}
void KPlayerPrefs::SetSegmentationAdStageWatch(const std::string& placement, int32_t value) {
    SetInt(placement + SEGMENTATION_AD_STAGE_WATCH_SUFFIX, value);
}
// Ticks need 64 bits, hence GetLong instead of GetInt; 0 means that nothing was stored for the
// placement.
int64_t KPlayerPrefs::GetSegmentationAdLastInit(const std::string& placement) {
    return GetLong(placement + SEGMENTATION_AD_LAST_INIT_SUFFIX);
}
void KPlayerPrefs::SetSegmentationAdLastInit(const std::string& placement, int64_t ticks) {
    SetLong(placement + SEGMENTATION_AD_LAST_INIT_SUFFIX, ticks);
}
int32_t KPlayerPrefs::GetSegmentationLastSessionId(const std::string& placement) {
    return GetInt(placement + SEGMENTATION_AD_LAST_SESSION_ID_SUFFIX);
}
void KPlayerPrefs::SetSegmentationLastSessionId(const std::string& placement, int32_t value) {
    SetInt(placement + SEGMENTATION_AD_LAST_SESSION_ID_SUFFIX, value);
}
int64_t KPlayerPrefs::GetSegmentationAdLastWatchedTIme(const std::string& placement) {
    return GetLong(placement + SEGMENTATION_AD_LAST_TIME_WATCHED_SUFFIX);
}
void KPlayerPrefs::SetSegmentationAdLastWatchedTIme(const std::string& placement, int64_t ticks) {
    SetLong(placement + SEGMENTATION_AD_LAST_TIME_WATCHED_SUFFIX, ticks);
}

// Empty when no map can be deserialized; callers must handle that separately from a map without
// entries.
std::optional<KPlayerPrefs::IntListMap> KPlayerPrefs::GetOfflineBalances() {
    return Deserialize<IntListMap>(GetString(OFFLINE_ECONOMY));
}
// Writes the complete map in place of the stored one, so entries absent from `balances` are lost.
void KPlayerPrefs::SetOfflineBalances(const IntListMap& balances) {
    SetString(OFFLINE_ECONOMY, Serialize(balances));
}
std::optional<KPlayerPrefs::IntListMap> KPlayerPrefs::GetConsumedGifts() {
    return Deserialize<IntListMap>(GetString(CONSUMED_GIFTS));
}
// Like SetOfflineBalances it replaces the whole map: to record one more gift, start from the
// result of GetConsumedGifts.
void KPlayerPrefs::SetConsumedGifts(const IntListMap& gifts) {
    SetString(CONSUMED_GIFTS, Serialize(gifts));
}

std::string KPlayerPrefs::GetDeepLinksData() { return GetString(DEEPLINK_DATA); }
void KPlayerPrefs::SetDeepLinksData(const std::string& json) { SetString(DEEPLINK_DATA, json); }

// Empty when no gift can be deserialized. Reading does not remove the stored gift, so the same one
// comes back until it is overwritten or its key is deleted.
std::optional<PlayerGift> KPlayerPrefs::GetPlayerGiftData() {
    return Deserialize<PlayerGift>(GetString(PLAYERGIFT));
}
void KPlayerPrefs::SetPlayerGiftData(const PlayerGift& gift) {
    SetString(PLAYERGIFT, Serialize(gift));
}
