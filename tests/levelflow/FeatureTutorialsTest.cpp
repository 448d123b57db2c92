// The level tutorials and the pre-level booster introductions as the tutorial manager starts
// them: what every step hands the tutorial popup, and which message (and only it) moves a step
// on. No level is loaded: each step's list is read off the popup manager's stack.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/GameObject.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/messages/BallsEnterTutorialMessage.h"
#include "foundation/messages/ChakraFillUpToMessage.h"
#include "foundation/messages/PLBTutorialPopupClosedMessage.h"
#include "gameplay/KMetaData.h"
#include "levelflow/tutorials/BoosterTutorials.h"
#include "levelflow/tutorials/FeatureTutorials.h"
#include "levelflow/tutorials/GuidedTutorials.h"
#include "levelflow/tutorials/OnePopupTutorials.h"
#include "levelflow/tutorials/PopupTutorial.h"
#include "levelflow/tutorials/TutorialManager.h"
#include "player/KPlayer.h"
#include "ranking/KArenaData.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/PlayerPrefsFixture.h"
#include "support/ScopedPlatform.h"

namespace {

using Popups = KSingletonePopupController;
using PopupType = Popups::PopupType;
namespace bus = CustomEventSystem;

// ---- Reading a step's list ---------------------------------------------------------------------

template <class T>
bool Is(const std::any& a) {
    // The match is on the exact type: a record derived from T does not count, and an empty any
    // reports void and so matches none of the records.
    return a.type() == typeid(T);
}

// Default stream formatting drops trailing zeros, so -200.0f reads "-200" as in the tables. Values
// closer to zero than 1e-6, negative zero included, print as "0" and never as "-0".
std::string Num(float v) {
    std::ostringstream s;
    s << (std::fabs(v) < 1e-6f ? 0.0f : v);
    return s.str();
}

// An entry's type alone identifies a signal here; its contents are not read. A type missing from
// the table yields "unknown" with the implementation's type name, so the failed comparison shows
// what arrived. A new signal needs a row here before a case can name it.
std::string SignalName(const std::any& a) {
    static const std::vector<std::pair<std::type_index, const char*>> names = {
        {typeid(ShooterOpenTutorialSignal), "shooter"},
        {typeid(SecondShooterPlatformOpenTutorialSignal), "second platform"},
        {typeid(TwoHolesOpenTutorialSignal), "two holes"},
        {typeid(HoleOpenTutorialSignal), "hole"},
        {typeid(VizozudOpenTutorialSignal), "boss"},
        {typeid(VizozudStandOpenTutoialSignal), "boss stand"},
        {typeid(ChakraOpenTutorialSignal), "chakra"},
        {typeid(ShooterAndChakraOpenTutorialSignal), "shooter and chakra"},
        {typeid(ShockwaveOpenTutorialSignal), "shockwave"},
        {typeid(ThunderboltOpenTutorialSignal), "thunderbolt"},
        {typeid(SuperstormOpenTutorialSignal), "superstorm"},
        {typeid(RainbowOpenTutorialSignal), "rainbow"},
        {typeid(ScoreOrTimerOpenTutorialSignal), "goal"},
        {typeid(ChangeColorOpenTutorialSignal), "change colour"},
        {typeid(FrozenBallOpenTutorialSignal), "frozen"},
        {typeid(GummyBallOpenTutorialSignal), "gummy"},
        {typeid(FireflyOpenTutorialSignal), "firefly"},
        {typeid(DisableShooterTutorialSignal), "disable shooter"},
        {typeid(ReadMessageTutorialSignal), "read"},
        {typeid(MineSignal), "mine field"},
        {typeid(RainbowRushSignal), "rainbow rush"},
        {typeid(ChakraChargeSignal), "chakra charge"},
        {typeid(PlayButtonSignal), "play button"},
    };
    for (const auto& [type, name] : names)
        if (std::type_index(a.type()) == type) return name;
    return std::string("unknown ") + a.type().name();
}

// One entry as the tables write it: "buttons 0-5", "bubble -200,0 tutorial_aim_new",
// "hand 200,-500 at -40 mirrored", a signal's name, or "empty".
std::string Describe(const std::any& a) {
    // Empty entries are described rather than skipped, because they hold a position in the list
    // and some tutorials do send them.
    if (!a.has_value()) return "empty";
    if (Is<BallsWithButtonsTutorialData>(a)) {
        const auto& r = std::any_cast<const BallsWithButtonsTutorialData&>(a);
        return "buttons " + std::to_string(r.FromIndex) + "-" + std::to_string(r.ToIndex);
    }
    if (Is<BallsWithoutButtonsTutorialData>(a)) {
        const auto& r = std::any_cast<const BallsWithoutButtonsTutorialData&>(a);
        return "masks " + std::to_string(r.FromIndex) + "-" + std::to_string(r.ToIndex);
    }
    if (Is<InfoBubbleTutorialData>(a)) {
        const auto& b = std::any_cast<const InfoBubbleTutorialData&>(a);
        // Only the portrait position is read. The text is taken as the step filled it in, which is
        // the key itself while no text is set for it.
        return "bubble " + Num(b.BubblePosPortrait.x) + "," + Num(b.BubblePosPortrait.y) + " " + b.BubbleText;
    }
    if (Is<HandTutorialData>(a)) {
        const auto& h = std::any_cast<const HandTutorialData&>(a);
        // A hand scaled to zero in x and y cannot be seen, so its rotation is left out and the
        // word "hidden" takes its place.
        if (h.scalePortrait.x == 0 && h.scalePortrait.y == 0)
            return "hand hidden " + Num(h.positionPortrait.x) + "," + Num(h.positionPortrait.y);
        std::string s = "hand " + Num(h.positionPortrait.x) + "," + Num(h.positionPortrait.y) + " at " +
                        Num(h.rotationPortrait.z);
        // A rotation of 1 in x and y and a scale of 1, or -1 in x, count as normal and add
        // nothing; anything else adds a marker. An entry without markers therefore checks those
        // fields too. Position (200, -500), rotation (1, 1, -40) and scale (-1, 1, 1) read "hand
        // 200,-500 at -40 mirrored".
        if (h.rotationPortrait.x != 1 || h.rotationPortrait.y != 1) s += " (tilted)";
        if (h.scalePortrait.x == -1) s += " mirrored";
        if (h.scalePortrait.y != 1 || h.scalePortrait.z != 1 || std::fabs(h.scalePortrait.x) != 1)
            s += " (scaled)";
        return s;
    }
    return SignalName(a);
}

// Order and length are kept, so comparing the result with a table row also catches an entry that
// is swapped, added or lost.
std::vector<std::string> Describe(const Extensions::Parameters& list) {
    std::vector<std::string> out;
    for (const std::any& a : list) out.push_back(Describe(a));
    return out;
}

// ---- The messages that may end a wait ---------------------------------------------------------

struct Message {
    // The name is the link to Step::endsOn and has to match it exactly.
    const char* name;
    std::function<void()> post;
};

// Play posts every entry except the awaited one as a wrong message, so a message added here is at
// once tried against each waiting step of each case. The lambdas build a new message on every
// post.
const std::vector<Message>& AllMessages() {
    static const std::vector<Message> messages = {
        {"marble destroyed",
         [] { bus::Notifier::Instance().Notify(bus::MarbleDestroyedMessage(KBallType::red)); }},
        {"full chakra", [] { bus::Notifier::Instance().Notify(FullChakraMessage{}); }},
        {"colour bomb", [] { bus::Notifier::Instance().Notify(ColorBombCreatedMessage{}); }},
        {"fireball", [] { bus::Notifier::Instance().Notify(FireballComboMessage{}); }},
        {"boss moved", [] { bus::Notifier::Instance().Notify(VizozudMovedMessage{}); }},
        {"pre-level booster on", [] { bus::Notifier::Instance().Notify(PLBActivatedMessage{}); }},
        {"read", [] { bus::Notifier::Instance().Notify(ReadMessageTutorialSignal{}); }},
        {"shooter and chakra read", [] { bus::Notifier::Instance().Notify(ShooterAndChakraReadMessage{}); }},
        {"rainbow clicked", [] { bus::Notifier::Instance().Notify(bus::RainbowClickedMessage{}); }},
        {"booster clicked", [] { bus::Notifier::Instance().Notify(BoosterActivatedTutorialMessage{}); }},
    };
    return messages;
}

const Message& MessageNamed(const std::string& name) {
    for (const Message& m : AllMessages())
        if (name == m.name) return m;
    // A misspelt endsOn stops the test with an exception; otherwise the case would only seem to
    // wait for ever.
    throw std::runtime_error("no message " + name);
}

// One popup of a run: its expected entries in order, then what the run waits for after the popup
// has closed.
struct Step {
    std::vector<std::string> shows;
    // The message that ends the step's wait; empty for the last step.
    std::string endsOn;
};

// The class name serves only as a label in failure output. What starts the run is the level or,
// when that is 0, the booster name.
struct Case {
    const char* className;
    int32_t level;  // 0: a pre-level booster introduction
    std::vector<Step> steps;
    const char* booster = "";  // the introduction's booster name
};

class FeatureTutorialsTest : public testsupport::PlayerPrefsTest {
protected:
    // Each test gets its own popup controller and tutorial manager, with the tutorials registered
    // before the manager is created. It starts outside the arena and without level scores. The
    // chakra fills are recorded because they are an effect of a tutorial that no step's list
    // shows.
    FeatureTutorialsTest() {
        // Texts read as their keys, so a list names the key its step filled in.
        KLocalization::SetTexts("EN", {});
        PopupTutorial::RegisterTemplate();
        popups = engine::GameObject::Create("PopupController")->AddComponent<Popups>();
        FeatureTutorials::Register();
        manager = TutorialManager::Create();
        KArenaData::arenaPlaying = false;
        KPlayer::SetLevelScores({});
        fill = bus::Notifier::Instance().Subscribe<bus::ChakraFillUpToMessage>(
            [this](const bus::ChakraFillUpToMessage& m) {
                fills.push_back({m.toAmount, m.isInitialFill});
            });
    }
    // The texts and the current level are static state and would carry over into the next test.
    ~FeatureTutorialsTest() override {
        KLocalization::ResetForTests();
        KMetaData::CurrentLevel(1);
    }

