/*
 * Builds the level-complete popup and its hole burst in code, and runs what the player sees once a
 * level is won. StartEnding picks an ending by level type; all of them finish in GroundBallBurst,
 * which waits out the burst and then plays the popup's entry state. From there animation events,
 * bound by name in Awake, call back for score, stars, jewels or runes, vault and buttons. The
 * steps share the members that hold the play's results, and delayCuzVizuvArOzudoz keeps the
 * buttons back until the rune view is done. Objects are held through handles because they may be
 * gone by the time a routine resumes.
 */
#include "levelflow/popups/KPopupLevelComplete.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/render/Camera.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/KGameSettings.h"
#include "foundation/KGameSettingsTables.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/MarbleArt.h"
#include "gameplay/specials/collectables/ShooterCurrencyLevelCompleteScore.h"
#include "liveops/minesluckystreak/MinesLuckyStreakViews.h"
#include "player/KPlayer.h"
#include "ranking/CommonPopupDecoration.h"
#include "ranking/KArenaData.h"
#include "ranking/KReCore.h"
#include "ranking/RuneRace.h"
#include "ranking/RuneRaceLevelComplete.h"
#include "ranking/RuneRaceWin.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "shop/KShopController.h"
#include "shop/PiggyBar.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Names both the registered template and the timelines its animator is made with, so the two
// change together.
constexpr const char* kTemplate = "PopupLevelComplete";
// Has to equal the default of the groundBalls member, since GroundBallBurst instantiates by that
// member and not by this constant.
constexpr const char* kGroundBallsTemplate = "GroundBalls";
constexpr const char* kGroundBallsClip = "GroundBallsExplode";
constexpr int32_t kCountUpSteps = 20;  // 0.05 s each: the whole score after one second

// Seconds before each marble bursts: 40 marbles take 2 s in a timed level and 1.2 s at the boss
// level's step of 0.03.
constexpr float kTimedBurstStep = 0.05f;
constexpr float kBossBurstStep = 0.03f;
constexpr float kDragSeconds = 0.8f;
constexpr float kGroundBallsDepth = -6.01f;
// Fractions of the vault bar a second, so a full bar fills in about a second.
constexpr float kVaultFillSpeed = 1.2f;
constexpr const char* kSpecialLevelProduct = "special_level";

const Color kPanelColour = Color::FromRGBA8(34, 70, 60);
const Color kRibbonColour = Color::FromRGBA8(196, 84, 52);
const Color kGold = Color::FromRGBA8(246, 196, 60);

// Makes a centre-anchored image. Without a sprite it is handed an empty one, and aspect is
// preserved unless the caller turns that off, as the ribbon does in order to stretch.
engine::Image* Picture(GameObject* parent, const std::string& name, Vector2 size, Vector2 at, Color colour,
                       engine::SpritePtr sprite = {}) {
    GameObject* object = engine::CreatePlaced(parent, name, {0.5f, 0.5f}, size, at);
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(colour);
    image->SetPreserveAspect(true);
    return image;
}

engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text, float size, Vector2 box,
                    Vector2 at, Color colour = Color::White()) {
    GameObject* object = engine::DefaultControls::CreateText(parent, name, text, size, colour);
    engine::PlaceAt(object, {0.5f, 0.5f}, box, at);
    auto* label = object->GetComponent<engine::Text>();
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    return label;
}

// A gold coin: the vault's mark.
void Coin(GameObject* parent, const std::string& name, float size, Vector2 at) {
    engine::Image* coin = Picture(parent, name, {size, size}, at, Color::FromRGBA8(150, 98, 24), engine::Sprite::Disc());
    Picture(&coin->gameObject(), "Face", {size * 0.8f, size * 0.8f}, {0, 0}, kGold, engine::Sprite::Disc());
}

