/*
 * Moves the player's state between the Player record, the live KPlayer statics and the two backend
 * forms: a dictionary of texts going out and a JSON reply coming in. A reply is laid over a
 * record, and SetKPlayerClass then installs one or two records into KPlayer, filling absent values
 * through GetDefaultValue. GetCurrentLoadedUser goes the other way and takes the snapshot that is
 * saved on the device. Reading a reply also changes shared state directly: the creation date and
 * retention day in KPlayer and, on the web, the preference text held by KSaveLoad.
 */
#include "player/Player.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/TimeSpan.h"
#include "foundation/DeviceInfo.h"
#include "foundation/PlatformInfo.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "garden/KGarden.h"
#include "player/KPlayer.h"
#include "player/KSaveLoad.h"

using engine::DateTime;
using engine::Json;

namespace {

// Slots in each booster list. Booster1 to Booster3 are slots 0 to 2 of boosters; Booster4 to
// Booster6 are slots 0 to 2 of preLevelBoosters, and their unlimited end times use the same slots
// in a list of their own.
constexpr size_t kArrayLength = 3;
constexpr int32_t kNewPlayerGold = 50;

bool IsWebBuild() {
    return PlatformInfo::IsFbPlatform();
}

std::string MinDateText() {
    return TimeConverter::ToStoredText(DateTime::MinValue);
}

// Local time, unlike the save stamp, which KSaveLoad::SaveData takes from UtcNow.
std::string LocalNowText() {
    return TimeConverter::ToStoredText(TimeProvider::Current().Now());
}

template <class T>
std::vector<T> ThreeOf(std::vector<T> items, const T& fill) {
    // Cuts as well as pads: {4} becomes {4, 0, 0} with a fill of 0, and {1, 2, 3, 4} becomes {1,
    // 2, 3}.
    items.resize(kArrayLength, fill);
    return items;
}

// Leaves by exception in every case, which is why ToInt32 can end with a call to it and return
// nothing there.
[[noreturn]] void Unreadable(std::string_view key, const Json& value, std::string_view as) {
    throw std::runtime_error("\"" + std::string(key) + "\" does not read as " + std::string(as) + ": " +
                             engine::JsonRecord::Dump(value));
}

// A reply value as a 32-bit integer: whole numbers, fractions rounded half to even, decimal
// text, and true/false as 1/0; null is 0.
int32_t ToInt32(std::string_view key, const Json& value) {
    using Limits = std::numeric_limits<int32_t>;
    if (value.is_null()) return 0;
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_number_integer() || value.is_number_unsigned()) {
        // Large unsigned values must be refused before the signed read below: 18446744073709551615
        // would turn into -1 there and pass the range check.
        if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(Limits::max())) {
            Unreadable(key, value, "a 32-bit integer");
        }
        auto v = value.get<int64_t>();
        if (v < Limits::min() || v > Limits::max()) Unreadable(key, value, "a 32-bit integer");
        return static_cast<int32_t>(v);
    }
    if (value.is_number_float()) {
        // In the default rounding mode 2.5 gives 2 and 3.5 gives 4. The range check has to come
        // before the cast, because converting a double that does not fit is undefined behaviour.
        double v = std::nearbyint(value.get<double>());
        if (!std::isfinite(v) || v < Limits::min() || v > Limits::max())
            Unreadable(key, value, "a 32-bit integer");
        return static_cast<int32_t>(v);
    }
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        auto first = text.find_first_not_of(" \t\r\n");
        auto last = text.find_last_not_of(" \t\r\n");
        if (first != std::string::npos) text = text.substr(first, last - first + 1);
        // std::from_chars takes a minus sign but no plus sign, so " +12 " is trimmed and stripped
        // to "12" first.
        if (!text.empty() && text[0] == '+') text.erase(0, 1);
        int32_t out = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        // The number must use up the whole text: "12abc" stops early and is refused, as are blank
        // text and values beyond 32 bits.
        if (!text.empty() && ec == std::errc() && end == text.data() + text.size()) return out;
    }
    Unreadable(key, value, "a 32-bit integer");
}

// A reply value as text: strings as they stand, null as absent, anything else as its JSON.
std::optional<std::string> ToText(const Json& value) {
    if (value.is_null()) return std::nullopt;
    if (value.is_string()) return value.get<std::string>();
    return engine::JsonRecord::Dump(value);
}