    // The message carries no level, so the current level must be set before it is posted. Calling
    // this again for the same level replays its tutorial.
    void StartLevel(int32_t level) {
        KMetaData::CurrentLevel(level);
        bus::Notifier::Instance().Notify(BallsEnterTutorialMessage{});
    }
    // The list of the step on top, once a new one has been shown within a second.
    std::optional<Extensions::Parameters> NextStep() {
        // A step counts as new by the identity of its stack element, not by its contents, so two
        // steps with equal lists are still told apart. Where no step is expected the wait runs to
        // its full limit, which makes a false result a real check that nothing appeared.
        const bool shown = RunUntil(
            [&] {
                auto top = popups->popupStack.Top();
                return top && top->type == PopupType::PopupTutorial && top != lastShown;
            },
            60);
        if (!shown) return std::nullopt;
        // Updated only on success, so a failed wait does not forget the last step seen. Holding
        // the shared pointer also keeps the old element alive, so a new one cannot turn up at the
        // same address and be taken for it.
        lastShown = popups->popupStack.Top();
        return lastShown->param;
    }
    // The player's part: the step's popup goes, as its widget or shot closes it.
    void CloseStep() {
        // The frames after closing let the run notice that its popup is gone and begin its wait
        // before a test posts a message.
        popups->ClosePopupByType(PopupType::PopupTutorial);
        Frames(2);
    }