// Fills the handles that the rest of the class reads, and leaves hidden what a later step reveals.
// The steps test most handles before use, so a part left out here tends to show as a silent gap
// rather than an error.
void Build(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<KPopupLevelComplete>(root);
    PlainPopupPanel look;
    // The bottom 90 of the panel hold the mines streak's bar between the vault and the buttons.
    look.size = {470, 600};
    look.colour = kPanelColour;
    // The order matters: parts.lines is read by index below, 0 for the level name, 1 for the score
    // and 2 for the vault amount. The same goes for the buttons, where 0 is Continue and 1 is
    // Retry.
    look.lines = {{"LevelName", 34, -44}, {"ScoreComplete", 44, -112}, {"NewGoldVaultAmmount", 26, -362}};
    look.buttons = {
        {"ButtonContinue", KLocalization::Get("continue"), 100, 180,
         PlainPopupPanel::Call(*popup, &KPopupLevelComplete::Continue)},
        {"ButtonRetry", KLocalization::Get("retry"), -100, 180,
         PlainPopupPanel::Call(*popup, &KPopupLevelComplete::RetryLevel)}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    popup->levelName = parts.lines[0];
    popup->scoreComplete = parts.lines[1];
    popup->newGoldVaultAmmount = parts.lines[2];
    popup->okPopupButton = parts.buttons[0];
    popup->retryPopupButton = parts.buttons[1];
    // Without a panel there is nothing to hang the rest on. The lines and buttons are already
    // wired by now, but _animator stays empty, so PlayState does nothing.
    if (!parts.panel) return;
    GameObject* panel = parts.panel;
    if (auto* image = panel->GetComponent<engine::Image>()) {
        image->SetSprite(engine::Sprite::RoundedBox(28));
        image->SetType(engine::Image::Type::Sliced);
    }
    // The title's ribbon, behind the title.
    engine::Image* ribbon = Picture(panel, "Ribbon", {400, 64}, {0, 300 - 44}, kRibbonColour, engine::Sprite::RoundedBox(20));
    ribbon->SetType(engine::Image::Type::Sliced);
    ribbon->SetPreserveAspect(false);
    ribbon->gameObject().SetSiblingIndex(0);
    if (auto* title = popup->levelName.get()) title->SetFontStyle(engine::FontStyle::Bold);
    if (auto* score = popup->scoreComplete.get()) {
        score->SetFontStyle(engine::FontStyle::Bold);
        score->SetColor(kGold);
    }
    parts.lines[2]->gameObject().SetActive(false);
    // The buttons come with the "ShowButtons" state, once the ending has been seen.
    for (const auto& button : parts.buttons) button->gameObject().SetActive(false);
    if (auto* image = parts.buttons[0]->gameObject().GetComponent<engine::Image>())
        image->SetColor(Color::FromRGBA8(108, 196, 74));

    // Three stars, the middle one higher and larger.
    GameObject* stars = engine::CreatePlaced(panel, "Stars", {0.5f, 0.5f}, {360, 130}, {0, 82});
    for (int i = 1; i <= 3; ++i) {
        // Gives x of -112, 0 and 112 for stars 1, 2 and 3.
        const float x = static_cast<float>(i - 2) * 112.f;
        const float y = i == 2 ? 16.f : 0.f;
        const float size = i == 2 ? 112.f : 92.f;
        // The empty slot stays visible, while the full star is made after it at the same place and
        // size and so covers it once it is switched on.
        Picture(stars, "StarSlot" + std::to_string(i), {size, size}, {x, y}, Color::White(),
                MarbleArt::HudIcon("star_empty"));
        Picture(stars, "Star" + std::to_string(i), {size, size}, {x, y}, Color::White(), MarbleArt::HudIcon("star_full"))
            ->gameObject()
            .SetActive(false);
    }
    engine::Text* best = Label(panel, "HighScore", KLocalization::Get("new_high_score"), 22, {400, 34}, {0, 16}, kGold);
    best->gameObject().SetActive(false);
    popup->highScore = best->gameObject().handle();

    // The jewel carnival's count, with the double booster's mark and its burst.
    GameObject* jewels = engine::CreatePlaced(panel, "JewelRoot", {0.5f, 0.5f}, {300, 56}, {0, -24});
    Picture(jewels, "Icon", {46, 46}, {-46, 0}, Color::White(), MarbleArt::HudIcon("gem"));
    popup->jewelCarnivalScoreText = Label(jewels, "Score", "0", 32, {110, 50}, {26, 0})->handle<engine::Text>();
    engine::Text* x2 = Label(jewels, "X2", "x2", 28, {60, 44}, {110, 8}, kGold);
    x2->SetFontStyle(engine::FontStyle::Bold);
    x2->gameObject().SetActive(false);
    popup->jewelCarnivalScoreX2 = x2->gameObject().handle();
    engine::Image* effect = Picture(jewels, "X2Effect", {120, 120}, {26, 0}, Color{1, 0.95f, 0.6f, 0.5f}, engine::Sprite::Ring(0.3f));
    effect->gameObject().SetActive(false);
    popup->jewelCarnivalScoreX2Effect = effect->gameObject().handle();
    // Rises quickly, then eases: three quarters of the added jewels are counted by half time. With
    // 8 jewels the label reads 8 + 0.75 * 8 = 14 at the middle and 16 at the end.
    popup->jewelCarnivalScoreX2Curve.keys = {{0, 0}, {0.5f, 0.75f}, {1, 1}};
    jewels->SetActive(false);
    popup->jewelRoot = jewels->handle();

    CommonPopupDecoration::Build(*panel, CommonPopupDecoration::Host::LevelComplete, {0, -140});

    // The rune race's result, in the same place: only one ranking event runs at a time.
    // Two views: the total counting up, or the staged one that adds the minor runes kind by kind.
    GameObject* runes = engine::CreatePlaced(panel, "VizuvArOzudozRootNew", {0.5f, 0.5f}, {300, 56}, {0, -24});
    GameObject* total = engine::CreatePlaced(runes, "RuneRaceWin", {0.5f, 0.5f}, {300, 56}, {0, 0});
    engine::Image* rune = Picture(total, "Icon", {46, 46}, {-120, 0}, Color::White(), MarbleArt::HudIcon("crown"));
    Label(total, "Text", KLocalization::Get("rune_race_result"), 24, {200, 50}, {0, 0});
    engine::Text* count = Label(total, "Count", "0", 28, {70, 50}, {120, 0}, kGold);
    auto* win = total->AddComponent<RuneRaceWin>();
    win->runeImage = rune->handle<engine::Image>();
    win->runesCount = count->handle<engine::Text>();
    // Below the vault's bar, above the buttons.
    RuneRaceLevelComplete::Build(*runes, {0, -122})->gameObject().SetActive(false);
    runes->SetActive(false);
    popup->vizuvArOzudozRootNew = runes->handle();

    // The gold vault: its bar and what this play added.
    GameObject* vault = engine::CreatePlaced(panel, "GoldVault", {0.5f, 0.5f}, {400, 48}, {0, -64});
    Coin(vault, "Icon", 44, {-168, 0});
    PiggyBar* bar = PiggyBar::Create(vault, "Bar", {250, 30});
    bar->transform().SetLocalPosition(Vector3{-12, 0, 0});
    popup->piggyBar = bar->handle<PiggyBar>();
    popup->piggyFill = PiggyFill::Create(&bar->gameObject())->handle<PiggyFill>();
    vault->SetActive(false);
    // Moves the amount from the text column to the right of the vault's bar. It is a separate
    // object from the vault group, which is why it was hidden on its own above.
    engine::PlaceAt(&parts.lines[2]->gameObject(), {0.5f, 0.5f}, {90, 40}, {170, -64});
    parts.lines[2]->SetColor(kGold);

    ShooterCurrencyLevelCompleteScore::Build(*panel, {0, -340});
    MinesLuckyStreakTemplates::CreateWinRoot(*panel, {0, -138});
    popup->_animator = PopupText::DefaultAnimator(root, kTemplate);
}

// The burst at a path's hole as the level ends: a flash, a ring and marbles thrown outwards.
void BuildGroundBalls(GameObject& root) {
    engine::PlaceAt(&root, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Picture(&root, "Flash", {150, 150}, {0, 0}, Color{1, 0.93f, 0.7f, 1}, engine::Sprite::Disc());
    Picture(&root, "Ring", {130, 130}, {0, 0}, kGold, engine::Sprite::Ring(0.25f));
    const Color colours[] = {Color::FromRGBA8(230, 60, 60), Color::FromRGBA8(60, 120, 230), Color::FromRGBA8(70, 190, 80),
                             Color::FromRGBA8(240, 210, 60)};
    // The index modulo 4 gives each of the four colours to two of the eight balls.
    for (int i = 0; i < 8; ++i)
        Picture(&root, "Ball" + std::to_string(i + 1), {30, 30}, {0, 0}, colours[i % 4], engine::Sprite::Disc());
    auto* animator = root.AddComponent<engine::Animator>();
    if (!animator->LoadController(kGroundBallsTemplate))
        engine::Log::Error(std::string("Timelines ") + kGroundBallsTemplate + " are missing");
}

// Where a world point shows in a rectangle of the popup's canvas.
Vector2 WorldToPopup(const engine::RectTransform& rect, Vector3 world) {
    if (engine::Camera* camera = engine::Camera::main()) {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        Vector2 local;
        if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {screen.x, screen.y}, local))
            return local;
    }
    return {0, 0};
}

