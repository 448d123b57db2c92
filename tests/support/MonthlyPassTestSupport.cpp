/*
 * Gives pass tests recording popups, entry-point templates, animation clips and a ready
 * configuration. The two template classes work by scope: the constructor registers builders in
 * engine::Templates and the destructor unregisters them, so an instance must outlive whatever
 * still instantiates from them. Shown popups report to one static log shared by the process.
 */
#include "support/MonthlyPassTestSupport.h"

#include <filesystem>

#include "SourceDirs.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "foundation/TimeProvider.h"
#include "monthlypass/MonthlyPassViewData.h"
#include "player/KPlayer.h"
#include "shell/popups/KPopup.h"

namespace testsupport {

namespace {

// Writes to the log when shown and leaves closing to the popup manager, which it finds by its own
// type; without a manager Hide does nothing.
class RecordingPopup : public KPopup {
public:
    // Filled in by the template's builder right after the component is added; Hide closes by this
    // value.
    KSingletonePopupController::PopupType type{};
    void OnShow(const Parameters& params) override { RecordingPopups::Log().push_back({type, params}); }
    void Hide() override {
        if (auto* manager = KSingletonePopupController::Instance()) manager->ClosePopupByType(type);
    }
};

}  // namespace

// Starts with an empty log, so entries left by an earlier test don't count. A second instance
// created while one is alive wipes the first one's entries too.
RecordingPopups::RecordingPopups(std::vector<PopupType> types) : types_(std::move(types)) {
    Log().clear();
    for (PopupType type : types_)
        engine::Templates::Register(std::string(KSingletonePopupController::PopupTypeName(type)),
                                    [type](engine::GameObject& root) {
                                        // The type is captured by value because the builder runs
                                        // when a popup is instantiated, long after this loop's
                                        // variable is gone.
                                        root.AddComponent<engine::RectTransform>();
                                        root.AddComponent<RecordingPopup>()->type = type;
                                    });
}

RecordingPopups::~RecordingPopups() {
    for (PopupType type : types_)
        engine::Templates::Unregister(std::string(KSingletonePopupController::PopupTypeName(type)));
    Log().clear();
}

// A function-local static, so the panels can log without holding a pointer to the RecordingPopups
// instance. The reference stays valid, but its contents are cleared with each instance.
std::vector<RecordingPopups::Shown>& RecordingPopups::Log() {
    static std::vector<Shown> log;
    return log;
}

std::vector<RecordingPopups::PopupType> RecordingPopups::Types() const { return types_; }

void CopyMonthlyPassClips() {
    namespace fs = std::filesystem;
    const fs::path to = fs::path(engine::Paths::AssetsFolder()) / "Animations";
    // With the shipped folder itself in use, source and target would be the same files, so there
    // is nothing to copy.
    if (to == fs::path(MARBLE_ASSETS_DIR) / "Animations") return;
    fs::create_directories(to);
    for (const char* name : {"MonthlyPassBanner.json", "MonthlyPassMainScreenIcon.json", "MonthlyPassDrawer.json",
                             "MonthlyPassDrawerElement.json", "MonthlyPassQuestView.json", "MonthlyPassDoor.json",
                             "MonthlyPassCreature.json", "MonthlyPassMainPopup.json", "MonthlyPassChest.json"})
        if (fs::exists(fs::path(MARBLE_ASSETS_DIR) / "Animations" / name))
            fs::copy_file(fs::path(MARBLE_ASSETS_DIR) / "Animations" / name, to / name,
                          fs::copy_options::overwrite_existing);
}

MonthlyPassEntryPointTemplates::MonthlyPassEntryPointTemplates() {
    engine::Templates::Register("TestMonthlyPassIcon", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Button>();
        root.AddComponent<MonthlyPass::View::MonthlyPassMainScreenIcon>();
    });
    engine::Templates::Register("TestMonthlyPassBanner", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Button>();
        root.AddComponent<MonthlyPass::View::MonthlyPassMainScreenBanner>();
    });
    KSkin::Lists skin;
    // Maps the skin's keys to the template names registered above; the two spellings must match.
    skin.Templates = {{"main_screen_icon", "TestMonthlyPassIcon"}, {"main_screen_banner", "TestMonthlyPassBanner"}};
    KPlayer::TestSkin = KSkin("monthlypass", skin);
}

MonthlyPassEntryPointTemplates::~MonthlyPassEntryPointTemplates() {
    // The skin goes first, so it never names templates that are no longer registered.
    KPlayer::TestSkin.reset();
    engine::Templates::Unregister("TestMonthlyPassIcon");
    engine::Templates::Unregister("TestMonthlyPassBanner");
}

// Goals {100, 250} give milestone 1 with XpGoal 100 and milestone 2 with XpGoal 250, in list
// order; an empty list gives a track without milestones.
std::shared_ptr<MonthlyPass::Logic::MonthlyPassConfig> PassConfig(const std::vector<int32_t>& goals) {
    using namespace MonthlyPass::Logic;
    auto config = std::make_shared<MonthlyPassConfig>();
    config->QuestResetTime = engine::DateTime(2024, 1, 1, 10, 0, 0);
    int32_t number = 1;
    for (int32_t goal : goals) {
        MonthlyPassMilestoneConfig milestone;
        milestone.MilestoneNumber = number;
        milestone.XpGoal = goal;
        milestone.RegularRewardConfig.Rewards = {{RewardType::life, 1}};
        milestone.PremiumRewardConfig.Rewards = {{RewardType::life, 2}};
        config->MilestoneTrackConfig.Milestones.push_back(milestone);
        ++number;
    }
    const QuestTierGoals tiers(2, 4, 6);
    config->QuestSystemConfig.Pool = {
        {"PlayLevelsQuest", QuestGroup::A, tiers},      {"Make1ChainComboQuest", QuestGroup::B, tiers},
        {"DestroyRedMarblesQuest", QuestGroup::C, tiers}, {"HitSlowPowerUpQuest", QuestGroup::D, tiers},
        {"UseMineFieldQuest", QuestGroup::E, tiers},    {"UseGoldQuest", QuestGroup::F, tiers},
    };
    config->QuestSystemConfig.TierXpRewards = QuestTierXpRewards(10, 20, 40);
    // Reads the clock in force at this call, so a test with its own clock must install it first.
    // The season runs from 5 days before that moment to 25 days after it.
    const engine::DateTime now = TimeProvider::Current().UtcNow();
    config->SeasonsConfig.Seasons = {{3, now.AddDays(-5), now.AddDays(25), SkinSeason::Christmas}};
    return config;
}

}  // namespace testsupport