    // Plays a case through: every step's list, the wrong messages moving nothing, the right one
    // moving the run on.
    void Play(const Case& c) {
        SCOPED_TRACE(c.className);
        // Forgets the previous case's popup, so the first step of this one is judged afresh.
        lastShown = nullptr;
        if (c.level > 0)
            StartLevel(c.level);
        else
            bus::Notifier::Instance().Notify(PLBTutorialPopupClosedMessage(c.booster));
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            const Step& step = c.steps[i];
            auto list = NextStep();
            // A missing step ends this Play only; the caller's loop continues with the next case,
            // and the traces name the case and the step that failed.
            ASSERT_TRUE(list) << "the step is shown";
            EXPECT_EQ(Describe(*list), step.shows);
            // Closing comes before posting, so the messages below meet the run while it waits for
            // its message and not while its popup is still open.
            CloseStep();
            if (step.endsOn.empty()) break;
            // The nine other messages go first, each with a full wait after it, and the right one
            // last. This also shows that messages posted early do not count for later steps. In
            // TutorialGap "boss moved" is posted during the first step, yet the second step must
            // still wait for a new one.
            for (const Message& other : AllMessages()) {
                if (step.endsOn == other.name) continue;
                other.post();
                EXPECT_FALSE(NextStep()) << other.name << " moves the step on";
            }
            MessageNamed(step.endsOn).post();
        }
        EXPECT_FALSE(NextStep()) << "nothing after the last step";
        // A last step that waits (the chakra's) still ends on its message.
        if (!c.steps.empty() && !c.steps.back().endsOn.empty()) MessageNamed(c.steps.back().endsOn).post();
        Frames(2);
        // A run stuck in a wait would show no popup and pass the check above, so the manager's own
        // count is needed as well.
        EXPECT_EQ(manager->RunningTutorials(), 0u) << "the run has ended";
    }