// A JSON member of the reply: its text parsed (an object or array given as it is), or absent for
// empty text and "null".
template <class T>
std::optional<T> ReadJsonPart(std::string_view key, const Json& value) {
    if (value.is_null()) return std::nullopt;
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text.empty() || text == "null") return std::nullopt;
        auto parsed = engine::JsonRecord::Parse<T>(text);
        // The key is put in front of the parser's message, so that the log shows which member of
        // the reply failed.
        if (!parsed.ok()) throw std::runtime_error("\"" + std::string(key) + "\": " + parsed.error());
        return parsed.value();
    }
    auto parsed = engine::JsonRecord::FromJson<T>(value);
    if (!parsed.ok()) throw std::runtime_error("\"" + std::string(key) + "\": " + parsed.error());
    return parsed.value();
}

const Json* Member(const Json& dictionary, std::string_view key) {
    auto it = dictionary.find(key);
    return it == dictionary.end() ? nullptr : &*it;
}

}  // namespace

// ---- New and live records ----

void Player::ResetPlayerData() {
    *this = Player{};
    // The record has just been replaced by a default Player, so fields not assigned below keep
    // their declared defaults. Lists that are absent, here or in an older stored copy, get their
    // values when SetKPlayerClass installs the record.
    fbID = "0";
    deviceID = DeviceInfo::GetDeviceID();
    lives = KPlayer::maxLives;
    gold = kNewPlayerGold;
    boosters = std::vector<int32_t>(kArrayLength, 0);
    last5LivesTime = MinDateText();
    // The earliest possible stamp lets this record lose to a copy with a real save time, until a
    // save stamps it.
    lastSaveTime = MinDateText();
    infinityLivesEndTime = LocalNowText();
    levelScores = LevelScores{};
    garden = KGarden::GetDefaultGarden();
    newGame = !IsWebBuild();
    listFBLivesFromFriends = std::vector<std::string>{};
    listFBAsksFromFriends = std::vector<std::string>{};
    bannedFriendsSendLives = BanMap{};
    bannedInvitableFriends = BanMap{};
    bannedFriendsAskForLives = BanMap{};
    goldVaultTimer = DateTime::MinValue;
    SpecialArenaTimerStart = DateTime::MaxValue;
    // Version 0 stands in when no application version has been set.
    installVersion = KPlayer::applicationVersion ? KPlayer::applicationVersion->ToIntOld() : 0;
    puzzleEventStart = DateTime::MaxValue;
    puzzleEventEnd = DateTime::MaxValue;
    email = "";
    playerName = "";
    orangeryFlowerClientData = "";
    orangeryFlowerServerData = "";
}

// Gathers the live state into a record of its own. KSaveLoad writes this snapshot to the device as
// the whole record, so a persistent KPlayer value that is not copied here is lost at the next
// start. A new field therefore needs a line here and one in SetKPlayerClass.
Player Player::GetCurrentLoadedUser() {
    Player p;
    p.fbID = KPlayer::GetPlayerFBID();
    p.deviceID = KPlayer::deviceID();
    p.lives = KPlayer::GetPlayerLives();
    p.gold = KPlayer::GetPlayerGold(false);
    p.potions = KPlayer::potions;
    p.boosters = KPlayer::boosters;
    p.preLevelBoosters = KPlayer::preLevelboosters;
    p.unlimitedPreLevelBoostersEndTimes = KPlayer::unlimitedPreLevelBoostersEndTimes;
    p.last5LivesTime = KPlayer::last5LivesTime;
    p.lastSaveTime = KPlayer::lastSaveTime;
    p.infinityLivesEndTime = KPlayer::infinityLivesEndTime;
    p.levelScores = KPlayer::GetLevelScores();
    p.quests = KPlayer::quests;
    p.garden = KPlayer::garden;
    p.starsCollected = KPlayer::starsCollected;
    p.goldSpend = KPlayer::goldSpend;
    p.goldPurchased = KPlayer::goldPurchased;
    p.newGame = KPlayer::newGame;
    p.playLevelRewardsProgress = KPlayer::playLevelRewardsProgress;
    p.listFBLivesFromFriends = KPlayer::listFBLivesFromFriends;
    p.listFBAsksFromFriends = KPlayer::listFBAsksFromFriends;
    p.bannedFriendsSendLives = KPlayer::bannedFriendsSendLives;
    p.bannedInvitableFriends = KPlayer::bannedInvitableFriends;
    p.bannedFriendsAskForLives = KPlayer::bannedFriendsAskForLives;
    p.goldVaultProgress = KPlayer::goldVaultProgress;
    p.goldVaultState = KPlayer::goldVaultState;
    p.goldVaultTimer = KPlayer::GoldVaultTimer;
    p.goldVaultLevelActivated = KPlayer::goldVaultLevelActivated;
    p.SpecialArenaTimerStart = KPlayer::SpecialArenaTimerStart;
    p.SpecialArenaItemCounter = KPlayer::SpecialArenaItemCounter;
    p.SpecialArenaAdWatched = KPlayer::SpecialArenaAdWatched;
    p.installVersion = KPlayer::installVersion;
    p.puzzleEventStart = KPlayer::PuzzleEventStart;
    p.puzzleEventEnd = KPlayer::PuzzleEventEnd;
    p.puzzleCounter = KPlayer::PuzzleCounter;
    p.puzzlePresentsCollected = KPlayer::PuzzlePresentsCollected;
    p.sessionCount = KPlayer::sessionCount;
    p.segmentation = KPlayer::GetPlayerSegmentation();
    p.email = KPlayer::email;
    // Stored as empty text whatever the session held; the two orangery texts below are treated the
    // same way.
    p.rankingEventData = "";
    p.playerName = KPlayer::playerName;
    p.LastRetEvSent = KPlayer::LastRetEvSent;
    p.orangeryFlowerClientData = "";
    p.orangeryFlowerServerData = "";
    return p;
}

