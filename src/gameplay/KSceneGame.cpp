/*
 * Registers the level scene with its templates, builds its object tree, and runs the scene object
 * that opens and closes popups around play. Register has to run before the scene is loaded,
 * because BuildScene and the components it adds find their templates by name. BuildScene then sets
 * up camera, board, resources and KMain, followed by shooter and HUD, and the level's metadata
 * last. Once running, Update ties the pause state to open popups and starts the opening once.
 * FailLevel and the popup functions lead out of the level.
 */
#include "gameplay/KSceneGame.h"
#include "ranking/RuneRaceTemplates.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/Notifier.h"
#include "foundation/messages/SceneGameLoadedMessage.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KBallSkin.h"
#include "gameplay/KCameraShaker.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KHUD.h"
#include "gameplay/KHUDView.h"
#include "gameplay/KLevel.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"
#include "gameplay/KMaths.h"
#include "gameplay/KMetaData.h"
#include "gameplay/KPathHole.h"
#include "gameplay/KSceneControllerGame.h"
#include "gameplay/KShooter.h"
#include "gameplay/specials/chakra/ChakraLooks.h"
#include "gameplay/specials/chakra/KChakraNew.h"
#include "gameplay/KShooterScript.h"
#include "gameplay/KStartLevelAnim.h"
#include "gameplay/KStartLevelAnimation.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/MarbleArt.h"
#include "gameplay/specials/KDetachableBall.h"
#include "gameplay/specials/KDragonfly.h"
#include "gameplay/specials/KDragonflyTarget.h"
#include "gameplay/specials/KVizozud.h"
#include "gameplay/specials/collectables/KFlowers.h"
#include "gameplay/specials/collectables/ShooterCurrencyCollectable.h"
#include "gameplay/specials/SpecialEffectsPool.h"
#include "gameplay/specials/SpecialLooks.h"
#include "gameplay/specials/boosters/KLightningBolt.h"
#include "gameplay/specials/boosters/PopupPreLevelBoostersAnim.h"
#include "player/KPlayer.h"
#include "shell/popups/KPopup.h"

using engine::GameObject;
using PopupType = KSingletonePopupController::PopupType;

