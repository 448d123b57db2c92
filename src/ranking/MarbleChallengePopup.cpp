/*
 * Builds and runs the marble challenge's popups, from the announcement and the rules to the won
 * and lost results. RegisterAs puts the shared panel into a popup's template, and the popup's
 * OnShow then calls ShowCommon for the seasonal look, the listeners and the opening animation.
 * Close plays the closing animation, whose "Hide" event ends in Hide. The popups share one piece
 * of lasting state, the arena record on the device: the announcement sets its end, and both result
 * popups move that end into the past through CloseMarbleChallenge.
 */
#include "ranking/MarbleChallengePopup.h"

#include <cmath>

#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Placement.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/TimeProvider.h"
#include "map/hud/KQuestsSidebar.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KArena.h"
#include "ranking/KArenaButton.h"
#include "ranking/KArenaData.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PopupText.h"
#include "shell/startup/KSceneLoading.h"
#include "shell/ui/HalloweenGhostsFade.h"
#include "shell/ui/KSkin.h"
#include "shell/ui/KSkinEvent.h"

using engine::GameObject;
using PopupType = KSingletonePopupController::PopupType;
using Skin = KSpecialSkinEdition::SkinType;

// Moves the stored arena's whole window into the past. With a clock at 12:00:00.000 the end
// becomes 11:59:59.999, so it is already behind the current time when the record is saved. A
// device without an arena record is left untouched.
void CloseMarbleChallenge() {
    auto arena = KArenaData::GetArenaDataFromDevice();
    if (!arena) return;
    const engine::DateTime now = TimeProvider::Current().Now();
    // One millisecond past MinValue keeps the start distinct from MinValue itself, while still
    // placing it before the end.
    arena->start = engine::DateTime::MinValue.AddMilliseconds(1);
    arena->end = now.AddMilliseconds(-1);
    // The sign is dropped and the number kept: -7 becomes 7, and 7 stays 7.
    arena->version = std::abs(arena->version);
    // OnShow of the announcement adds this many minutes to the current time, so a closed record
    // would add none.
    arena->time = 0;
    KArenaData::SetArenaDataOnDevice(*arena);
}

// Close does not call Hide when it has an animator. This registration is what lets an animation
// event named "Hide" finish the closing.
void MarbleChallengePopup::Awake() {
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
}

// Fills the popup's handles from the built panel. Lines and buttons come back by index in the
// order listed in `look`, so reordering `look.lines` would swap the title with the message.
void MarbleChallengePopup::BuildParts(GameObject& root, MarbleChallengePopup& popup, const std::string& titleKey,
                                      const std::string& messageKey, engine::Color colour) {
    PlainPopupPanel look;
    look.size = {470, 420};
    look.colour = colour;
    look.lines = {{"Title", 34, -55, 60}, {"Message", 24, -170, 150}};
    // OK gets its click action at show time, because the announcement loads a scene with it while
    // the other popups close.
    look.buttons = {{"ButtonOk", KLocalization::Get("ok"), 0, 200, nullptr}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    parts.lines[0]->SetText(KLocalization::Get(titleKey));
    parts.lines[1]->SetText(KLocalization::Get(messageKey));
    popup.title = parts.lines[0]->gameObject().handle();
    // A second title with the same text starts inactive. ShowCommon swaps it with the plain title
    // under the Halloween skin.
    GameObject* seasonal = engine::DefaultControls::CreateText(parts.panel, "TitleHalloween", KLocalization::Get(titleKey), 34,
                                                               engine::Color::FromRGBA8(240, 130, 30));
    seasonal->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 155});
    seasonal->SetActive(false);
    popup.halloween = seasonal->handle();
    popup.okButton = parts.buttons[0];
    popup.closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
    popup.animator = PopupText::DefaultAnimator(root, "PopupDefault");
    // A raw pointer for the `extra` callback that RegisterAs runs straight after this. Anything
    // needed after the build is kept as a handle instead.
    popup.panel_ = parts.panel;
}