// ---- Backend form ----

Player::UpdateDictionary Player::GetUpdateDataDictionary(const std::vector<DBSaveParameter>& parts) {
    // Values come from the live KPlayer state and not from a record, so the result shows the
    // moment of the call. KSaveLoad::SaveRoutine builds it before its first wait for that reason.
    // Just the parts asked for get a key, and a part listed twice writes the same key again.
    UpdateDictionary data;
    auto put = [&data](const std::string& key, std::string value) { data[key] = std::move(value); };
    // A list shorter than the slot asked for counts as 0 there: with {4}, slot 0 gives "4" and
    // slot 2 gives "0".
    auto count = [](const std::vector<int32_t>& counts, size_t i) {
        return std::to_string(i < counts.size() ? counts[i] : 0);
    };
    auto endTime = [](size_t i) {
        const auto& ends = KPlayer::unlimitedPreLevelBoostersEndTimes;
        // A missing slot is sent as MinValue, an end long past. The invariant form is also the
        // first one DeserializeDateTime tries when such a text comes back.
        return (i < ends.size() ? ends[i] : DateTime::MinValue).ToInvariantString();
    };
    for (DBSaveParameter part : parts) {
        switch (part) {
            case DBSaveParameter::Gold:
                put("Gold", std::to_string(KPlayer::GetPlayerGold(false)));
                break;
            case DBSaveParameter::Lives:
                put("Lives", std::to_string(KPlayer::GetPlayerLives()));
                break;
            case DBSaveParameter::Booster1:
                put("Booster1", count(KPlayer::boosters, 0));
                break;
            case DBSaveParameter::Booster2:
                put("Booster2", count(KPlayer::boosters, 1));
                break;
            case DBSaveParameter::Booster3:
                put("Booster3", count(KPlayer::boosters, 2));
                break;
            case DBSaveParameter::Levels:
                put("Levels", KPlayer::GetLevelScoresToString());
                break;
            case DBSaveParameter::Garden:
                put("Garden", KPlayer::GetGardenToString());
                break;
            case DBSaveParameter::Potion:
                // The key is plural although the part is Potion; UpdatePlayerDataFromDictionary
                // reads the same "Potions", so the two must change together.
                put("Potions", std::to_string(KPlayer::potions));
                break;
            case DBSaveParameter::Segmentation:
                put("Segmentation", std::to_string(KPlayer::GetPlayerSegmentation()));
                break;
            case DBSaveParameter::Booster4:
                put("Booster4", count(KPlayer::preLevelboosters, 0));
                break;
            case DBSaveParameter::Booster5:
                put("Booster5", count(KPlayer::preLevelboosters, 1));
                break;
            case DBSaveParameter::Booster6:
                put("Booster6", count(KPlayer::preLevelboosters, 2));
                break;
            case DBSaveParameter::UnlimitedBooster4:
                put("UnlimitedBooster4", endTime(0));
                break;
            case DBSaveParameter::UnlimitedBooster5:
                put("UnlimitedBooster5", endTime(1));
                break;
            case DBSaveParameter::UnlimitedBooster6:
                put("UnlimitedBooster6", endTime(2));
                break;
            case DBSaveParameter::PlayLevelRewardsProgress:
                put("PlayLevelRewardsProgress", std::to_string(KPlayer::playLevelRewardsProgress));
                break;
        }
    }
    return data;
}

