/*
 * Runs the in-level display: score, star bar, floating score labels, clock, goal and booster
 * buttons. BindView must have found the widgets before SetUpLevel fills them from the level data;
 * after that Update drives the clock. Points enter through IncreseScore, which raises the score in
 * KMain at once and then lets coroutines bring the star bar, the number and a pooled label up to
 * date. Booster clicks pass an ownership check, arm the marble in the shooter and block the clock,
 * and a cancel puts the remembered marble type back.
 */
#include "gameplay/KHUD.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Screen.h"
#include "engine/render/ParticleSystem.h"
#include "ranking/RankingEventsHUD.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/TimeSpan.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/ABTestingController.h"
#include "foundation/Extensions.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/Notifier.h"
#include "foundation/messages/ChakraBallStartGoingToShooterMessage.h"
#include "foundation/messages/ChakraFillUpMessage.h"
#include "foundation/messages/ChakraShootHappenedMessage.h"
#include "foundation/messages/ComboMadeMessage.h"
#include "foundation/messages/RainbowRushShotMessage.h"
#include "gameplay/Booster.h"
#include "gameplay/HUDLayout.h"
#include "gameplay/HUDParts.h"
#include "gameplay/KBall.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KLevelTimer.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/KShooter.h"
#include "gameplay/LevelStatsForQuest.h"
#include "gameplay/specials/KVizozud.h"
#include "gameplay/specials/boosters/KThunderBallBooster.h"
#include "player/KPlayer.h"
#include "ranking/KArenaData.h"
#include "shell/KDebug.h"
#include "shell/popups/KSingletonePopupController.h"

using CustomEventSystem::Notifier;

// The score that the star bar has reached so far, which trails the real score during a count-up.
// It also stands in for the real score when there is no KMain.
int32_t KHUD::currentScoreInProgress = 0;
// While its flag is set, a booster can be used with none owned; see BoosterButtonClicked.
bool KHUD::boosterBlueFirstUse = false;
bool KHUD::boosterGreenFirstUse = false;
bool KHUD::boosterRedFirstUse = false;

namespace {

// Unlock level (unlocked above it) and tutorial level of boosters 1 (blue), 2 (green), 3 (red).
constexpr int32_t kUnlockAbove[3] = {36, 18, 27};
// Each value is one above the matching kUnlockAbove entry, so the tutorial falls on the first
// level where the level number alone unlocks the booster.
constexpr int32_t kTutorialLevel[3] = {37, 19, 28};

// Boosters are numbered from 1, so index - 1 is a valid array position only after this test.
// Number 4, the colour changer of ActivateBooster, does not pass.
bool ValidBooster(int32_t index) {
    return index >= 1 && index <= 3;
}

// A zero divisor yields 0, so a bar with no known maximum stays empty instead of getting an
// infinite or undefined fill.
float Ratio(float a, float b) {
    return b != 0 ? a / b : 0.0f;
}

void Sound(const std::string& name) {
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound(name, 1, 1);
}

// Null when there is no shooter, no inner shooter or no marble loaded, so callers have one result
// to test.
KBall* ShooterMarble() {
    KShooter* shooter = KShooter::Instance();
    InnerShooter* inner = shooter ? shooter->innerShooter.get() : nullptr;
    return inner ? inner->currentBallToShoot : nullptr;
}

// Returns a reference so that BoosterFirstUse can assign through it. An unknown index gets a
// scratch flag that is reset to false on each request, so a value written there does not last.
bool& FirstUseFlag(int32_t index) {
    static bool none = false;
    switch (index) {
        case KHUD::BlueBoosterIndex:
            return KHUD::boosterBlueFirstUse;
        case KHUD::GreenBoosterIndex:
            return KHUD::boosterGreenFirstUse;
        case KHUD::RedBoosterIndex:
            return KHUD::boosterRedFirstUse;
        default:
            none = false;
            return none;
    }
}

}  // namespace

// These statics outlive any one HUD, so values left by one test would otherwise reach the next.
void KHUD::ResetForTests() {
    currentScoreInProgress = 0;
    boosterBlueFirstUse = boosterGreenFirstUse = boosterRedFirstUse = false;
}

// ---- Life cycle -------------------------------------------------------------------------------

void KHUD::OnAwake() {
    BindView();
}

// Widgets are found by their path below the HUD root, so renaming or moving an object in the
// layout breaks its binding here. The code that uses the handles tests them first, which lets the
// HUD run with parts of the layout absent.
void KHUD::BindView() {
    engine::GameObject& root = gameObject();
    levelGoalText = HUDParts::Find<engine::Text>(root, "InGame/TopBar/Goal/Text");
    gameObjectiveImage = HUDParts::Find<engine::Image>(root, "InGame/TopBar/Goal/Icon");
    newScoreText1 = HUDParts::Find<engine::Text>(root, "InGame/TopBar/Score");
    levelNumber1 = HUDParts::Find<engine::Text>(root, "InGame/TopBar/Level/Number");
    starRoot = HUDParts::Object(root, "InGame/TopBar/Stars");
    levelProgressBar = HUDParts::Find<engine::Image>(root, "InGame/TopBar/Stars/Fill");
    star1 = HUDParts::Object(root, "InGame/TopBar/Stars/Star1");
    star2 = HUDParts::Object(root, "InGame/TopBar/Stars/Star2");
    star3 = HUDParts::Object(root, "InGame/TopBar/Stars/Star3");
    progressBar1 = HUDParts::Object(root, "InGame/TopBar/TimeBar");
    progressBar1Image = HUDParts::Find<engine::Image>(root, "InGame/TopBar/TimeBar/Fill");
    settingsButton = HUDParts::Find<engine::Button>(root, "InGame/TopBar/Settings");
    specEventHowToButton = HUDParts::Find<engine::Button>(root, "InGame/TopBar/EventHowTo");
    passLevelButton = HUDParts::Find<engine::Button>(root, "InGame/Debug/PassLevel");
    failLevelButton = HUDParts::Find<engine::Button>(root, "InGame/Debug/FailLevel");
    boosterBlue = HUDParts::Find<Booster>(root, "InGame/Boosters/BoosterBlue");
    boosterGreen = HUDParts::Find<Booster>(root, "InGame/Boosters/BoosterGreen");
    boosterRed = HUDParts::Find<Booster>(root, "InGame/Boosters/BoosterRed");
    PreLevelBooster = HUDParts::Object(root, "InGame/PreLevelBooster");
    CancelPreLevelBooster = HUDParts::Find<engine::Button>(root, "InGame/PreLevelBooster/Cancel");
    chakraLocation = HUDParts::Object(root, "InGame/ChakraLocation");
    HUDInGame = HUDParts::Object(root, "InGame");
    rankingEventsHUD = HUDParts::Find<RankingEventsHUD>(root, "InGame/RankingEvents");
    // Cleared first so that binding again does not list the same effect twice.
    snowFlakeFX.clear();
    if (auto sparkle = HUDParts::Find<engine::ParticleSystem>(root, "InGame/RankingEvents/Crown/SnowFlakes"))
        snowFlakeFX.push_back(sparkle);
    for (auto* view : {boosterBlue.get(), boosterGreen.get(), boosterRed.get()})
        if (view) view->BindParts();
}