    Popups* popups = nullptr;
    TutorialManager* manager = nullptr;
    // The element NextStep returned last, which is how it recognises a step it has already
    // reported.
    std::shared_ptr<Popups::PopupStackElement> lastShown;
    // Amount and initial-fill flag of each fill message, in order of arrival. Members are
    // destroyed in reverse order, so the subscription declared below goes before the vector its
    // handler writes to.
    std::vector<std::pair<float, bool>> fills;
    bus::Subscription fill;
};

// None of these steps has an ending message, so Play checks the list, closes the popup and expects
// the run to end without another. Several rows finish with "empty": the mine, skull, gem and
// defrost tutorials send an entry without a value where the frozen and gummy ones send a signal.
TEST_F(FeatureTutorialsTest, OnePopupTutorialsShowTheirOneStep) {
    const std::vector<Case> cases = {
        {"TutorialPowerUp",
         3,
         {{{"buttons 1-3", "bubble -300,-600 tutorial_power_up_new", "hand -300,70 at 165"}}}},
        {"TutorialFirefly",
         8,
         {{{"buttons 2-3", "bubble -300,-600 tutorial_firefly_new", "hand -350,0 at 220", "firefly"}}}},
        {"TutorialMine",
         9,
         {{{"buttons 7-8", "bubble -300,-600 tutorial_mine_new", "hand 0,450 at 130", "empty"}}}},
        {"TutorialTimed",
         11,
         {{{"goal", "bubble -200,0 tutorial_timed_new", "hand 350,800 at 50 mirrored"}}}},
        {"TutorialFrozen",
         13,
         {{{"buttons 3-4", "bubble -300,600 tutorial_frozen_new", "hand -300,0 at 150", "frozen"}}}},
        {"TutorialSkull",
         17,
         {{{"buttons 7-8", "bubble -300,-600 tutorial_skull_new", "hand -150,650 at 130", "empty"}}}},
        {"TutorialPearlBall",
         22,
         {{{"masks 5-8", "buttons 8-10", "bubble -300,600 tutorial_pearl_new_1", "hand 350,200 at 30"}}}},
        {"TutorialChakraPLB", 30, {{{"chakra", "bubble -200,-600 tutorial_chakra_charge_new"}}}},
        {"TutorialSnowball",
         61,
         {{{"hole", "bubble -200,0 tutorial_snowball_new", "hand 300,700 at -40 mirrored"}}}},
        {"TutorialGummyBall",
         81,
         {{{"buttons 7-8", "bubble -300,600 tutorial_gumball_new", "hand 50,-740 at 130", "gummy"}}}},
        {"TutorialShooterReplaceArea",
         92,
         {{{"second platform", "bubble -200,100 tutorial_shooter_switch_new",
            "hand -100,-400 at -40 mirrored"}}}},
        {"TutorialGummyHead", 101, {{{"hole", "bubble -200,0 tutorial_gummy_head_new"}}}},
        {"TutorialColorChange",
         110,
         {{{"masks 1-2", "change colour", "bubble -200,0 tutorial_color_change_new",
            "hand 100,-450 at -40 mirrored"}}}},
        {"TutorialGemBall",
         241,
         {{{"buttons 0-3", "bubble -300,-600 tutorial_gem_new", "hand -350,400 at 130", "empty"}}}},
        {"TutorialDefrost",
         701,
         {{{"buttons 0-3", "bubble -300,-600 tutorial_defrost_new", "hand -350,-300 at 130", "empty"}}}},
    };
    // Guards the table itself, so a row dropped by mistake is noticed.
    ASSERT_EQ(cases.size(), 15u);
    // All rows share one manager and one popup controller. A run that does not end therefore
    // disturbs the cases after it, not only its own.
    for (const Case& c : cases) Play(c);
}

