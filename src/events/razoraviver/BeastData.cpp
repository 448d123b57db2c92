/*
 * Raises an egg by points and keeps the grown beasts. Won levels and watched advertisements add
 * points to the hatchery, which compares them with the egg's thresholds and moves its stage; at
 * Adult the beast passes to the collection and the hatchery is emptied. The progress methods save
 * the whole record after that check. Names built from type, subtype and stage select the pictures
 * and templates, and the stage name alone keys the watched advertisements.
 */
#include "events/razoraviver/BeastData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Templates.h"
#include "events/razoraviver/RazoRaviver.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"

#include "analytics/KAnalyticsController.h"

namespace {

std::string AssetName(BeastType type, BeastSubType subType, EvolutionStage stage) {
    return BeastNames::Of(type) + BeastNames::Of(subType) + BeastNames::Of(stage);
}

// Template names carry no "Resources/" prefix, unlike the sprite path. An unregistered name gives
// an empty string.
std::string TemplateFor(BeastType type, BeastSubType subType, EvolutionStage stage) {
    const std::string name = std::string(RazoRaviver::resourcesPath) + "/Prefabs/Beasts/" + AssetName(type, subType, stage);
    return engine::Templates::Has(name) ? name : std::string();
}

// The stages already watched; an unreadable record counts as none.
nlohmann::json WatchedStages() {
    // The false argument turns parse exceptions off: bad text gives a discarded value, which is
    // not an object and so becomes an empty one.
    nlohmann::json watched = nlohmann::json::parse(KPlayerPrefs::GetEvolutionStageAdWatched(), nullptr, false);
    return watched.is_object() ? watched : nlohmann::json::object();
}

}  // namespace

std::string RazoRaviverBeast::FullAssetName() const { return AssetName(beastType, beastSubType, evolutionStage); }

std::string RazoRaviverBeast::AnalyticsName() const { return BeastNames::Of(beastType) + "/" + BeastNames::Of(beastSubType); }

void Beastiary::AddBeast(const RazoRaviverBeast& beastToAdd, bool shouldSave) {
    collection.push_back(beastToAdd);
    if (shouldSave) RazoRaviver::SaveBeastData();
}

const RazoRaviverBeast* Beastiary::GetLastBeast() const { return collection.empty() ? nullptr : &collection.back(); }

engine::SpritePtr Beastiary::GetBeastSpriteFromResources(const RazoRaviverBeast& beast) {
    return engine::Sprite::Load(std::string("Resources/") + RazoRaviver::resourcesPath + "/Sprites/" + beast.FullAssetName());
}

std::string Beastiary::GetBeastTemplate(const RazoRaviverBeast& beast) {
    return TemplateFor(beast.beastType, beast.beastSubType, beast.evolutionStage);
}

std::string Beastiary::GetLastBeastTemplate() const {
    const RazoRaviverBeast* last = GetLastBeast();
    return last ? GetBeastTemplate(*last) : std::string();
}

void Hatchery::AddEgg(const RazoRaviverBeast& egg) {
    eggs.push_back(egg);
    RazoRaviver::SaveBeastData();
}

int32_t Hatchery::AddLevelProgress(int32_t levels, int32_t levelPassedNumber, bool justScored) {
    if (!HasEgg() || !IsLevelPartOfTheEvent(levelPassedNumber, justScored ? 1 : 0)) return 0;
    levelsPassed += levels;
    // Recorded before the stage check, because an Adult empties the hatchery and a later push
    // would leave this number in the fresh one.
    passedLevelNumbers.push_back(levelPassedNumber);
    // Read before the stage check, which resets the points when the egg grows up: with Adult at
    // 30, 28 points plus 2 return 30, not 0.
    const int32_t total = levelsPassed;
    CheckHatcheryBeastLevel();
    RazoRaviver::SaveBeastData();
    return total;
}

int32_t Hatchery::AddLevelProgressFromAd(int32_t levels) {
    if (!HasEgg()) return 0;
    levelsPassed += levels;
    // Taken early for the same reason as in AddLevelProgress. An advertisement has no level
    // number, so nothing joins the passed list.
    const int32_t total = levelsPassed;
    CheckHatcheryBeastLevel();
    RazoRaviver::SaveBeastData();
    return total;
}

