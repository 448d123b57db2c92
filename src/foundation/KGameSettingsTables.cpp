/*
 * Builds the game's default tables once and hands out references to them. The Make functions and
 * the small item helpers produce the values, the Tables struct gathers them through its member
 * initializers, and T() owns the single shared instance. The accessors return mutable references
 * into that instance, so a change made by one caller is seen by the others until
 * ResetTablesForTests puts the defaults back. RankingRewardTier is separate from this state and
 * turns a ranking position into a row number from 0 to 4.
 */
#include "foundation/KGameSettingsTables.h"

#include <initializer_list>
#include <utility>

namespace {

using B = KBallType;
using DP = KDailyPrizeData::DPItemType;
using Item = KDailyPrizeData::DPRewardItem;
using Rewards = KGameSettingsTables::RankingRewards;

// A list of marbles written as runs: {red, 5}, {blue, 2} ...
std::vector<KBallType> Runs(std::initializer_list<std::pair<KBallType, int>> runs) {
    // Runs are appended in the order written, so {red, 5}, {blue, 2} becomes five reds followed by
    // two blues. A count of 0 adds nothing. Counts must not be negative, because the cast to
    // size_t would turn -1 into a huge number.
    std::vector<KBallType> balls;
    for (const auto& [type, count] : runs) balls.insert(balls.end(), static_cast<size_t>(count), type);
    return balls;
}

// Each key maps to a list of marble rows, and each list here holds one row, hence the extra braces
// around Runs. Key 1 yields 5 + 2 + 3 + 4 + 1 = 15 marbles. Keep keys unique: a map built from a
// list silently keeps just one of two entries with the same key.
std::map<int32_t, std::vector<std::vector<KBallType>>> MakePredefinedFirstEnteringBalls() {
    return {
        {1, {Runs({{B::red, 5}, {B::blue, 2}, {B::red, 3}, {B::blue, 4}, {B::red, 1}})}},
        {3, {Runs({{B::blue, 1}, {B::orange, 1}, {B::orange_reverse, 1}, {B::purple, 1}})}},
        {5, {Runs({{B::yellow, 2}, {B::ball_dragonFly, 1}})}},
        {6,
         {Runs({{B::green, 1},
                {B::blue, 1},
                {B::firefly_ball, 3},
                {B::any, 6},
                {B::purple, 1},
                {B::red, 2},
                {B::yellow, 1}})}},
        {8, {Runs({{B::yellow, 3}})}},
        {9, {Runs({{B::any, 7}, {B::mine_ball, 1}})}},
        {10, {Runs({{B::red, 6}})}},
        {13, {Runs({{B::yellow, 2}, {B::purple, 2}, {B::yellow, 1}})}},
        {15, {Runs({{B::any, 43}, {B::yellow, 1}, {B::green, 1}, {B::red, 1}, {B::green, 1}, {B::blue, 1}})}},
        {17, {Runs({{B::any, 7}, {B::skull_ball, 1}, {B::any, 1}})}},
        {22, {Runs({{B::any, 5}, {B::pearl_ball, 3}, {B::red, 2}, {B::yellow, 1}})}},
        {31,
         {Runs({{B::blue, 2},
                {B::yellow, 2},
                {B::red, 1},
                {B::green, 2},
                {B::red, 2},
                {B::yellow, 2},
                {B::blue, 1},
                {B::yellow, 1},
                {B::any, 21},
                {B::red, 1}})}},
        {34,
         {Runs({{B::orange, 1},
                {B::red, 2},
                {B::orange, 1},
                {B::yellow, 1},
                {B::red, 3},
                {B::yellow, 2},
                {B::orange, 2},
                {B::red, 1},
                {B::orange, 2}})}},
        {81, {Runs({{B::any, 7}, {B::purple, 2}})}},
        {110, {Runs({{B::any, 1}, {B::ball_colorChanger, 1}, {B::any, 1}})}},
        {241, {Runs({{B::red, 2}, {B::ball_gem, 1}})}},
        {701, {Runs({{B::blue, 2}, {B::ball_lava, 1}})}},
    };
}

// Related by key to the entering marbles, but the key sets differ: 2 appears only here, while 9,
// 15, 17 and 110 appear only there. A key found in one table says nothing about the other, so look
// up each separately.
std::map<int32_t, std::vector<KBallType>> MakePredefinedFirstShooterBalls() {
    return {
        {1, {B::red, B::red, B::blue}},
        {2, {B::green, B::red, B::yellow}},
        {3, {B::orange, B::orange, B::purple}},
        {5, {B::yellow, B::yellow}},
        {6, {B::red, B::red}},
        {8, {B::yellow, B::yellow}},
        {10, {B::red, B::red}},
        {13, {B::purple, B::purple}},
        {22, {B::red, B::red}},
        {31, {B::green, B::green}},
        {34, {B::red, B::red}},
        {81, {B::purple, B::purple}},
        {241, {B::red}},
        {701, {B::blue, B::blue}},
    };
}

// The value is a list because a level can have several steps, as level 6 has "tutorial_chakra1"
// and then "tutorial_chakra2". The vector keeps that order. Levels without a tutorial have no key.
std::map<int32_t, std::vector<std::string>> MakeTutorialLevels() {
    return {
        {1, {"tutorial_aim"}},
        {2, {"tutorial_switch"}},
        {3, {"tutorial_powerup"}},
        {4, {"tutorial_frozen"}},
        {5, {"tutorial_dragonfly"}},
        {6, {"tutorial_chakra1", "tutorial_chakra2"}},
        {8, {"tutorial_firefly"}},
        {9, {"tutorial_mines"}},
        {10, {"tutorial_gap"}},
        {11, {"tutorial_timed"}},
        {13, {"tutorial_pearl"}},
        {17, {"tutorial_skull"}},
        {19, {"tutorial_thunderbolt1", "tutorial_thunderbolt2"}},
        {28, {"tutorial_shockwave1", "tutorial_shockwave2"}},
        {31, {"tutorial_colorbomb"}},
        {34, {"tutorial_fireball"}},
        {37, {"tutorial_superstorm1", "tutorial_superstorm2"}},
        {61, {"tutorial_snowball"}},
        {64, {"tutorial_double_path"}},
        {81, {"tutorial_gummyball"}},
        {92, {"tutorial_shooterswap"}},
        {101, {"tutorial_gummyhole"}},
        {110, {"tutorial_swapcolor"}},
        {241, {"tutorial_gemball"}},
        {701, {"tutorial_defrost"}},
    };
}

// A tutorial's number is its place in the array, from 0 for "tutorial_aim" to 27 for
// "tutorial_defrost". The order is not the level order: "tutorial_frozen" belongs to level 4 but
// has number 20. Inserting, removing or moving a name shifts the numbers after it, so adding at
// the end is what leaves the existing ones unchanged.
std::map<std::string, int32_t> MakeTutorials() {
    const char* const keys[] = {
        "tutorial_aim",          "tutorial_switch",      "tutorial_powerup",    "tutorial_mines",
        "tutorial_dragonfly",    "tutorial_chakra1",     "tutorial_chakra2",    "tutorial_firefly",
        "tutorial_timed",        "tutorial_pearl",       "tutorial_skull",      "tutorial_thunderbolt1",
        "tutorial_thunderbolt2", "tutorial_gap",         "tutorial_shockwave1", "tutorial_superstorm1",
        "tutorial_superstorm2",  "tutorial_shockwave2",  "tutorial_colorbomb",  "tutorial_fireball",
        "tutorial_frozen",       "tutorial_snowball",    "tutorial_gummyhole",  "tutorial_gummyball",
        "tutorial_swapcolor",    "tutorial_shooterswap", "tutorial_gemball",    "tutorial_defrost",
    };
    std::map<std::string, int32_t> indices;
    int32_t index = 0;
    // The counter advances once per array entry, even for a repeated name. A duplicate would end
    // up with its later position and leave its earlier number unused. The map itself sorts by
    // name, so the array is the one place where the numbering can be read.
    for (const char* key : keys) indices[key] = index++;
    return indices;
}

// The reverse of TutorialLevelPerRewardType, and the two have to be edited together. Level 19
// gives 3 of thunderbolt here, and thunderbolt points back to 19 there. Keys 15 and 30 have no
// entry in tutorialLevels, so the tables cannot be joined key by key.
std::map<int32_t, Reward> MakeRewardPerTutorialLevel() {
    return {
        {37, Reward(RewardType::superstorm, 3)}, {19, Reward(RewardType::thunderbolt, 3)},
        {28, Reward(RewardType::shockwave, 3)},  {15, Reward(RewardType::RainbowRush, 3)},
        {9, Reward(RewardType::MineField, 3)},   {30, Reward(RewardType::ChakraCharge, 3)},
    };
}

// The amount is minutes here, while the helpers below take a count. It is stored unconverted, so
// Lives(60) becomes {infinity_lives, 60, 0}.
Item Lives(int32_t minutes) {
    return {DP::infinity_lives, minutes, 0};
}
Item Shockwave(int32_t count) {
    return {DP::shockwave, count, 0};
}
Item Thunderbolt(int32_t count) {
    return {DP::thunderbolt, count, 0};
}
Item Superstorm(int32_t count) {
    return {DP::superstorm, count, 0};
}
Item Potion(int32_t count) {
    return {DP::potion, count, 0};
}

// Five rows, one for each value RankingRewardTier can return. The row order is the meaning, so do
// not sort by minutes: the fourth row has 20 against 15 in the third, but carries no boosters.
std::vector<Rewards> MakeUJReward() {
    return {
        {Lives(60), Shockwave(1), Thunderbolt(1)},
        {Lives(30), Shockwave(1), Thunderbolt(1)},
        {Lives(15), Shockwave(1), Thunderbolt(1)},
        {Lives(20)},
        {Lives(10)},
    };
}

// Both dimensions are fixed by the type. A sixth row does not compile, but a forgotten one does
// and leaves a default-constructed reward at the end, so check the count after an edit. Within
// each group the best reward comes first: [4][0] holds 180 minutes, 1 superstorm, 2 shockwaves, 2
// thunderbolts and 1000 potion, while the last row of each group is Lives(10).
std::array<std::array<Rewards, 5>, 5> MakeReRewards() {
    return {{
        {{{Lives(90), Shockwave(1), Thunderbolt(1)},
          {Lives(60), Shockwave(1), Thunderbolt(1)},
          {Lives(45), Shockwave(1), Thunderbolt(1)},
          {Lives(30), Shockwave(1)},
          {Lives(10)}}},
        {{{Lives(90), Shockwave(1), Thunderbolt(2), Potion(300)},
          {Lives(60), Shockwave(1), Thunderbolt(2)},
          {Lives(45), Shockwave(1), Thunderbolt(1)},
          {Lives(30), Thunderbolt(1)},
          {Lives(10)}}},
        {{{Lives(120), Shockwave(1), Thunderbolt(2), Potion(400)},
          {Lives(90), Shockwave(1), Thunderbolt(2)},
          {Lives(60), Shockwave(1), Thunderbolt(2)},
          {Lives(45), Thunderbolt(1), Shockwave(1)},
          {Lives(10)}}},
        {{{Lives(120), Shockwave(2), Thunderbolt(2), Potion(500)},
          {Lives(90), Shockwave(2), Thunderbolt(2)},
          {Lives(60), Shockwave(2), Thunderbolt(2)},
          {Lives(45), Thunderbolt(1), Shockwave(1)},
          {Lives(10)}}},
        {{{Lives(180), Superstorm(1), Shockwave(2), Thunderbolt(2), Potion(1000)},
          {Lives(120), Superstorm(1), Shockwave(2), Thunderbolt(2), Potion(500)},
          {Lives(90), Shockwave(2), Thunderbolt(2), Potion(500)},
          {Lives(60), Thunderbolt(1), Shockwave(1)},
          {Lives(10)}}},
    }};
}

// One set of five rows in place of five sets. This is a vector, so the compiler does not check the
// number of rows; dropping one would leave index 4 out of range.
std::vector<Rewards> MakeReRewardsNoLeagues() {
    return {
        {Lives(180), Shockwave(2), Thunderbolt(2), Potion(1000)},
        {Lives(120), Shockwave(2), Thunderbolt(1), Potion(500)},
        {Lives(90), Shockwave(1), Thunderbolt(1), Potion(500)},
        {Lives(60), Thunderbolt(1), Potion(300)},
        {Lives(15)},
    };
}

// Fourteen numbered keys and two named ones make 16, the same length as notificationTitles.
// Numbering starts at 1 but indices at 0, so index 0 holds "notification_1" and index 14 holds
// "pop_winterlivesrefilled_info".
std::vector<std::string> MakeNotificationDescriptions() {
    std::vector<std::string> keys;
    for (int i = 1; i <= 14; ++i) keys.push_back("notification_" + std::to_string(i));
    keys.emplace_back("pop_winterlivesrefilled_info");
    keys.emplace_back("pop_winterwonderlandchest_info");
    return keys;
}

// The language groups exist only as comments; the result is one flat list. Some names occur in
// both the English and the Spanish group, so two different indices can give the same name.
std::vector<std::string> MakeFakeFriendsNames() {
    return {
        // English
        "Donald",
        "Rick",
        "Mona",
        "Jade",
        "Anna",
        "Mason",
        "Maria",
        "Peter",
        "Ben",
        "Stela",
        "Emma",
        "Oliver",
        "Sophia",
        "James",
        "Olivia",
        "Lucas",
        "Emily",
        "Jack",
        "Grace",
        "Henry",
        "Chloe",
        "Samuel",
        "Lily",
        "Daniel",
        "Victoria",
        "George",
        "Ella",
        "Thomas",
        "Hannah",
        "William",
        "Amelia",
        "Noah",
        "Ruby",
        "Harry",
        "Alice",
        "Oscar",
        // Spanish
        "Sofia",
        "Mateo",
        "Valentina",
        "Santiago",
        "Camila",
        "Diego",
        "Lucia",
        "Alejandro",
        "Maria",
        "Javier",
        "Isabella",
        "Carlos",
        "Victoria",
        "Pablo",
        "Elena",
        "Lucas",
        "Carmen",
        "Miguel",
        "Paula",
        "Andres",
        "Martina",
        "Hugo",
        "Ines",
        "Raul",
        "Alba",
        "Sergio",
        // Russian
        "Ivan",
        "Olga",
        "Sergey",
        "Natalia",
        "Alexei",
        "Tatiana",
        "Nikolai",
        "Svetlana",
        "Andrei",
        "Irina",
        "Mikhail",
        "Ekaterina",
        "Vladimir",
        "Anastasia",
        "Pavel",
        "Yulia",
        "Boris",
        "Ksenia",
        "Artem",
        "Vera",
        "Polina",
        "Krilill",
        "Daria",
        "Dmitry",
    };
}

// Each member is filled by its own initializer, so Tables{} is always a full set of defaults.
// ResetTablesForTests relies on this: a new table needs its default here to be restored with the
// rest.
struct Tables {
    std::map<int32_t, std::vector<std::vector<KBallType>>> predefinedFirstEnteringBalls =
        MakePredefinedFirstEnteringBalls();
    std::map<int32_t, std::vector<KBallType>> predefinedFirstShooterBalls = MakePredefinedFirstShooterBalls();
    // Values fall as keys rise, from 10020 at key 1 to 100 at key 10. A walk from begin() goes in
    // key order and so meets the largest value first.
    std::map<int32_t, int32_t> gapValuesAndSize = {
        {1, 10020}, {2, 8220}, {3, 7020}, {4, 5820}, {5, 4620},
        {6, 3420},  {7, 2220}, {8, 1020}, {9, 120},  {10, 100},
    };
    std::map<int32_t, std::vector<std::string>> tutorialLevels = MakeTutorialLevels();
    std::map<std::string, int32_t> tutorials = MakeTutorials();
    // The ordinary and the infinite form of a reward share a level, so nine types lead to six
    // levels. That is why the reverse table cannot be derived from this one without choosing a
    // form.
    std::map<RewardType, int32_t> TutorialLevelPerRewardType = {
        {RewardType::MineField, 9},     {RewardType::InfiniteMineField, 9},
        {RewardType::RainbowRush, 15},  {RewardType::InfiniteRainbowRush, 15},
        {RewardType::ChakraCharge, 30}, {RewardType::InfiniteChakraCharge, 30},
        {RewardType::thunderbolt, 19},  {RewardType::shockwave, 28},
        {RewardType::superstorm, 37},
    };
    std::map<int32_t, Reward> RewardPerTutorialLevel = MakeRewardPerTutorialLevel();
    // Rows ascend in both numbers, from 5 and 500 to 15 and 5000. Keep that order when adding a
    // row.
    std::vector<KGameSettingsTables::StrikeBonus> strikeBonus = {
        {5, 500, "great"}, {10, 1000, "amazing"}, {15, 5000, "incredible"}};
    std::vector<int32_t> speciallevels = {1000, 2000, 3000};
    // Has as many rows as speciallevels has numbers. Read side by side, 3000 goes with the third
    // row, which holds two rewards. Change the length of both together.
    std::vector<std::vector<Reward>> speciallevelrewards = {
        {Reward::AsStored(RewardType::infinity_lives, 30)},
        {Reward::AsStored(RewardType::shockwave, 1)},
        {Reward::AsStored(RewardType::infinity_lives, 60), Reward::AsStored(RewardType::thunderbolt, 1)},
    };
    std::vector<std::string> notificationTitles = std::vector<std::string>(16, "Liora's Quest");
    std::vector<std::string> notificationDecription = MakeNotificationDescriptions();
    // Ten entries, against 16 titles and descriptions. An index that is valid for those can be
    // past the end here, so check it against this vector's own size.
    std::vector<int32_t> notificationTimeLife = {0, 85800, 172800, 43200, 7200, 7200, 0, 259200, 0, 0};
    std::vector<Rewards> UJReward = MakeUJReward();
    std::array<std::array<Rewards, 5>, 5> ReRewards = MakeReRewards();
    std::vector<Rewards> ReRewardsNoLeagues = MakeReRewardsNoLeagues();
    std::vector<std::string> fbFakeFriendsNames = MakeFakeFriendsNames();
    // The last three entries are equal, so a name does not identify a chapter. Use the index: 12,
    // 13 and 14 all give the same text.
    std::vector<std::string> chapterNames = {
        "Enchanted Woods",
        "The Forest of Neverending Night",
        "The Valley of the Enchanted Lillies",
        "The Shaman Marshes",
        "Abandoned Village",
        "The Secret Cellar",
        "The Alchemy Lab",
        "The Poppy Field",
        "The Realm of Sea Ferries",
        "Loch Somni",
        "The Nightmare Cave",
        "Blue Crow Peaks",
        "The Holy Fox Temple",
        "The Holy Fox Temple",
        "The Holy Fox Temple",
    };
};

// The instance is built on the first call, which lets other static initializers use the tables
// whatever order they run in. The language makes that first construction thread-safe, but later
// changes to the tables are not locked.
Tables& T() {
    static Tables tables;
    return tables;
}

}  // namespace