// Expects to run once for a popup instance: it adds listeners without removing earlier ones, and
// `closing_` is not set back to false.
void MarbleChallengePopup::ShowCommon(bool okCloses) {
    // Under other skins `ghostsFader` stays empty, and Close then skips the fade.
    if (KGameSettings::Skin == Skin::HALLOWEEN) {
        if (GameObject* t = title.get()) t->SetActive(false);
        if (GameObject* h = halloween.get()) h->SetActive(true);
        if (auto* fader = engine::World::Current().FindObjectOfType<HalloweenGhostsFade>())
            ghostsFader = fader->handle<HalloweenGhostsFade>();
    }
    auto close = PlainPopupPanel::Call<MarbleChallengePopup>(*this, &MarbleChallengePopup::Close);
    if (engine::Button* b = closeButton.get()) b->onClick.AddListener(close);
    if (okCloses)
        if (engine::Button* b = okButton.get()) b->onClick.AddListener(close);
    if (engine::Animator* a = animator.get()) a->Play("PopupDefault_in", -1, 0);
}

// The flag is set before anything else happens, so tapping both OK and the close button gives one
// sound, one fade and one closing animation. Without an animator no event would arrive, so Hide is
// called directly.
void MarbleChallengePopup::Close() {
    if (closing_) return;
    closing_ = true;
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound("PopupClose", 1, 1);
    if (HalloweenGhostsFade* fader = ghostsFader.get()) fader->FadeGhosts("Out");
    if (engine::Animator* a = animator.get())
        a->Play("PopupDefault_out", -1, 0);
    else
        Hide();
}

void MarbleChallengePopup::Hide() {
    if (auto* popups = KSingletonePopupController::Instance()) popups->HidePopup();
}

namespace {

// The lambda copies the key pointers, not their text, so callers must pass strings that outlive
// the registration, such as literals. Callers name Popup explicitly, which lets a captureless
// lambda convert to the `extra` function pointer.
template <class Popup>
void RegisterAs(PopupType type, const char* titleKey, const char* messageKey, engine::Color colour,
                void (*extra)(GameObject&, Popup&) = nullptr) {
    engine::Templates::Register(std::string(KSingletonePopupController::PopupTypeName(type)),
                                [=](GameObject& root) {
                                    // The panel has to be built before `extra` runs, since the
                                    // callbacks hang their parts from `panel_`.
                                    Popup* popup = MarbleChallengePopup::BuildPanel<Popup>(root, titleKey, messageKey, colour);
                                    if (extra) extra(root, *popup);
                                });
}

const engine::Color kChallenge = engine::Color::FromRGBA8(70, 40, 100);

}  // namespace

void KPopupMarbleChallenge::RegisterTemplate() {
    RegisterAs<KPopupMarbleChallenge>(PopupType::PopupMarbleChallenge, "marble_challenge_title",
                                      "marble_challenge_announcement", kChallenge,
                                      [](GameObject&, KPopupMarbleChallenge& popup) {
                                          GameObject* info = engine::DefaultControls::CreateButton(popup.panel_, "InfoButton", "?", {50, 50});
                                          info->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-190, 160});
                                          popup.infoButton = info->GetComponent<engine::Button>()->handle<engine::Button>();
                                          popup.popupRoot = popup.panel_->handle();
                                      });
}

void KPopupMarbleChallenge::OnShow(const Parameters&) {
    // OK is left without the closing listener, because below it gets the one that loads the arena
    // scene.
    ShowCommon(false);
    if (auto arena = KArenaData::GetArenaDataFromDevice()) {
        // The end counts from the moment of showing, and the sign of `time` is ignored: both 90
        // and -90 give an end 90 minutes from now. Showing the popup again sets a new end.
        arena->end = TimeProvider::Current().Now().AddMinutes(std::abs(arena->time));
        KArenaData::SetArenaDataOnDevice(*arena);
        // The map's button is told the same end that was just stored, so the two agree while the
        // map is the active scene.
        if (engine::SceneManager::ActiveSceneName() == "SceneMap") KArenaButton::SetMapEnd(arena->end);
    }
    // Recorded whether or not the device holds an arena.
    KPlayerPrefs::SetArenaPopupFirstTime(true);
    if (engine::Button* ok = okButton.get())
        ok->onClick.AddListener([] { KSceneLoading::LoadScene(KArena::GetSceneToLoad("SceneArena")); });
    if (engine::Button* info = infoButton.get())
        info->onClick.AddListener([] {
            if (auto* popups = KSingletonePopupController::Instance())
                popups->ShowPopupNow(PopupType::PopupMarbleChallengeHowToPlay);
        });
    if (GameObject* background = BkgImg.get()) background->transform().SetLocalScale({2.22f, 2.22f, 1});
}