namespace {

// The same numbers as kBoardWidth and kBoardHeight in KSceneControllerGame, to which the camera is
// fitted. Change both pairs together, or the ground and the red tint no longer match the board on
// screen.
constexpr float kBoardWidth = 13.66f;
constexpr float kBoardHeight = 7.68f;
// The band is a little wider than a marble.
constexpr float kBandWidth = 0.84f;

void BuildLevelPath(GameObject& root) {
    auto* path = root.AddComponent<KLevelPath>();
    auto band = [&](const char* name, int order) {
        auto* object = GameObject::Create(name, &root);
        auto* line = object->AddComponent<engine::LineRenderer>();
        line->SetWidth(kBandWidth, kBandWidth);
        line->SetTexture(MarbleArt::PathBand());
        line->SetSortingLayerName("Path");
        line->SetSortingOrder(order);
        return line;
    };
    path->pathBackground = band("PathBackground", 0)->handle<engine::LineRenderer>();
    // No field keeps this second line; the name taken from KStartLevelAnimation is the only link
    // to it.
    band(KStartLevelAnimation::kPatternLineName, 0);
    path->holeRim = MarbleArt::HoleMouth("path_entrance", {0.45f, 0.4f, 0.36f, 1});
    KPathHole::BuildTemplate(*GameObject::Create("PathHole", &root));
}

// A one-off spray of particles: the ice shattering, the gummy splash.
engine::Templates::Builder Spray(engine::Color colour, int count, float size) {
    // Captures by value, because the builder is stored and runs after Spray has returned;
    // references to the parameters would dangle by then. Overlay does the same.
    return [=](GameObject& root) {
        auto* spray = root.AddComponent<engine::ParticleSystem>();
        spray->loop = false;
        spray->rateOverTime = 0;
        // With looping off and a rate of 0, this burst at time 0 is the whole output: count
        // particles and no more.
        spray->bursts = {{0, count}};
        spray->duration = 0.4f;
        spray->startLifetime = {0.35f, 0.6f};
        spray->startSpeed = {1.5f, 3.5f};
        // Sizes spread from 60% of the given size up to all of it; the ice shatter with 0.12 gets
        // particles of 0.072 to 0.12.
        spray->startSize = {size * 0.6f, size};
        spray->gravity = {0, -6};
        spray->startColor = colour;
        spray->colorOverLifetimeEnd = {1, 1, 1, 0};
        spray->SetSortingLayerName("Effects");
    };
}

// A see-through layer over a marble: ice, gum or the pearl's shell.
engine::Templates::Builder Overlay(engine::SpritePtr sprite, engine::Color tint) {
    return [=](GameObject& root) {
        auto* renderer = root.AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(sprite);
        renderer->SetColor(tint);
        renderer->SetSortingLayerName("Balls");
        renderer->SetSortingOrder(3);
    };
}

void RegisterOverlays() {
    auto ice = MarbleArt::Marble("overlay_ice", {0.8f, 0.93f, 1, 1}, MarbleArt::Pattern::Facets,
                                 engine::Color::White());
    // Four templates share one sprite and differ only in opacity: 0.40, 0.55, 0.70 and 0.85 for
    // layers 1 to 4. Thicker ice hides more of the marble.
    for (int layer = 1; layer <= 4; ++layer)
        engine::Templates::Register("Ice" + std::to_string(layer) + "Overlay",
                                    Overlay(ice, {1, 1, 1, 0.25f + 0.15f * static_cast<float>(layer)}));
    engine::Templates::Register("StickyOverlay",
                                Overlay(MarbleArt::Marble("overlay_gum", {1, 0.45f, 0.75f, 1},
                                                          MarbleArt::Pattern::Swirl, engine::Color::White()),
                                        {1, 1, 1, 0.55f}));
    engine::Templates::Register("PearlOverlay",
                                Overlay(MarbleArt::Marble("overlay_pearl", {0.95f, 0.94f, 0.97f, 1},
                                                          MarbleArt::Pattern::Pearl, engine::Color::White()),
                                        {1, 1, 1, 0.9f}));
    engine::Templates::Register("IceShatterFX", Spray({0.8f, 0.95f, 1, 1}, 14, 0.12f));
    engine::Templates::Register("GummyFX", Spray({1, 0.5f, 0.8f, 1}, 8, 0.1f));
    engine::Templates::Register("GummyBallExplosion", Spray({1, 0.4f, 0.75f, 1}, 16, 0.16f));
}

void MakeOverlayPool() {
    using Scenes::SceneGame::BallPool::SpecialEffectsPool;
    using Kind = SpecialBallEffectsTypes;
    auto* pool = GameObject::Create("SpecialEffectsPool")->AddComponent<SpecialEffectsPool>();
    // The names have to match those given to Templates::Register in RegisterOverlays, including
    // the Ice1 to Ice4 names put together in its loop. They are plain strings, so the compiler
    // does not notice when one side is renamed.
    pool->specialEffects = {{Kind::Pearl, "PearlOverlay", ""}, {Kind::Sticky, "StickyOverlay", ""},
                            {Kind::Ice1, "Ice1Overlay", ""},   {Kind::Ice2, "Ice2Overlay", ""},
                            {Kind::Ice3, "Ice3Overlay", ""},   {Kind::Ice4, "Ice4Overlay", ""}};
}

void BuildStartAnimation(GameObject& root) {
    root.AddComponent<KStartLevelAnimation>();
    root.AddComponent<engine::Animator>()->LoadController("StartLevelAnimation");
}

}  // namespace