// Takes a snapshot as handles, not pointers, because the endings use the list across many frames.
// Without a KMain the list is empty, and both callers then go straight on to the ground-ball
// burst.
std::vector<engine::Handle<KBall>> MarblesOnScreen(const KMain* main) {
    std::vector<engine::Handle<KBall>> balls;
    if (!main) return balls;
    for (KBall* ball : main->GetAllBallsOnScreen())
        if (ball) balls.push_back(ball->handle<KBall>());
    return balls;
}

// The hole is the last coordinate of the first path that has any. Paths that are gone or empty are
// passed over, and with none left the world origin is used.
Vector3 FirstHole(const KMain* main) {
    if (main)
        for (const auto& path : main->levelPaths)
            if (const KLevelPath* p = path.get(); p && !p->pathCordinatesArray.empty()) {
                const auto& last = p->pathCordinatesArray.back();
                return {last[0], last[1], 0};
            }
    return {0, 0, 0};
}

}  // namespace

// Both templates must be registered before a level ends: GroundBallBurst skips a path whose effect
// cannot be instantiated.
void KPopupLevelComplete::RegisterTemplate() {
    engine::Templates::Register(kTemplate, Build);
    engine::Templates::Register(kGroundBallsTemplate, BuildGroundBalls);
}

// Binds the event names used by the timelines to methods. The strings are the contract with the
// animations: a method can be renamed freely, but a changed string leaves its event without a
// handler here.
void KPopupLevelComplete::Awake() {
    using engine::AnimationEvent;
    using engine::AnimationEvents;
    const auto call = [this](const char* name, void (KPopupLevelComplete::*member)()) {
        AnimationEvents::Register(*this, name, std::function<void()>([this, member] { (this->*member)(); }));
    };
    call("StartScoreAnimation", &KPopupLevelComplete::StartScoreAnimation);
    // The star events carry the star's number in their integer parameter, so they are bound with
    // the event itself and not through the helper.
    AnimationEvents::Register(*this, "CheckForFirstStarAnimation",
                              [this](const AnimationEvent& e) { CheckForFirstStarAnimation(e.intParameter); });
    AnimationEvents::Register(*this, "CheckForSecondStarAnimation",
                              [this](const AnimationEvent& e) { CheckForSecondStarAnimation(e.intParameter); });
    AnimationEvents::Register(*this, "CheckForThirdStarAnimation",
                              [this](const AnimationEvent& e) { CheckForThirdStarAnimation(e.intParameter); });
    call("ShowJewelCarnivalScore", &KPopupLevelComplete::ShowJewelCarnivalScore);
    call("ShowGoldVault", &KPopupLevelComplete::ShowGoldVault);
    call("UpdateGoldVaultProgressBar", &KPopupLevelComplete::UpdateGoldVaultProgressBar);
    call("UpdateGoldVaultFull", &KPopupLevelComplete::UpdateGoldVaultFull);
    call("afterShowGoldVault", &KPopupLevelComplete::afterShowGoldVault);
    call("ShowButtons", &KPopupLevelComplete::ShowButtons);
    call("DoDestroyAllEnding", &KPopupLevelComplete::DoDestroyAllEnding);
    call("DoTimeLevelEnding", &KPopupLevelComplete::DoTimeLevelEnding);
    call("DoDragonFlyEnding", &KPopupLevelComplete::DoDragonFlyEnding);
    call("DoVizozudEnding", &KPopupLevelComplete::DoVizozudEnding);
}

