/*
 * Keeps two process-wide stores, the skin catalogue and the player's record of owned items, both
 * loaded on first use. Queries combine them: the record says which ids are owned, the catalogue
 * says what a skin consists of. Changes edit the record, then save it, and purchases and grants
 * also upload it. A purchase paid with gold or claimed for free then runs a chain of popups, each
 * step started by the callback of the one before: blocker, item popup, then the tutorial or the
 * purchase popup.
 */
#include "events/skins/PlayerSkinData.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "analytics/EvCollectableChange.h"
#include "analytics/EvCollectableEquipped.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "backend/api/KDBWebService.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "events/skins/LioraMakeover.h"
#include "foundation/SkinnedResource.h"
#include "foundation/TimeProvider.h"
#include "liveops/LiveOpsService.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

constexpr float kBlockerSeconds = 2.0f;

// Null until SkinData() loads the record and again after ResetForTests(), which also ends the life
// of the object earlier references point to.
std::unique_ptr<PlayerSkinData>& Loaded() {
    static std::unique_ptr<PlayerSkinData> data;
    return data;
}

std::map<std::string, PlayerSkin>& Catalogue() {
    static std::map<std::string, PlayerSkin> skins;
    return skins;
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

LioraMakeover* Makeover() {
    LiveOpsService* liveOps = LiveOpsService::Instance();
    return liveOps ? liveOps->LioraMakeover_.get() : nullptr;
}

}  // namespace

const std::map<std::string, PlayerSkin>& PlayerSkinData::ExistingSkins() {
    auto& skins = Catalogue();
    if (!skins.empty()) return skins;
    for (const engine::Json& json : SkinnedResource<engine::Json>::LoadAll("Skins/Player")) {
        auto skin = engine::JsonRecord::FromJson<PlayerSkin>(json);
        if (!skin || skin->ID.empty()) {
            engine::Log::Error("PlayerSkinData: a skin asset that does not read or has no ID is left out");
            continue;
        }
        // On a duplicate id the asset loaded first stays and the later one is dropped.
        if (skins.count(skin->ID)) {
            engine::Log::Error("PlayerSkinData: two skin assets have the id " + skin->ID);
            continue;
        }
        // The key is copied out first because the same emplace call moves the skin it comes from
        // into the map.
        std::string id = skin->ID;
        skins.emplace(std::move(id), std::move(*skin));
    }
    return skins;
}

// The pointer leads into a std::map node, so it stays valid until the catalogue is cleared.
const PlayerSkin* PlayerSkinData::FindSkin(const std::string& skinID) {
    if (skinID.empty()) return nullptr;
    const auto& skins = ExistingSkins();
    auto it = skins.find(skinID);
    return it == skins.end() ? nullptr : &it->second;
}

PlayerSkinData& PlayerSkinData::SkinData() {
    auto& data = Loaded();
    if (!data) {
        auto stored = KPlayerPrefs::GetCollectableData<PlayerSkinData>(skinsDataKey);
        data = std::make_unique<PlayerSkinData>(stored ? std::move(*stored) : PlayerSkinData{});
        // The record is already in place when this runs, so a nested SkinData() call would return
        // it instead of loading again. Null means there is nothing to merge, only defaults to fill
        // in.
        data->InitializeSkins(nullptr);
    }
    return *data;
}