TEST_F(FeatureTutorialsTest, TheSharedRecordsOfASpecialMarbleTakeTheTextOfTheLanguageAtEachRun) {
    KLocalization::SetTexts("EN", {{"tutorial_frozen_new", "Ice!"}});
    StartLevel(13);
    auto first = NextStep();
    ASSERT_TRUE(first);
    EXPECT_EQ(Describe(*first)[1], "bubble -300,600 Ice!");
    CloseStep();
    // Changing the language between two runs shows whether the text is looked up at each start. If
    // the first run's text stayed in the shared record, the second bubble would still read "Ice!".
    KLocalization::SetTexts("DE", {{"tutorial_frozen_new", "Eis!"}});
    StartLevel(13);
    auto second = NextStep();
    ASSERT_TRUE(second) << "a replay of its level shows it again";
    // The whole list is compared on the replay, so the other entries must come through the first
    // run unchanged.
    EXPECT_EQ(Describe(*second), (std::vector<std::string>{"buttons 3-4", "bubble -300,600 Eis!",
                                                           "hand -300,0 at 150", "frozen"}));
}

TEST_F(FeatureTutorialsTest, GuidedTutorialsWaitForTheirMessages) {
    // The first step of each row waits for the player to do or read something, and the following
    // list appears only then. TutorialGap has two such waits in a row, "marble destroyed" and then
    // "boss moved"; the others have one.
    const std::vector<Case> cases = {
        {"TutorialDragonfly",
         5,
         {{{"goal", "read", "hand 0,600 at 50 mirrored", "bubble -250,500 tutorial_dragonfly_new_2"}, "read"},
          {{"buttons 0-3", "bubble -300,-600 tutorial_dragonfly_new_1", "hand 0,600 at 320 mirrored"}}}},
        {"TutorialGap",
         10,
         {{{"buttons 0-5", "boss", "bubble -300,100 tutorial_boss_1", "hand -200,-500 at 220"},
           "marble destroyed"},
          {{"boss", "bubble -300,100 tutorial_boss_2", "hand -200,-500 at 220", "disable shooter"},
           "boss moved"},
          {{"read", "boss", "bubble -200,-650 tutorial_boss_3"}}}},
        {"TutorialColorBomb",
         31,
         {{{"buttons 5-7", "bubble -200,500 tutorial_color_bomb_new_1", "hand 100,-100 at -40 mirrored",
            "disable shooter"},
           "colour bomb"},
          {{"buttons 22-23", "bubble -200,500 tutorial_color_bomb_new_2", "hand 150,-200 at -40 mirrored"}}}},
        {"TutorialFireball",
         34,
         {{{"buttons 5-8", "disable shooter", "bubble -300,-600 tutorial_fireball_new_1",
            "hand -250,-100 at 220"},
           "fireball"},
          {{"buttons 22-28", "bubble -300,600 tutorial_fireball_new_2", "hand -350,-400 at 140"}}}},
        {"TutorialDoublePath",
         64,
         {{{"masks 0-7", "read", "bubble -200,0 tutorial_double_path_new_1"}, "read"},
          {{"two holes", "bubble -200,175 tutorial_double_path_new_2"}}}},
    };
    for (const Case& c : cases) Play(c);

    // The chakra's read step is followed by a wait with no popup of its own: played by hand.
    SCOPED_TRACE("TutorialChakra");
    lastShown = nullptr;
    StartLevel(6);
    auto read = NextStep();
    // The fill must have been sent by the time the first step is up. The count covers the whole
    // test, so a fill sent by one of the five cases above would make it more than 1.
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_FLOAT_EQ(fills[0].first, TutorialChakra::OneMarbleUntilFullChakra) << "one marble short of full";
    EXPECT_FALSE(fills[0].second) << "filled as in play, not as the level's initial fill";
    ASSERT_TRUE(read);
    EXPECT_EQ(Describe(*read),
              (std::vector<std::string>{"chakra", "read", "bubble -300,500 tutorial_chakra_new_1"}));
    CloseStep();
    MessageNamed("read").post();
    // The read has arrived, but the run shows nothing more until the meter is full. Play expects a
    // popup after each ending message, which is why this tutorial does not fit its table.
    EXPECT_FALSE(NextStep()) << "still waiting for the full meter";
    MessageNamed("full chakra").post();
    auto full = NextStep();
    ASSERT_TRUE(full);
    EXPECT_EQ(Describe(*full),
              (std::vector<std::string>{"shooter and chakra", "bubble -300,500 tutorial_chakra_new_2"}));
    CloseStep();
    EXPECT_EQ(manager->RunningTutorials(), 1u) << "waits for the message to be read";
    // Two different messages report a read. The plain one ended the first step and must not end
    // this one; only the shooter and chakra read finishes the run.
    MessageNamed("read").post();
    Frames(2);
    EXPECT_EQ(manager->RunningTutorials(), 1u) << "an ordinary read is not the meter's";
    MessageNamed("shooter and chakra read").post();
    Frames(2);
    EXPECT_EQ(manager->RunningTutorials(), 0u);
}