// clang-format off
std::map<int32_t, std::vector<std::vector<KBallType>>>& KGameSettingsTables::predefinedFirstEnteringBalls() { return T().predefinedFirstEnteringBalls; }
// Looking up a missing key with [] on a returned map inserts an empty entry into the shared table,
// where it stays until a reset. Use find() or count() when the key may be absent.
std::map<int32_t, std::vector<KBallType>>& KGameSettingsTables::predefinedFirstShooterBalls() { return T().predefinedFirstShooterBalls; }
std::map<int32_t, int32_t>& KGameSettingsTables::gapValuesAndSize() { return T().gapValuesAndSize; }
std::map<int32_t, std::vector<std::string>>& KGameSettingsTables::tutorialLevels() { return T().tutorialLevels; }
std::map<std::string, int32_t>& KGameSettingsTables::tutorials() { return T().tutorials; }
std::map<RewardType, int32_t>& KGameSettingsTables::TutorialLevelPerRewardType() { return T().TutorialLevelPerRewardType; }
std::map<int32_t, Reward>& KGameSettingsTables::RewardPerTutorialLevel() { return T().RewardPerTutorialLevel; }
std::vector<KGameSettingsTables::StrikeBonus>& KGameSettingsTables::strikeBonus() { return T().strikeBonus; }
std::vector<int32_t>& KGameSettingsTables::speciallevels() { return T().speciallevels; }
std::vector<std::vector<Reward>>& KGameSettingsTables::speciallevelrewards() { return T().speciallevelrewards; }
std::vector<std::string>& KGameSettingsTables::notificationTitles() { return T().notificationTitles; }
std::vector<std::string>& KGameSettingsTables::notificationDecription() { return T().notificationDecription; }
std::vector<int32_t>& KGameSettingsTables::notificationTimeLife() { return T().notificationTimeLife; }
std::vector<Rewards>& KGameSettingsTables::UJReward() { return T().UJReward; }
// Returned by reference like the others, so bind it with auto&. Plain auto would copy all 25
// rewards, and edits to the copy would not reach the shared table.
std::array<std::array<Rewards, 5>, 5>& KGameSettingsTables::ReRewards() { return T().ReRewards; }
std::vector<Rewards>& KGameSettingsTables::ReRewardsNoLeagues() { return T().ReRewardsNoLeagues; }
std::vector<std::string>& KGameSettingsTables::fbFakeFriendsNames() { return T().fbFakeFriendsNames; }
std::vector<std::string>& KGameSettingsTables::chapterNames() { return T().chapterNames; }
// clang-format on

int32_t KGameSettingsTables::RankingRewardTier(int32_t position) {
    // Positions count from zero, and the first three each have a tier of their own: 0, 1 and 2.
    if (position >= 0 && position < 3) return position;
    // Places 3 to 9 share one tier, so positions 3 and 9 both give 3, while 10 falls through to
    // the last tier.
    if (position >= 3 && position <= 9) return 3;
    // Takes everything else, including negative positions: both 10 and -1 give 4. The result
    // therefore stays within 0 to 4 and fits the five-row reward tables.
    return 4;
}

void KGameSettingsTables::ResetTablesForTests() {
    // Assigns into the existing object, so references to whole tables obtained earlier stay valid
    // and now show the defaults. Iterators and references to elements inside the maps and vectors
    // do not survive and must be fetched again.
    T() = Tables{};
}