// The merge is a union that keeps local order. With [x] held locally and [y, x] in the remote
// copy, the result is [x, y]. A remote skin with an empty list still gets an entry, and
// IsSkinOwned() counts an entry as ownership.
void PlayerSkinData::InitializeSkins(const OwnedSkinsMap* remoteData) {
    bool changed = false;
    if (remoteData) {
        for (const auto& [skin, items] : *remoteData) {
            auto owned = OwnedSkins.find(skin);
            if (owned == OwnedSkins.end()) {
                // The iterator is taken from emplace because ordered_map keeps its entries in a
                // vector, and inserting can invalidate the old one.
                owned = OwnedSkins.emplace(skin, std::vector<std::string>{}).first;
                changed = true;
            }
            for (const std::string& item : items) {
                if (Contains(owned->second, item)) continue;
                owned->second.push_back(item);
                changed = true;
            }
        }
    }
    if (!SelectedSkin || SelectedSkin->empty()) {
        SelectedSkin = defaultSkinID;
        changed = true;
    }
    // An existing entry for the default skin is left as it is. A new one receives every catalogue
    // item, bonus included.
    if (!OwnedSkins.count(defaultSkinID)) {
        if (const PlayerSkin* skin = FindSkin(defaultSkinID)) {
            std::vector<std::string>& items = OwnedSkins[defaultSkinID];
            for (const PlayerSkinItemPair& pair : skin->items)
                if (pair.value) items.push_back(pair.value->ID);
            // This save also covers the changes made above, hence the return before the final
            // check.
            Save();
            return;
        }
    }
    if (changed) Save();
}

const std::string& PlayerSkinData::Selected() const {
    // The method returns a reference, so the fallback needs a string that outlives the call.
    static const std::string fallback = defaultSkinID;
    return SelectedSkin && !SelectedSkin->empty() ? *SelectedSkin : fallback;
}

// The pointer leads into OwnedSkins, which stores its entries in a vector, so inserting another
// skin may invalidate it.
std::vector<std::string>* PlayerSkinData::OwnedItems(const std::string& skinID) {
    auto it = OwnedSkins.find(skinID);
    return it == OwnedSkins.end() ? nullptr : &it->second;
}

bool PlayerSkinData::IsSkinOwned(const std::string& skinID) {
    return !skinID.empty() && SkinData().OwnedSkins.count(skinID) > 0;
}

bool PlayerSkinData::IsItemOwned(const std::string& skinID, const std::string& itemID) {
    const std::vector<std::string>* items = SkinData().OwnedItems(skinID);
    return items && Contains(*items, itemID);
}

// A skin without an entry is incomplete even if its set is empty; with an entry, an empty set
// counts as complete.
bool PlayerSkinData::IsSkinSetComplete(const std::string& skinID) {
    const std::vector<std::string>* owned = SkinData().OwnedItems(skinID);
    const PlayerSkin* skin = FindSkin(skinID);
    if (!owned || !skin) return false;
    for (const PlayerSkinItem* item : skin->SetItems())
        if (!Contains(*owned, item->ID)) return false;
    return true;
}

// The record does not tell how an item was obtained, so items from rewards count here as well.
bool PlayerSkinData::IsAnyItemPurchased() {
    for (const auto& [skin, items] : SkinData().OwnedSkins)
        if (skin != defaultSkinID && !items.empty()) return true;
    return false;
}

// This counts every held id, the bonus included: a two-piece set with its bonus gives 3. Without
// an entry it is 0.
int32_t PlayerSkinData::GetItemSetCount(const std::string& skinID) {
    const std::vector<std::string>* items = SkinData().OwnedItems(skinID);
    return items ? static_cast<int32_t>(items->size()) : 0;
}

bool PlayerSkinData::IsPurchasedItemFromSet(const std::string& itemID) {
    for (const auto& [skin, items] : SkinData().OwnedSkins)
        if (skin != defaultSkinID && Contains(items, itemID)) return true;
    return false;
}

bool PlayerSkinData::IsPurchasedAnyItemOf(const std::vector<std::string>* items) {
    if (!items) return false;
    return std::any_of(items->begin(), items->end(), [](const std::string& id) { return IsPurchasedItemFromSet(id); });
}

std::string PlayerSkinData::GetSkinByItemID(const std::string& itemID) {
    const LioraMakeover* makeover = Makeover();
    // Without a makeover the result is empty, which makes IsMakeoverOfferProduct() false for any
    // id.
    if (!makeover) return {};
    for (const std::string& skinID : makeover->AvailableSkins)
        if (const PlayerSkin* skin = FindSkin(skinID); skin && skin->GetItemByID(itemID)) return skinID;
    return {};
}

bool PlayerSkinData::IsMakeoverOfferProduct(const std::string& itemID) {
    return !GetSkinByItemID(itemID).empty();
}