TEST_F(FeatureTutorialsTest, TheFullMeterBeforeTheReadStillEndsTheChakraStepOnTheRead) {
    StartLevel(6);
    ASSERT_TRUE(NextStep());
    CloseStep();
    // The two messages come in the reverse of the usual order. The full meter has to be remembered
    // while the read is outstanding, because it is not posted a second time: the read alone must
    // then bring up the next step.
    MessageNamed("full chakra").post();
    EXPECT_FALSE(NextStep()) << "the message is not read yet";
    MessageNamed("read").post();
    auto full = NextStep();
    ASSERT_TRUE(full);
    EXPECT_EQ(Describe(*full)[0], "shooter and chakra");
}

TEST_F(FeatureTutorialsTest, AimThenSwapOnPhoneAndDesktop) {
    struct Platform {
        PlatformInfo::Platform platform;
        std::vector<std::string> swap;
    };
    // Only the swap step depends on the platform. Android and iOS get the localized key and a
    // visible hand, while desktop and web get a fixed English sentence about the right click and a
    // hand scaled to zero and placed at x = -7000.
    const std::vector<Platform> platforms = {
        {PlatformInfo::Platform::Android,
         {"shooter", "bubble -400,-200 tutorial_swap_new_1", "hand -50,0 at -40 mirrored"}},
        {PlatformInfo::Platform::IOS,
         {"shooter", "bubble -400,-200 tutorial_swap_new_1", "hand -50,0 at -40 mirrored"}},
        {PlatformInfo::Platform::Desktop,
         {"shooter", "bubble -400,-200 Click right click to swap marbles", "hand hidden -7000,0"}},
        {PlatformInfo::Platform::Web,
         {"shooter", "bubble -400,-200 Click right click to swap marbles", "hand hidden -7000,0"}},
    };
    for (const Platform& p : platforms) {
        testsupport::ScopedPlatform platform(p.platform);
        // Set before each run, so the check after Play proves that the tutorial itself cleared the
        // flag and did not merely find it false.
        manager->TutorialIsOn = true;
        Play({"TutorialAim",
              1,
              {{{"buttons 0-5", "bubble -200,0 tutorial_aim_new", "hand 200,-500 at -40 mirrored"},
                "marble destroyed"},
               {p.swap}}});
        EXPECT_FALSE(manager->TutorialIsOn) << "the swap step lets the right button swap again";
    }
}