// The scene itself is only registered here; BuildScene runs when the scene is loaded and by then
// needs the shooter and HUD templates registered above it.
void KSceneGame::Register() {
    RegisterTemplates();
    KShooter::RegisterTemplates();
    KHUDView::RegisterTemplates();
    engine::SceneManager::Register(kSceneName, BuildScene);
}

void KSceneGame::RegisterTemplates() {
    // The name is used again as KMain's ballTemplate in BuildScene and as the fallback in KQueue
    // when there is no KMain, so the three belong together.
    engine::Templates::Register("Ball", KBallSkin::BuildTemplate);
    engine::Templates::Register("LevelPath", BuildLevelPath);
    engine::Templates::Register("StartLevelAnimation", BuildStartAnimation);
    engine::Templates::Register(KStartLevelAnim::kTemplateName, KStartLevelAnim::BuildTemplate);
    RegisterOverlays();
    KVizozud::RegisterTemplates();
    KDragonfly::RegisterTemplates();
    KDetachableBall::RegisterTemplates();
    KFlowers::RegisterTemplates();
    ShooterCurrencyCollectable::RegisterTemplates();
    RuneRaceTemplates::Register();
    SpecialLooks::Register();
    BoosterEffects::RegisterTemplates();
    ChakraLooks::Register();
    PopupPreLevelBoostersAnim::RegisterTemplate();
    // The near-loss warning: the board tinted red while the front marble nears the hole.
    engine::Templates::Register("RedAlertShadow", [](GameObject& root) {
        auto* tint = root.AddComponent<engine::SpriteRenderer>();
        tint->SetSprite(engine::Sprite::Square());
        tint->SetColor({0.85f, 0.05f, 0.05f, 0.18f});
        tint->SetSortingLayerName("Effects");
        // The scale comes to about 16.39 by 9.22, a fifth more than the board each way, so the
        // tint reaches past its edges.
        root.transform().SetLocalScale({kBoardWidth * 1.2f, kBoardHeight * 1.2f, 1});
    });
}

void KSceneGame::DefineSortingLayers() {
    // Listed from the ground up to the popups. Renderers pick their layer by these strings, so a
    // renamed layer has to be changed at each SetSortingLayerName call too.
    engine::SortingLayers::Define(
        {"Background", "Path", "Hole", "Default", "Balls", "Shooter", "Effects", "Popup"});
}