// The notifier is handed this HUD itself, so each handler added here needs its counterpart in
// OnDisable.
void KHUD::OnEnable() {
    Notifier::Instance().Subscribe(this, &KHUD::OnRainbowRushShot);
    Notifier::Instance().Subscribe(this, &KHUD::OnChakraShootHappened);
    Notifier::Instance().Subscribe(this, &KHUD::OnChakraBallStartGoingToShooter);
}

void KHUD::OnDisable() {
    Notifier::Instance().Unsubscribe(this, &KHUD::OnRainbowRushShot);
    Notifier::Instance().Unsubscribe(this, &KHUD::OnChakraShootHappened);
    Notifier::Instance().Unsubscribe(this, &KHUD::OnChakraBallStartGoingToShooter);
}

void KHUD::Start() {
    SetUpLevel();
}

// The order matters: the level type must be known before the bar, the icon and the goal text are
// chosen, and the labels are appended to the pool, so a second run would add another batch.
void KHUD::SetUpLevel() {
    const bool debug = KDebug::isKumbaDebugActive;
    for (auto* button : {passLevelButton.get(), failLevelButton.get()})
        if (button) button->gameObject().SetActive(debug);

    // The labels start inactive because TakeLabel takes an inactive label as free. If the template
    // cannot be created the loop stops, and TakeLabel tries again when a label is needed.
    for (int32_t i = 0; i < maxScoreLabels; ++i) {
        engine::GameObject* label = engine::Templates::Instantiate(ScoreLbl, &gameObject());
        if (!label) break;
        label->SetName(ScoreLbl + std::to_string(i));
        label->SetActive(false);
        _scoreLabels.push_back(label->handle());
    }

    KMain* main = KMain::Instance();
    const bool arena = KArenaData::arenaPlaying;
    const int32_t levelNumber = KMetaData::CurrentLevel();
    // The arena's own level table is not loaded here; its levels share the map's thresholds.
    if (!KMetaData::TryGetLevel(levelNumber, _currLevelData))
        KDebug::LogWarning("KHUD: no level table entry for level " + std::to_string(levelNumber));
    levelType_ = _currLevelData.levelType;

    // Without a level controller the maximum becomes 0, and Ratio then keeps the time bar empty.
    const KLevel* level = main ? &main->currentLevel : nullptr;
    currentAmount = 0;
    // The bar measures the whole time limit on a TIMED level, but on a DESTROY_ALL level only the
    // time during which marbles are inserted.
    if (levelType_ == LevelType::DESTROY_ALL || levelType_ == LevelType::TIMED) {
        maxAmount = level
                        ? (levelType_ == LevelType::TIMED ? level->timeToCompleteLevel
                                                          : static_cast<float>(level->timeForInsertingBalls))
                        : 0.0f;
        if (progressBar1) progressBar1->SetActive(true);
        if (progressBar1Image) progressBar1Image->SetFillAmount(0);
    } else if (progressBar1) {
        progressBar1->SetActive(false);
    }

    if (levelNumber1)
        levelNumber1->SetText(std::to_string(arena ? KArenaData::arenaLevelIndex + 1 : levelNumber));

    // The same fill StarFillFor gives for a level without three thresholds, a little below the
    // 0.27 it gives for a score of 0.
    SetStarFill(0.25f);
    // The third star's threshold is the score at which the bar reaches its highest fill.
    maxScore =
        _currLevelData.scoreStars.size() >= 3 ? static_cast<float>(_currLevelData.scoreStars[2]) : 0.0f;
    // In the arena the whole star group is hidden, although LightStar still records the stars that
    // are reached.
    if (starRoot) starRoot->SetActive(!arena);
    starsLit_ = {false, false, false};
    for (auto* star : {star1.get(), star2.get(), star3.get()})
        if (star) star->SetActive(false);

    if (gameObjectiveImage) {
        engine::SpritePtr icon;
        switch (levelType_) {
            case LevelType::DESTROY_ALL:
                icon = destroyAllImage;
                break;
            case LevelType::TIMED:
                // A TIMED level without a time limit gets no icon here, so the image keeps the
                // sprite it already has.
                if (level && level->timeToCompleteLevel != 0) icon = timerImage;
                break;
            case LevelType::DRAGONFLY:
                icon = dragonflyImage;
                break;
            case LevelType::VIZOZUD:
                icon = vizozudImage;
                break;
            default:
                break;
        }
        if (icon) gameObjectiveImage->SetSprite(icon);
    }

    SetUpBoosters();
    UpdateTimeInOfLevelInHud();
    if (settingsButton)
        HUDParts::SetClick(settingsButton->onClick, [] {
            if (auto* popups = KSingletonePopupController::Instance())
                popups->ShowPopupNow(KSingletonePopupController::PopupType::SettingsPopup);
        });
    // The ranking event's help has nothing to open while no ranking event runs.
    if (specEventHowToButton) specEventHowToButton->gameObject().SetActive(false);
    // Starts from the score already held by the controller, so the number is right even if points
    // came before this setup.
    ShowScoreText(main ? main->scoreInCurrentLevel : 0);
}

