/*
 * Puts the player, popup, scene and level statics into a known state before each test and clears
 * most of them again afterwards, then drives the level start popup through a real popup manager.
 * The constructor registers templates and the home scene before it builds the manager. A test then
 * fills the levels, may enter a scene, and opens the popup; entering and opening step frames
 * themselves, so callers see the result a few frames later.
 */
#include "LevelStartPopupFixture.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/messages/PreLevelLoadMessage.h"
#include "gameplay/KMetaData.h"
#include "gameplay/specials/boosters/PreLevelBoosterAddon.h"
#include "player/KPlayer.h"
#include "ranking/KArenaData.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/startup/Homescreen.h"
#include "shell/startup/KSceneLoading.h"

namespace testsupport {

LevelStartPopupTest::LevelStartPopupTest(int32_t levelCount) : PlayerStateTest(levelCount) {
    KGameSettings::ResetForTests();
    Homescreen::ResetForTests();
    KSceneLoading::ResetForTests();
    KMetaData::ResetForTests();
    KArenaData::arenaPlaying = false;
    KPopupPlaceholder::Install();
    PreLevelBoosterAddon::RegisterTemplate();
    KPopupLevelPlay::RegisterTemplate();
    KPopupLevelPlay::numberOfLevel = 1;
    KPopupLevelPlay::startLevel = nullptr;
    Homescreen::Register();
    engine::GameObject* object = engine::GameObject::Create("PopupController");
    engine::GameObject::DontDestroyOnLoad(object);
    popups = object->AddComponent<Popups>();
    KPlayer::lives = KPlayer::maxLives;
    loads = CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::PreLevelLoadMessage>(
        [this](const auto& m) { announced.push_back(m.numberOfLevel); });
}

// This body runs before the members are destroyed, so KMetaData, which was given the address of
// levels, is reset while that map still exists.
LevelStartPopupTest::~LevelStartPopupTest() {
    KPopupLevelPlay::startLevel = nullptr;
    KPopupLevelPlay::numberOfLevel = 1;
    KPopupPlaceholder::Uninstall();
    KLocalization::SetTexts("EN", {});
    KGameSettings::ResetForTests();
    KArenaData::arenaPlaying = false;
    Homescreen::ResetForTests();
    KSceneLoading::ResetForTests();
    KMetaData::ResetForTests();
}

void LevelStartPopupTest::UseLevels() {
    KMetaData::SetAllLevelsData(&levels);
}

void LevelStartPopupTest::EnterScene(const std::string& name) {
    engine::SceneManager::LoadScene(name);
    Frames(10);
    popups->DeactivateAllOtherPopups(PopupType::None);
    Frames(2);
}

// Null when the stack is empty, when another type lies on top or when the entry has no object, so
// a popup covered by another one counts as absent here.
KPopupLevelPlay* LevelStartPopupTest::TopLevelPopup() const {
    auto top = popups->popupStack.Top();
    if (!top || top->type != PopupType::PopupLevelPlay || !top->popupObject) return nullptr;
    return top->popupObject->GetComponent<KPopupLevelPlay>();
}

KPopupLevelPlay* LevelStartPopupTest::Open(Extensions::Parameters params) {
    popups->ShowPopupNow(PopupType::PopupLevelPlay, std::move(params), true);
    Frames(2);
    return TopLevelPopup();
}

std::string LevelStartPopupTest::State(KPopupLevelPlay& popup) {
    return popup.popUpAnimator ? popup.popUpAnimator->GetCurrentAnimatorStateInfo(0).name : std::string();
}

}  // namespace testsupport
