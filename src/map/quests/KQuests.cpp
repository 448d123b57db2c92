/*
 * Keeps the player's quest list in KPlayer::quests, where positions 0 to 2 are the cards and
 * position 3 onward is the waiting queue. A quest enters the list with a provisional goal, and
 * RandomizeQuest later rolls its count, reward and title. After a level, CheckIfCompletedQuests
 * adds progress to the active quests and raises popup flags for finished ones. CompleteQuest then
 * calls SwapQuests, which takes a candidate from GetNextQuest, rolls it, puts it at position 3 and
 * has CycleQuest remove the old one, so the newcomer slides onto a card. Most functions work on
 * copies, so entries are found again through IndexOf by localId, with the title as fallback.
 */
#include "map/quests/KQuests.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "analytics/EvQuestCompleted.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/Log.h"
#include "foundation/KGameSettings.h"
#include "foundation/KGameSettingsTables.h"
#include "foundation/KLocalization.h"
#include "foundation/TimeProvider.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/LevelStatsForQuest.h"
#include "map/chapters/KChapters.h"
#include "map/chapters/UserJourneyConfig.h"
#include "map/quests/KQuestCard.h"
#include "map/scene/KPlayerAvatar.h"
#include "map/scene/KSceneMap.h"
#include "player/DBSaveParameter.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/KSaveLoad.h"
#include "player/Quest.h"
#include "shell/KDebug.h"
#include "social/network/KSingletoneFacebook.h"
#include "social/network/PlaceholderAvatars.h"

