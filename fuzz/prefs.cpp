// Values of the key-value store as the facade reads them back: a value a device stored (text of
// any bytes, read as text, number, date or flag), the web build's blob from the backend, and the
// lists and records stored as JSON text. The first byte chooses which.
#include <filesystem>
#include <memory>

#include "FuzzSupport.h"
#include "engine/KeyValueStore.h"
#include "engine/Prefs.h"
#include "foundation/TimeConverter.h"
#include "gameplay/specials/boosters/PreLevelBoosterActiveData.h"
#include "player/KPlayerPrefs.h"

namespace {


void OpenStoreOnce() {
    static bool open = false;
    if (open) return;
    open = true;
    const std::string folder = fuzz::ScratchAssets::Get().folder() + "/store";
    std::filesystem::create_directories(folder);
    engine::Prefs::UseStore(std::make_unique<engine::KeyValueStore>(folder));
}

void ExpectDateRoundTrip(std::string_view text) {
    auto date = TimeConverter::TryParseDateTime(text);
    if (!date) return;
    const std::string stored = TimeConverter::ToStoredText(*date);
    auto again = TimeConverter::TryParseDateTime(stored);
    FUZZ_EXPECT(again && again->Ticks() == date->Ticks(), "a stored date reads back: " + stored);
}

void DeviceValue(const std::string& text) {
    OpenStoreOnce();
    // A key that a 64-bit number is read from; the other readers take it as well.
    const std::string kKey = KPlayerPrefs::APP_BACKGROUND_ENTER_TIME;
    KPlayerPrefs::SetString(kKey, text);
    FUZZ_EXPECT(KPlayerPrefs::GetString(kKey) == text, "stored text comes back as it was");
    (void)KPlayerPrefs::GetInt(kKey, 7);
    (void)KPlayerPrefs::GetFloat(kKey, 7);
    (void)KPlayerPrefs::GetBool(kKey);
    (void)KPlayerPrefs::GetAppBckgrndEnterTime();
    (void)KPlayerPrefs::GetDate(kKey);
    ExpectDateRoundTrip(text);
    KPlayerPrefs::DeleteKey(kKey);
}

void WebBlob(const std::string& text) {
    KPlayerPrefs::SetUsePrefsOnWebForTests(true);
    KPlayerPrefs::SetPrefsForWeb(text);
    auto blob = engine::JsonRecord::ParseText(text);
    if (blob && blob->is_object()) {
        for (const auto& [key, value] : blob->items()) {
            (void)KPlayerPrefs::GetString(key, "d");
            (void)KPlayerPrefs::GetInt(key, 7);
            (void)KPlayerPrefs::GetFloat(key, 7);
            (void)KPlayerPrefs::GetBool(key);
            (void)KPlayerPrefs::GetDate(key);
        }
    }
    KPlayerPrefs::ResetForTests();
}

// A stored list read back, written again and read once more: the second read gives what the
// first did, so a value is never changed by being passed through the store.
template <class Get, class Set>
void ExpectStable(Get get, Set set, const char* what) {
    auto first = get();
    set(first);
    auto second = get();
    FUZZ_EXPECT(engine::JsonRecord::ToText(second) == engine::JsonRecord::ToText(first),
                std::string(what) + " changes when stored again");
}

void StoredRecords(const std::string& text) {
    OpenStoreOnce();
    KPlayerPrefs::SetString(KPlayerPrefs::PRE_LEVEL_BOOSTERS_PER_LEVEL, text, true);
    ExpectStable(KPlayerPrefs::GetPreLevelBoostersActivated, KPlayerPrefs::SetPreLevelBoostersActivated,
                 "the pre-level boosters' list");
    for (const char* key : {KPlayerPrefs::OFFLINE_ECONOMY, KPlayerPrefs::CONSUMED_GIFTS}) {
        KPlayerPrefs::SetString(key, text);
        auto get = [key] {
            return std::string(key) == KPlayerPrefs::OFFLINE_ECONOMY ? KPlayerPrefs::GetOfflineBalances()
                                                                     : KPlayerPrefs::GetConsumedGifts();
        };
        auto set = [key](const std::optional<KPlayerPrefs::IntListMap>& lists) {
            if (!lists) return;
            if (std::string(key) == KPlayerPrefs::OFFLINE_ECONOMY)
                KPlayerPrefs::SetOfflineBalances(*lists);
            else
                KPlayerPrefs::SetConsumedGifts(*lists);
        };
        ExpectStable(get, set, key);
    }
    KPlayerPrefs::SetString(KPlayerPrefs::PLAYERGIFT, text);
    (void)KPlayerPrefs::GetPlayerGiftData();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Initialize();
    if (size == 0) return 0;
    const std::string text(fuzz::Text(data + 1, size - 1));
    switch (data[0] % 3) {
        case 0:
            DeviceValue(text);
            break;
        case 1:
            WebBlob(text);
            break;
        default:
            StoredRecords(text);
    }
    return 0;
}