// Has no default case: DESTROY_ALL leaves the switch and gets the plain burst, and so would a
// value outside the cases listed.
void KPopupLevelComplete::StartEnding(LevelType type) {
    switch (type) {
        // A level without a goal has no ending, so nothing brings the popup in.
        case LevelType::NONE:
            return;
        case LevelType::TIMED:
            DoTimeLevelEnding();
            return;
        case LevelType::DRAGONFLY:
            DoDragonFlyEnding();
            return;
        case LevelType::VIZOZUD:
            DoVizozudEnding();
            return;
        case LevelType::DESTROY_ALL:
            break;
    }
    DoDestroyAllEnding();
}

void KPopupLevelComplete::DoDestroyAllEnding() { GroundBallBurst(); }

void KPopupLevelComplete::DoTimeLevelEnding() { StartCoroutine(BurstOneByOne(kTimedBurstStep, false)); }

void KPopupLevelComplete::DoVizozudEnding() { StartCoroutine(BurstOneByOne(kBossBurstStep, true)); }

void KPopupLevelComplete::DoDragonFlyEnding() { StartCoroutine(DragIntoHole()); }

// The common end of the endings, and what brings the popup in. It places one effect at the hole of
// each path that has coordinates and starts a single entry wait, timed by the first effect's clip.
void KPopupLevelComplete::GroundBallBurst() {
    KMain* main = KMain::Instance();
    // The effects go under the popup's first child, or under the popup itself if it has no
    // children; its rectangle is the space the hole positions are converted to. Without a
    // rectangle the world coordinates are used as they are.
    GameObject* under = gameObject().children().empty() ? &gameObject() : gameObject().children().front().get();
    const auto* rect = under->GetComponent<engine::RectTransform>();
    bool waiting = false;
    if (main)
        for (const auto& handle : main->levelPaths) {
            const KLevelPath* path = handle.get();
            if (!path || path->pathCordinatesArray.empty()) continue;
            GameObject* effect = engine::Templates::Instantiate(groundBalls, under);
            if (!effect) continue;
            const auto& last = path->pathCordinatesArray.back();
            const Vector2 at = rect ? WorldToPopup(*rect, {last[0], last[1], 0}) : Vector2{last[0], last[1]};
            effect->transform().SetLocalPosition(Vector3{at.x, at.y, kGroundBallsDepth});
            // Only the first effect starts the wait. With three paths, one wait per effect would
            // play the entry state three times and restart the popup's timeline.
            if (waiting) continue;
            waiting = true;
            StartCoroutine(
                MainAnimationWait(KTextureResources::AnimationClipLength(effect->GetComponent<engine::Animator>(), kGroundBallsClip)));
        }
    // Without a path to burst at the popup still comes in.
    if (!waiting) StartCoroutine(MainAnimationWait(kGroundBallsExplodeSeconds));
    if (auto* audio = KSingletoneAudioController::Instance()) {
        audio->PlayMusic("LevelComplete");
        audio->PlaySound("LevelComplete");
    }
}