TEST_F(FeatureTutorialsTest, BoosterTutorialsAndIntroductions) {
    // The four levels highlight a booster, wait for its click and then point at marbles. The
    // rainbow has a click message of its own while the other three share one, and Play confirms
    // that neither is accepted for the other. The last three rows are introductions: with level 0
    // they start from the closed popup's message, and their lists hold a single signal each.
    const std::vector<Case> cases = {
        {"TutorialRainbow",
         15,
         {{{"rainbow", "bubble -200,600 tutorial_rainbow_new_1", "hand 0,0 at -50 mirrored"},
           "rainbow clicked"},
          {{"buttons 43-48", "bubble -200,600 tutorial_rainbow_new_2", "hand -200,-400 at 220"}}}},
        {"TutorialThunderbolt",
         19,
         {{{"thunderbolt", "bubble -300,-300 tutorial_thunderbolt_new_1", "hand 0,0 at -40 mirrored"},
           "booster clicked"},
          {{"buttons 0-8", "bubble -300,-300 tutorial_thunderbolt_new_2", "hand -300,400 at 130"}}}},
        {"TutorialShockwave",
         28,
         {{{"shockwave", "bubble -300,-300 tutorial_shockwave_new_1", "hand 0,0 at -40 mirrored"},
           "booster clicked"},
          {{"buttons 0-9", "bubble -300,-300 tutorial_shockwave_new_2", "hand -350,200 at 130"}}}},
        {"TutorialSuperstorm",
         37,
         {{{"superstorm", "bubble -300,700 tutorial_super_storm_new_1", "hand 0,0 at -40 mirrored"},
           "booster clicked"},
          {{"buttons 0-45", "bubble -300,700 tutorial_super_storm_new_2", "hand 0,250 at 40 mirrored"}}}},
        {"TutorialChakraChargeIntroduced",
         0,
         {{{"chakra charge"}, "pre-level booster on"}, {{"play button"}}},
         "booster4"},
        {"TutorialMinesIntroduced",
         0,
         {{{"mine field"}, "pre-level booster on"}, {{"play button"}}},
         "booster5"},
        {"TutorialRainbowRushIntroduced",
         0,
         {{{"rainbow rush"}, "pre-level booster on"}, {{"play button"}}},
         "booster6"},
    };
    for (const Case& c : cases) Play(c);
}

TEST_F(FeatureTutorialsTest, IntroductionsShowOverTheLevelStartPopup) {
    KPopupPlaceholder::Install();
    popups->ShowPopupNow(PopupType::PopupLevelPlay);
    Frames(2);
    // The element is kept from before the introduction starts, because afterwards the tutorial
    // popup is on top and this one can no longer be reached through Top.
    auto levelPlay = popups->popupStack.Top();
    ASSERT_TRUE(levelPlay);
    bus::Notifier::Instance().Notify(PLBTutorialPopupClosedMessage("booster5"));
    ASSERT_TRUE(NextStep());
    EXPECT_EQ(levelPlay->state, Popups::PopupState::ACTIVE) << "the level start popup stays visible below";
    KPopupPlaceholder::Uninstall();
}

TEST_F(FeatureTutorialsTest, AForcedChakraRunUsesTheShooterTextsOnce) {
    manager->forceChakra = true;
    StartLevel(2);
    // The forced run is given forty frames before the search for its step begins, in addition to
    // the wait inside NextStep.
    Frames(40);
    auto first = NextStep();
    ASSERT_TRUE(first);
    EXPECT_EQ(Describe(*first).back(), "bubble -300,500 tutorial_shooter_chakra");
    CloseStep();
    // Both messages are posted without a frame between them, so the run has to register each one
    // on arrival and not by looking once per frame.
    MessageNamed("read").post();
    MessageNamed("full chakra").post();
    auto second = NextStep();
    ASSERT_TRUE(second);
    EXPECT_EQ(Describe(*second).back(), "bubble -300,500 tutorial_shooter_chakra_2");
    CloseStep();
    MessageNamed("shooter and chakra read").post();
    Frames(2);

    // The test does not clear forceChakra itself. The ordinary texts at level 6 show that the
    // forced run used the flag up.
    StartLevel(6);
    auto ordinary = NextStep();
    ASSERT_TRUE(ordinary);
    EXPECT_EQ(Describe(*ordinary).back(), "bubble -300,500 tutorial_chakra_new_1");
    CloseStep();
    MessageNamed("read").post();
    MessageNamed("full chakra").post();
    auto ordinarySecond = NextStep();
    ASSERT_TRUE(ordinarySecond);
    EXPECT_EQ(Describe(*ordinarySecond).back(), "bubble -300,500 tutorial_chakra_new_2");
}