namespace {

using QuestType = KQuests::QuestType;
using QuestCondition = KQuests::QuestCondition;
using RewardType = KQuests::RewardType;

// Doubles as a marker: AddFacebookQuests searches the list for this exact title before it adds
// another such quest.
constexpr const char* kSendLivesTitle = "quest6";
// Five hours, used for the replacement quest and again for each step behind a card that is still
// waiting.
constexpr double kSwapWaitMinutes = 300;
// Limits how often GetNextQuest rotates the queue before it throws the queue away and rebuilds it.
constexpr int32_t kPassesBeforeFallback = 1000;

// Common shape of the built-in quests: they pay potions and leave the second ball kind open. The
// caller chooses the starting count, because a LEVELS quest starts at the levels already beaten
// and not at zero.
Quest Make(std::string title, QuestType type, int32_t required, int32_t completed, int32_t reward,
           engine::DateTime start, QuestCondition condition, KBallType primary = KBallType::any) {
    return Quest(std::move(title), "", "", required, completed, reward, RewardType::POTIONS, type, start,
                 false, primary, KBallType::any, condition);
}

// The 300 potions hold until RandomizeQuest rolls the quest, which sets 200 for this type.
Quest SendLivesQuest(engine::DateTime now) {
    return Make(kSendLivesTitle, QuestType::SENDLIVES, 5, 0, 300, now.AddSeconds(3), QuestCondition::NORMAL);
}

std::string L(const std::string& key) {
    return KLocalization::Get(key);
}

// The first option on heads.
bool Heads(engine::Random& rng) {
    return rng.Next(2) == 0;
}

// The number of levels with a score is used as the highest level beaten, so Scored() + 1 is the
// next level to play.
int32_t Scored() {
    return KPlayer::GetLevelScoresCount();
}

bool IsPowerUp(KBallType kind) {
    return kind == KBallType::red_stop || kind == KBallType::red_slow || kind == KBallType::red_reverse ||
           kind == KBallType::red_plus5;
}

// Returns the amount to add to completedCount, not a new total. CheckIfCompletedQuests does the
// adding and the clamping.
int32_t Progress(const Quest& quest, const LevelStatsForQuest* stats, bool levelCompleted) {
    // Outside a running level there is no KMain instance, so the level comes from the metadata
    // instead.
    const int32_t level =
        KMain::Instance() ? KMain::Instance()->currentLevel.levelIndex : KMetaData::CurrentLevel();
    // LEVELS is decided in a switch of its own, ahead of the null check, because it needs no
    // statistics and must still advance when stats is null.
    switch (quest.questType) {
        // With 12 counted, beating level 15 returns 3 and brings the count to 15. Replaying level
        // 10 returns 0, so the count does not fall.
        case QuestType::LEVELS:
            // Not an addition: the quest counts up to the highest level beaten.
            return levelCompleted ? std::max(quest.completedCount, level) - quest.completedCount : 0;
        default:
            break;
    }
    if (!stats) return 0;
    switch (quest.questType) {
        // Ball counts ignore levelCompleted, so a lost level still adds to them, unlike the
        // VIZOZUD and STARS cases below.
        case QuestType::BALLS:
            return quest.ballPrimary == KBallType::any ? static_cast<int32_t>(stats->allDestroyedBalls.size())
                                                       : stats->GetNumberOf(quest.ballPrimary);
        case QuestType::BOOSTERS: {
            // A tutorial level hands out its boosters: they do not count.
            if (KGameSettingsTables::tutorialLevels().count(level)) return 0;
            if (quest.ballPrimary != KBallType::any) return stats->GetNumberOf(quest.ballPrimary);
            // A quest for any booster adds up the three concrete kinds from possibleBoosterTypes.
            return stats->GetNumberOf(KBallType::thunder_ball) + stats->GetNumberOf(KBallType::fire_ball) +
                   stats->GetNumberOf(KBallType::light_ball);
        }
        case QuestType::FLOWERS:
            return stats->collectedFlowers;
        case QuestType::COMBOS:
            return stats->GetNumberOf(quest.ballPrimary);
        case QuestType::VIZOZUD:
            return levelCompleted ? stats->vizozudStandsDestroyed : 0;
        case QuestType::DESTROYEDWITH:
            return stats->GetNumberOf(quest.ballPrimary, quest.ballSecondary);
        case QuestType::STARS:
            return levelCompleted ? stats->newStarsWon : 0;
        // GARDEN, the two friend types and TRIBES have no level statistics. They move through
        // AddUpgradedGardenArea, AddFacebookData and TribeJoined.
        default:
            return 0;
    }
}

// Picks the ball kind first, then a count and reward that suit it, and builds the title last
// because the wording depends on both. The index ranges rely on the order of
// possibleTypesForBallsQuest.
void RandomizeBalls(engine::Random& rng, Quest& quest) {
    quest.completedCount = 0;
    const auto& kinds = KQuests::possibleTypesForBallsQuest;
    std::string verb = L("quest_balls_destroy");
    std::string noun;
    // Seven rolls in ten give a plain colour from index 1 up, with a fixed goal of 200 balls for
    // 200 potions. Index 0, any, is not drawn here.
    if (rng.NextDouble() < 0.7) {
        quest.ballPrimary = kinds[static_cast<size_t>(rng.Range(1, 7))];
        quest.requiredCount = 200;
        quest.rewardAmount = 200;
    } else {
        const KBallType kind = kinds[static_cast<size_t>(rng.Range(7, 16))];
        quest.ballPrimary = kind;
        // Power-ups get much smaller goals than the other special balls: 5 for 100 or 10 for 200.
        if (IsPowerUp(kind)) {
            const bool few = Heads(rng);
            quest.requiredCount = few ? 5 : 10;
            quest.rewardAmount = few ? 100 : 200;
        } else {
            // Both tables are read with the same index, so an i of 1 asks for 50 balls and pays
            // 200. Dragonflies pay 300 whatever the count.
            static constexpr int32_t counts[] = {25, 50, 100};
            static constexpr int32_t prizes[] = {100, 200, 300};
            const size_t i = static_cast<size_t>(rng.Range(1, 3));
            quest.requiredCount = counts[i];
            quest.rewardAmount = kind == KBallType::ball_dragonFly ? 300 : prizes[i];
        }
    }
    const KBallType kind = quest.ballPrimary;
    const std::string name = ToString(kind);
    if (kind == KBallType::firefly_ball) {
        verb = L("quest_balls_release");
        noun = L("quest_balls_fireflies");
    } else if (kind == KBallType::skull_ball) {
        noun = L("quest_balls_skull") + " " + L("quest_balls_marbles");
    } else if (kind == KBallType::pearl_ball) {
        noun = L("quest_balls_pearl") + " " + L("quest_balls_marbles");
    } else if (kind == KBallType::mine_ball) {
        verb = L("quest_balls_hit");
        noun = L("quest_balls_mines");
    } else if (kind == KBallType::ball_dragonFly) {
        verb = L("quest_balls_release");
        noun = L("quest_balls_dragonflies");
    } else if (IsPowerUp(kind)) {
        // Keeps the part of the name after its first underscore, so red_stop reads as stop. A name
        // without one would stay whole, since npos + 1 wraps to 0.
        verb = L("quest_balls_use") + " " + name.substr(name.find('_') + 1) + " " + L("quest_balls_power_up");
        noun = L("quest_balls_times");
    } else {
        // Plain colours are translated through keys made from the ball name, such as color_red, so
        // a new colour needs a matching text entry.
        noun = L("color_" + name) + " " + L("quest_balls_marbles");
    }
    quest.title = verb + " " + std::to_string(quest.requiredCount) + " " + noun;
}

void RandomizeBoosters(engine::Random& rng, Quest& quest) {
    const int32_t scored = Scored();
    // The number of leading entries of possibleBoosterTypes that may be drawn. With 30 levels
    // scored it is 3, which allows any, thunder and fire but not yet light.
    const int32_t offered = scored < 28 ? 2 : scored < 37 ? 3 : 4;
    const KBallType kind = KQuests::possibleBoosterTypes[static_cast<size_t>(rng.Next(offered))];
    quest.ballPrimary = kind;
    // One coin sets count, reward and wording together: once for 300 or twice for 500. The title
    // below reads the same flag, so it cannot disagree with the goal.
    const bool once = Heads(rng);
    quest.requiredCount = once ? 1 : 2;
    quest.rewardAmount = once ? 300 : 500;
    const std::string name = kind == KBallType::fire_ball      ? L("shockwave")
                             : kind == KBallType::thunder_ball ? L("thunderbolt")
                             : kind == KBallType::light_ball   ? L("superstorm")
                                                               : L("any");
    quest.title = L("quest_balls_use") + " " + name + " " + L("quest_booster") + " " +
                  (once ? L("quest_booster_once") : "2 " + L("quest_balls_times"));
}

// The reward is a flat 300 for each kind, and only the count varies.
void RandomizeCombos(engine::Random& rng, Quest& quest) {
    const KBallType kind = KQuests::possibleComboTypes[static_cast<size_t>(rng.Next(3))];
    quest.ballPrimary = kind;
    const int32_t n = rng.Range(2, 5);
    quest.rewardAmount = 300;
    // Chakra fills are asked for in threes: a roll of 4 becomes 12 fills, while the other two
    // combos would ask for 4.
    if (kind == KBallType::firechakra_ball) {
        quest.requiredCount = 3 * n;
        quest.title =
            L("quest_combos_fill_chakra") + " " + std::to_string(3 * n) + " " + L("quest_balls_times");
        return;
    }
    quest.requiredCount = n;
    quest.title =
        L("quest_combos_create") + " " + std::to_string(n) + " " +
        (kind == KBallType::megakumbafire_ball ? L("quest_combos_fireballs") : L("quest_combos_color_bombs"));
}

void RandomizeDestroyedWith(engine::Random& rng, Quest& quest) {
    quest.completedCount = 0;
    quest.ballPrimary = KBallType::firechakra_ball;
    // The first seven table entries are any and the six colours, so special balls are not asked
    // for here.
    quest.ballSecondary = KQuests::possibleTypesForBallsQuest[static_cast<size_t>(rng.Next(7))];
    // One index picks the count and the prize. An i of 1 asks for 100 balls of a colour or 200 of
    // any kind, and pays 200 either way.
    const size_t i = static_cast<size_t>(rng.Range(1, 3));
    static constexpr int32_t colourCounts[] = {50, 100, 200};
    static constexpr int32_t anyCounts[] = {100, 200, 350};
    static constexpr int32_t prizes[] = {100, 200, 300};
    const bool any = quest.ballSecondary == KBallType::any;
    quest.requiredCount = any ? anyCounts[i] : colourCounts[i];
    quest.rewardAmount = prizes[i];
    const std::string noun =
        (any ? "" : L("color_" + ToString(quest.ballSecondary)) + " ") + L("quest_balls_marbles");
    quest.title = L("quest_balls_destroy") + " " + std::to_string(quest.requiredCount) + " " + noun + " " +
                  L("quest_balls_with_chakra");
}

// A coin between two counts, each with its reward, and the title around the count.
void RandomizeCount(engine::Random& rng, Quest& quest, int32_t few, int32_t fewReward, int32_t many,
                    int32_t manyReward, const std::string& before, const std::string& after) {
    quest.completedCount = 0;
    const bool first = Heads(rng);
    quest.requiredCount = first ? few : many;
    quest.rewardAmount = first ? fewReward : manyReward;
    quest.title = before + " " + std::to_string(quest.requiredCount) + " " + after;
}

// Creates the list on first use, so callers need no null check. The reference points into
// KPlayer::quests, and changes through it are changes to the player's own list.
std::vector<Quest>& List() {
    if (!KPlayer::quests) KPlayer::quests = KQuests::GetQuestList();
    return *KPlayer::quests;
}

}  // namespace