// Tries the invariant form first and the looser TimeConverter parser second. Null and unreadable
// text throw instead of falling back to a default, so a reply with a bad end time is refused as a
// whole; a key that is missing altogether is skipped by the caller.
DateTime Player::DeserializeDateTime(const Json& value) {
    std::optional<std::string> text = ToText(value);
    if (!text) throw std::runtime_error("no date: null");
    auto parsed = DateTime::ParseInvariant(*text);
    if (!parsed) parsed = TimeConverter::TryParseDateTime(*text);
    if (!parsed) throw std::runtime_error("'" + *text + "' is not a date");
    // The end times are local times; a text without a zone is read as one.
    if (parsed->Kind() == engine::DateTimeKind::Unspecified) {
        parsed = DateTime::SpecifyKind(*parsed, engine::DateTimeKind::Local);
    }
    return *parsed;
}

// Lays a backend reply over this record. For most fields a missing key leaves the current value
// alone; Levels is the exception and becomes empty. A value of the wrong kind throws, and the
// fields read before it stay changed, so a record that was being filled when this threw must not
// be installed.
void Player::UpdatePlayerDataFromDictionary(const Json& playerData) {
    if (!playerData.is_object()) throw std::runtime_error("the player data is not an object");
    // The reply is not asked for these five values, so they are taken from the live state. The
    // install version matters most: SetKPlayerClass takes it from the primary record, and when the
    // backend copy is primary, a value left at its default would replace the real one.
    starsCollected = KPlayer::starsCollected;
    goldSpend = KPlayer::goldSpend;
    goldPurchased = KPlayer::goldPurchased;
    last5LivesTime = KPlayer::last5LivesTime;
    installVersion = KPlayer::installVersion;

    auto text = [&](std::string_view key, std::optional<std::string>& target) {
        // A key present with null clears the target, while a missing key keeps it. GetDefaultValue
        // replaces a cleared text at installation.
        if (const Json* v = Member(playerData, key)) target = ToText(*v);
    };
    text("DeviceID", deviceID);
    text("Email", email);
    text("PlayerName", playerName);
    text("LastSaveTime", lastSaveTime);

    auto number = [&](std::string_view key, int32_t& target) {
        // Here null does not mean absent: ToInt32 turns it into 0, which overwrites the current
        // number.
        if (const Json* v = Member(playerData, key)) target = ToInt32(key, *v);
    };
    auto counts = [&](std::string_view key, std::optional<std::vector<int32_t>>& array, size_t i) {
        if (const Json* v = Member(playerData, key)) {
            if (!array) array.emplace();
            // Grows the list to three slots but does not cut a longer one. A reply with just
            // Booster2 = 4 turns an absent list into {0, 4, 0}, and one that already held {1, 2,
            // 3} into {1, 4, 3}.
            array->resize(std::max(array->size(), kArrayLength), 0);
            (*array)[i] = ToInt32(key, *v);
        }
    };
    number("Lives", lives);
    number("Gold", gold);
    number("Potions", potions);
    counts("Booster1", boosters, 0);
    counts("Booster2", boosters, 1);
    counts("Booster3", boosters, 2);
    counts("Booster4", preLevelBoosters, 0);
    counts("Booster5", preLevelBoosters, 1);
    counts("Booster6", preLevelBoosters, 2);
    number("Segmentation", segmentation);
    number("PlayLevelRewardsProgress", playLevelRewardsProgress);

    const char* unlimited[] = {"UnlimitedBooster4", "UnlimitedBooster5", "UnlimitedBooster6"};
    for (size_t i = 0; i < kArrayLength; ++i) {
        const Json* v = Member(playerData, unlimited[i]);
        if (!v) continue;
        // Read before the list is created or resized, so a date that throws leaves the list as it
        // was. With UnlimitedBooster5 alone, an absent list becomes MinValue, that end, MinValue.
        DateTime end = DeserializeDateTime(*v);
        if (!unlimitedPreLevelBoostersEndTimes) unlimitedPreLevelBoostersEndTimes.emplace();
        unlimitedPreLevelBoostersEndTimes->resize(
            std::max(unlimitedPreLevelBoostersEndTimes->size(), kArrayLength), DateTime::MinValue);
        (*unlimitedPreLevelBoostersEndTimes)[i] = end;
    }

    const Json* created = Member(playerData, "DateCreated");
    const Json* serverTime = Member(playerData, "ServerDataTime");
    // The age in days needs both dates from the same reply, which keeps the device clock out of
    // it: created exactly three days before the server time gives day 3. If either key is missing,
    // -1 marks the day as unknown.
    if (created && serverTime) {
        auto read = [](const Json& v) {
            std::optional<std::string> t = ToText(v);
            return TimeConverter::GetSafeDateTime(t ? std::optional<std::string_view>(*t) : std::nullopt);
        };
        KPlayer::dateCreated = read(*created);
        KPlayer::retensionDay = (read(*serverTime) - KPlayer::dateCreated).Days();
    } else {
        KPlayer::retensionDay = -1;
        KPlayer::dateCreated = DateTime::MinValue;
    }

    const Json* levels = Member(playerData, "Levels");
    // Scores start afresh from each reply: a missing key, null, empty text and "null" all give an
    // empty set, not the scores held before. Scores on the device are not lost by this, since
    // SetKPlayerClass passes both records' scores to the merge.
    levelScores =
        levels ? ReadJsonPart<LevelScores>("Levels", *levels).value_or(LevelScores{}) : LevelScores{};
    // A missing key keeps the garden already in the record; a null or empty one clears it, and
    // installation then uses the default garden.
    if (const Json* g = Member(playerData, "Garden")) garden = ReadJsonPart<Garden>("Garden", *g);

    if (IsWebBuild()) {
        if (const Json* web = Member(playerData, "WebSave")) {
            std::string blob = ToText(*web).value_or("");
            // An empty save is stored as "null" because WebIsdataLoaded takes empty text to mean
            // that nothing arrived. KSaveLoad::LoadPlayerDataWeb recognises "null" and leaves the
            // preferences as they are. This step comes last, so a reply that throws earlier does
            // not set the text.
            if (KSaveLoad* saveLoad = KSaveLoad::Instance())
                saveLoad->playerDataFBSave = blob.empty() ? "null" : blob;
        }
    }
}

