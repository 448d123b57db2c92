/*
 * Prepares a level scene in which the end of a level can run and its popups can be counted. The
 * constructor clears the end-of-level flags, registers a bare template for the end popups, then
 * creates the HUD and the popup manager. A test calls UseLevel to choose the level's type and star
 * scores, lets the level end, and reads the outcome from Popups.
 */
#include "support/LevelEndFixture.h"

#include <map>
#include <string>

#include "devtools/LevelEndBlocker.h"
#include "engine/Templates.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KMetaData.h"
#include "gameplay/specials/KDetachableBall.h"
#include "gameplay/specials/KVizozud.h"
#include "levelflow/popups/KPopupLevelFailed.h"
#include "levelflow/popups/KPopupLevelRewind.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "ranking/KArenaData.h"
#include "shell/popups/KPopup.h"

namespace testsupport {

namespace {

using PopupType = KSingletonePopupController::PopupType;

// Both the constructor and the destructor walk this list, so a popup added here is registered and
// unregistered together. An end popup left out gets no template from this fixture.
constexpr PopupType kEndPopups[] = {PopupType::PopupLevelComplete, PopupType::PopupLevelFailed,
                                    PopupType::PopupLevelRewind, PopupType::PopupTimeIsUp,
                                    PopupType::PopupDragonflyLevelCleared, PopupType::PopupLevelCrusher};

// The empty overrides keep a popup's own show and hide work out of the test; what remains is its
// entry on the stack.
class ShownPopup : public KPopup {
public:
    void OnShow(const Parameters&) override {}
    void Hide() override {}
};

}  // namespace

// Runs at both ends of the fixture, because these are statics that outlive the scene. A new
// class-wide flag read at the end of a level belongs here too.
void LevelEndTest::ResetEndState() {
    KMetaData::ResetForTests();
    KPlayer::ResetForTests();
    KPopupLevelFailed::notEnoughPoints = false;
    KPopupLevelRewind::Opened = false;
    KVizozud::vizozudData = {};
    KDetachableBall::unchainedCntr = 0;
    LevelEndBlocker::ShouldBlockEnd = false;
    KArenaData::arenaPlaying = false;
    KSceneMap::decreaseCurrentMapPart = false;
}

LevelEndTest::LevelEndTest() {
    ResetEndState();
    for (PopupType type : kEndPopups)
        engine::Templates::Register(std::string(KSingletonePopupController::PopupTypeName(type)),
                                    [](engine::GameObject& root) { root.AddComponent<ShownPopup>(); });
    hud = engine::GameObject::Create("KHUD")->AddComponent<KHUD>();
    popups = engine::GameObject::Create("Popups")->AddComponent<KSingletonePopupController>();
}

LevelEndTest::~LevelEndTest() {
    for (PopupType type : kEndPopups)
        engine::Templates::Unregister(std::string(KSingletonePopupController::PopupTypeName(type)));
    ResetEndState();
}

void LevelEndTest::UseLevel(LevelType type, int32_t firstStar) {
    LevelData entry;
    entry.levelType = type;
    // The stars are evenly spaced: the default firstStar of 1000 gives 1000, 2000 and 3000.
    entry.scoreStars = {firstStar, firstStar * 2, firstStar * 3};
    // The table holds kLevel alone, so other level numbers have no entry in it.
    const std::map<int32_t, LevelData> table = {{kLevel, entry}};
    KMetaData::SetAllLevelsData(&table);
    KMetaData::CurrentLevel(kLevel);
}

std::vector<std::pair<PopupType, bool>> LevelEndTest::Popups() const {
    std::vector<std::pair<PopupType, bool>> out;
    for (const auto& element : popups->popupStack.elements()) out.emplace_back(element->type, element->isNewType);
    return out;
}

}  // namespace testsupport