// The order is part of the rules: any at 0, plain colours at 1 to 6, special balls at 7 to 15.
// RandomizeBalls and RandomizeDestroyedWith draw by these index ranges, so a new kind in the
// middle would shift them.
const std::array<KBallType, 16> KQuests::possibleTypesForBallsQuest = {
    KBallType::any,        KBallType::red,          KBallType::green,          KBallType::blue,
    KBallType::purple,     KBallType::yellow,       KBallType::orange,         KBallType::red_stop,
    KBallType::red_slow,   KBallType::red_reverse,  KBallType::red_plus5,      KBallType::mine_ball,
    KBallType::pearl_ball, KBallType::firefly_ball, KBallType::ball_dragonFly, KBallType::skull_ball};
const std::array<KBallType, 3> KQuests::possibleComboTypes = {
    KBallType::colorBomb_ball, KBallType::megakumbafire_ball, KBallType::firechakra_ball};
// Ordered by when a booster may be asked for, because RandomizeBoosters draws from a prefix that
// grows with the levels scored.
const std::array<KBallType, 4> KQuests::possibleBoosterTypes = {KBallType::any, KBallType::thunder_ball,
                                                                KBallType::fire_ball, KBallType::light_ball};

// Pictures by key, filled by OnAwake. The table is built on the first call, so it does not depend
// on the order in which other static objects are set up.
std::unordered_map<std::string, engine::SpritePtr>& KQuests::questImage() {
    static std::unordered_map<std::string, engine::SpritePtr> table;
    return table;
}