std::map<std::string, int32_t> PlayerSkinData::GetCurrentItems() const {
    // The four names start at zero so that they are reported even with nothing owned. Two owned
    // items for the same slot, from different skins, count as 2.
    std::map<std::string, int32_t> counts{{"Head", 0}, {"Shoulders", 0}, {"Body", 0}, {"Staff", 0}};
    for (const auto& [skinID, items] : OwnedSkins) {
        const PlayerSkin* skin = FindSkin(skinID);
        if (!skin) continue;
        for (const std::string& item : items) {
            // Ids the catalogue does not list under this skin come back as None and are not
            // counted.
            const PlayerSkinItemType slot = skin->GetItemSlot(item);
            if (slot != PlayerSkinItemType::None) ++counts[PlayerSkinItemTypeName(slot)];
        }
    }
    return counts;
}

void PlayerSkinData::Save() const {
    KPlayerPrefs::SetCollectableData(skinsDataKey, *this);
}

void PlayerSkinData::Upload() const {
    if (KDBWebService* backend = KDBWebService::Instance()) backend->SetMakeoverSkinsData();
}

void PlayerSkinData::LogItemChange(const std::string& skinID, int32_t amount, const std::string& reason) const {
    auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance();
    if (!pipeline) return;
    pipeline->LogEvent(EvCollectableChange(KPlayer::GetPlayerGold(false), amount, skinID, pipeline->GetGroupId("", -1),
                                           reason, skinID != defaultSkinID));
}

void PlayerSkinData::SavePurchasedItem(const std::string& skinID, const std::string& itemID, bool isPaidWithGold,
                                       int32_t amount, bool isItemFree, int32_t previousGoldStash) {
    const PlayerSkin* skin = FindSkin(skinID);
    // A repeated call for an owned item ends here, so the id is not listed twice and no event, log
    // entry or popup follows.
    if (!skin || IsItemOwned(skinID, itemID)) return;
    PlayerSkinData& data = SkinData();
    std::vector<std::string>& items = data.OwnedSkins[skinID];
    data.SaveTime = TimeProvider::Current().Now();
    // The item is recorded before the listeners run, so they already see it as owned.
    items.push_back(itemID);
    OnSkinItemPurchased.Invoke(itemID, skin->GetItemSlot(itemID));
    // The bonus comes with the last set item. For a set of A and B with bonus C, buying B when [A]
    // is held gives [A, B] and then [A, B, C]. It is added before the save and before
    // OnSkinChanged, so the stored record and the re-dressed figure both include it.
    if (IsSkinSetComplete(skinID))
        if (const PlayerSkinItem* bonus = skin->GetBonusItem(); bonus && !Contains(items, bonus->ID))
            items.push_back(bonus->ID);
    data.Save();
    data.Upload();
    OnSkinChanged.Invoke(skinID);

    if (auto* hub = KAnalyticsController::Instance()) hub->WardrobeChaged("");
    // The balance reported is the one from before the purchase. An amount of 300 is logged as -300
    // when paid and as 300 when the item was free.
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(EvCollectableChange(previousGoldStash, isItemFree ? amount : -amount, skinID,
                                               pipeline->GetGroupId("gold", amount), "MakeoverPurchase",
                                               skinID != defaultSkinID));
    if (LioraMakeover* makeover = Makeover()) makeover->CheckEventStatus();

    // Purchases that are neither paid with gold nor free stop here and start no popup chain.
    if (!isPaidWithGold && !isItemFree) return;
    auto* popups = KSingletonePopupController::Instance();
    if (!popups) return;
    // The id is captured by value because the callback can run after this call has returned. The
    // later steps do the same.
    std::function<void()> after = [skinID] { AfterPurchaseBlocker(skinID); };
    popups->ShowPopupOver(PopupType::PopupBlocker, {kBlockerSeconds, after});
}