void KPopupMarbleChallengeHowToPlay::RegisterTemplate() {
    RegisterAs<KPopupMarbleChallengeHowToPlay>(PopupType::PopupMarbleChallengeHowToPlay, "marble_challenge_title",
                                               "marble_challenge_rules", kChallenge);
}

// Both OK and the close button close the rules, and the stored arena is not touched, so reading
// them leaves the running clock alone.
void KPopupMarbleChallengeHowToPlay::OnShow(const Parameters&) { ShowCommon(); }

void KPopupMarbleChallengeComplete::RegisterTemplate() {
    RegisterAs<KPopupMarbleChallengeComplete>(PopupType::PopupMarbleChallengeComplete, "marble_challenge_title",
                                              "marble_challenge_won", kChallenge,
                                              [](GameObject&, KPopupMarbleChallengeComplete& popup) {
                                                  popup.popupRoot = popup.panel_->handle();
                                                  GameObject* pumpkin = engine::DefaultControls::CreateImage(
                                                      popup.panel_, "Pumpkin", {60, 60}, engine::Color::FromRGBA8(240, 130, 30));
                                                  pumpkin->GetComponent<engine::RectTransform>()->SetAnchoredPosition({170, -150});
                                                  pumpkin->SetActive(false);
                                                  popup.pumpkin = pumpkin->handle();
                                              });
}

// The challenge is closed on showing rather than on dismissal, so it is over even if the player
// never taps a button.
void KPopupMarbleChallengeComplete::OnShow(const Parameters&) {
    ShowCommon();
    const Skin skin = KGameSettings::Skin;
    if (GameObject* p = pumpkin.get()) p->SetActive(skin == Skin::HALLOWEEN || skin == Skin::EASTER || skin == Skin::WINTER);
    CloseMarbleChallenge();
}

void KPopupMarbleChallengeOver::RegisterTemplate() {
    RegisterAs<KPopupMarbleChallengeOver>(PopupType::PopupMarbleChallengeOver, "marble_challenge_title",
                                          "pop_marble_challenge_failed", kChallenge,
                                          [](GameObject&, KPopupMarbleChallengeOver& popup) {
                                              // An empty holder at build time. OnShow fills it,
                                              // because the skin that decides its content is
                                              // looked up there.
                                              GameObject* elements = engine::CreatePlaced(popup.panel_, "ElementsRoot", {0.5f, 0.5f},
                                                                                          {200, 80}, {0, -30});
                                              popup.elementsRoot = elements->handle();
                                          });
}

// KPopupMarbleChallengeOver does not refer to this template directly: it instantiates whichever
// name the challenge skin returns.
void RegisterChallengeOverLook() {
    engine::Templates::Register("ChallengeOverLook", [](GameObject& root) {
        engine::PlaceAtKeepingPivot(&root, {0.5f, 0.5f}, {200, 80}, {0, 0});
        for (int i = 0; i < 3; ++i) {
            GameObject* marble = engine::DefaultControls::CreateImage(&root, "Marble" + std::to_string(i), {44, 44},
                                                                      engine::Color::FromRGBA8(120, 110, 130));
            marble->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Disc());
            // The centres fall at -60, 0 and 60. With marbles 44 wide that leaves gaps of 16 and a
            // row of 164, inside the root's 200.
            marble->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-60.f + 60.f * i, 0});
        }
    });
}

void KPopupMarbleChallengeOver::OnShow(const Parameters&) {
    ShowCommon();
    CloseMarbleChallenge();
    if (KSceneMap* map = KSceneMap::instance.get())
        if (KQuestsSidebar* sidebar = map->sideBar.get()) sidebar->DisableChallengeButton();
    const std::optional<KSkin> skin = KPlayer::GetSkin(KSkinEvent::Challenge);
    // No skin, or a skin that gives an empty name, leaves the elements root empty and the popup
    // otherwise complete.
    const std::string look = skin ? skin->GetTemplate("PopupMarbleChallengeOver") : std::string();
    if (GameObject* root = elementsRoot.get(); root && !look.empty()) engine::Templates::Instantiate(look, root);
}