std::unordered_map<std::string, engine::SpritePtr>& KQuests::rewards() {
    static std::unordered_map<std::string, engine::SpritePtr> table;
    return table;
}

void KQuests::OnAwake() {
    // The art lists of the scene: the card pictures by index, then the reward pictures.
    static const char* const ballArt[] = {"red",
                                          "green",
                                          "blue",
                                          "yellow",
                                          "purple",
                                          "orange",
                                          "red_stop",
                                          "red_slow",
                                          "red_reverse",
                                          "red_plus5",
                                          "mine_ball",
                                          "skull_ball",
                                          "pearl_ball",
                                          "ball_dragonFly",
                                          "firechakra_ball",
                                          "megakumbafire_ball",
                                          "colorBomb_ball",
                                          "fire_ball",
                                          "light_ball",
                                          "thunder_ball",
                                          "vizozud",
                                          "garden",
                                          "flower",
                                          "firefly_ball",
                                          "stand",
                                          "level",
                                          "any",
                                          "facebook",
                                          "tribes"};
    static const char* const rewardArt[] = {"Booster2", "Booster3", "Booster1",
                                            "Lives",    "Potion",   "InfinityLives"};
    // Art is loaded only into an empty list, so pictures that are already assigned stay as they
    // are.
    if (spriteBalls.empty())
        for (const char* name : ballArt)
            spriteBalls.push_back(engine::Sprite::Load(std::string("Resources/Sprites/Quests/") + name));
    if (spriteRewards.empty())
        for (const char* name : rewardArt)
            spriteRewards.push_back(
                engine::Sprite::Load(std::string("Resources/Sprites/Quests/Reward") + name));
    // No avatar art ships: drawn placeholders stand in for social users without a picture.
    if (avatarImages.empty()) avatarImages = PlaceholderAvatars::All();

    // The numbers are positions in ballArt, so the two tables must be changed together. For
    // example, flower is entry 22 in both.
    static const std::pair<const char*, size_t> imageIndex[] = {{"red", 0},
                                                                {"green", 1},
                                                                {"blue", 2},
                                                                {"yellow", 3},
                                                                {"purple", 4},
                                                                {"orange", 5},
                                                                {"red_stop", 6},
                                                                {"red_slow", 7},
                                                                {"red_reverse", 8},
                                                                {"red_plus5", 9},
                                                                {"mine_ball", 10},
                                                                {"skull_ball", 11},
                                                                {"pearl_ball", 12},
                                                                {"ball_dragonFly", 13},
                                                                {"firechakra_ball", 14},
                                                                {"megakumbafire_ball", 15},
                                                                {"colorBomb_ball", 16},
                                                                {"fire_ball", 17},
                                                                {"light_ball", 18},
                                                                {"thunder_ball", 19},
                                                                {"vizozud", 20},
                                                                {"garden", 21},
                                                                {"flower", 22},
                                                                {"firefly_ball", 23},
                                                                {"stand", 24},
                                                                {"level", 25},
                                                                {"any", 0},
                                                                {"tribes", 28},
                                                                {"facebook", 27}};
    // A picture that failed to load gets no key at all, so the table holds no null sprites from
    // here.
    for (const auto& [key, index] : imageIndex)
        if (index < spriteBalls.size() && spriteBalls[index]) questImage()[key] = spriteBalls[index];
    // Follows the order of rewardArt, where Booster2 comes first and Booster1 third. The numbers
    // therefore do not match the names.
    static const std::pair<const char*, size_t> rewardIndex[] = {
        {"Booster1", 2}, {"Booster2", 0}, {"Booster3", 1}, {"Lives", 3}, {"Potion", 4}, {"InfinityLives", 5}};
    for (const auto& [key, index] : rewardIndex)
        if (index < spriteRewards.size() && spriteRewards[index]) rewards()[key] = spriteRewards[index];
}

// The names are listed in the order of the enum and read by its numeric value. A new type needs
// its name at the same position; a value past the end gives UNKNOWN.
const char* KQuests::QuestTypeName(QuestType type) {
    static const char* const names[] = {"BALLS",         "LEVELS",    "GARDEN", "SPECIAL", "STARS",
                                        "BOOSTERS",      "FLOWERS",   "COMBOS", "VIZOZUD", "DESTROYEDWITH",
                                        "INVITEFRIENDS", "SENDLIVES", "TRIBES"};
    const auto index = static_cast<size_t>(type);
    return index < std::size(names) ? names[index] : "UNKNOWN";
}

// ---- The list ---------------------------------------------------------------------------------

