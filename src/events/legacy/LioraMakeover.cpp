/*
 * Keeps one makeover event as a record in the player preferences and moves it from delivered to
 * started, active and ended. Initialize replaces the stored record when the version changes; the
 * later steps change the object they are called on and save it whole, so a copy obtained from
 * GetData before a new delivery is out of date.
 */
#include "events/legacy/LioraMakeover.h"

#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "events/cosmetics/PlayerSkinData.h"
#include "foundation/TimeProvider.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"

void LioraMakeover::Initialize(const std::string& data) {
    auto parsed = engine::JsonRecord::Parse<LioraMakeover>(data);
    if (!parsed) {
        engine::Log::Error("LioraMakeover serialization failed: " + parsed.error());
        return;
    }
    auto stored = GetData();
    if (stored && stored->versionNumber == parsed->versionNumber) return;
    // Only the backend's own members are taken; the player's progress starts from nothing.
    LioraMakeover fresh;
    fresh.versionNumber = parsed->versionNumber;
    fresh.activationStartTime = parsed->activationStartTime;
    fresh.activationEndTime = parsed->activationEndTime;
    fresh.eventEndTime = parsed->eventEndTime;
    fresh.durationHours = parsed->durationHours;
    fresh.minLevel = parsed->minLevel;
    fresh.AvailableSkins = parsed->AvailableSkins;
    fresh.SkinOffer = parsed->SkinOffer;
    fresh.priceDiscountPercent = parsed->priceDiscountPercent;
    fresh.Save();
    PlayerSkinData::SkinData().ChangeActiveSkinOffer(fresh.SkinOffer);
}

std::optional<LioraMakeover> LioraMakeover::GetData() {
    return KPlayerPrefs::GetCollectableData<LioraMakeover>(eventKey);
}

void LioraMakeover::Save() const {
    KPlayerPrefs::SetCollectableData(eventKey, *this);
}

bool LioraMakeover::UpdateAndCheckActiveStatus() {
    // Tested first, so the level check below cannot turn an ended event on again.
    if (hasEnded) {
        if (isActive) {
            isActive = false;
            Save();
        }
    } else if (isStarted && !isActive && KPlayer::GetLevelScoresCount() >= minLevel) {
        isActive = true;
        Save();
    }
    return isActive;
}

bool LioraMakeover::SkinExists(const std::string& id) {
    return PlayerSkinData::FindSkin(id);
}

bool LioraMakeover::IsReadyToStart() const {
    if (isStarted) return false;
    const engine::DateTime now = TimeProvider::Current().Now();
    if (now < activationStartTime || now >= activationEndTime) return false;
    // The catalogue is checked before the set, so completeness is not asked for a skin that does
    // not exist.
    return !SkinOffer.empty() && SkinExists(SkinOffer) && !PlayerSkinData::IsSkinSetComplete(SkinOffer);
}

void LioraMakeover::CheckEventStatus() {
    if (hasEnded) return;
    if (eventEndTime <= TimeProvider::Current().Now() || PlayerSkinData::IsSkinSetComplete(SkinOffer))
        EndEvent();
}

void LioraMakeover::StartEvent() {
    // isActive is left alone here; UpdateAndCheckActiveStatus turns it on once the player has
    // enough scored levels.
    isStarted = true;
    hasEnded = false;
    Save();
}

void LioraMakeover::EndEvent() {
    // A repeated call stops here, so OnEventEnd fires once per run. It fires after Save, so a
    // listener that calls GetData reads the ended record.
    if (hasEnded) return;
    hasEnded = true;
    isActive = false;
    Save();
    OnEventEnd.Invoke(*this);
}

void LioraMakeover::SetTestEvent() const {
    engine::Log::Error("LioraMakeover::SetTestEvent is not implemented");
}
