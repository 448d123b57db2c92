/*
 * Translates a level's short description into the full record and table entry, filling in whatever
 * the description leaves out. Read sets defaults first, lets the short keys overwrite them, then
 * applies the free "record" object, and works out the stars last because they depend on the
 * finished record. ScoreStars gets its base from ExpectedMarbles, so the chain speed, start rush
 * and feeding or level time all shift the star limits of a level that gives none itself.
 */
#include "LevelDescription.h"

#include <cmath>
#include <map>

namespace levelgen {

using engine::Json;
using engine::Result;

namespace {

constexpr int32_t kDefaultShotSpeed = 11;
constexpr int32_t kBuiltInChainSpeed = 30;
constexpr double kFixedStepsPerSecond = 50.0;
constexpr int32_t kPointsPerMarble = 50;

// One table serves both directions: Read looks types up by name, TypeName searches for the type.
// Each type must therefore appear once, or TypeName would return whichever name sorts first.
const std::map<std::string, LevelType>& TypesByName() {
    static const std::map<std::string, LevelType> types = {
        {"destroy_all", LevelType::DESTROY_ALL},
        {"timed", LevelType::TIMED},
        {"dragonfly", LevelType::DRAGONFLY},
        {"boss", LevelType::VIZOZUD},
    };
    return types;
}

std::vector<std::string> DefaultDescription(LevelType type) {
    switch (type) {
        case LevelType::TIMED: return {"Hold out until the time is up."};
        case LevelType::DRAGONFLY: return {"Set every dragonfly free."};
        case LevelType::VIZOZUD: return {"Beat the boss on every stand."};
        default: return {"Clear every marble from the path."};
    }
}

// Rounds to the nearest multiple of step, halves away from zero: 1250 with step 500 is 2.5 steps,
// so 3, which gives 1500.
int32_t RoundTo(double value, int32_t step) { return int32_t(std::lround(value / step)) * step; }

// Reads the optional member `key` into `out`; a member of the wrong kind is an error.
template <class T>
bool Take(const Json& j, const char* key, T& out, std::string& error) {
    auto it = j.find(key);
    // A missing key is a success that leaves the target untouched, so whatever the caller stored
    // there beforehand acts as the default.
    if (it == j.end()) return true;
    engine::JsonReadContext context;
    if (!engine::JsonCodec<T>::Read(*it, out, context)) {
        error = std::string("\"") + key + "\": " + context.error();
        return false;
    }
    return true;
}

}  // namespace

std::string LevelDescription::TypeName(LevelType type) {
    for (const auto& [name, t] : TypesByName())
        if (t == type) return name;
    return "none";
}

// Timed levels feed for the level's whole time, others for their feeding time. A start of 20,
// speed 0 and 60 seconds of feeding give 60 * 50 * 30 / 640 = 140.6, rounded to 141, and 161
// marbles in all.
int32_t LevelDescription::ExpectedMarbles(const KLevel& record, LevelType type) {
    int32_t speed = record.speedOfBallInPath > 0 ? record.speedOfBallInPath : kBuiltInChainSpeed;
    double seconds = type == LevelType::TIMED ? record.timeToCompleteLevel : record.timeForInsertingBalls;
    double fed = seconds * kFixedStepsPerSecond * speed / 640.0;
    return record.numberOfBallOnStartInit + int32_t(std::lround(fed));
}

// Returns the limits in rising order of stars. 161 expected marbles are worth 8050 points, or
// 60375 as played; a level without a boss then asks for 3200, 36000 and 60500.
std::vector<int32_t> LevelDescription::ScoreStars(const KLevel& record, LevelType type) {
    double worth = double(ExpectedMarbles(record, type)) * kPointsPerMarble;
    // Runs, combos and bonuses make a played level score about 7.5 times what its fed marbles are
    // worth alone (measured with levelcheck's bot): the third star asks for that much.
    double played = worth * 7.5;
    if (type == LevelType::VIZOZUD) {
        int32_t health = 0;
        // Only stands marked as used count, and a stand beyond the end of the used list is treated
        // as unused. Health 3, 4, 5 with used true, false adds up to 3, so the first star is 6000.
        for (size_t i = 0; i < record.vizozudHealth.size(); ++i)
            if (i < record.vizozudPositionUsed.size() && record.vizozudPositionUsed[i]) health += record.vizozudHealth[i];
        int32_t first = 2000 * health;
        // The second and third limits are added on top of the first, so they do not fall below it
        // even when a boss level feeds few marbles.
        return {first, first + RoundTo(played * 0.3, 500), first + RoundTo(played * 0.6, 500)};
    }
    // Clearing the board below the first star is a loss, so the first star asks for well under what
    // the marbles alone are worth (pushing chains back feeds fewer), whatever the bonuses bring.
    return {RoundTo(worth * 0.4, 100), RoundTo(played * 0.6, 500), RoundTo(played, 500)};
}

Result<LevelSpec> LevelDescription::Read(const Json& d, int32_t number) {
    using R = Result<LevelSpec>;
    auto fail = [&](const std::string& why) { return R::Fail("level " + std::to_string(number) + ": " + why); };
    if (!d.is_object()) return fail("the description must be an object");

    LevelSpec spec;
    spec.number = number;
    KLevel& r = spec.record;
    LevelData& e = spec.entry;

    std::string typeName = d.value("type", std::string());
    auto type = TypesByName().find(typeName);
    if (type == TypesByName().end()) return fail("unknown type \"" + typeName + "\"");
    e.levelType = type->second;

    std::string error;
    std::vector<std::string> colors;
    // These defaults must be set before the keys are taken, because an absent key changes nothing.
    r.backgroundIndex = number;
    r.speedOfBallShot = kDefaultShotSpeed;
    Json boss = Json::object();
    // The chain stops at the first member that fails, so the error text belongs to that one.
    bool ok = Take(d, "name", e.levelName, error) && Take(d, "description", e.levelDescription, error) &&
              Take(d, "hard", e.hardLevel, error) && Take(d, "path", r.pathIndex, error) &&
              Take(d, "background", r.backgroundIndex, error) && Take(d, "colors", colors, error) &&
              Take(d, "difficulty", r.levelDifficulty, error) && Take(d, "speed", r.speedOfBallInPath, error) &&
              Take(d, "start", r.numberOfBallOnStartInit, error) && Take(d, "feed", r.timeForInsertingBalls, error) &&
              Take(d, "runs", r.randomesFactorForBallsInPath, error) && Take(d, "shot", r.speedOfBallShot, error) &&
              Take(d, "chakra", r.chakraSpeedIncrease, error) && Take(d, "time", r.timeToCompleteLevel, error) &&
              Take(d, "dragonflies", r.dragonflyToCollect, error) && Take(d, "boss", boss, error);
    if (!ok) return fail(error);

    r.levelIndex = number;
    // Checked after reading, so an empty name in the description gets the default as well as a
    // missing one.
    if (e.levelName.empty()) e.levelName = "Level " + std::to_string(number);
    if (e.levelDescription.empty()) e.levelDescription = DefaultDescription(e.levelType);
    // The names are read as plain text first so that an unknown one can be named in the error.
    // Order and repeats are kept as listed.
    for (const std::string& name : colors) {
        auto kind = ParseKBallType(name);
        if (!kind) return fail("\"" + name + "\" is not a marble kind");
        r.typeOfballs.push_back(*kind);
    }
    // An empty boss object counts the same as none.
    if (!boss.empty()) {
        ok = Take(boss, "health", r.vizozudHealth, error) && Take(boss, "used", r.vizozudPositionUsed, error) &&
             Take(boss, "jump", r.vizozudJumpTime, error) && Take(boss, "jumpOnHit", r.vizozudJumpOnEveryHit, error);
        if (!ok) return fail("boss " + error);
    }
    // Read into the record already filled, so a key given here wins over its short form. It has to
    // come before the stars, or ScoreStars would work from outdated values.
    if (auto extra = d.find("record"); extra != d.end()) {
        auto merged = engine::JsonRecord::ReadInto(*extra, r);
        if (!merged) return fail("record: " + merged.error());
        // The free keys could overwrite the level number. Repeating the right one is accepted; a
        // different one would contradict the file name.
        if (r.levelIndex != number) return fail("record: the level number comes from the file name");
    }
    // A given list is taken as it stands, even an empty one; only a missing key leads to
    // calculated stars.
    if (d.contains("stars")) {
        if (!Take(d, "stars", e.scoreStars, error)) return fail(error);
    } else {
        e.scoreStars = ScoreStars(r, e.levelType);
    }
    return spec;
}

}  // namespace levelgen
