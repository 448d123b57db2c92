// The scavenger hunt's strip in the level popups: what each popup shows of the active task,
// where it removes itself, the "no task" message with its picture marker, and its buttons.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "foundation/KLocalization.h"
#include "levelflow/popups/KPopupLevelComplete.h"
#include "levelflow/popups/KPopupLevelPlay.h"
#include "levelflow/popups/KPopupLevelRewind.h"
#include "map/quests/QuestManager.h"
#include "ranking/CommonPopupDecoration.h"
#include "ranking/KArenaData.h"
#include "ranking/ScavangerHunt.h"
#include "RankingFixture.h"
#include "SourceDirs.h"
#include "support/ScopedAssetsFolder.h"

namespace {

using rankingtest::PopupType;
using rankingtest::State;
using Host = CommonPopupDecoration::Host;
using Skin = KSpecialSkinEdition::SkinType;

// Builds the strip on a bare canvas instead of inside a real popup, so a test can choose the host
// freely and needs no level flow around it.
class CommonPopupDecorationTest : public rankingtest::RankingTest {
protected:
    CommonPopupDecorationTest() {
        // Members are constructed before this body runs, so `shipped` is already in place when the
        // language is loaded.
        KLocalization::InitLanguage("EN");
        // The quest manager is a singleton, so its quests are cleared here and again in the
        // destructor to keep tests apart.
        QuestManager::Instance().activeQuests.clear();
        canvas = engine::DefaultControls::CreateCanvas("Canvas", {540, 960});
    }
    ~CommonPopupDecorationTest() override {
        QuestManager::Instance().activeQuests.clear();
        KArenaData::arenaPlaying = false;
        // The level number is a static that one of the tests sets to 90.
        KPopupLevelPlay::numberOfLevel = 1;
        KLocalization::ResetForTests();
    }

    // The active task: 1 of 3 done, with `levels` played for it.
    void ActiveTask(std::vector<int32_t> levels) {
        BaseQuestData quest;
        quest.name = "PassLevels";
        quest.isForScavengerHunt = true;
        quest.requiredCount = 3;
        quest.completedCount = 1;
        quest.levelsPlayedForActiveQuest = std::move(levels);
        // Assigning a one-element list replaces earlier quests, so repeated calls never pile up
        // tasks.
        QuestManager::Instance().activeQuests = {quest};
    }

    // The strip for `host`, after its start; null once it removed itself.
    CommonPopupDecoration* Started(Host host) {
        auto* decoration = CommonPopupDecoration::Build(*canvas, host, {0, 0});
        // The handle has to be taken before the frame runs. The strip may destroy itself during
        // that frame, which would leave the raw pointer dangling, while the handle then gives
        // null.
        auto handle = decoration->handle<CommonPopupDecoration>();
        Frames(1);
        return handle.get();
    }

    // Which of the strip's parts show: info, text, no task, grind, progress.
    static std::string Parts(const CommonPopupDecoration& d) {
        // One character per part in a fixed order, which the expected strings must follow: "I---x"
        // means that the info button and the progress are on and the other three are off. A part's
        // own switch is read, not that of its parents.
        std::string shown;
        shown += d.infoButton->gameObject().activeSelf() ? "I" : "-";
        for (const auto& part : {d.textRoot, d.noTaskRoot, d.grindRoot, d.progressRoot})
            shown += part->activeSelf() ? "x" : "-";
        return shown;
    }