std::vector<Quest> KQuests::GetQuestList() {
    const int32_t unlock = UserJourneyConfig::Current().QuestLevelUnlockIndex();
    const int32_t scored = Scored();
    const engine::DateTime now = TimeProvider::Current().Now();
    std::vector<Quest> list;
    // Holds until the level after the unlock index is beaten. The three training quests go in
    // first and so take the three card positions ahead of the defaults.
    if (scored < unlock + 1) {
        // Starts one level short of its goal: with an unlock index of 10 it shows 10 of 11, and
        // beating level 11 completes it. The SPECIAL condition keeps RandomizeQuest from rolling a
        // new goal and makes CycleQuest drop the quest for good.
        list.push_back(Make(KLocalization::Get("quest_training1"), QuestType::LEVELS, unlock + 1, unlock, 100,
                            now.AddSeconds(1), QuestCondition::SPECIAL));
        list.push_back(Make(KLocalization::Get("quest_training2"), QuestType::GARDEN, 1, 0, 300,
                            now.AddSeconds(2), QuestCondition::SPECIAL));
        list.push_back(Make(KLocalization::Get("quest_training3"), QuestType::DESTROYEDWITH, 20, 0, 100,
                            now.AddSeconds(3), QuestCondition::SPECIAL, KBallType::firechakra_ball));
    }
    return AddDefaultQuests(list);
}

// Appends to the list it is given and returns that same list. It does not look for entries of the
// same type; that is the work of ClearDuplicates.
std::vector<Quest>& KQuests::AddDefaultQuests(std::vector<Quest>& list) {
    const engine::DateTime now = TimeProvider::Current().Now();
    // The titles and the goal of 1 are provisional until RandomizeQuest rolls the quest. Start
    // times are seconds from now, so 300 * 60 is five hours and 5 * 60 five minutes. Without
    // training quests, the first three rows are the first cards.
    const struct {
        const char* title;
        QuestType type;
        int32_t reward;
        double startSeconds;
    } defaults[] = {
        {"quest3", QuestType::BALLS, 300, 1},         {"quest1", QuestType::VIZOZUD, 200, 300 * 60},
        {"quest4", QuestType::COMBOS, 400, 600 * 60}, {"quest1", QuestType::BOOSTERS, 100, 5 * 60},
        {"quest2", QuestType::FLOWERS, 200, 5 * 60},  {"quest3", QuestType::LEVELS, 300, 1},
        {"quest1", QuestType::GARDEN, 100, 2},        {"quest3", QuestType::DESTROYEDWITH, 300, 3},
    };
    for (const auto& d : defaults)
        list.push_back(
            Make(d.title, d.type, 1, 0, d.reward, now.AddSeconds(d.startSeconds), QuestCondition::NORMAL));
    // Added without a login check, because IsQuestOK holds it back when its turn comes and the
    // player is not logged in.
    list.push_back(SendLivesQuest(now));
    return list;
}

// With check set, does nothing if the untouched quest is already listed. Without it, the quest is
// appended in any case.
void KQuests::AddFacebookQuests(std::vector<Quest>& list, bool check) {
    if (check &&
        std::any_of(list.begin(), list.end(), [](const Quest& q) { return q.title == kSendLivesTitle; }))
        return;
    list.push_back(SendLivesQuest(TimeProvider::Current().Now()));
}

// An id of 0 means not yet numbered. Numbers start at 1 and grow for the whole run of the program,
// and copies carry them along, so a card's copy still leads back to its entry after the title has
// changed.
void KQuests::Identify(std::vector<Quest>& list) {
    static uint64_t lastId = 0;
    for (Quest& quest : list)
        if (quest.localId == 0) quest.localId = ++lastId;
}

// Returns the position in the player's list, or -1 if there is no list or no match. It numbers the
// entries first, so each one can be compared by id.
int32_t KQuests::IndexOf(const Quest& quest) {
    if (!KPlayer::quests) return -1;
    std::vector<Quest>& list = *KPlayer::quests;
    Identify(list);
    auto found = list.end();
    if (quest.localId != 0)
        found = std::find_if(list.begin(), list.end(),
                             [&](const Quest& q) { return q.localId == quest.localId; });
    // A copy made outside the list (a test, an old card) is known by its title alone.
    if (found == list.end())
        found =
            std::find_if(list.begin(), list.end(), [&](const Quest& q) { return q.title == quest.title; });
    return found == list.end() ? -1 : static_cast<int32_t>(found - list.begin());
}

// There are three cards, so a quest in the queue, say at index 4, and an unknown quest are both
// reported as position 0.
int32_t KQuests::CardPositionOf(const Quest& quest) {
    const int32_t index = IndexOf(quest);
    return index >= 0 && index < 3 ? index : 0;
}

// ---- Goals and the queue ----------------------------------------------------------------------