void KSceneGame::BuildScene(engine::Scene&) {
    DefineSortingLayers();

    // The rig carries the camera's fit over the board; the camera's shake moves it inside the rig.
    auto* cameraRig = GameObject::Create("CameraRig");
    // KSceneControllerGame::SetUpCamera later replaces x and y of this rig, the camera's parent,
    // and keeps its z, so the distance of -10 set here lasts.
    cameraRig->transform().SetPosition({0, 0, -10});
    auto* cameraObject = GameObject::Create("Main Camera", cameraRig);
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetBackgroundColor({0.05f, 0.07f, 0.1f, 1});
    auto* cameraAnimator = cameraObject->AddComponent<engine::Animator>();
    cameraAnimator->LoadController("CameraShaker");
    auto* shaker = cameraObject->AddComponent<KCameraShaker>();
    shaker->mainCamera = camera->handle<engine::Camera>();
    shaker->animator = cameraAnimator->handle<engine::Animator>();
    // Where the storm's bolts come from: the top of the view.
    auto* boltOrigin = GameObject::Create("LightningBoltTarget");
    // The board is centred on the origin, so half its height, 3.84, is its upper edge. The camera
    // handle gives the component the view to work with.
    boltOrigin->transform().SetPosition({0, kBoardHeight * 0.5f, 0});
    boltOrigin->AddComponent<KBoltOrigin>()->view = camera->handle<engine::Camera>();

    auto* sceneRoot = GameObject::Create(kSceneName);
    sceneRoot->AddComponent<KSceneGame>();
    sceneRoot->AddComponent<KSceneControllerGame>()->mainCamera = camera->handle<engine::Camera>();

    // The board: everything of the level that the zoom pulse scales.
    auto* board = GameObject::Create("Board");
    auto* resources = GameObject::Create("KTextureResources")->AddComponent<KTextureResources>();
    resources->FillWithGeneratedArt();
    // This is the whole board and not the Background object, which goes to KMain's BackgroundRoot
    // below. The marbles' root is also a child of the board, so scaling the board takes ground and
    // marbles along together.
    resources->BkgRoot = board->handle();
    resources->cameraShaker = shaker->handle<KCameraShaker>();
    // These fields hold template names, not objects. RegisterOverlays registers this one and the
    // next two, so a changed name has to be changed there as well.
    resources->IceShatterFX = "IceShatterFX";
    resources->gummyFX = "GummyFX";
    resources->gummBallExplosion = "GummyBallExplosion";
    resources->VizozudTemplate = KVizozud::TemplateName;
    resources->dragonFlyBallAddon = KDragonfly::AddonTemplate;
    resources->StoneBall = "StoneBall";
    resources->GemBall = "GemBall";
    resources->LavaBall = "LavaBall";
    resources->GemBallHoleBlow = "GemBallHoleBlow";
    resources->LavaBallHoleBlow = "LavaBallHoleBlow";
    resources->GemBallDetachableParticle = "GemBallDetachableParticle";
    resources->LavaBallDetachableParticle = "LavaBallDetachableParticle";
    SpecialLooks::Assign(*resources);
    BoosterEffects::Assign(*resources);
    resources->ChakraBlowExplosion = ChakraLooks::FireBlastTemplate;
    MakeOverlayPool();

    auto* background = GameObject::Create("Background", board);
    // Seen from the rig at z -10 the ground lies 15 units away and the board's own plane 10, so
    // the ground is behind it.
    background->transform().SetLocalPosition({0, 0, 5});
    // Past the board's edges, so the ground also runs on under the HUD's bands.
    background->transform().SetLocalScale({kBoardWidth * 1.6f, kBoardHeight * 1.6f, 1});
    auto* backdrop = background->AddComponent<engine::SpriteRenderer>();
    backdrop->SetSprite(MarbleArt::Board({0.16f, 0.36f, 0.24f, 1}));
    backdrop->SetSortingLayerName("Background");

    auto* controllerObject = GameObject::Create("KMain");
    auto* main = controllerObject->AddComponent<KMain>();
    main->BackgroundRoot = background->handle();
    // KQueue reads this root and the template name for each marble it makes, and a queue fills
    // itself as soon as it is constructed. Both are therefore set right after KMain is added,
    // before the later steps can ask for a marble.
    main->BallsRoot = GameObject::Create("BallsRoot", board);
    main->ballTemplate = "Ball";

    // The shooter and the HUD come before the level's metadata, whose set-up loads the level
    // into them (the shooter's places and colours, the HUD's clock).
    if (GameObject* shooter = engine::Templates::Instantiate(KShooter::ShooterTemplate))
        shooter->AddComponent<KShooterScript>();
    else
        engine::Log::Error("SceneGame: the shooter cannot be made");
    if (!engine::Templates::Instantiate("HUD")) engine::Log::Error("SceneGame: the HUD cannot be made");
    KChakraNew::Create();

    KDragonflyTarget::Create();
    controllerObject->AddComponent<KMetaData>();
}

// ---- The scene object -------------------------------------------------------------------------

void KSceneGame::Awake() {
    HideAllPopups();
    CheckAndSetBoosters();
}

void KSceneGame::Start() {
    // Loops that were still playing when the scene came up are silenced before the loaded message
    // goes out, so a loop started by a listener is not cut off here.
    if (auto* audio = KSingletoneAudioController::Instance()) audio->StopAllSoundLoops();
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::SceneGameLoadedMessage{});
}