// Waits one step, takes one marble off the list and bursts it, until the list is empty. An empty
// list skips the waits altogether. A marble that has gone in the meantime still costs its step but
// shows nothing.
engine::Routine KPopupLevelComplete::BurstOneByOne(float step, bool randomOrder) {
    KMain* main = KMain::Instance();
    std::vector<engine::Handle<KBall>> balls = MarblesOnScreen(main);
    while (!balls.empty()) {
        co_await engine::WaitForSeconds(step);
        size_t index = 0;
        if (randomOrder) {
            // The level's own generator, so that a seeded run repeats the same order.
            KMain* level = KMain::Instance();
            index = level ? static_cast<size_t>(level->random.Next(static_cast<int32_t>(balls.size()))) : 0;
        }
        KBall* ball = balls[index].get();
        balls.erase(balls.begin() + static_cast<std::ptrdiff_t>(index));
        // A marble may have been returned to the pool since the snapshot, and must not be returned
        // a second time.
        if (!ball || ball->InPool) continue;
        // The explosion reads position and type from the marble, so it is made before the marble
        // is handed back to the pool.
        if (auto* textures = KTextureResources::Instance()) textures->InstantiateExplosion(ball->transform().position(), ball->Type());
        if (auto* pool = KBallPool::InstancePath()) pool->ReturnToBallPool(ball);
    }
    GroundBallBurst();
}