// ---- Defaults of absent values ----

std::optional<std::string> Player::GetDefaultValue(PlayerField field,
                                                   const std::optional<std::string>& value) {
    // Present text is kept even when it is empty; the defaults are for absent values.
    // SetKPlayerClass dereferences the result for fbID and for the three time fields without a
    // check, so those cases must go on returning text.
    if (value) return value;
    switch (field) {
        case PlayerField::fbID:
            return "0";
        case PlayerField::deviceID:
            return DeviceInfo::GetDeviceID();
        case PlayerField::last5LivesTime:
        case PlayerField::lastSaveTime:
            return MinDateText();
        case PlayerField::infinityLivesEndTime:
            return LocalNowText();
        case PlayerField::rankingEventData:
            return std::nullopt;
        default:
            return "";
    }
}

std::vector<int32_t> Player::GetDefaultValue(PlayerField, const std::optional<std::vector<int32_t>>& value) {
    // An absent list becomes {0, 0, 0} and {5} becomes {5, 0, 0}, so the installed list has all
    // three slots.
    return ThreeOf(value.value_or(std::vector<int32_t>{}), 0);
}

std::vector<DateTime> Player::GetDefaultValue(PlayerField,
                                              const std::optional<std::vector<DateTime>>& value) {
    if (value) return ThreeOf(*value, DateTime::MinValue);
    // Not unlimited: the ends lie an hour in the past.
    return std::vector<DateTime>(kArrayLength, TimeProvider::Current().Now().AddHours(-1));
}

Player::LevelScores Player::GetDefaultValue(PlayerField, const std::optional<LevelScores>& value) {
    return value.value_or(LevelScores{});
}