Quest KQuests::RandomizeQuest(Quest quest) {
    // Training quests keep their fixed goal. The parameter is a copy, so the caller has to store
    // what is returned.
    if (quest.condition == QuestCondition::SPECIAL) return quest;
    switch (quest.questType) {
        case QuestType::BALLS:
            RandomizeBalls(random, quest);
            break;
        case QuestType::LEVELS: {
            const int32_t scored = Scored();
            const std::vector<int32_t>& bounds = KGameSettings::mapLevelParts();
            const auto part = static_cast<size_t>(KSceneMap::GetMapPart(scored));
            // The last level of the map part the player is in. The index is clamped to the final
            // bound, and with no bounds at all the next level serves as the end.
            const int32_t last = bounds.empty() ? scored + 1 : bounds[std::min(part, bounds.size() - 1)];
            const int32_t target = random.Range(scored + 1, last + 1);
            // May come back as another quest altogether when the target reaches the end of the map
            // part. In that case the list has already been rearranged by SwapQuests.
            Quest checked = CheckLevelQuest(random, last, target, quest);
            if (checked.questType != QuestType::LEVELS) {
                // An open card still holds its own copy of the replaced quest, so it is updated
                // here, but only if it shows that very quest.
                if (KQuestCard* card = currentQuestCard.get(); card && card->quest.localId == quest.localId)
                    card->quest = checked;
                return checked;
            }
            quest.requiredCount = target;
            // Progress for LEVELS is an absolute level number, so the count starts at the levels
            // already beaten rather than at 0.
            quest.completedCount = scored;
            // Each full five levels of distance add 100, up to 300. From 20 scored, target 22 pays
            // 100, target 27 pays 200 and target 32 pays 300.
            quest.rewardAmount = std::min(100 + 100 * ((target - scored) / 5), 300);
            quest.title = L("quest_level_beat_level") + " " + std::to_string(target);
            // A target that closes a chapter gets its own title and the top reward, however near
            // it is.
            if (KChapters::IsLeveleEndOFChapter(target)) {
                quest.title = L("quest_level_beat_vizozud");
                quest.rewardAmount = 300;
            }
            break;
        }
        case QuestType::GARDEN:
            RandomizeCount(random, quest, 1, 300, 2, 500, L("quest_garden_upgrade"), L("quest_garden_areas"));
            break;
        case QuestType::BOOSTERS:
            RandomizeBoosters(random, quest);
            break;
        case QuestType::FLOWERS:
            RandomizeCount(random, quest, 5, 100, 10, 200, L("quest_flowers_collect"), L("quest_flowers"));
            break;
        case QuestType::COMBOS:
            RandomizeCombos(random, quest);
            break;
        case QuestType::VIZOZUD:
            RandomizeCount(random, quest, 2, 200, 4, 500, L("quest_balls_destroy"),
                           L("quest_vizozud") + " " + L("quest_vizozud_stands"));
            break;
        case QuestType::DESTROYEDWITH:
            RandomizeDestroyedWith(random, quest);
            break;
        case QuestType::INVITEFRIENDS:
            quest.completedCount = 0;
            quest.requiredCount = 5;
            quest.rewardAmount = 300;
            quest.title = L("invite") + " 5 " + L("friends");
            break;
        case QuestType::SENDLIVES:
            quest.completedCount = 0;
            quest.requiredCount = 5;
            quest.rewardAmount = 200;
            quest.title = L("send") + " 5 " + L("lives");
            break;
        // STARS, SPECIAL and TRIBES quests keep the goal they came with.
        default:
            break;
    }
    return quest;
}

// Accepts a target below the last level of the map part. With a last level of 40, target 39 keeps
// the quest and target 40 swaps it. SwapQuests calls RandomizeQuest again, so the two are mutually
// recursive.
Quest KQuests::CheckLevelQuest(engine::Random&, int32_t lastLevel, int32_t targetLevel, const Quest& quest) {
    if (targetLevel < lastLevel) return quest;
    KDebug::Log("User completed all level quests. Swap them.");
    return SwapQuests(quest);
}

// Replaces old and returns the newcomer with its start time. CycleQuest reads old again after
// entries have moved, so old must be a copy and not a reference into the list.
Quest KQuests::SwapQuests(const Quest& old) {
    std::vector<Quest>& list = List();
    Identify(list);
    const int32_t oldIndex = IndexOf(old);
    // Taken from the list entry and not from old, which may be a copy without an id that was
    // matched by title.
    const uint64_t oldId = oldIndex >= 0 ? list[static_cast<size_t>(oldIndex)].localId : 0;
    // A quest at position 3 that is itself being replaced (a level goal that ran out of levels)
    // is passed over, or it would be offered in its own place.
    if (list.size() > 3 && oldId != 0 && list[3].localId == oldId) {
        Quest self = list[3];
        list.erase(list.begin() + 3);
        list.push_back(self);
    }
    Quest next = RandomizeQuest(GetNextQuest());
    const engine::DateTime now = TimeProvider::Current().Now();
    // The wait is counted from now or from the latest start among inactive cards, whichever is
    // later. If a card opens in 200 minutes, the newcomer opens in 500, so waiting cards open one
    // after another. Start times in the past change nothing.
    engine::DateTime start = now.AddMinutes(kSwapWaitMinutes);
    for (size_t i = 0; i < 3 && i < list.size(); ++i)
        if (!list[i].isActive && list[i].startTime.AddMinutes(kSwapWaitMinutes) > start)
            start = list[i].startTime.AddMinutes(kSwapWaitMinutes);
    next.startTime = start;
    // The queue still holds the candidate in its unrolled form. It goes first, or the same id
    // would be in the list twice.
    if (const int32_t at = IndexOf(next); at >= 0) list.erase(list.begin() + at);
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(3, list.size())), next);
    // Must follow the insertion. Removing an old quest from a card position shifts the later
    // entries down by one, which brings the newcomer from position 3 to 2, the last card.
    CycleQuest(old);
    ClearDuplicates();
    return next;
}