void KHUD::Update() {
    LevelClock();
}

// ---- Points -----------------------------------------------------------------------------------

void KHUD::IncreseScore(int32_t points, engine::Vector3 positionOfScoreLabel,
                        const std::string& additionalStringForLabel, engine::Color additionalTextColor,
                        const std::string& fromWhere, int32_t comboCounter, bool positionStays) {
    // The running text count-up must stop before the fields it reads are overwritten below, or it
    // would mix the old award with the new one.
    scoreCountUp_.Stop();
    CreateScoreLabel(points, positionOfScoreLabel, additionalStringForLabel, additionalTextColor, fromWhere,
                     comboCounter, positionStays);

    KMain* main = KMain::Instance();
    // The label has already been started, so it still appears, but nothing is added to a score.
    if (!main) {
        KDebug::LogError("KHUD: points awarded with no level controller");
        return;
    }
    // Read before the addition: the count-ups start from this value, and the star test needs the
    // score on both sides of the award.
    const int32_t before = main->scoreInCurrentLevel;
    tempTimeCounterForIncreasingScore = 0;
    tempStartScoreOnAdding = before;
    tempDifferenceOfScoreOnAdding = points;
    currentScoreInProgress = before;
    main->scoreInCurrentLevel += points;
    const int32_t after = main->scoreInCurrentLevel;

    // One fill count-up at a time: each restarts from the score before its award.
    starCountUp_.Stop();
    // The step is a tenth of the award, so 500 points climb by 50 a frame and arrive on the tenth
    // step. Awards of 9 or less use a step of 1, since the integer division would give 0.
    starCountUp_ = StartCoroutine(StarFillCountUp(points > 9 || points < -9 ? points / 10 : 1));

    // A star lights when the award carries the score from below its threshold to it or past it.
    // With thresholds 1000, 2000 and 3000, going from 900 to 2100 lights stars 1 and 2 together.
    const std::vector<int32_t>& stars = _currLevelData.scoreStars;
    for (size_t k = 0; k < 3 && k < stars.size(); ++k)
        if (before < stars[k] && after >= stars[k]) LightStar(static_cast<int32_t>(k) + 1);

    scoreCountUp_ = StartCoroutine(ScoreTextCountUp());
}

void KHUD::CreateScoreLabel(int32_t points, engine::Vector3 positionOfScoreLabel,
                            const std::string& additionalStringForLabel,
                            engine::Color /*additionalTextColor*/, const std::string& /*fromWhere*/,
                            int32_t comboCounter, bool positionStays) {
    // The points go on a second line even when there are no words, so a bare award of 1000 reads
    // "\n+1000", the exact text LabelRoutine compares with. Zero points leave just the words.
    std::string text = additionalStringForLabel;
    if (points != 0) text += "\n+" + std::to_string(points);
    StartCoroutine(LabelRoutine(std::move(text), positionOfScoreLabel, comboCounter, positionStays));
}

void KHUD::IncreseScoreTask(int32_t ballCount, engine::Vector3 position) {
    // Each marble is worth 50, plus a bonus for the combo: 4 marbles at combo 3 give 200 + 3000 =
    // 3200. The combo is read once at the start, so the points, the message and the label agree
    // even if IncrementStrikeBonus changes the counter.
    KMain* main = KMain::Instance();
    const int32_t combo = main ? main->comboCounter : 0;
    int32_t points = ballCount * 50;
    std::string text;
    switch (combo) {
        case 0:
            if (main) main->IncrementStrikeBonus(position);
            break;
        case 1:
            points += 1000;
            text = KLocalization::Get("COMBO") + " x1";
            break;
        case 2:
            points += 1500;
            text = KLocalization::Get("COMBO") + " x2";
            break;
        case 3:
            points += 3000;
            text = KLocalization::Get("nice");
            break;
        case 4:
            points += 6000;
            text = KLocalization::Get("awesome");
            break;
        case 5:
            points += 12000;
            text = KLocalization::Get("fantastic");
            break;
        default:
            // Past the fifth combo there is no bonus left to give, but the marbles still count.
            break;
    }
    // Sent only for combos that earned a bonus, so neither a first hit nor a sixth combo announces
    // itself.
    if (combo >= 1 && combo <= 5) Notifier::Instance().Notify(CustomEventSystem::ComboMadeMessage(combo));
    IncreseScore(points, position, text, engine::Color::White(), "IncreseScoreTask", combo, false);
    // The chakra is told the number of marbles, not the points, so combo bonuses do not fill it
    // faster.
    Notifier::Instance().Notify(CustomEventSystem::ChakraFillUpMessage(ballCount));
}

// The counter -1 matches no case in LabelRoutine, so the label appears without a combo animation
// or sound.
void KHUD::IncreseScoreSpecial(int32_t ballCount, engine::Vector3 position) {
    IncreseScore(ballCount * 50, position, "", engine::Color::White(), "IncreseScoreSpecial", -1, false);
    Notifier::Instance().Notify(CustomEventSystem::ChakraFillUpMessage(ballCount));
}

