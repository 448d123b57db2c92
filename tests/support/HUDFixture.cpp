/*
 * Builds a level scene on a null renderer and puts the process-wide state back afterwards. The
 * constructor registers templates, then makes the popup manager, the controller and a loaded
 * shooter; OpenLevel later fills in the level's data and instantiates the HUD from its template.
 * Popups are replaced by recorders, which PopupsShown reads back from the popup stack.
 */
#include "support/HUDFixture.h"
#include "SourceDirs.h"

#include <filesystem>

#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Templates.h"
#include "engine/audio/Audio.h"
#include "foundation/KLocalization.h"
#include "gameplay/KChain.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KHUDView.h"
#include "gameplay/KMetaData.h"
#include "gameplay/KShooter.h"
#include "ranking/KArenaData.h"
#include "shell/popups/KPopup.h"

namespace testsupport {

namespace {

using Popups = KSingletonePopupController;

// The popup types replaced by a recorder; the constructor registers them and the destructor
// unregisters them from this one list.
constexpr Popups::PopupType kRecorded[] = {
    Popups::PopupType::PopupBuyBoosters, Popups::PopupType::PopupTimeIsUp, Popups::PopupType::SettingsPopup,
    Popups::PopupType::PopupLevelTutorial};

class RecordingPopup : public KPopup {
public:
    void OnShow(const Parameters& params) override {
        // The pointer form of any_cast gives null on another type, so a first parameter that is
        // not exactly a std::string, such as a number or a const char*, leaves the text empty.
        if (!params.empty())
            if (const auto* text = std::any_cast<std::string>(&params[0])) first = *text;
    }
    void Hide() override {}
    std::string first;
};

// The fixture's assets folder is a temporary one: the HUD's timelines come along.
void CopyTimelines() {
    namespace fs = std::filesystem;
    const fs::path to = fs::path(engine::Paths::AssetsFolder()) / "Animations";
    // When the assets folder is already the real one, the files would be copied onto themselves.
    if (to == fs::path(MARBLE_ASSETS_DIR) / "Animations") return;
    fs::create_directories(to);
    for (const char* name :
         {"ScoreLabel.json", "Booster.json", "LevelProgressBar.json", "StartLevelBanner.json", "ThunderBall.json",
          "LightningFlash.json", "ShockwaveBooster.json", "ColorChangerBooster.json", "ColorBomb.json"})
        fs::copy_file(fs::path(MARBLE_ASSETS_DIR) / "Animations" / name, to / name,
                      fs::copy_options::overwrite_existing);
}

// Shared by the constructor and destructor, so nothing static passes from one test to the next;
// state added to the scene that outlives it belongs here too.
void ResetState() {
    KMain::ResetForTests();
    KHUD::ResetForTests();
    KEndLevel::Initialize();
    KMetaData::_currentLevel.reset();
    KMetaData::ResetForTests();
    KArenaData::arenaPlaying = false;
    KChain::ResetForTests();
}

}  // namespace

HUDTest::HUDTest(int width, int height) {
    ResetState();
    CopyTimelines();
    auto b = engine::PresentationBackend::Null(width, height);
    // The raw pointer is kept before ownership moves to the App, so it is valid only as long as
    // the App holds this backend.
    backend = b.get();
    app->SetBackend(std::move(b));
    driver = std::make_unique<engine::UIDriver>(*app);
    engine::Audio::InstallRecorder();

    KHUDView::RegisterTemplates();
    // Must come before the marble is instantiated from "Ball" below.
    engine::Templates::Register("Ball", KBall::BuildTemplate);
    for (auto type : kRecorded)
        engine::Templates::Register(std::string(Popups::PopupTypeName(type)),
                                    [](engine::GameObject& root) { root.AddComponent<RecordingPopup>(); });
    engine::GameObject::Create("PopupController")->AddComponent<Popups>();

    main = engine::GameObject::Create("KMain")->AddComponent<KMain>();
    auto* shooter = engine::GameObject::Create("Shooter")->AddComponent<KShooter>();
    auto* inner =
        engine::GameObject::Create("InnerShooter", &shooter->gameObject())->AddComponent<InnerShooter>();
    // Without this link the shooter would not know its inner shooter, which holds the current
    // marble.
    shooter->innerShooter = inner->handle<InnerShooter>();
    engine::GameObject* root = engine::GameObject::Create("CurrentBallRoot", &inner->gameObject());
    inner->currentBallToShootRoot = root;
    marble = engine::Templates::Instantiate("Ball", root)->GetComponent<KBall>();
    marble->SetBallTexture(KBallType::red);
    inner->currentBallToShoot = marble;
}

HUDTest::~HUDTest() {
    // The driver was built on a reference to the App, so it goes first; templates and static state
    // are cleared once no scene object is left to use them.
    driver.reset();
    app.reset();
    engine::Audio::Close();
    for (const char* name : {"HUD", "ScoreLabel", "ThunderBall", "Ball"}) engine::Templates::Unregister(name);
    for (auto type : kRecorded) engine::Templates::Unregister(std::string(Popups::PopupTypeName(type)));
    ResetState();
    // The texts were read from this test's assets folder, which has none.
    KLocalization::ResetForTests();
}

// The level's row and the controller's limits are set before the HUD exists, because its first
// frame already runs on them. Opening the same number again overwrites the row.
KHUD* HUDTest::OpenLevel(const LevelSpec& spec) {
    LevelData row;
    row.levelType = spec.type;
    row.scoreStars = spec.stars;
    KMetaData::GetAllLevelsData()[spec.number] = row;
    KMetaData::SetCurrentLevel(spec.number);
    main->currentLevel.levelIndex = spec.number;
    main->currentLevel.timeToCompleteLevel = spec.timeToCompleteLevel;
    main->currentLevel.timeForInsertingBalls = spec.timeForInsertingBalls;
    main->dragonFlyLeftToCollect = spec.dragonflies;

    engine::GameObject* view = engine::Templates::Instantiate("HUD");
    hud = view->GetComponent<KHUD>();
    // Set by hand between instantiation and the first frame, so the HUD starts with the whole
    // level time.
    hud->tempTimeInLevel = spec.timeToCompleteLevel;
    Frames(1);
    return hud;
}

void HUDTest::LetTheMarblesIn() {
    auto chain = std::make_shared<KChain>(nullptr);
    // Both speeds are the same, so the slow-down has no difference to work off and one pair of
    // updates is enough.
    chain->SetSlowDownBEGINNING(KMain::ForwardSpeed, KMain::ForwardSpeed);
    chain->MyFixedUpdateBefore();
    chain->MyFixedUpdateAfter();
}

std::vector<std::pair<HUDTest::PopupType, std::string>> HUDTest::PopupsShown() const {
    std::vector<std::pair<PopupType, std::string>> out;
    for (const auto& element : Popups::Instance()->popupStack.elements()) {
        auto* object = element->popupObject.get();
        // An entry whose object is gone, or that was not built as a recorder, is still listed,
        // with an empty text.
        auto* popup = object ? object->GetComponent<RecordingPopup>() : nullptr;
        out.emplace_back(element->type, popup ? popup->first : std::string());
    }
    return out;
}

}  // namespace testsupport