// Pulls the marbles to the first path's hole for 0.8 s in fixed steps, then hides them, clears the
// level's balls and starts the ground-ball burst. With no marbles it goes directly to the burst.
engine::Routine KPopupLevelComplete::DragIntoHole() {
    co_await engine::EndOfFrame();
    KMain* main = KMain::Instance();
    std::vector<engine::Handle<KBall>> balls = MarblesOnScreen(main);
    if (balls.empty()) {
        GroundBallBurst();
        co_return;
    }
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound("DragonflyDragAllBallsToHole");
    // Runs parallel to balls by index. A factor is added even for a marble that is gone, and
    // neither list shrinks during the drag, so the indexes stay matched.
    std::vector<float> factors;
    for (const auto& handle : balls) {
        if (KBall* ball = handle.get()) ball->gameObject().SetParent(nullptr, true);
        // Each marble its own pace, in [0.2, 3).
        factors.push_back(0.2f + 2.8f * (main ? main->random.NextFloat() : 0.5f));
    }
    const Vector3 hole = FirstHole(main);
    for (float elapsed = 0; elapsed <= kDragSeconds;) {
        co_await engine::FixedStep();
        for (size_t i = 0; i < balls.size(); ++i) {
            KBall* ball = balls[i].get();
            if (!ball) continue;
            // The share t applies to the distance still left, since the start point is read afresh
            // each step, so marbles speed up as they go. At 0.4 s a factor of 1 gives t = 0.5,
            // half the remaining way in that step; a factor of 2 gives t = 1 and lands on the
            // hole. The clamp keeps fast marbles from overshooting.
            const float t = std::clamp(elapsed / kDragSeconds * factors[i], 0.f, 1.f);
            Vector3 from = ball->transform().position();
            from.z = 0;
            ball->transform().SetPosition(Vector3{from.x + (hole.x - from.x) * t, from.y + (hole.y - from.y) * t,
                                                  from.z + (hole.z - from.z) * t});
        }
        elapsed += engine::Time::fixedDeltaTime();
    }
    // The pools still hold the dragged marbles, so they are hidden, not destroyed: hidden first,
    // they go back at once rather than dissolving.
    for (const auto& handle : balls)
        if (KBall* ball = handle.get()) ball->gameObject().SetActive(false);
    if (KMain* level = KMain::Instance()) level->DestroyAllBalls();
    GroundBallBurst();
}

// Playing the entry state is what sets off the timeline, and with it the events bound in Awake.
engine::Routine KPopupLevelComplete::MainAnimationWait(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    PlayState("PopupLevelComplete_in");
}

void KPopupLevelComplete::PlayState(const std::string& state) {
    if (engine::Animator* animator = _animator.get()) animator->Play(state);
}

// Stops a count that is still running, so that two routines never write different numbers to the
// same label.
void KPopupLevelComplete::StartScoreAnimation() {
    StopCoroutine(scoreRoutine_);
    scoreRoutine_ = StartCoroutine(ScoreCountUp());
}

// Shows step/20 of tempScore every 0.05 s, then writes the integer itself one wait later. The
// product is taken in double, so a large score cannot overflow it. With 1230, step 1 is 61.5 and
// shows 62, while step 3 is 184.5 and shows 184.
engine::Routine KPopupLevelComplete::ScoreCountUp() {
    // Counted in whole steps so that the last one lands on the score itself.
    for (int32_t step = 0;;) {
        co_await engine::WaitForSeconds(kScoreStepSeconds);
        auto* label = scoreComplete.get();
        if (step >= kCountUpSteps) {
            if (label) label->SetText(std::to_string(tempScore));
            co_return;
        }
        ++step;
        // nearbyint keeps the default rounding: halves go to the even neighbour.
        const double shown = std::nearbyint(static_cast<double>(step) * tempScore / kCountUpSteps);
        if (label) label->SetText(std::to_string(static_cast<int64_t>(shown)));
    }
}

// The timeline asks for every star, and this decides which are shown. With starsCollected at 2, a
// starScored of 2 plays its sound and state and 3 does nothing. During arena play no star is
// shown, whatever the score.
void KPopupLevelComplete::StarCheck(int32_t starScored, const char* sound, const char* state) {
    if (starsCollected < starScored || KArenaData::arenaPlaying) return;
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound(sound);
    PlayState(state);
}

void KPopupLevelComplete::CheckForFirstStarAnimation(int32_t starScored) {
    StarCheck(starScored, "collectStar1", "GotFirstStar");
}
void KPopupLevelComplete::CheckForSecondStarAnimation(int32_t starScored) {
    StarCheck(starScored, "collectStar2", "GotSecondStar");
}
void KPopupLevelComplete::CheckForThirdStarAnimation(int32_t starScored) {
    StarCheck(starScored, "collectStar3", "GotThirdStar");
}