// A fixed 1000 comes on top of 100 per marble, so 5 marbles give 1500 and a hit on none still
// gives 1000.
void KHUD::IncreseScoreBooster(int32_t ballCount, engine::Vector3 position) {
    IncreseScore(ballCount * 100 + 1000, position, "", engine::Color::White(), "IncreseScoreBooster", -1,
                 false);
    Notifier::Instance().Notify(CustomEventSystem::ChakraFillUpMessage(ballCount));
}

// Maps a score to the bar's fill in three bands that end at 0.40, 0.62 and 0.85. With thresholds
// 1000, 2000 and 4000, a score of 500 gives 0.27 + 0.13 * 0.5 = 0.335 and 1500 gives 0.40 + 0.22 *
// 0.75 = 0.565. The ratio is taken from zero, not from the lower threshold, so the fill jumps on
// entering a band: just above 1000 it is already about 0.51.
float KHUD::StarFillFor(float s, const std::vector<int32_t>& thresholds, float maxScore) {
    if (thresholds.size() < 3) return 0.25f;
    const auto t1 = static_cast<float>(thresholds[0]);
    const auto t2 = static_cast<float>(thresholds[1]);
    const auto t3 = static_cast<float>(thresholds[2]);
    // Tested first, so a full score gives the top fill whatever the lower thresholds are.
    if (s >= maxScore) return 0.85f;
    if (s <= t1) return 0.27f + 0.13f * Ratio(s, t1);
    if (s <= t2) return 0.40f + 0.22f * Ratio(s, t2);
    return 0.62f + (0.85f - 0.62f) * Ratio(s, t3);
}

// The value is kept even without an image, so the fill can be known when the layout has no bar.
void KHUD::SetStarFill(float fill) {
    starFill_ = fill;
    if (levelProgressBar) levelProgressBar->SetFillAmount(fill);
}

// k must be 1, 2 or 3, as it indexes both arrays without a check.
void KHUD::LightStar(int32_t k) {
    starsLit_[static_cast<size_t>(k - 1)] = true;
    const engine::Handle<engine::GameObject>* stars[3] = {&star1, &star2, &star3};
    if (engine::GameObject* star = stars[k - 1]->get()) star->SetActive(true);
}

// Holds the number on show, which lags behind the controller's score while the text counts up.
void KHUD::ShowScoreText(int32_t score) {
    tempScoreInLevel = score;
    if (newScoreText1) newScoreText1->SetText(std::to_string(score));
}

// The target is read again on each frame, so the bar ends at the score as it stands then. A
// negative award ends on the first pass: from 900 with -50, the step of -5 gives 895, which is not
// below 850, so the bar goes straight to 850.
engine::Routine KHUD::StarFillCountUp(int32_t step) {
    for (;;) {
        KMain* main = KMain::Instance();
        const int32_t score = main ? main->scoreInCurrentLevel : currentScoreInProgress;
        currentScoreInProgress += step;
        if (currentScoreInProgress < score) {
            SetStarFill(
                StarFillFor(static_cast<float>(currentScoreInProgress), _currLevelData.scoreStars, maxScore));
            co_await engine::NextFrame();
        } else {
            currentScoreInProgress = score;
            SetStarFill(
                StarFillFor(static_cast<float>(currentScoreInProgress), _currLevelData.scoreStars, maxScore));
            co_return;
        }
    }
}

engine::Routine KHUD::ScoreTextCountUp() {
    co_await engine::WaitForSeconds(0.05f);
    for (;;) {
        co_await engine::WaitForSeconds(0.05f);
        if (tempTimeCounterForIncreasingScore < 0.5f) {
            tempTimeCounterForIncreasingScore += 0.05f;
            const float step =
                tempTimeCounterForIncreasingScore * static_cast<float>(tempDifferenceOfScoreOnAdding) * 2.0f;
            ShowScoreText(tempStartScoreOnAdding + static_cast<int32_t>(std::nearbyint(step)));
        } else {
            // The last pass shows the real score, so rounding in the steps leaves no trace.
            KMain* main = KMain::Instance();
            ShowScoreText(main ? main->scoreInCurrentLevel
                               : tempStartScoreOnAdding + tempDifferenceOfScoreOnAdding);
            co_return;
        }
    }
}

// ---- Floating labels --------------------------------------------------------------------------

engine::GameObject* KHUD::TakeLabel() {
    // An inactive label is free, so the caller must activate the one it gets before another call
    // can come, or two awards would share it. LabelRoutine does so without waiting in between.
    // When all are in use the pool grows by one.
    for (const auto& pooled : _scoreLabels)
        if (pooled && !pooled->activeSelf()) return pooled.get();
    engine::GameObject* label = engine::Templates::Instantiate(ScoreLbl, &gameObject());
    if (!label) return nullptr;
    ++maxScoreLabels;
    label->SetName(ScoreLbl + std::to_string(maxScoreLabels));
    label->SetActive(false);
    _scoreLabels.push_back(label->handle());
    return label;
}

namespace {

// Where a world point shows in the HUD's space: through the main camera when there is one; else
// the scene-space rule of the original layout (x and y scaled by 100, turned a quarter).
engine::Vector3 WorldToHud(engine::GameObject& hud, engine::Vector3 world) {
    auto* rect = hud.GetComponent<engine::RectTransform>();
    if (engine::Camera* camera = engine::Camera::main(); camera && rect) {
        engine::Vector3 screen = camera->WorldToScreenPoint(world);
        engine::Vector2 local;
        if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {screen.x, screen.y},
                                                                             local))
            return {local.x, local.y, -2};
    }
    // On a 1920 by 1080 screen r is about 1.78, so the world point (1, 2) becomes (100, 200) and
    // then (225, -112.5). A screen side of 0 gives r = 1 to avoid a division by zero.
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const float r = std::min(w, h) > 0 ? std::max(w, h) / std::min(w, h) : 1.0f;
    const float x = world.x * 100, y = world.y * 100;
    return {2 * y / r, -2 * x / r, -2};
}

}  // namespace

