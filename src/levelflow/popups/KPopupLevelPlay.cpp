#include "levelflow/popups/KPopupLevelPlay.h"

#include <algorithm>
#include <any>
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "foundation/Extensions.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/messages/PreLevelLoadMessage.h"
#include "gameplay/KMetaData.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "ranking/KArenaData.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/startup/KSceneLoading.h"

using engine::GameObject;
using PopupType = KSingletonePopupController::PopupType;

namespace {

constexpr const char* kTemplate = "PopupLevelPlay";
constexpr const char* kLevelScene = "SceneGame";

// Element 0 as a whole number, whatever number type the caller put there.
std::optional<int32_t> LevelParameter(const Extensions::Parameters& params) {
    if (params.empty()) return std::nullopt;
    const std::any& value = params[0];
    if (auto* i = std::any_cast<int32_t>(&value)) return *i;
    if (auto* l = std::any_cast<int64_t>(&value)) return static_cast<int32_t>(std::clamp<int64_t>(*l, INT32_MIN, INT32_MAX));
    if (auto* f = std::any_cast<float>(&value)) return static_cast<int32_t>(*f);
    if (auto* d = std::any_cast<double>(&value)) return static_cast<int32_t>(*d);
    return std::nullopt;
}

bool IsSpecialLevel(int32_t level) {
    const auto& special = KGameSettings::speciallevels();
    return std::find(special.begin(), special.end(), level) != special.end();
}

KSingletonePopupController* Popups() { return KSingletonePopupController::Instance(); }

}  // namespace

void KPopupLevelPlay::RegisterTemplate() { engine::Templates::Register(kTemplate, BuildTemplate); }

void KPopupLevelPlay::OpenWithNextPlayableLevel(bool showNext) {
    auto* popups = Popups();
    if (!popups) return;
    Parameters params;
    if (KPlayer::IsNextLevelMaster())
        params = {KMetaData::GetMasterLevel(), false, true};
    else
        params = {std::min(KPlayer::GetLevelScoresCount() + 1, std::max(1, KMetaData::GetNumberOfAllLevels()))};
    if (showNext)
        popups->ShowPopupNext(PopupType::PopupLevelPlay, std::move(params), true);
    else
        popups->ShowPopupLater(PopupType::PopupLevelPlay, std::move(params), true);
}

void KPopupLevelPlay::Awake() {
    engine::AnimationEvents::Register(*this, "OnEndAnimation", std::function<void()>([this] { OnEndAnimation(); }));
}

void KPopupLevelPlay::OnEnable() {
    isPopupOnScreen = true;
    if (auto* animator = popUpAnimator.get()) animator->Play(EntranceState(), -1, 0);
}

std::string KPopupLevelPlay::EntranceState() const {
    if (_masterLevel || IsSpecialLevel(numberOfLevel)) return "Normal_in_special";
    return isHardLvl ? "Hard_in" : "Normal_in";
}

std::string KPopupLevelPlay::ExitState() const {
    if (_masterLevel || IsSpecialLevel(numberOfLevel)) return "Normal_out_special";
    return isHardLvl ? "Hard_out" : "Normal_out";
}

void KPopupLevelPlay::LevelTypeInfo(LevelType type) {
    static const char* const keys[] = {"level_description_none", "level_description_destroy_all", "level_description_timed",
                                       "level_description_dragonfly", "level_description_boss"};
    size_t index = static_cast<size_t>(type);
    // A type this popup has no picture for reads as a plain level.
    if (index >= levelTypeSprites.size()) index = 0;
    if (auto* image = levelTypeImage.get()) image->SetSprite(levelTypeSprites[index]);
    if (auto* text = descriptionText.get()) text->SetText(KLocalization::Get(keys[index]));
}