    // The shipped texts and templates' pictures, read only.
    testsupport::ScopedAssetsFolder shipped{MARBLE_ASSETS_DIR};
    engine::GameObject* canvas = nullptr;
};

TEST_F(CommonPopupDecorationTest, ItRemovesItselfUnlessAHuntIsRankingOutsideTheArena) {
    // With a task active from the start, a missing strip cannot be blamed on a missing task.
    ActiveTask({});
    EXPECT_EQ(Started(Host::LevelPlay), nullptr) << "the empty event";
    Configured<JewelCarnival>(State::Rankings);
    EXPECT_EQ(Started(Host::LevelPlay), nullptr) << "another kind";
    auto hunt = Configured<ScavangerHunt>(State::Qualification);
    EXPECT_EQ(Started(Host::LevelPlay), nullptr) << "not ranking";
    // The same hunt object is moved from state to state, so each check differs from the next by
    // one condition. The last one meets them all and shows that the strip can appear in this
    // setup.
    hunt->State = State::RewardReady;
    EXPECT_EQ(Started(Host::LevelPlay), nullptr) << "over";
    hunt->State = State::Rankings;
    KArenaData::arenaPlaying = true;
    EXPECT_EQ(Started(Host::LevelPlay), nullptr) << "in the arena";
    KArenaData::arenaPlaying = false;
    EXPECT_NE(Started(Host::LevelPlay), nullptr);
}

TEST_F(CommonPopupDecorationTest, EachPopupShowsWhatTheTaskMeansForItsLevel) {
    // The play popup has something to show in each case. The complete popup drops the strip
    // without a task or with nothing left, and the rewind popup also drops it when the level was
    // already counted. A fill of 1/3 comes from 1 of 3 done.
    const struct {
        const char* name;
        Host host;
        bool task;
        bool levelCounted;
        bool nothingLeft;
        const char* parts;  // info, text, no task, grind, progress; "" when removed
        float fill;
    } cases[] = {
        {"play, level counted", Host::LevelPlay, true, true, false, "-x---", 0},
        {"play, nothing left", Host::LevelPlay, true, false, true, "---x-", 0},
        {"play, no task", Host::LevelPlay, false, false, false, "--x--", 0},
        {"play, task", Host::LevelPlay, true, false, false, "I---x", 1.f / 3},
        {"complete, task", Host::LevelComplete, true, true, false, "----x", 1.f / 3},
        {"complete, nothing left", Host::LevelComplete, true, false, true, "", 0},
        {"complete, no task", Host::LevelComplete, false, false, false, "", 0},
        {"rewind, task", Host::LevelRewind, true, false, false, "----x", 1.f / 3},
        {"rewind, level counted", Host::LevelRewind, true, true, false, "", 0},
        {"rewind, nothing left", Host::LevelRewind, true, false, true, "", 0},
    };
    auto hunt = Configured<ScavangerHunt>(State::Rankings);
    // Both level numbers are set to 90, so the hosts agree on the level whichever of the two they
    // read.
    KPopupLevelPlay::numberOfLevel = 90;
    KMetaData::CurrentLevel(90);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuestManager::Instance().activeQuests.clear();
        // A task already played on level 90 makes the current level count; one played on level 70
        // leaves it open.
        if (c.task) ActiveTask(c.levelCounted ? std::vector<int32_t>{90} : std::vector<int32_t>{70});
        // 15 entries stand for a hunt with nothing left to collect, 3 for one still under way.
        hunt->CurrentProgress.assign(c.nothingLeft ? 15 : 3, 1);
        CommonPopupDecoration* d = Started(c.host);
        // An empty string means that the strip must have removed itself, so there is nothing to
        // destroy afterwards.
        if (*c.parts == '\0') {
            EXPECT_EQ(d, nullptr);
            continue;
        }
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(Parts(*d), c.parts);
        // The fill is compared only while the progress is shown; the 0 in the other rows is not
        // checked.
        if (d->progressRoot->activeSelf()) {
            EXPECT_FLOAT_EQ(d->progressBar->fillAmount(), c.fill);
        }
        // Without this the strips of earlier cases would stay on the shared canvas.
        engine::GameObject::Destroy(&d->gameObject());
    }
    QuestManager::Instance().activeQuests.clear();
    ActiveTask({70});
    hunt->CurrentProgress.clear();
    // The same task reads differently by host: the play popup describes the task, while the rewind
    // popup warns of what would be lost.
    EXPECT_EQ(Started(Host::LevelPlay)->progressText->text(), QuestManager::Instance().ScavengerHuntActiveQuest()->GetQuestDescription());
    EXPECT_EQ(Started(Host::LevelRewind)->progressText->text(), KLocalization::Get("lose_items"));
}

