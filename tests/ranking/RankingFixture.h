#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/KGameSettings.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayerPrefs.h"
#include "player/KPlayer.h"
#include "player/KSaveLoad.h"
#include "ranking/DummyRankingEvent.h"
#include "ranking/JewelCarnival.h"
#include "ranking/KReCore.h"
#include "ranking/RuneRace.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "support/PopupFixture.h"

namespace rankingtest {

using State = KReCore::KReState;
using PopupType = KSingletonePopupController::PopupType;

// A player with 80 scored levels of 450, the popup manager, the analytics and a manual clock;
// the ranking event starts empty and the ornament draw is fixed by the test.
class RankingTest : public testsupport::PopupTest {
protected:
    RankingTest() {
        KPopupPlaceholder::Install();
        CompleteLevels(80);
        KPlayer::RankingEvent = std::make_shared<DummyRankingEvent>();
        defaultDraw_ = JewelCarnival::OrnamentDraw();
        JewelCarnival::OrnamentDraw() = [this] { return draw; };
        saveSub_ = KSaveLoad::SaveStarted.AddListener(
            [this](const std::string& description, const KSaveLoad::Parts&) { OnSave(description); });
    }
    ~RankingTest() override {
        KSaveLoad::SaveStarted.RemoveListener(saveSub_);
        JewelCarnival::OrnamentDraw() = defaultDraw_;
        KPlayer::RankingEvent.reset();
        KGameSettings::ReDisabled = false;
        KGameSettings::Skin = KSpecialSkinEdition::SkinType::NORMAL;
        KMetaData::IsMasterLevel = false;
        KPopupPlaceholder::Uninstall();
    }

    // A configured event of `T` in `state` whose window runs from a day ago for two more days.
    template <class T = JewelCarnival>
    std::shared_ptr<T> Configured(State state, int32_t id = 7) {
        auto event = std::make_shared<T>();
        event->ServerId = id;
        event->EventID = id;
        event->State = state;
        event->DateStart = clock().UtcNow().AddDays(-1);
        event->DateEnd = clock().UtcNow().AddDays(2);
        event->StartLevel = 81;
        event->MaxLevel = 451;
        event->QualificationOrnaments = 100;
        KPlayer::RankingEvent = event;
        return event;
    }

    // The popups pending in the event, by type.
    static std::vector<PopupType> Pending(const KReCore& event) {
        std::vector<PopupType> types;
        for (const auto& [type, parameters] : event.popupsToShow) types.push_back(type);
        return types;
    }

    // The popup manager's stack, bottom first.
    std::vector<PopupType> Stack() const {
        std::vector<PopupType> types;
        for (const auto& element : manager->popupStack.elements()) types.push_back(element->type);
        return types;
    }

    // Player saves with the "ReUpdateState" reason, and what each one found: the event already
    // stored and its state sync not yet started.
    struct SaveSeen {
        std::string storedRecord;
        bool syncStarted = false;
    };
    std::vector<SaveSeen> reSaves;

    int32_t draw = 0;

private:
    void OnSave(const std::string& description) {
        if (description != "ReUpdateState") return;
        const auto& event = KPlayer::RankingEvent;
        reSaves.push_back({KPlayerPrefs::GetString(KPlayerPrefs::RANKINGEVENT),
                           event && (event->IsReSyncInProgress || event->HasReSyncFailed)});
    }

    std::function<int32_t()> defaultDraw_;
    uint64_t saveSub_ = 0;
};

}  // namespace rankingtest
