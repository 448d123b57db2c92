/*
 * Asks whether to leave the running level and carries out the answer. OnShow picks the panels and
 * the wording, then ContinueAction or QuitAction sets one of the flags close and quit, and
 * OnEndAnimation acts on that flag once the closing animation is over or cannot play. Quitting
 * first opens the level failed popup, which may record the loss; the ending fills in the record
 * only if that has not happened. It then hides the popups and loads the home or arena scene.
 */
#include "levelflow/popups/KPopupExitLevel.h"

#include <string>

#include "analytics/EvLevelPlayed.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/messages/GemsCollectedMessage.h"
#include "gameplay/KLevelBalanceSystem.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "levelflow/popups/KPopupLevelFailed.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "ranking/KArena.h"
#include "ranking/KArenaData.h"
#include "ranking/KReCore.h"
#include "ranking/RuneRaceExitRewindView.h"
#include "shell/KDebug.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "shell/startup/KSceneLoading.h"

using engine::GameObject;
using PopupType = KSingletonePopupController::PopupType;

namespace {

// Serves both as the template's registered name and as the name passed for its animator, so a
// change here affects both.
constexpr const char* kTemplate = "PopupExitLevel";
constexpr const char* kOutState = "PopupExitLevel_out";
constexpr const char* kHomeScene = "HomescreenScene";

void SetShown(const engine::Handle<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

// Makes an empty child that fills its parent, so a whole set of objects can be switched on or off
// through one handle.
GameObject* Group(GameObject& parent, const char* name) {
    GameObject* group = GameObject::Create(name);
    group->SetParent(&parent, false);
    group->AddComponent<engine::RectTransform>()->Stretch();
    return group;
}

GameObject* Picture(GameObject& parent, const char* name, engine::Color colour, engine::Vector2 at) {
    GameObject* object = engine::DefaultControls::CreateImage(&parent, name, {64, 64}, colour);
    object->GetComponent<engine::RectTransform>()->SetAnchoredPosition(at);
    return object;
}

// Builds the layout only; button listeners and the choice of panels are left to OnShow.
void Build(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<KPopupExitLevel>(root);
    PlainPopupPanel look;
    // Tall enough for the rune race's summary between the question and the buttons.
    look.size = {460, 540};
    look.colour = engine::Color::FromRGBA8(46, 52, 78);
    look.lines = {{"Title", 34, -55, 60}, {"Description", 24, -140, 90}};
    look.buttons = {{"ButtonQuit", KLocalization::Get("quit"), -105, 180, nullptr},
                    {"ButtonPlay", KLocalization::Get("resume"), 105, 180, nullptr}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    parts.lines[0]->SetText(KLocalization::Get("quit_level"));
    popup->descriptionText = parts.lines[1];
    popup->quitPopupButton = {parts.buttons[0]};
    popup->playPopupButton = {parts.buttons[1]};
    popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
    popup->closeButtons = {popup->closeButton};

    popup->normalRoot = Group(*parts.panel, "NormalRoot")->handle();
    GameObject* jewels = Group(*parts.panel, "JewelRoot");
    // The jewels lost sit with their picture; the rune race shows what giving up costs instead.
    GameObject* jewel = Group(*jewels, "JewelObj");
    Picture(*jewel, "Jewel", engine::Color::FromRGBA8(90, 200, 230), {-40, -15});
    popup->jewelObj = jewel->handle();
    popup->clashObj = RuneRaceExitRewindView::Build(*jewels, {400, 200}, {0, -35})->gameObject().handle();
    GameObject* counter = engine::DefaultControls::CreateText(jewel, "JewelCounter", "", 30);
    auto* rt = counter->GetComponent<engine::RectTransform>();
    rt->SetSizeDelta({120, 50});
    rt->SetAnchoredPosition({40, -15});
    popup->jewelCounter = counter->GetComponent<engine::Text>()->handle<engine::Text>();
    // Hidden in the template, so an ordinary level shows no event panel before OnShow has decided.
    jewels->SetActive(false);
    popup->jewelRoot = jewels->handle();

    popup->animator = PopupText::DefaultAnimator(root, kTemplate);
}

// The event items collected in this level, doubled while the Jewel Carnival and its double booster
// are both active: 7 collected items put 14 at stake. Without a running level the result is 0.
int32_t JewelsAtStake(const KReCore* event) {
    const KMain* main = KMain::Instance();
    int32_t jewels = main ? main->specialArenaItemsInLevel() : 0;
    if (event && event->Type == KReType::JewelCarnival && event->IsActive() && event->reJcDoubleBoosterCore.IsActive())
        jewels *= 2;
    return jewels;
}

}  // namespace

void KPopupExitLevel::RegisterTemplate() { engine::Templates::Register(kTemplate, Build); }

// The four values are jewelRoot, normalRoot, jewelObj and clashObj. For the last two, 1 shows, 0
// hides and -1 leaves the object alone.
KPopupExitLevel::Panels KPopupExitLevel::PanelsFor(const KReCore* event, int32_t jewels) {
    Panels panels;
    // With no event, or with its skin switched off, the defaults stand: the normal panel alone.
    if (!event || !event->IsSkinEnabled) return panels;
    if (event->Type == KReType::MedalRace) return {true, false, 0, 1};
    // With 0 jewels there is nothing to lose, so the carnival falls through to the normal panel.
    if (event->Type == KReType::JewelCarnival && jewels >= 1) return {true, false, 1, 0};
    return panels;
}

void KPopupExitLevel::Awake() {
    // The closing animation reports its end under this event name; a different name would leave
    // the popup waiting for an answer that is never handled.
    engine::AnimationEvents::Register(*this, "OnEndAnimation", std::function<void()>([this] { OnEndAnimation(); }));
}

void KPopupExitLevel::Start() {
    // The developers' test mode shows the event's panel.
    if (!KDebug::isTestModeActive) return;
    SetShown(normalRoot, false);
    SetShown(jewelRoot, true);
}

void KPopupExitLevel::OnShow(const Parameters&) {
    const KMain* main = KMain::Instance();
    // Kept now because the quit's analytics read it later, when the popup is ending.
    tempScore = main ? main->scoreInCurrentLevel : 0;
    const KReCore* event = KPlayer::RankingEvent.get();
    const int32_t jewels = JewelsAtStake(event);
    // Written whatever the event is, but seen only when PanelsFor shows the jewel panel; 14 jewels
    // read as "-14".
    if (auto* counter = jewelCounter.get()) counter->SetText("-" + std::to_string(jewels));
    const Panels panels = PanelsFor(event, jewels);
    SetShown(jewelRoot, panels.jewelRoot);
    SetShown(normalRoot, panels.normalRoot);
    if (panels.jewelObj >= 0) SetShown(jewelObj, panels.jewelObj == 1);
    if (panels.clashObj >= 0) SetShown(clashObj, panels.clashObj == 1);

    // Closing and resuming share one action, so the close button never counts as quitting.
    auto onContinue = PlainPopupPanel::Call(*this, &KPopupExitLevel::ContinueAction);
    auto onQuit = PlainPopupPanel::Call(*this, &KPopupExitLevel::QuitAction);
    for (auto* list : {&closeButtons, &playPopupButton})
        for (auto& b : *list)
            if (engine::Button* button = b.get()) button->onClick.AddListener(onContinue);
    for (auto& b : quitPopupButton)
        if (engine::Button* button = b.get()) button->onClick.AddListener(onQuit);

    std::string text = KLocalization::Get("do_you_want_to_quit") + " " + KLocalization::Get("popup_lvl_quit_txt");
    // The chain warning replaces the usual question only when arena data can be read and canDie is
    // false. In the other cases the text above stays.
    if (KArenaData::arenaPlaying)
        if (const auto arena = KArenaData::GetArenaDataFromDevice(); arena && !arena->canDie)
            text = KLocalization::Get("breaking_victory_chain");
    if (auto* description = descriptionText.get()) description->SetText(text);
}

void KPopupExitLevel::ContinueAction() {
    // The first answer wins. Taps during the closing animation find a flag set and are ignored, so
    // a resume cannot turn into a quit halfway.
    if (close || quit) return;
    close = true;
    quit = false;
    PlayOut();
}

void KPopupExitLevel::QuitAction() {
    if (close || quit) return;
    // Opened before quit is set: an animation end arriving meanwhile finds neither flag and does
    // nothing. It also has to come before OnEndAnimation, which reads lossRecorded.
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupNow(PopupType::PopupLevelFailed, {}, true);
    close = false;
    quit = true;
    // The level failed popup hides this one, which stops its animation: the quit ends now.
    if (!gameObject().activeInHierarchy())
        OnEndAnimation();
    else
        PlayOut();
}

// Without an animator, or on an inactive object, no end event would arrive, so the ending is run
// directly.
void KPopupExitLevel::PlayOut() {
    if (engine::Animator* a = animator.get(); a && gameObject().activeInHierarchy())
        a->Play(kOutState, -1, 0);
    else
        OnEndAnimation();
}

void KPopupExitLevel::OnEndAnimation() {
    // The ending can be reached both by a direct call and by the animation event. This latch keeps
    // a second arrival from loading the scene or recording the loss again.
    if (ended_) return;
    if (close) {
        ended_ = true;
        Hide();
        return;
    }
    // An end event before the player has answered, such as one from another animation, is ignored
    // and leaves the latch open.
    if (!quit) return;
    ended_ = true;
    const int32_t level = KMetaData::CurrentLevel();
    // The level failed popup opened by the quit has recorded this loss already.
    const bool record = !KPopupLevelFailed::lossRecorded;
    if (record) {
        int32_t gems = 0;
        if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance()) {
            FHAnalytics::EvLevelPlayed played(level, pipeline->GetGroupId("", -1), false, tempScore, 0);
            // Read before the record is moved into the log call, which may leave it empty.
            gems = played.GemsCollected();
            pipeline->LogEvent(std::move(played));
            pipeline->ClearGuid(FHAnalytics::SnowPlowAnalyticsManager::GuidPriority::level);
        }
        // Sent even without an analytics pipeline, with 0 gems in that case, so listeners still
        // hear that the level is over.
        CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::GemsCollectedMessage(gems));
    }
    auto* hub = KAnalyticsController::Instance();
    auto* popups = KSingletonePopupController::Instance();
    if (KArenaData::arenaPlaying) {
        // An arena loss has its own event and returns below, so it never reaches the main game's
        // level event or SetLevelFail.
        if (hub && record)
            hub->EvArenaLevelPlayed(KArenaData::arenaLevelNumber, KArenaData::arenaLevelIndex, false, 0, 0,
                                    KMetaData::isLevelEasier);
        if (popups) popups->HideAllPopups();
        KSceneLoading::LoadScene(KArena::GetSceneToLoad(std::string(KGameSettings::sceneArena)));
        return;
    }
    // Logged before the popups are hidden, since it still reads the tempScore member. After the
    // hiding only locals and statics are used, so the rest does not rely on this popup.
    if (hub && record) hub->EvLevelPlayed(level, false, KMetaData::isLevelEasier, 0, tempScore, false, -1);
    if (popups) popups->HideAllPopups();
    if (record) KLevelBalanceSystem::SetLevelFail(level, true);
    // Set before the home scene loads. It is true for a VIZOZUD level unless that is the last
    // level of all; for any other type it is reset to false.
    KSceneMap::decreaseCurrentMapPart =
        KMetaData::GetCurrentLevelType() == LevelType::VIZOZUD && level != KMetaData::GetNumberOfAllLevels();
    KSceneLoading::LoadScene(kHomeScene);
}

void KPopupExitLevel::ClosePopup() {
    if (auto* popups = KSingletonePopupController::Instance()) popups->HidePopup();
}