TEST_F(CommonPopupDecorationTest, TheNoTaskMessageCarriesTheTextsSpriteAndItsPlayOpensTheMainScreen) {
    const struct {
        Skin skin;
        const char* key;
        const char* marker;
        PopupType main;
    } cases[] = {{Skin::HALLOWEEN, "pick_pumpkin_to_participate", "[pic of pumpkin]", PopupType::PopupSHMainScreen},
                 {Skin::MARDIGRAS, "pick_mask_to_participate", "<sprite name=\"scroll\">", PopupType::PopupMGMainScreen}};
    // No task is set up in this test, which is what brings up the message.
    Configured<ScavangerHunt>(State::Rankings);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The skin has to be set before the strip starts, as it decides both the text and the main
        // screen opened by the button.
        KGameSettings::Skin = c.skin;
        std::string expected = KLocalization::Get(c.key);
        const size_t at = expected.find(c.marker);
        // Replacing at npos would throw, so a text without its marker has to stop the test here.
        ASSERT_NE(at, std::string::npos) << "the shipped text has the marker";
        // The expected text is built from the shipped one, so a change of wording does not break
        // the test as long as the marker stays.
        expected.replace(at, std::string(c.marker).size(), "<sprite=0>");
        CommonPopupDecoration* d = Started(Host::LevelPlay);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->noTaskText->text(), expected);

        // A level popup is put up first, so the check on the stack also shows that the play button
        // closes it and leaves the main screen alone.
        manager->ShowPopupNow(PopupType::PopupLevelPlay, {std::any(90)});
        Frames(1);
        d->noTaskPlayButton->onClick.Invoke();
        Frames(30);
        EXPECT_EQ(Stack(), std::vector<PopupType>{c.main});
        // The stack has to be empty again before the second skin is tried.
        manager->HideAllPopups();
        Frames(30);
        engine::GameObject::Destroy(&d->gameObject());
    }
}

TEST_F(CommonPopupDecorationTest, TheInfoButtonOpensTheHuntsTutorialWithTheTask) {
    Configured<ScavangerHunt>(State::Rankings);
    ActiveTask({70});
    CommonPopupDecoration* d = Started(Host::LevelPlay);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->infoButton->gameObject().activeSelf());
    d->infoButton->onClick.Invoke();
    Frames(1);
    // Checked before the top of the stack is read, since an empty stack would give no element to
    // follow.
    ASSERT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupMGTutorial});
    const auto& params = manager->popupStack.Top()->param;
    ASSERT_EQ(params.size(), 1u);
    // The tutorial gets the whole quest as its only parameter. The any_cast throws if another type
    // was passed.
    EXPECT_EQ(std::any_cast<BaseQuestData>(params[0]).name, "PassLevels");
}

TEST_F(CommonPopupDecorationTest, TheLevelPopupsCarryTheStrip) {
    // The templates have to be registered before they can be instantiated by name.
    KPopupLevelPlay::RegisterTemplate();
    KPopupLevelComplete::RegisterTemplate();
    KPopupLevelRewind::RegisterTemplate();
    const struct {
        const char* name;
        Host host;
    } popups[] = {{"PopupLevelPlay", Host::LevelPlay}, {"PopupLevelComplete", Host::LevelComplete},
                  {"PopupLevelRewind", Host::LevelRewind}};
    for (const auto& p : popups) {
        SCOPED_TRACE(p.name);
        engine::GameObject* popup = engine::Templates::Instantiate(p.name);
        ASSERT_NE(popup, nullptr);
        std::vector<CommonPopupDecoration*> found;
        // A std::function, because a plain lambda has no name by which to call itself. It visits
        // the popup and everything below it, so the strip may sit at any depth.
        std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& o) {
            if (auto* d = o.GetComponent<CommonPopupDecoration>()) found.push_back(d);
            for (const auto& child : o.children()) walk(*child);
        };
        walk(*popup);
        // Exactly one: a popup without the strip fails here, and so does one that carries it
        // twice.
        ASSERT_EQ(found.size(), 1u);
        // Each template has to name its own host, as the host decides what the strip shows and
        // when it removes itself.
        EXPECT_EQ(found[0]->host, p.host);
        engine::GameObject::Destroy(popup);
    }
}

}  // namespace
