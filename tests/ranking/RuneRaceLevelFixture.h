#pragma once

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "gameplay/KMetaData.h"
#include "foundation/KLocalization.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooter.h"
#include "gameplay/specials/collectables/InGameCollectableSpawnSystem.h"
#include "player/KPlayer.h"
#include "ranking/RuneRace.h"
#include "ranking/RuneRaceCollectable.h"
#include "ranking/RuneRaceCollectableSpawner.h"
#include "ranking/RuneRaceCollector.h"
#include "ranking/RuneRacePowerUpSpawner.h"
#include "ranking/RuneRacePowerupEffector.h"
#include "ranking/RuneRaceTemplates.h"
#include "SourceDirs.h"
#include "support/BonusLevelFixture.h"
#include "support/ScopedAssetsFolder.h"

namespace runeracetest {

// A started marble level with a rune race in Rankings and the shipped rune race skin: the
// spawner object, its collector and effector, and a board of `kPlaces` free places in a row.
class RuneRaceLevelTest : public testsupport::BonusLevelTest {
protected:
    static constexpr int kPlaces = 8;

    explicit RuneRaceLevelTest(KReCore::KReState state = KReCore::KReState::Rankings) : shipped(MARBLE_ASSETS_DIR) {
        KLocalization::InitLanguage("EN");
        KPlayer::ClearCachedSkin();
        RuneRaceTemplates::Register();
        race = std::make_shared<RuneRace>();
        race->State = state;
        race->StartLevel = 10;
        race->MaxLevel = 400;
        KPlayer::RankingEvent = race;
        KMetaData::CurrentLevel(main->currentLevel.levelIndex);
        shooter->transform().SetPosition({0, -4, 0});
        Frames(1);  // the controller's own start
        main->InitStartGame();
        auto& places = main->inGameCollectableSpawnSystem->places;
        places.clear();
        for (int i = 0; i < kPlaces; ++i) places.emplace(i, SpawnablePlace(i, {-5.0f + 1.5f * i, 2, 0}, 0));
        Frames(1);  // the controller adds the collector and the effector
    }
    ~RuneRaceLevelTest() override {
        KPlayer::RankingEvent.reset();
        KLocalization::ResetForTests();
        KPlayer::ClearCachedSkin();
    }

    engine::GameObject* SpawnerObject() const { return main->runeRaceSpawner.get(); }
    RuneRaceCollectableSpawner* Spawner() const {
        return SpawnerObject() ? SpawnerObject()->GetComponent<RuneRaceCollectableSpawner>() : nullptr;
    }
    RuneRacePowerupEffector* Effector() const {
        return SpawnerObject() ? SpawnerObject()->GetComponent<RuneRacePowerupEffector>() : nullptr;
    }
    std::vector<RuneRaceCollectable*> Runes() const {
        std::vector<RuneRaceCollectable*> out;
        if (auto* root = SpawnerObject())
            for (auto* rune : root->GetComponentsInChildren<RuneRaceCollectable>())
                if (!rune->gameObject().IsDestroyed()) out.push_back(rune);
        return out;
    }
    // One rune of the kind at the place, as the spawner makes it.
    RuneRaceCollectable* Put(RuneRace::CrownType kind, int place = 0) {
        auto* object = engine::Templates::Instantiate("RuneRace/Rune", SpawnerObject());
        auto* rune = object->GetComponent<RuneRaceCollectable>();
        rune->Init(place, kind, main->inGameCollectableSpawnSystem->places.at(place).position());
        return rune;
    }
    // Every report of a rune that left, in order.
    struct Reports {
        Reports() {
            token = RuneRace::OnCollectableDestroyed.AddListener([this](const RuneRaceCollectableData& d) { seen.push_back(d); });
        }
        ~Reports() { RuneRace::OnCollectableDestroyed.RemoveListener(token); }
        std::vector<RuneRaceCollectableData> seen;
        uint64_t token = 0;
    };

    testsupport::ScopedAssetsFolder shipped;
    std::shared_ptr<RuneRace> race;
};

}  // namespace runeracetest