// One event serves both results. A jewel carnival with at least one jewel shows its count and
// returns; otherwise a pending rune race result is shown. If neither applies and no wait is
// pending, nothing happens.
void KPopupLevelComplete::ShowJewelCarnivalScore() {
    const KMain* main = KMain::Instance();
    const int32_t jewels = main ? main->specialArenaItemsInLevel() : 0;
    const auto& event = KPlayer::RankingEvent;
    if (jewels >= 1 && event && event->Type == KReType::JewelCarnival) {
        if (GameObject* root = jewelRoot.get()) root->SetActive(true);
        if (auto* text = jewelCarnivalScoreText.get()) {
            // Lets a long number shrink to size 14 instead of spilling out of its box, with the
            // label's present size as the upper limit.
            text->SetBestFit(true, 14, text->fontSize());
            text->SetText(std::to_string(jewels));
        }
        PlayState("ShowJewelScore");
        if (event->reJcDoubleBoosterCore.IsActive()) {
            if (GameObject* mark = jewelCarnivalScoreX2.get()) mark->SetActive(true);
            StartCoroutine(JewelDoubling(jewels));
        }
        return;
    }
    if (!delayCuzVizuvArOzudoz) return;
    if (wereOrnamentsActive && event && event->Type == KReType::MedalRace) {
        StartCoroutine(WaitForRuneRaceView());
        return;
    }
    // Nothing will end the wait, and the buttons must come.
    engine::Log::Warning("Rune race result without a running rune race: the buttons come at once");
    // ButtonRoutine loops on this flag, so leaving it set with no view running would keep the
    // buttons away for good.
    delayCuzVizuvArOzudoz = false;
}

// Shows the plain count, then counts up to twice that number along the curve.
engine::Routine KPopupLevelComplete::JewelDoubling(int32_t jewels) {
    co_await engine::WaitForSeconds(0.8f);
    PlayState("ShowJewelScoreX2popout");
    auto show = [this](int64_t value) {
        if (auto* text = jewelCarnivalScoreText.get()) {
            text->gameObject().SetActive(true);
            text->SetText(std::to_string(value));
        }
    };
    show(jewels);
    co_await engine::WaitForSeconds(1.8f);
    // Doubled in 64 bits, so a very large count cannot overflow. The longer run is for goals above
    // 10: 5 jewels make 10 and take 0.75 s, 6 make 12 and take 1.5 s.
    const int64_t goal = 2 * static_cast<int64_t>(jewels);
    const float duration = goal > 10 ? 1.5f : 0.75f;
    for (float u = 0; u < duration; u += engine::Time::deltaTime()) {
        show(static_cast<int64_t>(jewels + jewelCarnivalScoreX2Curve.Evaluate(u / duration) * static_cast<float>(jewels)));
        co_await engine::NextFrame();
    }
    // The loop stops once u reaches the duration, usually between two frames, so the exact goal is
    // written here.
    show(goal);
    PlayState("ShowJewelScoreX2");
    co_await engine::WaitForSeconds(jewelCarnivalScoreX2EffectDelay);
    if (GameObject* effect = jewelCarnivalScoreX2Effect.get()) {
        effect->SetParent(&gameObject(), true);
        effect->SetActive(true);
    }
}

namespace {

// The staged view when the level has minor runes to add, else the total counting up.
bool StagedRuneView() {
    // With no ranking event the cast yields null as well, so this one test covers both no event
    // and an event of another kind.
    if (!dynamic_cast<const RuneRace*>(KPlayer::RankingEvent.get())) return false;
    const auto amounts = RuneRace::GetRuneRaceCollectorCollectedData().amounts;
    return amounts[0] + amounts[1] + amounts[2] + amounts[3] > 0;
}

// Starts a view and waits frame by frame until it reports its end. The handle is taken by value so
// that it lives in the routine, and is resolved anew each frame: a view destroyed midway ends the
// wait instead of hanging it.
template <class View>
engine::Routine RunRuneView(engine::Handle<View> view) {
    if (View* v = view.get()) v->StartVisuals();
    for (;;) {
        const View* v = view.get();
        if (!v || v->ended) break;
        co_await engine::NextFrame();
    }
}

}  // namespace

