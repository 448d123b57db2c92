// The heroine's jump to the next pin after a first win, her arrival's popups, the owl's flight
// that ends the question-mark arrival, the boss leaving his pin, the garden star's flight, her
// walk on the arena's pins, and the figure's sorting fix and sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Placement.h"
#include "gameplay/KMetaData.h"
#include "map/hud/KStarForGardenLerp.h"
#include "map/scene/KAnimationClipRandomizer.h"
#include "map/scene/KPlayerAvatar.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KArenaData.h"
#include "ranking/KSceneArena.h"
#include "support/MapSceneFixture.h"

namespace {

using testsupport::MapSceneTestBase;

// Writes down the jump clip's events as the figure receives them.
class EventRecorder : public engine::Component {
public:
    // Names are kept in order of arrival, so a test can compare the sequence, look at the latest
    // event or count repeats.
    std::vector<std::string> seen;
    // Registration happens in Awake, that is when the component is added, so the recorder has to
    // be on the figure before the first clip event fires. An event fired earlier would be missing
    // from the list.
    void Awake() override {
        for (const char* name : {"LerpToNextPin", "LioraLanded", "WaitForavatarAnimation"})
            engine::AnimationEvents::Register(*this, name, [this, name] { seen.emplace_back(name); });
    }
};

// Shared helpers for the map tests and, by inheritance, the arena tests. Avatar, Figure, Anchor
// and Pin read the map scene, so they need an arrival first; Has, Stack and LevelAsked look at the
// popups and work in both scenes.
class PlayerAvatarTest : public MapSceneTestBase {
protected:
    KPlayerAvatar* Avatar() const { return map->playerBox->GetComponent<KPlayerAvatar>(); }
    engine::GameObject* Figure() const { return Avatar()->lioraRoot.get(); }
    // Pins sit under an anchor object, and the heroine's box is compared with that anchor rather
    // than with the button itself.
    engine::GameObject* Anchor(int32_t level) const { return Pin(level)->gameObject().parent(); }
    std::vector<PopupType> Stack() const {
        std::vector<PopupType> types;
        for (const auto& e : popups->popupStack.elements()) types.push_back(e->type);
        return types;
    }
    bool Has(PopupType type) const { return popups->IsPopupOpened(type); }
    // Finds the level number carried by the open level start popup. The result is -1 when no such
    // popup is open or it has no parameters, so a missing popup fails a comparison with a real
    // level.
    int32_t LevelAsked() const {
        for (const auto& e : popups->popupStack.elements())
            if (e->type == PopupType::PopupLevelPlay && !e->param.empty()) return std::any_cast<int32_t>(e->param[0]);
        return -1;
    }
    // A first win of `level` on a map entry; the recorder is on the figure before the clip runs.
    EventRecorder* WinAndEnter(int32_t level) {
        // The order matters: scores, current level and the move request must be in place before
        // Arrive, since the map reads them while starting. A single frame then leaves the star
        // delay running, which gives time to attach the recorder. WinAndEnter(2) therefore means a
        // win on pin 2 and a jump to pin 3.
        CompleteLevels(level);
        KMetaData::CurrentLevel(level);  // the level start popup made it current
        KFlags::playMovingPlayerAnimation = true;
        Arrive(1);
        return Figure()->AddComponent<EventRecorder>();
    }
};

// Follows the whole chain: blocker up and box on the old pin, wait for the stars, three clip
// events, box on the new pin, blocker closed, start popup for level 3 opened and the request flag
// cleared.
TEST_F(PlayerAvatarTest, FirstWinJumpsFromThePinLeftUnderABlockerAndOpensTheNextLevel) {
    EventRecorder* events = WinAndEnter(2);
    EXPECT_TRUE(map->avatarAnimating);
    EXPECT_EQ(map->prevLevelButton.get(), Pin(2));
    EXPECT_EQ(popups->popupStack.Top()->type, PopupType::PopupBlocker) << "nothing tapped during the move";
    EXPECT_EQ(map->playerBox->transform().localPosition(), Anchor(2)->transform().localPosition());
    const int32_t stars = KPlayer::GetLevelScores().at(2).starsCollected;
    // A length of zero would let the delay comparison below pass without proving any wait.
    EXPECT_GT(Pin(2)->GetStarAnimLength(stars), 0);
    EXPECT_FLOAT_EQ(Avatar()->startDelayTime, Pin(2)->GetStarAnimLength(stars)) << "she waits for the stars";
    EXPECT_EQ(Avatar()->endObject.get(), Anchor(3));

    // Frames are counted at 60 a second, so a delay of 1.5 s gives about 96 frames. The extra 0.1
    // s goes just past the delay, where the clip's first event is still to come.
    Frames(static_cast<int>(60 * (Avatar()->startDelayTime + 0.1f)));
    EXPECT_TRUE(events->seen.empty()) << "nothing before the star award ends";
    // Another 150 frames, 2.5 s, cover the jump and her arrival.
    Frames(150);
    EXPECT_EQ(events->seen, (std::vector<std::string>{"LerpToNextPin", "LioraLanded", "WaitForavatarAnimation"}));
    const engine::Vector3 at = map->playerBox->transform().position(), pin = Anchor(3)->transform().position();
    EXPECT_NEAR(at.x, pin.x, 0.5f);
    EXPECT_NEAR(at.y, pin.y, 0.5f);
    EXPECT_FALSE(Has(PopupType::PopupBlocker));
    EXPECT_EQ(popups->popupStack.Top()->type, PopupType::PopupLevelPlay);
    EXPECT_TRUE(popups->popupStack.Top()->isNewType);
    EXPECT_EQ(LevelAsked(), 3);
    EXPECT_EQ(KMetaData::CurrentLevel(), 3);
    EXPECT_FALSE(KFlags::playMovingPlayerAnimation);
}

// The facing is the sign of the figure's x scale: 10 for a jump to the right, -10 to the left,
// with y unchanged. The second half arrives without the move request and expects her on pin 5 from
// the start, with no blocker.
TEST_F(PlayerAvatarTest, SheFacesTheWaySheJumpsAndStaysPutWithoutTheRequest) {
    // Part 1's road runs to the right only, so the left case bends the target back.
    for (bool left : {false, true}) {
        SCOPED_TRACE(left ? "to the left" : "to the right");
        // Scores from the previous pass are dropped so that level 2 is once more the latest win.
        KPlayer::SetLevelScores({});
        WinAndEnter(2);
        // The target can still be changed here because the jump waits for the star delay. With a
        // start at x 400 it would become 300, and she must turn round.
        if (left) Avatar()->endPosition.x = Avatar()->startPositon.x - 100;
        Frames(240);
        EXPECT_EQ(Figure()->transform().localScale().x, left ? -10.f : 10.f);
        EXPECT_EQ(Figure()->transform().localScale().y, 10.f);
        // The static instance is emptied between passes so that the next arrival does not start
        // with the previous map in it.
        KSceneMap::instance = {};
    }

    KPlayer::SetLevelScores({});
    CompleteLevels(4);
    Arrive(1);
    EXPECT_FALSE(map->avatarAnimating);
    EXPECT_FALSE(Has(PopupType::PopupBlocker));
    EXPECT_EQ(map->playerBox->transform().localPosition(), Anchor(5)->transform().localPosition());
}

// The jump depends on the box still being where the move began. When it is not, the clip is
// skipped, but the arrival step must still run, or the blocker would stay over the map and the
// request flag would remain set.
TEST_F(PlayerAvatarTest, ABoxMovedBeforeTheJumpSkipsItButStillArrives) {
    EventRecorder* events = WinAndEnter(3);
    // Done while the star delay runs, so the difference is there when the jump is due.
    map->playerBox->transform().SetLocalPosition(Anchor(4)->transform().localPosition());
    Frames(240);
    EXPECT_TRUE(events->seen.empty()) << "no jump";
    EXPECT_FALSE(Has(PopupType::PopupBlocker)) << "no blocker left over the map";
    EXPECT_EQ(LevelAsked(), 4);
    EXPECT_FALSE(KFlags::playMovingPlayerAnimation);
}

// Calls the arrival step directly, with no jump, and varies the flags it reads. The level is the
// one after the last scored, so 4 gives 5, and it stops at the last level: 80 gives 80, not 81.
TEST_F(PlayerAvatarTest, ArrivalOpensWhatTheFlagsAskFor) {
    struct Case {
        const char* name;
        // Levels 1 up to this number are completed before the arrival.
        int32_t scored;
        bool skip, questionMark, rate;
        std::vector<PopupType> opened;  // besides the blocker of the question mark
        int32_t level;                  // asked of the start popup, or the current level
    } cases[] = {
        {"the next level's start popup", 4, false, false, false, {PopupType::PopupLevelPlay}, 5},
        {"a flag on its own only clears itself", 4, true, false, false, {}, 5},
        {"the rate prompt", 4, true, false, true, {PopupType::PopupRate}, 5},
        {"the owl's notice and the level", 5, true, true, false,
         {PopupType::PopupVaduNotification, PopupType::PopupLevelPlay}, 6},
        {"the quest unlock level keeps only the notice", 70, true, true, false, {PopupType::PopupVaduNotification}, 71},
        {"every level scored gives the last", 80, false, false, false, {PopupType::PopupLevelPlay}, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KPlayer::SetLevelScores({});
        CompleteLevels(c.scored);
        Arrive();
        // Whatever the map opened by itself is removed, so the stack afterwards holds just what
        // this step left or added.
        popups->popupStack.Clear();
        popups->ShowPopupOver(PopupType::PopupBlocker);  // the move's
        KPlayerAvatar::skipOpenPopup = c.skip;
        KSceneMap::questionMarkMapOpening = c.questionMark;
        KSceneMap::showRatePopup = c.rate;
        // Raised in all rows, although none expects a popup from it, to show that the step clears
        // it whatever else it does.
        KSceneMap::playGardenAvailableAnimation = true;
        Avatar()->WaitForAvatarAnimation();

        std::vector<PopupType> opened;
        // The blocker is left out here and checked on its own below. Both lists are sorted because
        // the order of opening is not part of this test.
        for (PopupType t : Stack())
            if (t != PopupType::PopupBlocker) opened.push_back(t);
        std::sort(opened.begin(), opened.end());
        std::vector<PopupType> expected = c.opened;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(opened, expected);
        EXPECT_EQ(Has(PopupType::PopupBlocker), c.questionMark) << "the move's closed, the owl's opened";
        EXPECT_EQ(KMetaData::CurrentLevel(), c.level);
        if (Has(PopupType::PopupLevelPlay)) {
            EXPECT_EQ(LevelAsked(), c.level);
        }
        // The flags are requests for one arrival. One left set would open its popup, or suppress
        // one, on the next arrival.
        EXPECT_FALSE(KPlayerAvatar::skipOpenPopup);
        EXPECT_FALSE(KSceneMap::questionMarkMapOpening);
        EXPECT_FALSE(KSceneMap::playGardenAvailableAnimation);
        EXPECT_EQ(KSceneMap::showRatePopup, false);
        KSceneMap::instance = {};
    }
}

// After the jump the blocker has a second reason to stay: the owl is leaving the pin. It closes
// when the owl's handle goes empty, while the notice remains open for the player.
TEST_F(PlayerAvatarTest, TheOwlsFlightAfterTheFirstWinOfLevelFiveClosesTheBlocker) {
    // Both flags are set before the entry, because the map places the owl while it starts and the
    // arrival step reads them later.
    KPlayerAvatar::skipOpenPopup = true;
    KSceneMap::questionMarkMapOpening = true;
    EventRecorder* events = WinAndEnter(5);
    ASSERT_NE(map->vaduOnPinInitialized.get(), nullptr) << "the owl moved to the question-mark pin";
    // Stops at the clip's last event, which is the moment between her arrival and the end of the
    // owl's flight.
    RunUntil([&] { return !events->seen.empty() && events->seen.back() == "WaitForavatarAnimation"; });
    EXPECT_TRUE(Has(PopupType::PopupBlocker)) << "held while the owl flies";
    EXPECT_TRUE(Has(PopupType::PopupVaduNotification));
    EXPECT_TRUE(RunUntil([&] { return !map->vaduOnPinInitialized.get(); }, 120));
    EXPECT_FALSE(Has(PopupType::PopupBlocker));
    EXPECT_TRUE(Has(PopupType::PopupVaduNotification));
}

// Refresh adds 10 to a sprite's sorting order the first time it meets it and remembers the object.
// Two calls therefore give 0 to 10 and 3 to 13, not 20 and 23.
TEST_F(PlayerAvatarTest, RefreshRaisesEachSpriteOnceAndForgetsDestroyedOnes) {
    CompleteLevels(2);
    Arrive();
    auto* events = Figure()->GetComponent<KLioraMapAnimationEvents>();
    ASSERT_NE(events, nullptr);
    auto* hidden = engine::GameObject::Create("Hidden", Figure());
    // The second sprite sits on an inactive object, so a search limited to active children would
    // miss it and leave its order at 3.
    hidden->SetActive(false);
    auto* a = engine::GameObject::Create("A", Figure())->AddComponent<engine::SpriteRenderer>();
    auto* b = hidden->AddComponent<engine::SpriteRenderer>();
    b->SetSortingOrder(3);
    events->Refresh();
    events->Refresh();
    EXPECT_EQ(a->sortingOrder(), 10);
    EXPECT_EQ(b->sortingOrder(), 13) << "inactive ones too";
    engine::GameObject::Destroy(&a->gameObject());
    // Destruction takes effect with the frame, so one has to pass before Refresh can drop the
    // entry. The sprite on the hidden object is then the one left in the list.
    Frames(1);
    events->Refresh();
    EXPECT_EQ(events->appliedGameobjects.size(), 1u);
}

// Compares the ordered list of her clips, so a missing, repeated or swapped sound fails.
TEST_F(PlayerAvatarTest, TheJumpSoundsItsTakeOffAndItsLanding) {
    EventRecorder* events = WinAndEnter(2);
    // The cast to a reference throws if the active device is not the recorder. Clearing it removes
    // the sounds of the map's arrival.
    auto& recorder = dynamic_cast<engine::AudioRecorder&>(engine::Audio::device());
    recorder.Clear();
    RunUntil([&] { return !events->seen.empty() && events->seen.back() == "WaitForavatarAnimation"; });
    std::vector<std::string> jump;
    // Other sounds may play during the jump, so the list is narrowed to paths that contain her
    // name.
    for (const std::string& clip : recorder.Played())
        if (clip.find("Liora") != std::string::npos) jump.push_back(clip);
    EXPECT_EQ(jump, (std::vector<std::string>{"FX/Sounds/LioraJump", "FX/Sounds/LioraLand"}));
}

// On a boss pin the arrival has two steps. The clip's last event starts the boss's leaving
// animation under the blocker; when that ends, the pin loses its boss look, the blocker closes and
// the start popup for level 10 opens.
TEST_F(PlayerAvatarTest, OnTheBossPinTheBossLeavesBeforeSheArrives) {
    EventRecorder* events = WinAndEnter(9);
    ASSERT_TRUE(Pin(10)->bossLevel) << "the last pin of part 1 has the boss look";
    engine::GameObject* boss = map->vizozud_mapPin.get();
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(boss->activeInHierarchy()) << "he waits beside his pin";
    RunUntil([&] { return !events->seen.empty() && events->seen.back() == "WaitForavatarAnimation"; });
    EXPECT_EQ(boss->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().name, "VizozudMap_leave");
    EXPECT_TRUE(Has(PopupType::PopupBlocker)) << "held while he leaves";
    EXPECT_FALSE(Has(PopupType::PopupLevelPlay));
    // The popup has to follow within the limit of 60, without a second event from her own clip.
    // The count below confirms that the clip reported its end once.
    EXPECT_TRUE(RunUntil([&] { return Has(PopupType::PopupLevelPlay); }, 60));
    EXPECT_FALSE(Pin(10)->bossLevel);
    EXPECT_FALSE(Has(PopupType::PopupBlocker));
    EXPECT_EQ(LevelAsked(), 10);
    EXPECT_EQ(std::count(events->seen.begin(), events->seen.end(), "WaitForavatarAnimation"), 1)
        << "the clip ends once; the second step is the boss's";

    // Without the figure (a cut-scene took it) she arrives at once.
    KSceneMap::instance = {};
    events = WinAndEnter(9);
    // Destroyed during the star delay, so the figure is gone by the time she lands and there is no
    // leaving animation to wait for. The start popup must then be open at the clip's last event.
    engine::GameObject::Destroy(map->vizozud_mapPin.get());
    RunUntil([&] { return !events->seen.empty() && events->seen.back() == "WaitForavatarAnimation"; });
    EXPECT_FALSE(Has(PopupType::PopupBlocker));
    EXPECT_EQ(LevelAsked(), 10);
}

// Reads the animator's idleTransition after each draw, first for the set of values and then for
// their spread, and last checks that ShowHideVizozud is a toggle.
TEST_F(PlayerAvatarTest, TheBossFigureVariesItsIdleAndCutScenesHideAndShowIt) {
    CompleteLevels(5);
    Arrive();
    engine::GameObject* boss = map->vizozud_mapPin.get();
    ASSERT_NE(boss, nullptr);
    auto* figure = boss->GetComponent<KAnimationClipRandomizer>();
    std::set<int> seen;
    // With four equally likely values, 200 draws miss a given one with a chance of 0.75 to the
    // power 200, practically zero.
    for (int i = 0; i < 200; ++i) {
        figure->PlayRandomClip();
        seen.insert(boss->GetComponent<engine::Animator>()->GetInteger("idleTransition"));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    // Each as likely: 4000 draws of the fixed-seed generator land near 1000 apiece.
    std::map<int, int> counts;
    for (int i = 0; i < 4000; ++i) {
        figure->PlayRandomClip();
        ++counts[boss->GetComponent<engine::Animator>()->GetInteger("idleTransition")];
    }
    // The standard deviation here is about 27, the root of 4000 x 0.25 x 0.75, so a tolerance of
    // 120 is more than four of them and still catches a skewed choice.
    for (int idle = 0; idle < 4; ++idle) EXPECT_NEAR(counts[idle], 1000, 120) << idle;
    const bool shown = boss->activeSelf();
    // Two calls must restore the first state, whichever that was.
    figure->ShowHideVizozud();
    EXPECT_NE(boss->activeSelf(), shown);
    figure->ShowHideVizozud();
    EXPECT_EQ(boss->activeSelf(), shown);
}

// Compares the two sides of the limit: after level 63 she jumps straight after the award, after
// level 64 a star flies to the garden button first and her jump waits for it.
TEST_F(PlayerAvatarTest, PastTheGardenLevelTheStarFliesToTheGardenButtonBeforeSheLeaves) {
    // The star is looked up afresh at each call because it appears and is destroyed while frames
    // run; a kept pointer would dangle. Null means there is no star at that moment.
    auto star = [&]() -> engine::GameObject* {
        auto* lerp = map->backgroundRect->gameObject().GetComponentInChildren<KStarForGardenLerp>(true);
        return lerp ? &lerp->gameObject() : nullptr;
    };
    // Up to the garden's own level she leaves after the award, with no star.
    EventRecorder* events = WinAndEnter(63);
    RunUntil([&] { return !events->seen.empty(); }, 240);
    EXPECT_EQ(events->seen.front(), "LerpToNextPin");
    // Expected to run to its limit without finding a star, so its result is not asserted; the next
    // line checks that there is still none.
    RunUntil([&] { return star() != nullptr; }, 60);
    EXPECT_EQ(star(), nullptr);

    KSceneMap::instance = {};
    events = WinAndEnter(64);
    // These hold the new garden count until the star lands. The button's text and bar are checked
    // after the flight, where 7/15 fills the bar to about 0.467.
    map->gardenStarsIcontext = "7/15";
    map->gardenStarsIconBar = 7 / 15.f;
    // Stops two frames before the delay ends: 1.5 s would give 88 of 90 frames. The star must then
    // appear within the next 10.
    Frames(static_cast<int>(60 * Avatar()->startDelayTime) - 2);
    EXPECT_EQ(star(), nullptr) << "not before the award has played";
    ASSERT_TRUE(RunUntil([&] { return star() != nullptr; }, 10));
    engine::Vector3 from = Anchor(64)->transform().localPosition();
    // The star flies at depth 0, so the anchor's own z is taken out of the comparison.
    from.z = 0;
    EXPECT_EQ(star()->transform().localPosition(), from) << "from the pin left";

    const engine::GameObject& garden = map->gardenButton->gameObject();
    // The position is saved while the star still exists, since it is already destroyed when the
    // wait ends. The last value saved is where it landed, to within the tolerance of 2.
    engine::Vector3 last{};
    ASSERT_TRUE(RunUntil([&] {
        if (engine::GameObject* s = star()) last = s->transform().position();
        return star() == nullptr;
    }, 180));
    EXPECT_TRUE(events->seen.empty()) << "she waited for the star";
    EXPECT_NEAR(last.x, garden.transform().position().x, 2);
    EXPECT_NEAR(last.y, garden.transform().position().y, 2);
    EXPECT_EQ(map->gardenStarsText->text(), "7/15");
    EXPECT_FLOAT_EQ(map->gardenBarFill->fillAmount(), 7 / 15.f);
    // The jump plays on the animator's layer 1, not on its base layer.
    EXPECT_EQ(map->gardenIconAnimator->GetCurrentAnimatorStateInfo(1).name, "GardenIconJumpUp");
    // The award has already been waited for, so the delay is zero and the jump can start without a
    // second pause.
    EXPECT_EQ(Avatar()->startDelayTime, 0);
    RunUntil([&] { return !events->seen.empty() && events->seen.back() == "WaitForavatarAnimation"; });
    EXPECT_EQ(LevelAsked(), 65);
    EXPECT_FALSE(Has(PopupType::PopupBlocker));
}

// ---- The arena's pins ------------------------------------------------------------------------

// A bare "SceneArena": a background with three pins in a row and the heroine's box on pin 0.
void BuildArena(engine::Scene&) {
    using namespace engine;
    // Builds the part of the arena the walk uses. The background is scaled by 1.85 and holds both
    // pins and box, so their local positions can be compared directly, while distances on the
    // canvas are 1.85 times as long.
    GameObject* canvas = DefaultControls::CreateCanvas("ArenaCanvas", {540, 960});
    GameObject* background = GameObject::Create("Background", canvas);
    auto* rect = PlaceWithPivot(background, {0, 0}, {0, 0}, {1500, 960}, {0, 0});
    background->transform().SetLocalScale({1.85f, 1.85f, 1});
    // The pins stand at x 200, 500 and 800, all at y 400, so a step from one to the next is 300
    // local units or 555 on the canvas.
    for (int i = 0; i < 3; ++i)
        CreatePlaced(background, "Pin" + std::to_string(i), {0, 0}, {90, 90}, {200.f + 300 * i, 400});
    // Same place and size as pin 0, where the walk begins.
    GameObject* box = CreatePlaced(background, "PlayerBox", {0, 0}, {90, 90}, {200, 400});
    GameObject* liora = CreatePlaced(box, "Liora", {0.5f, 0.5f}, {8, 12}, {-4, 115});
    liora->transform().SetLocalScale({10, 10, 1});
    auto* animator = liora->AddComponent<Animator>();
    animator->LoadController("Liora");
    liora->AddComponent<KLioraMapAnimationEvents>();
    box->AddComponent<KItemLerper>();
    auto* avatar = box->AddComponent<KPlayerAvatar>();
    // The avatar's references are filled in by hand because nothing else in this bare scene links
    // them to the figure. The arena's own references follow below for the same reason.
    avatar->lioraAnimator = animator->handle<Animator>();
    avatar->lioraRoot = liora->handle();
    auto* arena = canvas->AddComponent<KSceneArena>();
    arena->backgroundRect = rect->handle<RectTransform>();
    arena->playerBox = box->handle();
}

// Swaps the map for the bare arena scene and stores a record to play from. The tests enter the
// scene, prepare a walk or call the arrival step directly, and read the result from the static
// level fields and the popup stack.
class ArenaWalkTest : public PlayerAvatarTest {
protected:
    ArenaWalkTest() {
        // Registered and stored before any Enter call, which loads the scene by this name and
        // reads the record back.
        engine::SceneManager::Register("SceneArena", BuildArena);
        KArenaData record;
        record.canDie = false;
        // One level scored and two not: the first unplayed one is index 1, level number 17. The
        // tests below rely on both values.
        record.arenaLevels = {{12, 500, {}}, {17, 0, {}}, {23, 0, {}}};
        KPlayerPrefs::SetArenaData(KPlayerPrefs::Serialize(record));
        KPlayerPrefs::SetArenaLives(3);
        KArenaData::arenaPlaying = true;
    }
    // These statics belong to the whole process. With arenaPlaying left true, later map tests
    // would run as if an arena were being played.
    ~ArenaWalkTest() override {
        KArenaData::arenaPlaying = false;
        KArenaData::arenaLevelIndex = KArenaData::arenaLevelNumber = 0;
    }
    // Loads the scene, gives it two frames to start and copies the stored record into it. The
    // result is null if the scene has not set its instance; a record must be stored beforehand,
    // because the lookup is dereferenced.
    KSceneArena* Enter() {
        engine::SceneManager::LoadScene("SceneArena");
        Frames(2);
        KSceneArena* arena = KSceneArena::instance.get();
        if (arena) arena->arenaData = *KArenaData::GetArenaDataFromDevice();
        return arena;
    }
    static engine::GameObject* ArenaPin(int i) {
        return KSceneArena::instance->backgroundRect->gameObject().FindChild("Pin" + std::to_string(i));
    }
    static KPlayerAvatar* Walker() { return KSceneArena::instance->playerBox->GetComponent<KPlayerAvatar>(); }
    // What the arena scene sets before her walk from pin 0 to pin 1.
    static void PrepareWalk() {
        KPlayerAvatar* avatar = Walker();
        avatar->startPositon = avatar->gameObject().transform().localPosition();
        // The target is the pin plus (-4, 115), the same offset BuildArena gives the figure inside
        // the box. The box itself is still expected to end on the pin.
        avatar->endPosition = ArenaPin(1)->transform().localPosition() + engine::Vector3{-4, 115, 0};
        avatar->startObject = avatar->gameObject().handle();
        avatar->endObject = ArenaPin(1)->handle();
        avatar->startDelayTime = 0;
    }
};

// The walk is held while waitForClaimReward is set and goes on by itself once it is cleared. The
// background then scrolls with her, the matching burst plays and the start popup asks for level
// 17.
TEST_F(ArenaWalkTest, SheWaitsForTheChestThenWalksWithTheViewAndAsksForTheFirstUnplayedLevel) {
    KSceneArena* arena = Enter();
    ASSERT_NE(arena, nullptr);
    // Challenge pins whose burst waits for one and for two completed levels.
    std::vector<engine::ParticleSystem*> bursts;
    for (int on : {1, 2}) {
        engine::GameObject* object = engine::GameObject::Create("Burst" + std::to_string(on), ArenaPin(on));
        auto* particles = object->AddComponent<engine::ParticleSystem>();
        // Stopped first, so a burst found playing later was started by the landing.
        particles->Stop(true);
        object->AddComponent<MCLioraJumpPlayParticle>()->OnLevel = on;
        bursts.push_back(particles);
    }
    PrepareWalk();
    arena->waitForClaimReward = true;
    Walker()->MoveLiora();
    Frames(30);
    auto* figure = Walker()->lioraAnimator.get();
    EXPECT_NE(figure->GetCurrentAnimatorStateInfo().name, "Liora_jump") << "the chest popup is open";
    // The walk counts as under way during the wait, although the jump clip has not started.
    EXPECT_TRUE(Walker()->lioraJumping);

    arena->waitForClaimReward = false;
    float viewAt = 0;
    ASSERT_TRUE(RunUntil([&] {
        // The background moves left as she walks right, so the furthest point is the lowest x.
        // Keeping the minimum records it even if the view shifts again before the popup opens.
        viewAt = std::min(viewAt, arena->backgroundRect->anchoredPosition().x);
        return Has(PopupType::PopupLevelPlay);
    }, 180));
    const engine::Vector3 at = Walker()->gameObject().transform().position(), pin = ArenaPin(1)->transform().position();
    EXPECT_NEAR(at.x, pin.x, 0.5f);
    // Pin 1 is at local x 500; at a scale of 1.85 the background has to move 925 to the left.
    EXPECT_NEAR(viewAt, -1.85f * 500, 5) << "the view followed her to pin 1";
    EXPECT_FALSE(Walker()->lioraJumping);
    EXPECT_EQ(KArenaData::arenaLevelNumber, 17);
    EXPECT_EQ(KArenaData::arenaLevelIndex, 1);
    EXPECT_EQ(LevelAsked(), 17);
    EXPECT_EQ(KMetaData::CurrentLevel(), 17);
    EXPECT_TRUE(bursts[0]->isPlaying()) << "one level completed";
    EXPECT_FALSE(bursts[1]->isPlaying());
}

// The arena counterpart of the moved box on the map: no jump, lioraJumping cleared, and the level
// asked for comes from the arena record.
TEST_F(ArenaWalkTest, ABoxMovedBeforeTheJumpStillAsksForTheArenaLevel) {
    Enter();
    PrepareWalk();
    Walker()->gameObject().transform().SetLocalPosition(ArenaPin(2)->transform().localPosition());
    Walker()->MoveLiora();
    Frames(2);
    EXPECT_NE(Walker()->lioraAnimator->GetCurrentAnimatorStateInfo().name, "Liora_jump");
    EXPECT_FALSE(Walker()->lioraJumping);
    EXPECT_EQ(LevelAsked(), 17) << "the arena's arrival, not the map's";
}

// Calls the arena's arrival step directly. It picks the first level with a score of 0, even when a
// later one is scored, and the lives decide which popup opens for it.
TEST_F(ArenaWalkTest, TheArenaArrivalAsksForWhatTheRecordAndTheLivesAllow) {
    struct Case {
        const char* name;
        std::vector<int32_t> scores;
        int32_t lives;
        PopupType opened;
        int32_t index;
    } cases[] = {
        {"the first level without a score", {500, 0, 0}, 3, PopupType::PopupLevelPlay, 1},
        {"a gap counts as unplayed", {0, 800, 0}, 3, PopupType::PopupLevelPlay, 0},
        {"no lives: the more-lives popup", {500, 0, 0}, 0, PopupType::PopupMoreLives, 1},
        {"every level scored: nothing", {500, 600, 700}, 3, PopupType::None, -1},
    };
    Enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Level numbers are 12 plus 5 for each index, here 12, 17 and 22, so the number expected
        // for index 1 is 17.
        KArenaData record;
        for (size_t i = 0; i < c.scores.size(); ++i)
            record.arenaLevels.push_back({static_cast<int32_t>(12 + 5 * i), c.scores[i], {}});
        KPlayerPrefs::SetArenaData(KPlayerPrefs::Serialize(record));
        KPlayerPrefs::SetArenaLives(c.lives);
        // The value -1 shows whether the step wrote anything. When all levels are scored, the
        // index must still be -1 afterwards.
        KArenaData::arenaLevelIndex = KArenaData::arenaLevelNumber = -1;
        popups->popupStack.Clear();
        Walker()->lioraJumping = true;
        Walker()->WaitForAvatarAnimationArena();
        EXPECT_FALSE(Walker()->lioraJumping);
        EXPECT_EQ(Top(), c.opened);
        EXPECT_EQ(KArenaData::arenaLevelIndex, c.index);
        // Both popups receive the level number as their first parameter. The last row opens
        // nothing and has no parameters to read.
        if (c.index >= 0) {
            EXPECT_EQ(KArenaData::arenaLevelNumber, 12 + 5 * c.index);
            EXPECT_EQ(std::any_cast<int32_t>(TopParameters().at(0)), 12 + 5 * c.index);
        }
    }
    // Nothing stored reads as nothing to ask for.
    KPlayerPrefs::SetArenaData("");
    popups->popupStack.Clear();
    Walker()->WaitForAvatarAnimationArena();
    EXPECT_EQ(Top(), PopupType::None);
}

// The burst needs three things at once: an arena being played, a challenge, and OnLevel equal to
// the number of scored levels, which is 1 in the stored record. Each later row breaks one of them.
TEST_F(ArenaWalkTest, TheLandingBurstPlaysOnlyOnItsChallengePinWhileAnArenaIsPlayed) {
    struct Case {
        const char* name;
        bool playing, challenge;
        int32_t onLevel;
        bool plays;
    } cases[] = {
        {"its pin of the challenge", true, true, 1, true},
        {"another pin", true, true, 2, false},
        {"the arena, not the challenge", true, false, 1, false},
        {"no arena level played", false, true, 1, false},
    };
    KSceneArena* arena = Enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KArenaData::arenaPlaying = c.playing;
        // A challenge is the record whose canDie is false, hence the negation.
        arena->arenaData.canDie = !c.challenge;
        engine::GameObject* object = engine::GameObject::Create("Burst", ArenaPin(1));
        auto* particles = object->AddComponent<engine::ParticleSystem>();
        particles->Stop(true);
        object->AddComponent<MCLioraJumpPlayParticle>()->OnLevel = c.onLevel;
        // One frame lets the new component start listening before the event is raised by hand.
        Frames(1);
        KLioraMapAnimationEvents::OnLioraBeginLandLvlPin.Invoke();
        EXPECT_EQ(particles->isPlaying(), c.plays);
        // Deactivating must remove the listener from the static event. The particles are stopped
        // again because the first row has left them playing, which would hide the result.
        object->SetActive(false);
        particles->Stop(true);
        KLioraMapAnimationEvents::OnLioraBeginLandLvlPin.Invoke();
        EXPECT_FALSE(particles->isPlaying()) << "no listener while disabled";
        // Removed so that bursts from finished rows do not pile up on the pin.
        engine::GameObject::Destroy(object);
    }
}

}  // namespace