// Shrinks, clamps and then moves the label, working from its present scale and position, so both
// must be final before the call.
void KHUD::KeepLabelInView(engine::GameObject& label) {
    auto* root = engine::RectTransformOf(gameObject());
    auto* box = engine::RectTransformOf(label);
    if (!root || !box) return;
    const HUDLayout layout = HUDLayout::For(engine::Screen::width(), engine::Screen::height());
    const engine::Rect whole = root->rect();
    const engine::Rect area = engine::Rect::MinMax(whole.xMin() + layout.left, whole.yMin() + layout.bottom,
                                                   whole.xMax() - layout.right, whole.yMax() - layout.top);
    // The margins leave no room on a very small screen; the label then stays where it was put.
    if (area.width <= 0 || area.height <= 0) return;
    // A label wider than the board's part of the screen is drawn smaller.
    engine::Vector3 scale = label.transform().localScale();
    const engine::Vector2 size = box->sizeDelta();
    // A label 800 wide in an area 600 wide gets a factor of 0.75, applied to both axes to keep its
    // shape. The lower limit of 1 keeps an empty box from dividing by zero.
    const float fits = std::min(area.width / std::max(size.x * scale.x, 1.f), area.height / std::max(size.y * scale.y, 1.f));
    if (fits < 1) {
        scale = {scale.x * fits, scale.y * fits, scale.z};
        label.transform().SetLocalScale(scale);
    }
    // Half sizes are taken after the shrinking, and the position is treated as the centre of the
    // box.
    const float hw = size.x * scale.x * 0.5f, hh = size.y * scale.y * 0.5f;
    auto clamp = [&](engine::Vector3 p) {
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // does not allow and which rounding could cause when the label just fills the area.
        p.x = std::clamp(p.x, area.xMin() + hw, std::max(area.xMin() + hw, area.xMax() - hw));
        p.y = std::clamp(p.y, area.yMin() + hh, std::max(area.yMin() + hh, area.yMax() - hh));
        return p;
    };
    // Two boxes overlap when their centres are closer than the sum of their half sizes on both
    // axes. The label itself is active by now and must be left out, and inactive labels are free
    // and show nothing.
    auto overlapsAnother = [&](engine::Vector3 p) {
        for (const auto& pooled : _scoreLabels) {
            engine::GameObject* other = pooled.get();
            if (!other || other == &label || !other->activeSelf()) continue;
            auto* otherBox = engine::RectTransformOf(*other);
            if (!otherBox) continue;
            const engine::Vector3 o = other->transform().localPosition();
            const engine::Vector3 os = other->transform().localScale();
            const float ow = otherBox->sizeDelta().x * os.x * 0.5f, oh = otherBox->sizeDelta().y * os.y * 0.5f;
            if (std::abs(o.x - p.x) < hw + ow && std::abs(o.y - p.y) < hh + oh) return true;
        }
        return false;
    };
    // Where it was put, else the nearest place a label's height or two away (to either side
    // when there is room), so the labels of one combo do not pile up.
    const engine::Vector3 at = label.transform().localPosition();
    const float step = 2 * hh;
    const float sides[3] = {at.x, area.xMin() + hw, area.xMax() - hw};
    for (int k = 0; k <= 16; ++k) {
        // The shifts go 0, then one height down, one up, two down, two up, as far as eight. A
        // label 60 high tries 0, -60, 60, -120 and so on, each at its own x, then at the left
        // edge, then at the right.
        const float shift = (k % 2 == 1 ? -1.f : 1.f) * static_cast<float>((k + 1) / 2) * step;
        for (const float x : sides) {
            const engine::Vector3 candidate = clamp({x, at.y + shift, at.z});
            if (!overlapsAnother(candidate)) {
                label.transform().SetLocalPosition(candidate);
                return;
            }
        }
    }
    // With no free place among those tried, staying in view wins over not overlapping.
    label.transform().SetLocalPosition(clamp(at));
}

engine::Routine KHUD::LabelRoutine(std::string text, engine::Vector3 position, int32_t comboCounter,
                                   bool positionStays) {
    // The text is held by value because the routine outlives the call that started it. The label
    // is taken after the wait, so it is not held back from other awards meanwhile.
    co_await engine::WaitForSeconds(0.3f);
    engine::GameObject* label = TakeLabel();
    if (!label) co_return;
    if (auto* t = label->GetComponentInChildren<engine::Text>(true)) t->SetText(text);
    label->SetParent(&gameObject(), false);
    // Last among its siblings, so it is drawn over the rest of the HUD.
    label->SetAsLastSibling();
    label->SetActive(true);
    label->transform().SetLocalRotation(0);
    // A position that stays is already in HUD space, while the others are world points and must be
    // converted.
    label->transform().SetLocalPosition(positionStays ? position : WorldToHud(gameObject(), position));

    auto* animator = label->GetComponent<engine::Animator>();
    engine::Vector3 scale{1, 1, 1};
    if (ABTestingController::GetBoolValue(ABTestingVariable::UxUiAll)) {
        scale = {0.6f, 0.6f, 1};
    } else if (animator) {
        for (const char* name : {"SpeedupPowerup", "SpeedupStrike", "Speedup"}) animator->SetFloat(name, 1);
    }
    // Enlarges one bare 1000 point label while the flag is set, then clears the flag so that later
    // ones keep the usual size.
    if (KMain* main = KMain::Instance(); main && main->firstEverDragonfly && text == "\n+1000") {
        scale = scale * 2.5f;
        main->firstEverDragonfly = false;
    }
    label->transform().SetLocalScale(scale);

    // Power-ups are recognised by their translated text, so callers must take the wording from
    // these same keys.
    const bool powerUpText = text == KLocalization::Get("slow_activated") ||
                             text == KLocalization::Get("stop_activated") ||
                             (text == KLocalization::Get("reverse_activated") && !positionStays);
    if (powerUpText) {
        if (KShooter* shooter = KShooter::Instance()) {
            engine::Vector3 at = shooter->gameObject().transform().position();
            // Moves the label two units towards the middle of the scene: a shooter at x = -3 puts
            // it at -1, and one at 3 puts it at 1.
            at.x += at.x <= 0 ? 2.0f : -2.0f;
            engine::Vector3 local = WorldToHud(gameObject(), at);
            local.z = label->transform().localPosition().z;
            label->transform().SetLocalPosition(local);
        }
        if (animator) animator->Play("Powerups_label_in");
    }
    // Must come after the scale and both possible placements, as it corrects whatever they
    // produced.
    KeepLabelInView(*label);

    auto play = [&](const char* state) {
        if (animator) animator->Play(state);
    };
    // Positive numbers are combos; negative ones are codes for other awards, such as the -2 that
    // KGap passes. That case plays no sound because KGap has already played its own. A combo of 1
    // has no effect of its own.
    switch (comboCounter) {
        case 2:
            Sound("Combo1");
            break;
        case 3:
            play("Combo_nice");
            Sound("Combo2");
            break;
        case 4:
            play("Combo_awesome");
            Sound("Combo3");
            break;
        case 5:
            play("Combo_fantastic");
            Sound("Combo4");
            break;
        case -2:
            play("GapBonus");
            break;
        case -3:
            play("Strike");
            Sound("Strike");
            break;
        case -4:
            // A charm label that stays in place gets neither animation nor sound.
            if (!positionStays) {
                play("BonusCharm");
                Sound("CharmScore");
            }
            break;
        default:
            break;
    }
}