// Chooses between the staged view and the plain total, hides the other, and lowers the flag when
// the chosen one has ended. With no usable view it lowers the flag without waiting, so the buttons
// still come.
engine::Routine KPopupLevelComplete::WaitForRuneRaceView() {
    GameObject* root = vizuvArOzudozRootNew.get();
    // The search must include inactive objects, because Build leaves the runes' root switched off
    // and it is only switched on below.
    RuneRaceWin* win = root ? root->GetComponentInChildren<RuneRaceWin>(true) : nullptr;
    RuneRaceLevelComplete* staged = root ? root->GetComponentInChildren<RuneRaceLevelComplete>(true) : nullptr;
    if (root) root->SetActive(true);
    if (staged && StagedRuneView()) {
        if (win) win->gameObject().SetActive(false);
        co_await RunRuneView(staged->handle<RuneRaceLevelComplete>());
    } else if (win) {
        if (staged) staged->gameObject().SetActive(false);
        co_await RunRuneView(win->handle<RuneRaceWin>());
    }
    delayCuzVizuvArOzudoz = false;
}

// Coins from this play show the vault filling. With none, a completed vault is shown full only if
// the play beat the earlier stars, for example 3 against 1. Otherwise the vault is skipped and
// ShowButtons is called here; in the two animated cases that is left to afterShowGoldVault.
void KPopupLevelComplete::ShowGoldVault() {
    if (newGoldVault != 0)
        PlayState("ShowGoldVault");
    else if (KPlayer::goldVaultState == GoldVaultState::Complete && oldstars < starsCollected)
        PlayState("ShowGoldVaultFull");
    else
        ShowButtons();
}

namespace {
std::string VaultText() {
    return std::to_string(KPlayer::goldVaultProgress) + "/" + std::to_string(KGameSettings::goldVaultFullLimit);
}
}  // namespace

// The fill runs from empty to the current fraction, not from where it stood before this play: at
// 0.6 and a speed of 1.2 that takes half a second. Only the fraction is clamped; the text gives
// the stored progress as it is.
void KPopupLevelComplete::UpdateGoldVaultProgressBar() {
    const float fraction = std::clamp(KPlayer::GoldVaultProgressPercentage(), 0.f, 1.f);
    if (PiggyBar* bar = piggyBar.get()) bar->SetPiggyBarValue(fraction, VaultText());
    if (PiggyFill* fill = piggyFill.get()) fill->SetSmoothPiggyFillValue(0, fraction, kVaultFillSpeed);
}

void KPopupLevelComplete::UpdateGoldVaultFull() {
    const float fraction = std::clamp(KPlayer::GoldVaultProgressPercentage(), 0.f, 1.f);
    if (PiggyBar* bar = piggyBar.get()) bar->SetPiggyBarValue(fraction, VaultText());
    // Set to full at once, without the running fill and regardless of the fraction given to the
    // bar.
    if (PiggyFill* fill = piggyFill.get()) fill->SetPiggyFillValue(1);
}

void KPopupLevelComplete::afterShowGoldVault() { ShowButtons(); }

// Each call starts a routine of its own, which ends by paying the special level's rewards as well
// as showing the buttons.
void KPopupLevelComplete::ShowButtons() { StartCoroutine(ButtonRoutine()); }

engine::Routine KPopupLevelComplete::ButtonRoutine() {
    while (delayCuzVizuvArOzudoz) co_await engine::NextFrame();
    PlayState("ShowButtons");
    PaySpecialLevelRewards();
}

// Pays only if stars are due and the current level is listed as special. Star n takes row n - 1,
// so stars 2 and 3 claim rows 1 and 2.
void KPopupLevelComplete::PaySpecialLevelRewards() {
    const auto& special = KGameSettings::speciallevels();
    if (specialRewards.empty() || std::find(special.begin(), special.end(), KMetaData::CurrentLevel()) == special.end())
        return;
    const auto& rows = KGameSettingsTables::speciallevelrewards();
    for (const int32_t star : specialRewards) {
        // A star outside the table is logged and skipped, so the remaining stars are still paid.
        if (star < 1 || static_cast<size_t>(star) > rows.size()) {
            engine::Log::Warning("No special-level reward for star " + std::to_string(star));
            continue;
        }
        KShopController::ClaimRewards(rows[static_cast<size_t>(star - 1)], kSpecialLevelProduct, kSpecialLevelProduct);
    }
    // The claims are made before this, so they do not depend on the popup controller being there.
    // The popup is given the whole star list, including a star that had no row.
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupOver(KSingletonePopupController::PopupType::PopupSpecialLevelComplete, {specialRewards}, false);
}