void KPopupLevelPlay::OnShow(const Parameters& params) {
    const std::string scene = KSceneLoading::GetActiveScene();
    if (scene == "SceneArena")
        KArenaData::arenaPlaying = true;
    else if (scene == "SceneMap" || scene == "HomescreenScene")
        KArenaData::arenaPlaying = false;
    if (auto level = LevelParameter(params)) numberOfLevel = *level;
    numberOfLevel = std::clamp(numberOfLevel, 1, std::max(1, KMetaData::GetNumberOfAllLevels()));
    if (auto* boosters = prelevelBoosters.get())
        boosters->SetupPreLevel(KArenaData::arenaPlaying ? KArenaData::arenaLevelIndex + 1 : numberOfLevel);
    bool retry = false;
    Extensions::TryGetElementAtIndex(params, 1, retry);
    _masterLevel = false;
    if (params.size() >= 3) Extensions::TryGetElementAtIndex(params, 2, _masterLevel);
    KMetaData::IsMasterLevel = _masterLevel;
    SetPlayCaption(retry);
    LevelTypeInfo(KMetaData::GetLevelType(numberOfLevel));
    SetButtons();
    isHardLvl = !_masterLevel && !KArenaData::arenaPlaying && KMetaData::IslevelHard(numberOfLevel);
    std::string title;
    if (_masterLevel)
        title = KLocalization::Get("master_level");
    else if (isHardLvl)
        title = KLocalization::Get("level_hard") + " " + std::to_string(numberOfLevel);
    else
        title = KLocalization::Get("pop_level_play_level") + " " +
                std::to_string(KArenaData::arenaPlaying ? KArenaData::arenaLevelIndex + 1 : numberOfLevel);
    if (auto* text = levelNum.get()) text->SetText(title);
    if (auto* boosters = boosterRoot.get()) boosters->SetHard(isHardLvl);
    if (auto* shooters = shooterRoot.get()) shooters->SetHard(isHardLvl);
    ShowLevelPanels();
    if (auto* animator = popUpAnimator.get()) animator->Play(EntranceState(), -1, 0);
}

void KPopupLevelPlay::PlayButtonAction() {
    auto* popups = Popups();
    if (popups) popups->DeactivateAllOtherPopups(PopupType::PopupLevelPlay);
    if (KPlayer::GetPlayerLives() <= 0) {
        // This popup stays under the offer.
        if (popups) popups->ShowPopupNow(PopupType::PopupMoreLives, {numberOfLevel}, true);
        return;
    }
    if (auto* audio = KSingletoneAudioController::Instance()) {
        audio->PlaySound("Click1");
        audio->PlaySound("PopupClose");
    }
    PlayOut(PlainPopupPanel::Call(*this, &KPopupLevelPlay::BtnGoToGameScene));
}

void KPopupLevelPlay::BtnGoToGameScene() {
    // The game's start makes the level current once it is found playable.
    if (!startLevel) KMetaData::CurrentLevel(numberOfLevel);
    KSceneMap::lastPlayedLevel = numberOfLevel;
    if (!KArenaData::arenaPlaying)
        CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::PreLevelLoadMessage(numberOfLevel));
    if (auto* popups = Popups(); popups && popups->IsPopupOpened(PopupType::PopupLevelPlay))
        popups->ClosePopupByType(PopupType::PopupLevelPlay);
    if (startLevel)
        startLevel(numberOfLevel);
    else
        KSceneLoading::LoadScene(kLevelScene);
}

void KPopupLevelPlay::ClosePopup() {
    const std::string scene = KSceneLoading::GetActiveScene();
    if (scene == "SceneMap" || scene == "HomescreenScene" || scene == "SceneArena") {
        PlayOut([self = handle<KPopupLevelPlay>()] {
            KMetaData::IsMasterLevel = false;
            if (KPopupLevelPlay* popup = self.get()) popup->RemoveSelf();
        });
    } else {
        PlayOut(PlainPopupPanel::Call(*this, &KPopupLevelPlay::LoadMap));
    }
}

void KPopupLevelPlay::LoadMap() {
    RemoveSelf();
    // Opened over a level: leaving it goes back to where levels are chosen.
    KSceneLoading::LoadScene(KArenaData::arenaPlaying ? "SceneArena" : "HomescreenScene");
}

void KPopupLevelPlay::RemoveSelf() {
    if (auto* popups = Popups(); popups && popups->IsPopupOpened(PopupType::PopupLevelPlay))
        popups->ClosePopupByType(PopupType::PopupLevelPlay);
    else
        GameObject::Destroy(&gameObject());
}

void KPopupLevelPlay::PlayOut(std::function<void()> action) {
    // One way out at a time: a second tap during the out state changes nothing.
    if (leaving_) return;
    leaving_ = true;
    bAction = std::move(action);
    if (auto* animator = popUpAnimator.get(); animator && gameObject().activeInHierarchy())
        animator->Play(ExitState(), -1, 0);
    else
        OnEndAnimation();
}

void KPopupLevelPlay::OnEndAnimation() {
    auto action = std::move(bAction);
    bAction = nullptr;
    if (action) action();
}
