/*
 * Sets up what the home screen reads before a test and reads back what the screen shows. The
 * constructor resets class-wide state, registers templates and creates the popup manager, but
 * loads no scene; Arrive does that and fills `home`. The pin and gift readers go through `home`,
 * so Arrive has to come before them, while Top and TopParameters need just `popups`.
 */
#include "support/HomescreenFixture.h"
#include "SourceDirs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "gameplay/KMetaData.h"
#include "liveops/KDailyPrizeData.h"
#include "player/KPlayer.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/startup/HomescreenRewardPin.h"
#include "shell/startup/KSceneLoading.h"

namespace testsupport {

namespace {

// The fixture's assets folder is a temporary one: the pins' and the gift's clips come along.
void CopyClips() {
    namespace fs = std::filesystem;
    const fs::path to = fs::path(engine::Paths::AssetsFolder()) / "Animations";
    // With the assets folder already the source one, a clip would be copied onto itself, which
    // copy_file reports as an error.
    if (to == fs::path(MARBLE_ASSETS_DIR) / "Animations") return;
    fs::create_directories(to);
    for (const char* name : {"LevelPins.json", "LevelGift.json"})
        fs::copy_file(fs::path(MARBLE_ASSETS_DIR) / "Animations" / name, to / name,
                      fs::copy_options::overwrite_existing);
}

}  // namespace

HomescreenTestBase::HomescreenTestBase() : PlayerStateTest(60) {
    CopyClips();
    KLocalization::SetTexts("EN", {{"level", "Level"}, {"hard", "hard"}, {"lives_full", "Full"}});
    Homescreen::ResetForTests();
    KSceneLoading::ResetForTests();
    KMetaData::ResetForTests();
    KPopupPlaceholder::Install();
    HomescreenRewardPin::RegisterTemplates();
    Homescreen::Register();
    engine::GameObject* object = engine::GameObject::Create("PopupController");
    // Arrive loads a scene later, and `popups` must still point at a live object after that.
    engine::GameObject::DontDestroyOnLoad(object);
    popups = object->AddComponent<Popups>();
    KPlayer::lives = KPlayer::maxLives;
    KPlayer::playerName = "Ana";
    KDailyPrizeData::SetLastSavedDateTime(clock().Now());
    KGameSettings::goldVaultEnabled = false;
}

HomescreenTestBase::~HomescreenTestBase() {
    // Texts, templates and settings are class-wide, so what stays set here would carry over to the
    // next test in the same process.
    KPopupPlaceholder::Uninstall();
    KLocalization::SetTexts("EN", {});
    Homescreen::ResetForTests();
    KMetaData::ResetForTests();
    KGameSettings::ResetForTests();
}

void HomescreenTestBase::Arrive() {
    engine::SceneManager::LoadScene(Homescreen::kSceneName);
    Frames(10);
    home = engine::World::Current().FindObjectOfType<Homescreen>();
    // A failed ASSERT leaves Arrive alone, not the test body, which then goes on with `home` null.
    ASSERT_NE(home, nullptr);
}

bool HomescreenTestBase::PinPassed(size_t index) const {
    return Pin(index)->GetComponent<engine::Image>()->sprite() == home->RewardPinSpritePassed;
}

std::string HomescreenTestBase::PinClip(size_t index) const {
    auto* animator = Pin(index)->GetComponent<engine::Animator>();
    return animator->enabled() ? animator->GetCurrentAnimatorStateInfo().name : "";
}

std::string HomescreenTestBase::GiftClip() const {
    return home->_gift->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().name;
}

HomescreenTestBase::Popups::Parameters HomescreenTestBase::TopParameters(PopupType type) const {
    auto top = popups->popupStack.Top();
    // EXPECT records the failure and carries on, so the type is checked again below: an empty
    // stack or another popup gives empty parameters instead of a null read or foreign values.
    EXPECT_TRUE(top && top->type == type);
    return top && top->type == type ? top->param : Popups::Parameters{};
}

HomescreenTestBase::PopupType HomescreenTestBase::Top() const {
    auto top = popups->popupStack.Top();
    return top ? top->type : PopupType::None;
}

}  // namespace testsupport