// Returns a copy of the first acceptable quest at position 3 and leaves the entry in the list.
// Rejected ones go to the back, so the queue turns while the three cards stay put.
Quest KQuests::GetNextQuest() {
    std::vector<Quest>& list = List();
    // A list too short to have a next quest is topped up rather than read past its end.
    if (list.size() < 4) AddDefaultQuests(list);
    Identify(list);
    for (int32_t pass = 1;; ++pass) {
        // Rebuilding puts BALLS, VIZOZUD, COMBOS or BOOSTERS at position 3, depending on how many
        // cards survive ClearDuplicates. IsQuestOK accepts each of these, so the loop ends on this
        // pass.
        if (pass > kPassesBeforeFallback) {
            list.resize(std::min<size_t>(3, list.size()));
            AddDefaultQuests(list);
            ClearDuplicates();
            if (list.size() < 4) AddDefaultQuests(list);
            Identify(list);
        }
        if (IsQuestOK(list[3])) return list[3];
        Quest skipped = list[3];
        list.erase(list.begin() + 3);
        list.push_back(skipped);
    }
}

// Retires a quest: a SPECIAL one is erased, another goes to the back of the queue with its goal
// cleared. A quest that is not listed is ignored.
void KQuests::CycleQuest(const Quest& quest) {
    const int32_t index = IndexOf(quest);
    if (index < 0) return;
    std::vector<Quest>& list = *KPlayer::quests;
    const auto at = list.begin() + index;
    if (at->condition == QuestCondition::SPECIAL) {
        list.erase(at);
        return;
    }
    // The copy is made before the erase, which invalidates the iterator.
    Quest reset = ResetQuest(*at);
    list.erase(at);
    list.push_back(reset);
}

// Type, ball kinds, reward and localId survive, so the entry keeps its identity. The goal of 1 is
// provisional until the next roll.
Quest KQuests::ResetQuest(Quest quest) {
    quest.title.clear();
    quest.isActive = false;
    quest.requiredCount = 1;
    quest.completedCount = 0;
    quest.startTime = engine::DateTime::MinValue;
    return quest;
}

// Leaves one NORMAL quest per type. Other conditions are skipped, so a training quest may stand
// beside a normal one of the same type.
void KQuests::ClearDuplicates() {
    if (!KPlayer::quests) return;
    std::vector<Quest>& list = *KPlayer::quests;
    std::set<QuestType> seen;
    // Walks from the back, so the last entry of a type is the one that stays. Erasing at i does
    // not move the entries still to be visited.
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i].condition != QuestCondition::NORMAL) continue;
        if (!seen.insert(list[i].questType).second) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool KQuests::IsQuestOK(const Quest& quest) {
    switch (quest.questType) {
        case QuestType::INVITEFRIENDS:
        case QuestType::SENDLIVES:
            // Both friend quests need a logged-in account to make progress.
            return KSingletoneFacebook::Instance().IsFbLoggedIn();
        case QuestType::LEVELS: {
            const int32_t scored = Scored();
            // Needs a further level that is not the last of its map part. If level 40 closes the
            // part and 39 are scored, the only target left would be 40, which CheckLevelQuest
            // turns into a swap.
            return scored < KMetaData::GetNumberOfAllLevels() && !KMetaData::isLastLevelInMapPart(scored + 1);
        }
        default:
            return true;
    }
}

// Writes a changed copy back over its entry. A quest no longer in the list is dropped silently.
void KQuests::UpdateQuest(const Quest& quest) {
    if (const int32_t index = IndexOf(quest); index >= 0)
        (*KPlayer::quests)[static_cast<size_t>(index)] = quest;
}

// ---- Progress ---------------------------------------------------------------------------------