void PlayerSkinData::AfterPurchaseBlocker(const std::string& skinID) {
    auto* popups = KSingletonePopupController::Instance();
    if (!popups) return;
    std::function<void()> after = [skinID] { AfterItemPopup(skinID); };
    popups->ShowPopupNext(PopupType::PopupMakeoverItemPurchased, {skinID, after});
    // The popup the blocker covered (normally the purchase popup) makes way for the item popup.
    popups->HidePopup();
}

void PlayerSkinData::AfterItemPopup(const std::string& skinID) {
    LioraMakeover* makeover = Makeover();
    auto* popups = KSingletonePopupController::Instance();
    if (!makeover || !makeover->isActive || !popups) return;
    // A count of 1 means this was the first item of the skin. With the tutorial still open, it
    // leads on to the selection popup for the makeover's offer. Otherwise the purchase popup
    // returns until the set is complete, and then the chain ends.
    if (!makeover->IsTutorialICompleted && IsSkinOwned(skinID) && GetItemSetCount(skinID) == 1) {
        const std::string offer = makeover->SkinOffer;
        makeover->InitializedTutorial([offer] {
            if (auto* manager = KSingletonePopupController::Instance())
                manager->ShowPopupNext(PopupType::PopupMakeoverSelection, {offer});
        });
    } else if (!IsSkinSetComplete(skinID)) {
        popups->ShowPopupNext(PopupType::PopupMakeoverPurchase, {skinID});
    }
}

void PlayerSkinData::AddSkinItem(const std::string& skinID, PlayerSkinItemType slot, const std::string& reason) {
    const PlayerSkin* skin = FindSkin(skinID);
    const PlayerSkinItem* item = skin ? skin->GetItemBySlot(slot) : nullptr;
    // This has to come before the subscript below, which creates an entry and would thereby make
    // the skin owned without an item.
    if (!item) return;
    std::vector<std::string>& items = OwnedSkins[skinID];
    if (!Contains(items, item->ID)) items.push_back(item->ID);
    LogItemChange(skinID, item->GoldCost, reason);
    Save();
    Upload();
    if (auto* hub = KAnalyticsController::Instance()) hub->WardrobeChaged("");
}

void PlayerSkinData::AddSkinReward(const std::string& skinID, const std::string& reason) {
    const PlayerSkin* skin = FindSkin(skinID);
    // Any existing entry, even with a single item, ends the call, so a skin owned in part is not
    // filled up here.
    if (!skin || OwnedSkins.count(skinID)) return;
    std::vector<std::string>& items = OwnedSkins[skinID];
    for (const PlayerSkinItemPair& pair : skin->items) {
        if (!pair.value) continue;
        items.push_back(pair.value->ID);
        // Each item is logged on its own with its gold cost, the bonus item too.
        LogItemChange(skinID, pair.value->GoldCost, reason);
    }
    Save();
    Upload();
    if (auto* hub = KAnalyticsController::Instance()) hub->WardrobeChaged("");
}

void PlayerSkinData::ChangeActiveSkinOffer(const std::string& skinID) {
    PlayerSkinData& data = SkinData();
    data.ActiveSkinOffer = skinID;
    data.Save();
}

void PlayerSkinData::ChangeCurrentSkin(const std::string& skinID) {
    if (!IsSkinOwned(skinID)) return;
    PlayerSkinData& data = SkinData();
    data.SelectedSkin = skinID;
    if (auto* hub = KAnalyticsController::Instance()) hub->WardrobeChaged(skinID);
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(EvCollectableEquipped(skinID));
    if (skinID != defaultSkinID && !Contains(data.UsedSkins, skinID)) data.UsedSkins.push_back(skinID);
    data.Save();
    // Raised after the selection is set, because the avatar's handler may read Selected() instead
    // of the id passed.
    OnSkinChanged.Invoke(skinID);
}

// Only the copy in memory is dropped; the next SkinData() call reads the store again.
void PlayerSkinData::ResetForTests() {
    Loaded().reset();
}

// Pointers obtained from FindSkin() are invalid after this, and the next lookup loads the assets
// again.
void PlayerSkinData::ResetCatalogueForTests() {
    Catalogue().clear();
}