// ---- Clock and goal ---------------------------------------------------------------------------

void KHUD::LevelClock() {
    KMain* main = KMain::Instance();
    if (!main || KMain::isInRewindActive || KMain::isGamePaused || !main->gameIsStarted) return;
    KLevelTimer* timer = main->TimerInstance();
    const bool blocked = timer && timer->SpecialBlock;
    const float dt = engine::Time::deltaTime();
    // DESTROY_ALL and DRAGONFLY levels without a time limit count time upwards; the other cases
    // count down.
    const bool untimedCount = levelType_ == LevelType::DESTROY_ALL || levelType_ == LevelType::DRAGONFLY;
    if (!untimedCount || main->currentLevel.timeToCompleteLevel != 0) {
        if (!blocked) tempTimeInLevel -= dt;
        // Clamped so that the text does not show negative time. The flag is only raised here, not
        // lowered, and KEndLevel reports it through LevelTimePassed.
        if (tempTimeInLevel <= 0) {
            tempTimeInLevel = 0;
            KEndLevel::TimeEqualZero = true;
        }
    } else if (!blocked) {
        tempTimeInLevel += dt;
    }
    UpdateTimeInOfLevelInHud();
    if (blocked) return;
    // A DESTROY_ALL bar follows the clock itself. A TIMED clock runs down, so its elapsed time is
    // summed separately: 30 seconds of 120 fill a quarter of the bar.
    if (levelType_ == LevelType::DESTROY_ALL) {
        currentAmount = tempTimeInLevel;
    } else if (levelType_ == LevelType::TIMED) {
        currentAmount += dt;
    } else {
        return;
    }
    if (progressBar1Image) progressBar1Image->SetFillAmount(Ratio(currentAmount, maxAmount));
}

void KHUD::UpdateTimeInOfLevelInHud() {
    KMain* main = KMain::Instance();
    // Collecting levels show what is left to do, the others show the clock. A type not listed
    // leaves the text as it was.
    switch (levelType_) {
        case LevelType::DRAGONFLY:
            goalText_ = std::to_string(main ? main->dragonFlyLeftToCollect : 0);
            break;
        case LevelType::DESTROY_ALL:
        case LevelType::TIMED:
            goalText_ = FloatSecondsToTimeFormat(tempTimeInLevel);
            break;
        case LevelType::VIZOZUD:
            goalText_ = std::to_string(KVizozud::GetNumerOfStandsLeft());
            break;
        default:
            return;
    }
    if (levelGoalText) levelGoalText->SetText(goalText_);
}

// 65 seconds give "1:05", 601 give "10:01" and 3725 give "1:02:05". The hours are cut to a whole
// number, so 3599 seconds still show as "59:59".
std::string KHUD::FloatSecondsToTimeFormat(float seconds) {
    if (seconds < 0) return "0";
    const engine::TimeSpan span = engine::TimeSpan::FromSeconds(seconds);
    char text[32];
    const int hours = static_cast<int>(span.TotalHours());
    if (hours > 0)
        std::snprintf(text, sizeof text, "%d:%02d:%02d", hours, span.Minutes(), span.Seconds());
    else
        std::snprintf(text, sizeof text, seconds > 600 ? "%02d:%02d" : "%d:%02d", span.Minutes(),
                      span.Seconds());
    return text;
}

// Does not look at the clock, so the caller decides when the time is up. The flag is only read
// here and stops the popup from being opened again.
void KHUD::CheckIfTimedLevelEnded() {
    if (KMain::PopupTimeIsUpShown) return;
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupNow(KSingletonePopupController::PopupType::PopupTimeIsUp);
}

// ---- Boosters ---------------------------------------------------------------------------------

bool KHUD::IsUnlocked(int32_t index) {
    // In the arena the number of recorded level scores can unlock a booster too: for booster 2
    // either a current level of 19 or more, or at least 19 scores while the arena is played.
    if (!ValidBooster(index)) return false;
    const int32_t above = kUnlockAbove[index - 1];
    if (KMetaData::CurrentLevel() > above) return true;
    return KArenaData::arenaPlaying && KPlayer::GetLevelScoresCount() > above;
}

// Gives 37, 19 and 28 for boosters 1 to 3, and 0 for any other index.
int32_t KHUD::UnlockLevel(int32_t index) {
    return ValidBooster(index) ? kUnlockAbove[index - 1] + 1 : 0;
}