Garden Player::GetDefaultValue(PlayerField, const std::optional<Garden>& value) {
    return value ? *value : KGarden::GetDefaultGarden();
}

std::vector<std::string> Player::GetDefaultValue(PlayerField,
                                                 const std::optional<std::vector<std::string>>& value) {
    return value.value_or(std::vector<std::string>{});
}

Player::BanMap Player::GetDefaultValue(PlayerField, const std::optional<BanMap>& value) {
    return value.value_or(BanMap{});
}

// ---- Installation ----

DateTime Player::SaveStamp(const std::optional<std::string>& lastSaveTime) {
    // Absent and unreadable stamps both give MinValue, so such a copy loses to one with a real
    // save time. The callers compare with a strict greater-than, which makes two unreadable stamps
    // a tie, and a tie goes to the device copy or the secondary record.
    if (!lastSaveTime) return DateTime::MinValue;
    return TimeConverter::TryParseDateTime(*lastSaveTime).value_or(DateTime::MinValue);
}

// Installs a record into KPlayer from two sources. When a backend copy is used it is the primary
// and the device copy the secondary; callers with one record pass it as both. The primary gives
// identity, gold, lives and event state, the secondary gives quests, spending, life timers and
// friend lists, and potions and boosters follow the save stamps. The newGame flag is not
// installed, so the loading code sets it itself, and nothing is written to the device here.
void Player::SetKPlayerClass(const Player& primary, const Player& secondary, bool mergeGardens) {
    using F = PlayerField;
    KPlayer::SetPlayerFBID(*GetDefaultValue(F::fbID, primary.fbID));
    KPlayer::_deviceID = GetDefaultValue(F::deviceID, primary.deviceID);
    KPlayer::SetPlayerGold(primary.gold);
    KPlayer::SetPlayerLives(primary.lives);

    // The stamp decides this group, not the role: a primary saved at 10:00 and a secondary saved
    // at 12:00 give the secondary's potions and boosters, and equal stamps do too. The installed
    // save time comes from the same record, so stamp and boosters stay together.
    const Player& later =
        SaveStamp(primary.lastSaveTime) > SaveStamp(secondary.lastSaveTime) ? primary : secondary;
    KPlayer::SetPlayerPotions(later.potions);
    KPlayer::boosters = GetDefaultValue(F::boosters, later.boosters);
    KPlayer::preLevelboosters = GetDefaultValue(F::preLevelBoosters, later.preLevelBoosters);
    KPlayer::unlimitedPreLevelBoostersEndTimes =
        GetDefaultValue(F::unlimitedPreLevelBoostersEndTimes, later.unlimitedPreLevelBoostersEndTimes);
    KPlayer::lastSaveTime = *GetDefaultValue(F::lastSaveTime, later.lastSaveTime);

    // The secondary supplies the life timers although the number of lives came from the primary
    // above.
    KPlayer::last5LivesTime = *GetDefaultValue(F::last5LivesTime, secondary.last5LivesTime);
    KPlayer::infinityLivesEndTime = *GetDefaultValue(F::infinityLivesEndTime, secondary.infinityLivesEndTime);
    // Both records' scores go into the merge whichever was saved later; an absent set counts as
    // empty.
    KPlayer::levelScores = KPlayer::MergePlayerLevels(GetDefaultValue(F::levelScores, primary.levelScores),
                                                      GetDefaultValue(F::levelScores, secondary.levelScores));
    KPlayer::starsCollected = secondary.starsCollected;
    KPlayer::quests = secondary.quests;
    KPlayer::goldSpend = secondary.goldSpend;
    KPlayer::goldPurchased = secondary.goldPurchased;
    KPlayer::listFBLivesFromFriends =
        GetDefaultValue(F::listFBLivesFromFriends, secondary.listFBLivesFromFriends);
    KPlayer::listFBAsksFromFriends =
        GetDefaultValue(F::listFBAsksFromFriends, secondary.listFBAsksFromFriends);
    KPlayer::bannedFriendsSendLives =
        GetDefaultValue(F::bannedFriendsSendLives, secondary.bannedFriendsSendLives);
    KPlayer::bannedInvitableFriends =
        GetDefaultValue(F::bannedInvitableFriends, secondary.bannedInvitableFriends);
    KPlayer::bannedFriendsAskForLives =
        GetDefaultValue(F::bannedFriendsAskForLives, secondary.bannedFriendsAskForLives);
    KPlayer::installVersion = primary.installVersion;

    Garden primaryGarden = GetDefaultValue(F::garden, primary.garden);
    // The order of the arguments matters: the first garden is treated as the backend's, so merging
    // makes sense just when the primary is the backend copy. Without merging, the secondary's
    // garden is ignored.
    KPlayer::garden = mergeGardens ? MergeGardensFromDeviceAndDB(primaryGarden,
                                                                 GetDefaultValue(F::garden, secondary.garden))
                                   : std::move(primaryGarden);
    // Must follow the assignment above, because it is handed no garden and would otherwise run
    // while the previous one is still installed.
    KGarden::UpdateGardenVersion();

    KPlayer::goldVaultProgress = primary.goldVaultProgress;
    KPlayer::goldVaultState = primary.goldVaultState;
    KPlayer::GoldVaultTimer = primary.goldVaultTimer;
    KPlayer::goldVaultLevelActivated = primary.goldVaultLevelActivated;
    KPlayer::SpecialArenaTimerStart = primary.SpecialArenaTimerStart;
    KPlayer::SpecialArenaItemCounter = primary.SpecialArenaItemCounter;
    KPlayer::SpecialArenaAdWatched = primary.SpecialArenaAdWatched;
    KPlayer::PuzzleEventStart = primary.puzzleEventStart;
    KPlayer::PuzzleEventEnd = primary.puzzleEventEnd;
    KPlayer::PuzzleCounter = primary.puzzleCounter;
    KPlayer::PuzzlePresentsCollected = primary.puzzlePresentsCollected;
    KPlayer::sessionCount = primary.sessionCount;
    // Goes into segmentationOld, whereas the snapshot and the backend dictionary read the value
    // through GetPlayerSegmentation.
    KPlayer::segmentationOld = primary.segmentation;
    KPlayer::email = GetDefaultValue(F::email, primary.email);
    KPlayer::playerName = GetDefaultValue(F::playerName, primary.playerName);
    KPlayer::LastRetEvSent = primary.LastRetEvSent;
    KPlayer::playLevelRewardsProgress = primary.playLevelRewardsProgress;
}