TEST_F(FeatureTutorialsTest, ReplayingAGuidedLevelStartsWithItsFlagsClear) {
    StartLevel(31);
    ASSERT_TRUE(NextStep());
    CloseStep();
    MessageNamed("colour bomb").post();
    ASSERT_TRUE(NextStep());
    CloseStep();
    // Looks up the registered tutorial by its level and casts it to reach the wait's own state.
    // The cast is null if another class is registered for level 31.
    auto* bomb = dynamic_cast<TutorialColorBomb*>(manager->tutorials().at(31).tutorial.get());
    ASSERT_NE(bomb, nullptr);
    EXPECT_FALSE(bomb->_colorBombCreated.Arrived());
    EXPECT_FALSE(bomb->_colorBombCreated.Subscribed()) << "the step after the wait dropped its handler";

    // The first run already received its colour bomb. Had that arrival been kept, the replay would
    // pass its wait at once and show the second step as soon as the first one closed.
    StartLevel(31);
    auto again = NextStep();
    ASSERT_TRUE(again);
    EXPECT_EQ(Describe(*again)[0], "buttons 5-7");
    CloseStep();
    EXPECT_FALSE(NextStep()) << "a fresh run waits for a new colour bomb";
    MessageNamed("colour bomb").post();
    auto second = NextStep();
    ASSERT_TRUE(second);
    EXPECT_EQ(Describe(*second)[0], "buttons 22-23");
}

// Every key the tutorials fill a bubble from has an English text of its own.
TEST(FeatureTutorialTexts, EveryKeyHasAnEnglishText) {
    // The list is kept by hand, so a tutorial that uses a new key needs an entry here for its text
    // to be checked.
    const char* const keys[] = {
        // one popup
        "tutorial_firefly_new", "tutorial_mine_new", "tutorial_frozen_new", "tutorial_skull_new",
        "tutorial_gumball_new", "tutorial_gem_new", "tutorial_defrost_new", "tutorial_power_up_new",
        "tutorial_timed_new", "tutorial_pearl_new_1", "tutorial_chakra_charge_new", "tutorial_snowball_new",
        "tutorial_shooter_switch_new", "tutorial_gummy_head_new", "tutorial_color_change_new",
        // guided
        "tutorial_aim_new", "tutorial_swap_new_1", "tutorial_dragonfly_new_1", "tutorial_dragonfly_new_2",
        "tutorial_chakra_new_1", "tutorial_chakra_new_2", "tutorial_shooter_chakra",
        "tutorial_shooter_chakra_2", "tutorial_boss_1", "tutorial_boss_2", "tutorial_boss_3",
        "tutorial_color_bomb_new_1", "tutorial_color_bomb_new_2", "tutorial_fireball_new_1",
        "tutorial_fireball_new_2", "tutorial_double_path_new_1", "tutorial_double_path_new_2",
        // boosters
        "tutorial_thunderbolt_new_1", "tutorial_thunderbolt_new_2", "tutorial_shockwave_new_1",
        "tutorial_shockwave_new_2", "tutorial_super_storm_new_1", "tutorial_super_storm_new_2",
        "tutorial_rainbow_new_1", "tutorial_rainbow_new_2"};
    // This test runs without the fixture and needs the real English texts, so it drops whatever
    // table is set before loading the language.
    KLocalization::ResetForTests();
    KLocalization::LoadLanguage("EN");
    std::vector<std::string> texts;
    for (const char* key : keys) {
        const std::string text = KLocalization::Get(key);
        // A key without a text comes back as the key itself, so equality means the text is
        // missing.
        EXPECT_NE(text, key) << key << " has no English text";
        // Each text is compared with those collected so far, so of two equal texts the later key
        // is the one reported. A key listed twice would fail here too.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), text), 0) << key << " repeats another key's text";
        texts.push_back(text);
    }
    // The loaded texts are static as well, and there is no fixture to clear them for the tests
    // that follow.
    KLocalization::ResetForTests();
}

}  // namespace
