/*
 * Adds a HUD, a popup manager and a shooter to the marble level whose controller the base class
 * has already made, so tests can lay paths and load marbles into a live scene. Gaps, chakra state,
 * the arena flag, level data and scores are static and outlive a test, so one reset clears them on
 * the way in and again on the way out.
 */
#include "support/BonusLevelFixture.h"

#include "engine/GameObject.h"
#include "gameplay/InnerShooter.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KGap.h"
#include "gameplay/KHUD.h"
#include "gameplay/KMetaData.h"
#include "gameplay/KShooter.h"
#include "gameplay/LevelStatsForQuest.h"
#include "gameplay/specials/chakra/KChakraNew.h"
#include "player/KPlayer.h"
#include "ranking/KArenaData.h"
#include "shell/popups/KPopupPlaceholder.h"

namespace testsupport {

void BonusLevelTest::ResetBonusState() {
    KGap::ClearGaps();
    KChakraNew::currentState = KChakraNew::ChakraState::NOCHAKRA;
    KArenaData::arenaPlaying = false;
    KMetaData::_currentLevel.reset();
    KMetaData::ResetForTests();
    KPlayer::SetLevelScores({});
}

BonusLevelTest::BonusLevelTest() {
    ResetBonusState();
    hud = engine::GameObject::Create("KHUD")->AddComponent<KHUD>();
    popups = engine::GameObject::Create("PopupController")->AddComponent<KSingletonePopupController>();
    KPopupPlaceholder::Install();
    auto* shooterObject = engine::GameObject::Create("KShooter");
    shooter = shooterObject->AddComponent<KShooter>();
    auto* inner = engine::GameObject::Create("InnerShooter", shooterObject)->AddComponent<InnerShooter>();
    shooter->innerShooter = inner->handle<InnerShooter>();
    main->currentLevel.levelIndex = 20;
    main->stats = std::make_shared<LevelStatsForQuest>();
}

// Runs before the base class takes its scene down. The close callback is static too, so one left
// by a test would be called in the next.
BonusLevelTest::~BonusLevelTest() {
    KPopupPlaceholder::Uninstall();
    KPopupPlaceholder::onClosed = nullptr;
    ResetBonusState();
}

// For example, 1001 points run from x = -10 to x = -9. The count must not be negative: the cast
// would ask reserve for an enormous size.
KLevelPath* BonusLevelTest::AddStraightPath(int32_t points, float y) {
    std::vector<KLevelPath::PathPoint> line;
    line.reserve(static_cast<size_t>(points));
    for (int32_t i = 0; i < points; ++i) line.push_back({-10.0f + 0.001f * static_cast<float>(i), y, 0});
    return AddPath(std::move(line));
}

// The marble is taken from the shooter's pool and marked as waiting for its shot before the inner
// shooter gets it.
KBall* BonusLevelTest::LoadShooter(KBallType type) {
    KBall* ball = KBallPool::InstanceShooter()->TakeFromBallPool();
    ball->SetBallTexture(type);
    ball->ballState = KBall::BallState::WAITINGFORSHOT;
    shooter->innerShooter->currentBallToShoot = ball;
    return ball;
}

std::vector<KSingletonePopupController::PopupType> BonusLevelTest::PopupTypes() const {
    std::vector<KSingletonePopupController::PopupType> types;
    for (const auto& element : popups->popupStack.elements()) types.push_back(element->type);
    return types;
}

}  // namespace testsupport