void KQuests::CheckIfCompletedQuests(LevelStatsForQuest* stats, bool levelCompleted) {
    // Runs before Progress reads its first count.
    if (stats) stats->CleanUp();
    if (KPlayer::quests) {
        AddFacebookQuests(*KPlayer::quests, true);
    } else {
        // Quests open past their unlock level.
        if (UserJourneyConfig::Current().QuestLevelUnlockIndex() >= Scored()) return;
        // Reached only with more levels scored than the unlock index, so a list created here holds
        // the defaults and no training quests.
        KPlayer::quests = GetQuestList();
    }
    for (Quest& quest : *KPlayer::quests) {
        if (!quest.isActive) continue;
        quest.completedCount += Progress(quest, stats, levelCompleted);
        if (quest.completedCount < quest.requiredCount) continue;
        // Cuts off the surplus: 198 of 200 plus 15 more balls shows 200 of 200.
        quest.completedCount = quest.requiredCount;
        // Either analytics service may be absent. Its event is then skipped, and the quest still
        // counts as finished.
        if (auto* hub = KAnalyticsController::Instance())
            hub->EvQuestComplete(QuestTypeName(quest.questType));
        if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
            pipeline->LogEvent(FHAnalytics::EvQuestCompleted(quest.title, "Regular", quest.startedOnLevel,
                                                             KMetaData::CurrentLevel(),
                                                             pipeline->GetGroupId("", -1)));
        // Only flags are raised here. Swapping is left to CompleteQuest, because it erases and
        // inserts entries and would invalidate this loop.
        KSceneMap::openAutomaticQuestPopup = true;
        KPlayerAvatar::skipOpenPopup = true;
    }
}

// Counts the completion and brings in the replacement, which it returns. It pays nothing; that is
// done by CollectReward.
Quest KQuests::CompleteQuest(const Quest& quest) {
    const int32_t done = KPlayerPrefs::GetQuestCompletedCount();
    KPlayerPrefs::SetQuestCompletedCount(done + 1);
    if (auto* hub = KAnalyticsController::Instance()) {
        // done is the number before this completion, so 0 marks the first quest and 1 the second.
        if (done == 0) hub->EvQuestFirstComplete();
        if (done == 1) hub->EvQuestSecondComplete();
    }
    return SwapQuests(quest);
}

// Does not test for completion. The next CheckIfCompletedQuests does, since Progress returns 0 for
// GARDEN and the count is then compared with the goal.
void KQuests::AddUpgradedGardenArea() {
    if (!KPlayer::quests) return;
    for (Quest& quest : *KPlayer::quests)
        if (quest.isActive && quest.questType == QuestType::GARDEN) ++quest.completedCount;
}

// Adds sent invitations or lives to the active quests of that type. Clamping and completion wait
// for CheckIfCompletedQuests.
void KQuests::AddFacebookData(bool invite, int32_t count) {
    if (count == 0 || !KPlayer::quests) return;
    const QuestType kind = invite ? QuestType::INVITEFRIENDS : QuestType::SENDLIVES;
    bool friendQuest = false;
    for (Quest& quest : *KPlayer::quests) {
        if (!quest.isActive) continue;
        if (quest.questType == kind) quest.completedCount += count;
        // Set by an active quest of either friend type, so the save below may also run when no
        // count has changed.
        friendQuest = friendQuest || quest.questType == QuestType::INVITEFRIENDS ||
                      quest.questType == QuestType::SENDLIVES;
    }
    if (friendQuest)
        KSaveLoad::SaveData("PotionUpdateQuestFB", std::vector<DBSaveParameter>{DBSaveParameter::Potion});
}

void KQuests::TribeJoined() {
    if (KPlayer::quests) {
        std::vector<Quest>& list = *KPlayer::quests;
        auto tribes = std::find_if(list.begin(), list.end(),
                                   [](const Quest& q) { return q.questType == QuestType::TRIBES; });
        // An active quest is marked as done and can still be completed. An inactive one is erased,
        // since joining has already happened.
        if (tribes != list.end()) {
            if (tribes->isActive)
                tribes->completedCount = 1;
            else
                list.erase(tribes);
        }
    }
    // Set even when there is no list, so the joining is remembered in either case.
    KPlayerPrefs::SetQuestJoinTribesPassed(true);
}

// Pays out by reward type and leaves the quest unchanged, so a second call for the same quest
// would pay again. The caller has to call it once per completion.
bool KQuests::CollectReward(const Quest& quest) {
    switch (quest.rewardType) {
        case RewardType::POTIONS:
            KPlayer::AddPlayerPotions(quest.rewardAmount, "Quest");
            break;
        case RewardType::GOLD:
            KPlayer::AddPlayerGold(quest.rewardAmount, "quests", {});
            break;
        case RewardType::LIVES:
            KPlayer::AddPlayerLives(quest.rewardAmount, "Quest", "Quest");
            break;
        case RewardType::INFINITYLIVES:
            // The amount is multiplied by 60 before it is passed on, so a reward of 2 hands over
            // 120.
            KPlayer::SetInfinityLivesPlay(quest.rewardAmount * 60, "QuestReward");
            break;
    }
    return true;
}