void KSceneGame::Update() {
    // Written every frame, so the pause for popups ends by itself in the first frame with none
    // open. Only the PopupsOpen reason is set here.
    KMain::isGamePaused.Set(KMain::PauseReason::PopupsOpen, IsAnyPopupOpened());
    // After every first-frame set-up has run: the opening, unless the level controller's own
    // set-up made it.
    if (!openingChecked_) {
        // Set before the conditions are tested, so there is one attempt per scene object: if KMain
        // is absent or the game has already started in that frame, the opening is not tried again.
        openingChecked_ = true;
        KMain* main = KMain::Instance();
        if (main && !main->gameIsStarted &&
            !engine::World::Current().FindObjectOfType<KStartLevelAnimation>())
            main->PlayStartAnimation();
    }
}

void KSceneGame::OnApplicationPause(bool paused) {
    // Acts only when the application goes into the background during running play. A game that is
    // already paused, for instance by an open popup, keeps the popups it has.
    if (!paused || KMain::isGamePaused) return;
    // Both exit popups are closed before the settings popup opens, so the player does not come
    // back to one of them together with the settings.
    ClosePopupByType(PopupType::PopupExitLevelCurrency);
    ClosePopupByType(PopupType::PopupExitLevel);
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupNow(PopupType::SettingsPopup, {}, true);
}

bool KSceneGame::IsOldPlayer() {
    // True from the third stored level score on.
    return KPlayer::GetLevelScoresCount() > 2;
}

void KSceneGame::CheckAndSetBoosters() {
    const int32_t level = KMetaData::CurrentLevel();
    // The flags are raised only on exactly these levels and are not lowered here; level 20, for
    // example, leaves all three as they were.
    if (level == 19) KHUD::boosterGreenFirstUse = true;
    if (level == 28) KHUD::boosterRedFirstUse = true;
    if (level == 37) KHUD::boosterBlueFirstUse = true;
}

bool KSceneGame::IsAnyPopupOpened() {
    auto* popups = KSingletonePopupController::Instance();
    return popups && popups->IsAnyPopupOpened();
}

void KSceneGame::HideAllPopups() {
    // Only the loading popup lives on into the level; the others go without being told.
    if (auto* popups = KSingletonePopupController::Instance()) popups->HideAllPopups();
}

void KSceneGame::ClosePopupByType(PopupType type) {
    if (auto* popups = KSingletonePopupController::Instance()) popups->ClosePopupByType(type);
}

void KSceneGame::OpenPopupLevelFailed() {
    // The report and the end of the roll-in sound do not depend on the popup controller; without
    // one only the popup is left out.
    if (KShooter* shooter = KShooter::Instance()) shooter->ReportAnalyticsFLCSA();
    if (auto* audio = KSingletoneAudioController::Instance()) audio->StopSoundLoop("BallRollIn");
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupNow(PopupType::PopupLevelFailed, {}, true);
}

void KSceneGame::OpenPopupLevelComplete() {
    auto* popups = KSingletonePopupController::Instance();
    // Leaving early while the popup is on the stack makes repeated calls harmless: the level is
    // neither reported nor shown as complete a second time. Without a popup controller nothing is
    // reported either.
    if (!popups || popups->popupStack.Contains(PopupType::PopupLevelComplete)) return;
    if (KShooter* shooter = KShooter::Instance()) shooter->ReportAnalyticsFLCSA();
    popups->ShowPopupNow(PopupType::PopupLevelComplete, {}, true);
}

void KSceneGame::FailLevel() {
    // Update does not take this for a level that has yet to open, because openingChecked_ is
    // already set by then.
    if (KMain* main = KMain::Instance()) main->gameIsStarted = false;
    KBallPool::ClearAndDropBoth();
    // Set before the popup opens, so code that runs on its opening already finds the level marked
    // as lost.
    KEndLevel::endGameCause = KEndLevel::EndGameCause::LOOSE;
    OpenPopupLevelFailed();
}