// Chooses by the total of upgrades. A device garden with strictly more is returned untouched: 5 in
// the backend against 7 on the device keeps the device's. With 7 against 7, or 7 against 5, the
// backend's progress is laid over the device garden, which still decides which elements exist.
Garden Player::MergeGardensFromDeviceAndDB(const Garden& dbGarden, Garden deviceGarden) {
    if (dbGarden.totalUpgrades < deviceGarden.totalUpgrades) return deviceGarden;
    for (auto& [name, element] : deviceGarden.gardenElements) {
        auto found = dbGarden.gardenElements.find(name);
        // An element known to the device alone keeps its state; one known to the backend alone is
        // not added.
        if (found == dbGarden.gardenElements.end()) continue;
        const GardenElement& db = found->second;
        element.condition = db.condition;
        element.currentOption = db.currentOption;
        element.elementName = db.elementName;
        element.level = db.level;
        element.nextOption = db.nextOption;
        element.state = db.state;
        // Just the steps both sides have are copied: with 4 on the device and 3 in the backend,
        // the device's fourth step stays as it is.
        size_t steps = std::min(element.upgrades.size(), db.upgrades.size());
        for (size_t i = 0; i < steps; ++i) {
            // Moved out first because the next line overwrites the whole step. The choices stay
            // the device's, while the rest of the step comes from the backend.
            std::vector<std::string> choices = std::move(element.upgrades[i].choices);
            element.upgrades[i] = db.upgrades[i];
            element.upgrades[i].choices = std::move(choices);
        }
    }
    // Copied, not recounted, so the total matches the backend's even where device elements were
    // left alone.
    deviceGarden.totalUpgrades = dbGarden.totalUpgrades;
    return deviceGarden;
}

// Adds up the upgrade steps of all elements, whatever their state: elements with 3 and 4 steps
// give 7. An absent garden gives 0.
int32_t Player::CountGardenLevels(const std::optional<Garden>& garden) {
    if (!garden) return 0;
    size_t steps = 0;
    for (const auto& [name, element] : garden->gardenElements) steps += element.upgrades.size();
    return static_cast<int32_t>(steps);
}