bool KHUD::IsBoosterLevel(int32_t index) {
    return ValidBooster(index) && KMetaData::CurrentLevel() == kTutorialLevel[index - 1];
}

Booster* KHUD::GetBoosterFromIndex(int32_t index) const {
    switch (index) {
        case BlueBoosterIndex:
            return boosterBlue.get();
        case GreenBoosterIndex:
            return boosterGreen.get();
        case RedBoosterIndex:
            return boosterRed.get();
        default:
            return nullptr;
    }
}

int32_t KHUD::GeFreeBoostersNumber(int32_t index) const {
    return ValidBooster(index) ? freeBoosters[static_cast<size_t>(index - 1)] : 0;
}

// With none owned the button shows its add sign in place of a number.
void KHUD::ShowBoosterCount(int32_t index) {
    Booster* view = GetBoosterFromIndex(index);
    if (!view) return;
    const int32_t owned = KPlayer::GetPlayerBoostersNumber(index);
    if (owned > 0) {
        view->SetBoosterCounterIndicator();
        view->SetBoosterAmount(std::to_string(owned));
    } else {
        view->SetBoosterAddIndicator();
    }
}

void KHUD::SetUpBoosters() {
    freeBoosters = {0, 0, 0};
    // The callbacks hold a handle, not this, so a click that arrives after the HUD is gone finds
    // null and does nothing.
    engine::Handle<KHUD> self = handle<KHUD>();
    for (int32_t index = 1; index <= 3; ++index) {
        Booster* view = GetBoosterFromIndex(index);
        if (!view) continue;
        ShowBoosterCount(index);
        view->SetBoosterAction(index, [self](int32_t i) {
            if (KHUD* hud = self.get()) hud->BoosterButtonClicked(i);
        });
        view->SetCancelAction([self] {
            if (KHUD* hud = self.get()) hud->CancelBoosterButtonClicked();
        });
        // Set after ShowBoosterCount so that on the tutorial level the free sign replaces the
        // count.
        if (IsBoosterLevel(index)) view->SetBoosterFreeIndicator();
        view->SetBoosterLockState(IsUnlocked(index));
    }
    // A tap on the pre-level rainbow rush arms the colour changer.
    if (engine::GameObject* preLevel = PreLevelBooster.get())
        if (auto* button = preLevel->GetComponent<engine::Button>())
            HUDParts::SetClick(button->onClick, [self] {
                if (KHUD* hud = self.get()) hud->ActivatePreLevelBooser();
            });
    if (CancelPreLevelBooster) {
        HUDParts::SetClick(CancelPreLevelBooster->onClick, [self] {
            KHUD* hud = self.get();
            if (!hud) return;
            hud->CancelBoosterButtonClicked();
            // The handle is tested again because the click runs long after this setup.
            if (hud->CancelPreLevelBooster) hud->CancelPreLevelBooster->gameObject().SetActive(false);
        });
    }
}

void KHUD::BoosterButtonClicked(int32_t index) {
    // The purchase popup opens only when no reason to allow the booster holds: no first use
    // pending, none owned and not its tutorial level. The popup is told which one by a name such
    // as "booster2".
    if (!FirstUseFlag(index) && KPlayer::GetPlayerBoostersNumber(index) < 1 && !IsBoosterLevel(index)) {
        if (auto* popups = KSingletonePopupController::Instance())
            popups->ShowPopupNow(KSingletonePopupController::PopupType::PopupBuyBoosters,
                                 {std::string("booster") + std::to_string(index)});
        return;
    }
    ActivateBooster(index);
}

void KHUD::ActivateBooster(int32_t index) {
    // Remembered before the booster is created, since CancelBoosterButtonClicked gives this type
    // back to the marble.
    if (KBall* marble = ShooterMarble()) oldBallTypeForBoosters = marble->Type();
    Sound("BoosterIconSelect");
    KMain* main = KMain::Instance();
    if (!main || index < 1 || index > 4) return;
    switch (index) {
        case 1:
            main->CreateLightningBall();
            break;
        case 2: {
            main->CreateTuhnder();
            KShooter* shooter = KShooter::Instance();
            InnerShooter* inner = shooter ? shooter->innerShooter.get() : nullptr;
            if (inner && inner->currentBallToShootRoot) {
                if (engine::GameObject* thunder =
                        engine::Templates::Instantiate(thunderBallTemplate, inner->currentBallToShootRoot)) {
                    // The shooter and the bursts find the armed copy by this name.
                    thunder->SetName(KThunderBallBooster::RootName);
                    if (!thunder->GetComponent<KThunderBallBooster>()) thunder->AddComponent<KThunderBallBooster>();
                    // Listed so that a cancel can destroy the copy.
                    main->listOfCreatedBoosters.push_back(thunder->handle());
                }
            }
            break;
        }
        case 3:
            main->CreateBombBall();
            break;
        default:
            main->CreateColorChanger();
            break;
    }
    // Holds the clock in LevelClock while the booster is being aimed.
    if (KLevelTimer* timer = main->TimerInstance()) timer->SpecialBlock = true;
}

void KHUD::ActivatePreLevelBooser() {
    if (CancelPreLevelBooster) {
        // OnRainbowRushShot may have left the cancel button disabled, so it is enabled again
        // before it is shown.
        CancelPreLevelBooster->SetInteractable(true);
        CancelPreLevelBooster->gameObject().SetActive(true);
    }
    ActivateBooster(4);
}