bool Hatchery::IsLevelPartOfTheEvent(int32_t levelToCheck, int32_t uncounted) const {
    // Takes out the score this win has just added. With 40 scored levels including the new level
    // 40, the comparison is 40 > 39 and the win counts; without the correction 40 > 40 would
    // reject it.
    const int32_t scored = KPlayer::GetLevelScoresCount() - uncounted;
    if (scored != KMetaData::GetNumberOfAllLevels()) return levelToCheck > scored;
    // Every level passed: only the later levels count, each once.
    return levelToCheck >= 101 &&
           std::find(passedLevelNumbers.begin(), passedLevelNumbers.end(), levelToCheck) == passedLevelNumbers.end();
}

void Hatchery::CheckHatcheryBeastLevel() {
    if (!HasEgg()) return;
    RazoRaviverBeast& egg = eggs.front();
    const EvolutionStage before = egg.evolutionStage;
    // The loop runs on after a match, so the last threshold reached decides: with 5, 15 and 30, 16
    // points set Baby and then Teen. One large step can pass over a stage.
    for (size_t i = 0; i < egg.levelsForEvolution.size(); ++i)
        if (levelsPassed >= egg.levelsForEvolution[i]) egg.evolutionStage = static_cast<EvolutionStage>(i + 1);
    // Analytics and the steps below run only on a change of stage, not at each gain of points.
    if (egg.evolutionStage == before) return;
    justEvolved = true;
    RazoRaviver* event = RazoRaviver::Current();
    if (auto* analytics = KAnalyticsController::Instance())
        analytics->EvRazoRaviverBeastEvolved(egg.AnalyticsName(), BeastNames::Of(egg.evolutionStage),
                                             event ? event->versionNumber : 0);
    if (egg.evolutionStage < EvolutionStage::Adult) return;
    // The grown beast leaves the hatchery; the event's end reward stands for its evolution reward.
    const RazoRaviverBeast grown = egg;
    if (BeastData* owner = RazoRaviver::GetBeastData(); owner && &owner->hatchery == this) {
        // Not saved here, as the progress methods save once this returns. The copy is what joins
        // the collection: clearing destroys the egg that `egg` refers to, along with the points,
        // the passed levels and justEvolved.
        owner->beastiary.AddBeast(grown, false);
        owner->ClearHatchery();
    } else {
        *this = Hatchery{};
    }
    if (event) event->isCompleted = true;
}

EvolutionStage Hatchery::GetCurrentEvoStage() const { return HasEgg() ? eggs.front().evolutionStage : EvolutionStage::Egg; }

bool Hatchery::CanWatchAdOnCurrentEvoStage() const {
    if (!HasEgg()) return false;
    const nlohmann::json watched = WatchedStages();
    auto entry = watched.find(BeastNames::Of(GetCurrentEvoStage()));
    // A missing or non-boolean entry counts as not watched.
    return entry == watched.end() || !entry->is_boolean() || !entry->get<bool>();
}

void Hatchery::AddWatchedForStage(EvolutionStage stage) {
    if (!HasEgg()) return;
    nlohmann::json watched = WatchedStages();
    // Keeps the other stages' entries; after an unreadable record this starts a new one.
    watched[BeastNames::Of(stage)] = true;
    KPlayerPrefs::SetEvolutionStageAdWatched(watched.dump());
}

std::string Hatchery::GetCurrentEggTemplate() const { return HasEgg() ? Beastiary::GetBeastTemplate(eggs.front()) : ""; }

std::string Hatchery::GetPreviousEvolutionTemplate(const RazoRaviverBeast& beast) {
    // An egg has no earlier stage; for a Teen (2) the name is built with Baby (1).
    if (beast.evolutionStage == EvolutionStage::Egg) return {};
    return TemplateFor(beast.beastType, beast.beastSubType,
                       static_cast<EvolutionStage>(static_cast<int32_t>(beast.evolutionStage) - 1));
}