// Undoes ActivateBooster and relies on the type stored there, so it should follow an arming. The
// game flow is updated last, when the marble is restored and the list of created boosters is
// empty.
void KHUD::CancelBoosterButtonClicked() {
    if (KBall* marble = ShooterMarble()) {
        if (marble->rotationRoot) marble->rotationRoot->SetActive(true);
        marble->Type(oldBallTypeForBoosters);
    }
    SetBoosterButtonsInteractable(true);
    if (KMain* main = KMain::Instance()) {
        for (auto& created : main->listOfCreatedBoosters)
            if (created) engine::GameObject::Destroy(created.get());
        // Emptied so that a second cancel finds nothing left to destroy.
        main->listOfCreatedBoosters.clear();
    }
    if (KMain* main = KMain::Instance()) main->SetGameFlowByPowerUpActive();
}

// The use goes into the statistics in any case, but one is taken from the player only when one is
// owned and it is not the tutorial level. The kinds stand in index order: blue, green, red.
void KHUD::BoosterCountersFix(int32_t index) {
    static constexpr KBallType kinds[] = {KBallType::light_ball, KBallType::thunder_ball,
                                          KBallType::fire_ball};
    if (!ValidBooster(index)) return;
    if (KMain* main = KMain::Instance(); main && main->stats) main->stats->AddDestroyedBall(kinds[index - 1]);
    if (KPlayer::GetPlayerBoostersNumber(index) < 1 || IsBoosterLevel(index)) return;
    KPlayer::UpdatePlayerBoosters(index, -1, KMetaData::CurrentLevel(), "UlockedLevel");
    if (KMain* main = KMain::Instance()) ++main->boosterUsedCounter;
    UpdateBoosterText(index);
}

void KHUD::UpdateBoosterText(int32_t index) {
    ShowBoosterCount(index);
}

void KHUD::RefreshBoosterImages(int32_t index) {
    // Nothing is redrawn when none are owned, so a count that falls to 0 has to go through
    // UpdateBoosterText.
    if (KPlayer::GetPlayerBoostersNumber(index) < 1) return;
    ShowBoosterCount(index);
    for (int32_t i = 1; i <= 3; ++i)
        if (Booster* view = GetBoosterFromIndex(i)) view->SetBoosterLockState(IsUnlocked(i));
}

void KHUD::RefreshBoosterImagesWithDelayedChange() {
    StartCoroutine(DelayedBoosterRefresh());
}

// Waits up to 5 seconds for the owned boosters to differ from a copy taken at the start, then
// redraws just the entries that changed. The copy must be by value, or it would change together
// with the original.
engine::Routine KHUD::DelayedBoosterRefresh() {
    const std::vector<int32_t> before = KPlayer::boosters;
    float waited = 0;
    auto changed = [&before] { return KPlayer::boosters != before; };
    while (!changed() && waited < 5.0f) {
        co_await engine::NextFrame();
        waited += engine::Time::deltaTime();
    }
    if (!changed()) co_return;
    // Entries count from 0 and boosters from 1, hence the + 1. Both sizes are tested because the
    // list may have changed length during the wait.
    for (size_t i = 0; i < before.size() && i < KPlayer::boosters.size(); ++i)
        if (KPlayer::boosters[i] != before[i]) RefreshBoosterImages(static_cast<int32_t>(i) + 1);
}

// Turning the buttons on leaves locked boosters off. The pre-level button follows only while the
// chakra handlers below allow it.
void KHUD::SetBoosterButtonsInteractable(bool on) {
    boosterButtonsInteractable = on;
    for (int32_t index = 1; index <= 3; ++index)
        if (Booster* view = GetBoosterFromIndex(index)) view->SetBtnInteractable(on && IsUnlocked(index));
    if (_canSetPreLevelBoosterInteractable && PreLevelBooster)
        if (auto* button = PreLevelBooster->GetComponent<engine::Button>()) button->SetInteractable(on);
}

// Unlike the method for all buttons, this does not test the unlock, so the caller must.
void KHUD::SetBoosterButtonInteractable(int32_t index, bool on) {
    if (Booster* view = GetBoosterFromIndex(index)) view->SetBtnInteractable(on);
}

void KHUD::BoosterFirstUse(int32_t index) {
    // The flag is cleared before the click, so the click has to pass the usual ownership or
    // tutorial check.
    if (ValidBooster(index)) FirstUseFlag(index) = false;
    BoosterButtonClicked(index);
}

// Sets and lifts only the Freeze reason, leaving other pause reasons alone. The time is tested
// after a frame has passed, so even a time of 0 freezes for one frame, and the routine must run to
// its end for the freeze to be lifted.
engine::Routine KHUD::StopAllFor(float time) {
    KMain::isGamePaused.Set(KMain::PauseReason::Freeze, true);
    for (;;) {
        co_await engine::NextFrame();
        time -= engine::Time::deltaTime();
        if (time <= 0) {
            KMain::isGamePaused.Set(KMain::PauseReason::Freeze, false);
            co_return;
        }
    }
}

void KHUD::OnChakraShootHappened(const ChakraShootHappenedMessage&) {
    if (PreLevelBooster)
        if (auto* button = PreLevelBooster->GetComponent<engine::Button>()) button->SetInteractable(true);
    _canSetPreLevelBoosterInteractable = true;
}

void KHUD::OnChakraBallStartGoingToShooter(const ChakraBallStartGoingToShooterMessage&) {
    if (PreLevelBooster)
        if (auto* button = PreLevelBooster->GetComponent<engine::Button>()) button->SetInteractable(false);
    // Without this flag, a call to SetBoosterButtonsInteractable would enable the button again
    // while the chakra ball is on its way. OnChakraShootHappened raises it once that shot is made.
    _canSetPreLevelBoosterInteractable = false;
}

// After the shot there is nothing left to cancel, so a visible cancel button is disabled;
// ActivatePreLevelBooser enables it for the next use.
void KHUD::OnRainbowRushShot(const CustomEventSystem::RainbowRushShotMessage&) {
    if (CancelPreLevelBooster && CancelPreLevelBooster->gameObject().activeInHierarchy() &&
        CancelPreLevelBooster->enabled())
        CancelPreLevelBooster->SetInteractable(false);
}
