/*
 * Makes levels harder in a read, tune and rewrite cycle: a level is read as both record and raw
 * text, the rules alter the record, and the values that differ are patched into the text, which
 * goes to the output folder. Patching rests on a scanner that notes the offsets of every value and
 * a patcher that collects edits against the untouched text. The limits are members shared by
 * treatment and check, so ChangeParametersIfNeeded has to run for a level before ApplyRules or
 * BrokenRules uses them. Treatment runs in coroutines, one level per step, while the check goes
 * through its files in a single call.
 */
#include "devtools/LevelDifficultyTweeker.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <sstream>
#include <utility>

#include "engine/GameObject.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "gameplay/LevelFiles.h"

namespace {

// Matched against the levelIndex inside a record, not against the number in a file name.
constexpr std::array<int32_t, 13> kDoublePathLevels{64, 74, 83, 91, 95, 97, 102, 117, 118, 121, 135, 137, 155};

// Where each value of a JSON text stands, so that single values can be rewritten in place and
// everything around them keeps its spelling. The text has been validated before.
struct Node {
    // Offsets into the text, the end excluded: in {"a":1} the root has begin 0, closeAt 6 and end
    // 7, and its item runs from 5 to 6.
    size_t begin = 0;
    size_t end = 0;
    char kind = 0;       // '{', '[', '"' or 'v' (number or literal)
    size_t closeAt = 0;  // the closing bracket of an object or array
    // An object's members: keys[i] at keyBegins[i], its value items[i]; an array's entries in items.
    std::vector<std::string> keys;
    std::vector<size_t> keyBegins;
    std::vector<Node> items;

    // The first of duplicate keys wins. An array or plain value has no keys and so gives null. The
    // pointer leads into this node and lasts only as long as the tree does.
    const Node* Find(std::string_view key) const {
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == key) return &items[i];
        return nullptr;
    }
};

// A recursive reader with one index that only moves forward. It keeps a reference, so the text
// must outlive it, and it checks just the structure needed to find where values end.
class Scanner {
public:
    explicit Scanner(const std::string& text) : t_(text) {}

    std::optional<Node> Parse() {
        SkipBlanks();
        Node node;
        if (!Value(node)) return std::nullopt;
        return node;
    }

private:
    bool AtEnd() const { return i_ >= t_.size(); }
    void SkipBlanks() {
        while (!AtEnd() && std::isspace(static_cast<unsigned char>(t_[i_]))) ++i_;
    }
    // Escapes are kept as written: the keys looked for have none.
    bool String(std::string* out) {
        // Starts on the opening quote and stops just past the closing one. A null `out` skips the
        // string without collecting it.
        if (AtEnd() || t_[i_] != '"') return false;
        ++i_;
        while (!AtEnd()) {
            const char c = t_[i_++];
            // A backslash and the character after it are taken as a pair, so an escaped quote does
            // not end the string: "a\"b" ends at its third quote.
            if (c == '\\') {
                if (out) out->push_back(c);
                if (AtEnd()) return false;
                if (out) out->push_back(t_[i_]);
                ++i_;
                continue;
            }
            if (c == '"') return true;
            if (out) out->push_back(c);
        }
        return false;
    }
    // Expects the index on the value's first character and leaves it just past the last, so
    // callers skip blanks on both sides. False means the text broke off or lacked a bracket, colon
    // or value.
    bool Value(Node& node) {
        if (AtEnd()) return false;
        node.begin = i_;
        const char c = t_[i_];
        if (c == '{' || c == '[') {
            node.kind = c;
            const char close = c == '{' ? '}' : ']';
            ++i_;
            SkipBlanks();
            // An empty container has to be caught here, because the loop below demands at least
            // one entry.
            if (!AtEnd() && t_[i_] == close) {
                node.closeAt = i_++;
                node.end = i_;
                return true;
            }
            for (;;) {
                SkipBlanks();
                if (c == '{') {
                    // Noted before String moves the index; SetMember later measures the first
                    // member's indent from it.
                    node.keyBegins.push_back(i_);
                    std::string key;
                    if (!String(&key)) return false;
                    node.keys.push_back(std::move(key));
                    SkipBlanks();
                    if (AtEnd() || t_[i_] != ':') return false;
                    ++i_;
                    SkipBlanks();
                }
                Node item;
                if (!Value(item)) return false;
                node.items.push_back(std::move(item));
                SkipBlanks();
                if (AtEnd()) return false;
                if (t_[i_] == ',') {
                    ++i_;
                    continue;
                }
                if (t_[i_] != close) return false;
                node.closeAt = i_++;
                node.end = i_;
                return true;
            }
        }
        if (c == '"') {
            node.kind = '"';
            if (!String(nullptr)) return false;
            node.end = i_;
            return true;
        }
        node.kind = 'v';
        // A number or literal runs up to the next delimiter or blank, and its spelling is not
        // examined.
        while (!AtEnd() && t_[i_] != ',' && t_[i_] != '}' && t_[i_] != ']' &&
               !std::isspace(static_cast<unsigned char>(t_[i_])))
            ++i_;
        node.end = i_;
        // Nothing read means a delimiter stood where a value was due, as after the comma in [1,],
        // and the whole parse fails.
        return node.end > node.begin;
    }

    const std::string& t_;
    size_t i_ = 0;
};

// A float in its shortest exact spelling; written like `like` (with a decimal point when that
// had one, or when there was nothing to go by).
std::string FormatFloat(float value, std::string_view like) {
    // The value 8 becomes "8" where the old text was 10, but "8.0" where it was 10.0 or where
    // there was none. A fraction is kept in either case: 12.5 in place of 10 stays "12.5".
    std::array<char, 48> buf{};
    auto [ptr, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    std::string text = ec == std::errc() ? std::string(buf.data(), ptr) : std::to_string(value);
    const bool floatStyle = like.empty() || like.find_first_of(".eE") != std::string_view::npos;
    // The n in the set catches "inf" and "nan", which must not get a decimal part.
    if (floatStyle && text.find_first_of(".eEn") == std::string::npos) text += ".0";
    return text;
}

// Edits are only queued, with offsets into the original text, and take effect in Apply. The text
// and the tree are held by reference, so both must outlive the patcher and stay unchanged.
class Patcher {
public:
    Patcher(const std::string& text, const Node& root) : text_(text), root_(root) {}

    std::string_view TextOf(const Node& node) const { return std::string_view(text_).substr(node.begin, node.end - node.begin); }

    void Replace(const Node& node, std::string value) { edits_.push_back({node.begin, node.end - node.begin, std::move(value)}); }
    void Insert(size_t at, std::string value) { edits_.push_back({at, 0, std::move(value)}); }

    // A top-level member: its value rewritten, or the member added after the last one.
    void SetMember(const std::string& key, const std::function<std::string(std::string_view like)>& format) {
        // The formatter gets the old spelling to imitate, or an empty view when the member is new.
        if (const Node* node = root_.Find(key)) {
            Replace(*node, format(TextOf(*node)));
            return;
        }
        std::string member = "\"" + key + "\": " + format({});
        if (root_.keys.empty()) {
            Insert(root_.begin + 1, member);
            return;
        }
        // The same line break and indent as the first member.
        const size_t first = root_.keyBegins.front();
        // Everything between the opening brace and the first key, so a file with one member per
        // line gets the new one on its own line, and a compact file stays compact.
        const std::string indent = text_.substr(root_.begin + 1, first - root_.begin - 1);
        Insert(root_.items.back().end, "," + indent + member);
    }

    // Entries are matched by position, so the file's array and both records must agree in length;
    // otherwise nothing is queued. Equal entries are skipped and keep their spelling.
    void SetFloats(const Node* node, const std::vector<float>& before, const std::vector<float>& after) {
        if (!node || node->kind != '[' || node->items.size() != before.size() || before.size() != after.size()) return;
        for (size_t i = 0; i < after.size(); ++i)
            if (before[i] != after[i]) Replace(node->items[i], FormatFloat(after[i], TextOf(node->items[i])));
    }

    std::string Apply() const {
        std::vector<Edit> edits = edits_;
        // Going from the highest offset down leaves the offsets of the remaining edits valid even
        // when a replacement changes the length. Of two inserts at the same place, the one queued
        // later ends up in front.
        std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at > b.at; });
        std::string out = text_;
        for (const Edit& e : edits) out.replace(e.at, e.length, e.text);
        return out;
    }

private:
    // `at` counts in the original text, and a length of zero makes the edit a pure insertion.
    struct Edit {
        size_t at;
        size_t length;
        std::string text;
    };
    const std::string& text_;
    const Node& root_;
    std::vector<Edit> edits_;
};

// The values 1, 2 and 3 give "[1, 2, 3]"; no values give "[]".
std::string JoinInts(const std::vector<int32_t>& values) {
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i) out += (i ? ", " : "") + std::to_string(values[i]);
    return out + "]";
}

float Sum(const std::vector<float>& values) { return std::accumulate(values.begin(), values.end(), 0.0f); }

// Null when the level has no such entry. Using find rather than indexing matters: a lookup must
// not add an empty entry to the record.
const std::vector<float>* PowerUp(const KLevel& level, const char* name) {
    auto it = level.powerUpArray.find(name);
    return it == level.powerUpArray.end() ? nullptr : &it->second;
}

std::vector<float>* PowerUp(KLevel& level, const char* name) {
    auto it = level.powerUpArray.find(name);
    return it == level.powerUpArray.end() ? nullptr : &it->second;
}

}  // namespace

// `original` must be the parse of `sourceText`, since the two records are compared with each other
// and only their differences are carried into the text.
std::optional<std::string> PatchLevelText(const std::string& sourceText, const KLevel& original,
                                          const KLevel& changed) {
    std::optional<Node> root = Scanner(sourceText).Parse();
    if (!root || root->kind != '{') return std::nullopt;
    Patcher patch(sourceText, *root);

    const std::vector<int32_t>& beforeFactors = original.randomesFactorForBallsInPath;
    const std::vector<int32_t>& afterFactors = changed.randomesFactorForBallsInPath;
    if (beforeFactors != afterFactors) {
        const Node* node = root->Find("randomesFactorForBallsInPath");
        // Recognises the change ApplyRules makes, such as 2, 3 becoming 1, 2, 3. The size test
        // must come first, as it guarantees that begin() + 1 exists.
        const bool grownAtFront = afterFactors.size() == beforeFactors.size() + 1 &&
                                  std::equal(beforeFactors.begin(), beforeFactors.end(), afterFactors.begin() + 1);
        if (node && node->kind == '[' && grownAtFront && node->items.size() == beforeFactors.size()) {
            const std::string first = std::to_string(afterFactors.front());
            if (node->items.empty()) {
                patch.Insert(node->begin + 1, first);
            } else {
                // The new entry takes the spacing the first one had.
                const size_t at = node->items.front().begin;
                // For [ 2, 3] the inserted text is "1, " and the result reads [ 1, 2, 3].
                patch.Insert(at, first + "," + sourceText.substr(node->begin + 1, at - node->begin - 1));
            }
        } else {
            // Any other change, or an array missing from the file, is written as a whole list and
            // loses its old spacing.
            patch.SetMember("randomesFactorForBallsInPath", [&](std::string_view) { return JoinInts(afterFactors); });
        }
    }

    if (const Node* powerUps = root->Find("powerUpArray")) {
        // The two power-ups that ApplyRules alters. One that is absent from the file is not added.
        for (const char* name : {"reverse", "plus5"}) {
            const std::vector<float>* before = PowerUp(original, name);
            const std::vector<float>* after = PowerUp(changed, name);
            if (before && after && *before != *after) patch.SetFloats(powerUps->Find(name), *before, *after);
        }
    }
    if (original.freezeAveragePercents != changed.freezeAveragePercents)
        patch.SetFloats(root->Find("freezeAveragePercents"), original.freezeAveragePercents,
                        changed.freezeAveragePercents);

    // Ties each JSON key to its record member. A rule that changes another float needs an entry
    // here, or its result never reaches the patched text.
    const std::pair<const char*, float KLevel::*> floats[] = {
        {"gummyAverageShow", &KLevel::gummyAverageShow},
        {"pearlAverageShow", &KLevel::pearlAverageShow},
        {"skullAverageShow", &KLevel::skullAverageShow},
        {"SwapColorBallPercentage", &KLevel::SwapColorBallPercentage},
        {"SnowBallHoleAverage", &KLevel::SnowBallHoleAverage},
        {"GummyHoleAverage", &KLevel::GummyHoleAverage},
    };
    for (const auto& [key, member] : floats) {
        const float value = changed.*member;
        if (original.*member != value)
            patch.SetMember(key, [value](std::string_view like) { return FormatFloat(value, like); });
    }
    if (original.dragonflyToCollect != changed.dragonflyToCollect) {
        const int32_t value = changed.dragonflyToCollect;
        patch.SetMember("dragonflyToCollect", [value](std::string_view) { return std::to_string(value); });
    }
    return patch.Apply();
}

std::string LevelDifficultyTweeker::DefaultOutputFolder() {
    return (std::filesystem::path("Assets") / "ModifiedLevels").string();
}

void LevelDifficultyTweeker::Start() {
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    // The two routines may overlap, yet they can share the limit members because MakeLevelHarder
    // runs from start to end without suspending.
    if (change) {
        std::vector<int32_t> listed = ParseLevelList(levelList);
        // A list without any readable number starts no routine.
        if (!listed.empty()) listRoutine_ = StartCoroutine(MakeLevelsHarder(std::move(listed)));
        rangeRoutine_ = StartCoroutine(MakeLevelsHarder(startLevel, endLevel));
    }
    if (check) CheckModifiedLevels(startLevel, endLevel);
}

bool LevelDifficultyTweeker::Finished() const { return !rangeRoutine_.IsRunning() && !listRoutine_.IsRunning(); }

engine::Routine LevelDifficultyTweeker::MakeLevelsHarder(int32_t firstLevel, int32_t lastLevel) {
    // The last level is excluded: 3 and 6 treat levels 3, 4 and 5. Waiting before each one spreads
    // the file work over frames.
    for (int32_t level = firstLevel; level < lastLevel; ++level) {
        co_await engine::NextFrame();
        MakeLevelHarder(level);
    }
}

// The list is taken by value so that the coroutine owns it; a reference could dangle once the
// caller has returned and the routine resumes.
engine::Routine LevelDifficultyTweeker::MakeLevelsHarder(std::vector<int32_t> levelNumbers) {
    for (int32_t level : levelNumbers) {
        co_await engine::NextFrame();
        MakeLevelHarder(level);
    }
}

std::vector<int32_t> LevelDifficultyTweeker::ParseLevelList(std::string_view text) {
    std::vector<int32_t> levels;
    size_t from = 0;
    // The last part ends at the text's size, which moves `from` past it and ends the loop. A
    // trailing comma only yields an empty part, dropped below.
    while (from <= text.size()) {
        size_t comma = text.find(',', from);
        if (comma == std::string_view::npos) comma = text.size();
        std::string_view part = text.substr(from, comma - from);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.front()))) part.remove_prefix(1);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.back()))) part.remove_suffix(1);
        int32_t value = 0;
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The number must fill the whole part and fit in 32 bits, so " 7 , 8b, 9" gives 7 and 9.
        if (!part.empty() && ec == std::errc() && ptr == part.data() + part.size()) levels.push_back(value);
        from = comma + 1;
    }
    return levels;
}

bool LevelDifficultyTweeker::MakeLevelHarder(int32_t levelNumber) {
    std::string text;
    // Reads below levelsJSONpath rather than from outputFolder. The raw text is fetched along with
    // the record because SaveLevel patches it.
    auto read = LevelFiles::Read<KLevel>("Level file", levelsJSONpath + std::to_string(levelNumber), &text);
    if (!read) {
        engine::Log::Error("Level " + std::to_string(levelNumber) + " not treated: " + read.error());
        return false;
    }
    KLevel level = *read;
    ChangeParametersIfNeeded(level);
    ApplyRules(level);
    return SaveLevel(level, text);
}

// Overwrites limits set on the component beforehand. The single-path branch sets every value the
// other one touches, so the order in which levels are treated does not leak limits between them.
// The double-path branch leaves maxPearlSwapSkullValue and the reverse and plus5 limits as they
// stand.
void LevelDifficultyTweeker::ChangeParametersIfNeeded(const KLevel& level) {
    if (CheckIfDoublePathLevel(level)) {
        maxFrozenAndGummyPercentTotal = 20;
        maxFrozenPercent = 15;
        maxGummyPercent = 15;
        frozenStartIndex = 0;
        maxPearlSwapSkullValueTotal = 20;
        pearlSwapSkullAddValue = 5;
        snowHoleMinValue = 10;
        gummyHoleMinValue = 10;
        snowGummyHoleSubtractValue = 3;
        gummyAddValue = 3;
        freezeAddValue = 3;
        dragonflyAddAmount = 2;
        maxDragonflyAmount = 6;
        return;
    }
    maxFrozenAndGummyPercentTotal = 30;
    maxFrozenPercent = 20;
    maxGummyPercent = 20;
    frozenStartIndex = 1;
    maxPearlSwapSkullValue = 20;
    maxPearlSwapSkullValueTotal = 30;
    pearlSwapSkullAddValue = 10;
    snowHoleMinValue = 8;
    gummyHoleMinValue = 8;
    snowGummyHoleSubtractValue = 5;
    reverseAddValue = 10;
    plus5AddValue = 5;
    plus5MinValue1 = 5;
    plus5MinValue2 = 15;
    reverseMaxValue1 = 20;
    reverseMaxValue2 = 40;
    gummyAddValue = 5;
    freezeAddValue = 5;
    dragonflyAddAmount = 3;
    maxDragonflyAmount = 15;
}

bool LevelDifficultyTweeker::CheckIfDoublePathLevel(const KLevel& level) {
    return std::find(kDoublePathLevels.begin(), kDoublePathLevels.end(), level.levelIndex) != kDoublePathLevels.end();
}

// True only if some value is above zero: negative values do not count, and an empty list gives
// false.
bool LevelDifficultyTweeker::HasNonZeroValues(const std::vector<float>& values) {
    return std::any_of(values.begin(), values.end(), [](float v) { return v > 0; });
}

// Meant for a freshly read record: each further call would put another 1 in front and apply the
// steps again.
void LevelDifficultyTweeker::ApplyRules(KLevel& level) const {
    level.randomesFactorForBallsInPath.insert(level.randomesFactorForBallsInPath.begin(), 1);

    // At most one of the two hole averages drops per treatment, and gummy gets its turn only when
    // snow is not above its minimum. With minimum 8 and step 5, 20 becomes 15 and 10 becomes 8,
    // while 0 stays 0.
    if (level.SnowBallHoleAverage > snowHoleMinValue)
        level.SnowBallHoleAverage = std::max(level.SnowBallHoleAverage - snowGummyHoleSubtractValue, snowHoleMinValue);
    else if (level.GummyHoleAverage > gummyHoleMinValue)
        level.GummyHoleAverage = std::max(level.GummyHoleAverage - snowGummyHoleSubtractValue, gummyHoleMinValue);

    if (!CheckIfDoublePathLevel(level) && !level.powerUpArray.empty()) {
        if (std::vector<float>* reverse = PowerUp(level, "reverse")) {
            // A zero entry stays zero. With step 10 and limit 20, 5 becomes 15 and 15 becomes 20.
            if (reverse->size() > 0 && (*reverse)[0] != 0)
                (*reverse)[0] = std::min((*reverse)[0] + reverseAddValue, reverseMaxValue1);
            if (reverse->size() > 1 && (*reverse)[1] != 0)
                (*reverse)[1] = std::min((*reverse)[1] + reverseAddValue, reverseMaxValue2);
        }
        std::vector<float>* plus5 = PowerUp(level, "plus5");
        // Applies only to levels with a time limit. With step 5 and minimum 5, a first entry of 12
        // becomes 7 and one of 8 becomes 5.
        if (plus5 && level.timeToCompleteLevel > 0) {
            if (plus5->size() > 0) (*plus5)[0] = std::max((*plus5)[0] - plus5AddValue, plus5MinValue1);
            if (plus5->size() > 1) (*plus5)[1] = std::max((*plus5)[1] - plus5AddValue, plus5MinValue2);
        }
    }

    std::vector<float>& freeze = level.freezeAveragePercents;
    // Exactly four entries are required, because s + 2 below reaches index 3 when s is 1.
    if (freeze.size() == 4) {
        float frozen = Sum(freeze);
        float& gummy = level.gummyAverageShow;
        const float total = maxFrozenAndGummyPercentTotal;
        const auto s = static_cast<size_t>(std::clamp(frozenStartIndex, 0, 1));
        if (frozen > 0 && frozen + gummy < total) {
            // The gain is held by the step, the freeze limit and the shared total. On a single
            // path, 0, 10, 0, 0 with gummy 5 gives min(5, 10, 15) = 5, split as 3, 1 and 1, so the
            // entries become 0, 13, 1, 1.
            const float g = std::min({freezeAddValue, std::floor(maxFrozenPercent - frozen), total - (frozen + gummy)});
            freeze[s] += std::ceil(g / 2);
            freeze[s + 1] += std::floor(g / 4);
            freeze[s + 2] += std::floor(g / 4);
            // Summed again because gummy may take only what freezing left over. Continuing the
            // example, frozen is 15 and gummy gains min(5, 15, 10) = 5, reaching 10.
            frozen = Sum(freeze);
        }
        if (gummy > 0 && frozen + gummy <= total)
            gummy += std::min({gummyAddValue, std::floor(maxGummyPercent - gummy), total - (frozen + gummy)});
    }

    // Only kinds already present grow, so the rules never bring a new kind into a level.
    std::vector<float*> shares;
    for (float* value : {&level.pearlAverageShow, &level.SwapColorBallPercentage, &level.skullAverageShow})
        if (*value > 0) shares.push_back(value);
    // A lone kind is held by its own limit; the shared total is not consulted.
    if (shares.size() == 1) {
        *shares[0] = std::min(*shares[0] + pearlSwapSkullAddValue, maxPearlSwapSkullValue);
    } else if (shares.size() > 1) {
        // Earlier kinds take from the room first. With total 30, pearl 8 and swap 5 leave 17:
        // pearl gains 10 to reach 18, then swap gets the remaining 7 and reaches 12.
        float room = maxPearlSwapSkullValueTotal;
        for (float* value : shares) room -= *value;
        for (float* value : shares) {
            // Without this stop a negative room would be added as a gain and shrink the value.
            if (room <= 0) break;
            const float before = *value;
            *value = std::min(before + std::min(pearlSwapSkullAddValue, room), maxPearlSwapSkullValue);
            // Subtracts the real gain, which the single limit may have cut: from 15 only 5 is used
            // up, not 10.
            room -= *value - before;
        }
    }

    // Levels that collect none stay that way. With step 3 and limit 15, 13 becomes 15.
    if (level.dragonflyToCollect > 0)
        level.dragonflyToCollect = std::min(level.dragonflyToCollect + dragonflyAddAmount, maxDragonflyAmount);
}

std::string LevelDifficultyTweeker::OutputPath(int32_t levelIndex) const {
    return (std::filesystem::path(outputFolder) / ("level" + std::to_string(levelIndex) + ".json")).string();
}

bool LevelDifficultyTweeker::SaveLevel(const KLevel& level, const std::string& sourceText) {
    // Parsed afresh because the caller's record has already been changed, and the patch needs the
    // values from before the rules.
    auto original = engine::JsonRecord::Parse<KLevel>(sourceText);
    std::optional<std::string> text;
    if (original) text = PatchLevelText(sourceText, *original, level);
    // Without a text to follow, the record as the game writes it.
    if (!text) text = engine::JsonRecord::Dump(engine::JsonRecord::ToJson(level));
    std::error_code ec;
    // The error code is not read here; if the folder is missing, the write below fails and is
    // logged.
    std::filesystem::create_directories(outputFolder, ec);
    const std::string path = OutputPath(level.levelIndex);
    const std::string temporary = path + ".part";
    {
        // The enclosing block closes the stream before the rename, which some systems refuse for
        // an open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << *text;
        // A failed open ends up here too, since the stream keeps its failed state.
        if (!out.flush()) {
            engine::Log::Error("Level " + std::to_string(level.levelIndex) + " not written to " + path);
            return false;
        }
    }
    // A failed write leaves the earlier file as it was.
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // Logged before the cleanup, because remove overwrites `ec`.
        engine::Log::Error("Level " + std::to_string(level.levelIndex) + " not written to " + path + ": " + ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

// Judges by the limits currently set, so they must be chosen for this record first; `n` only ends
// the messages. A value equal to its limit passes.
std::vector<std::string> LevelDifficultyTweeker::BrokenRules(const KLevel& level, int32_t n) const {
    std::vector<std::string> out;
    auto fail = [&](bool broken, const char* message) {
        if (broken) out.push_back(message + std::to_string(n));
    };
    const float frozen = Sum(level.freezeAveragePercents);
    const std::vector<float>* reverse = PowerUp(level, "reverse");
    const std::vector<float>* plus5 = PowerUp(level, "plus5");
    // An entry the file lacks breaks nothing.
    auto entry = [](const std::vector<float>* values, size_t i) { return values && values->size() > i ? (*values)[i] : 0.f; };
    fail(frozen > maxFrozenPercent && frozen != 0, "Freeze greater in level ");
    // Zero is exempt, as it would otherwise count as below the minimum: with minimum 8, 6 fails
    // but 0 and 8 pass.
    fail(level.SnowBallHoleAverage != 0 && level.SnowBallHoleAverage < snowHoleMinValue, "SnowHole lower in level ");
    fail(level.GummyHoleAverage != 0 && level.GummyHoleAverage < gummyHoleMinValue, "Gummy hole lower in level ");
    fail(entry(reverse, 0) != 0 && entry(reverse, 0) > reverseMaxValue1, "Reverse greater in level ");
    fail(entry(reverse, 1) != 0 && entry(reverse, 1) > reverseMaxValue2, "Reverse greater in level ");
    fail(entry(plus5, 0) != 0 && entry(plus5, 0) < plus5MinValue1, "Time lower in level ");
    fail(entry(plus5, 1) != 0 && entry(plus5, 1) < plus5MinValue2, "Time lower in level ");
    fail(level.gummyAverageShow != 0 && level.gummyAverageShow > maxGummyPercent, "Gummy greater in level ");
    // The sum needs its own test: frozen 18 and gummy 15 each keep within 20, yet together they
    // exceed 30.
    fail(frozen + level.gummyAverageShow > maxFrozenAndGummyPercentTotal, "Gummy + Freeze greater in level ");
    fail(level.pearlAverageShow != 0 && level.pearlAverageShow > maxPearlSwapSkullValue, "Pearl greater in level ");
    fail(level.skullAverageShow != 0 && level.skullAverageShow > maxPearlSwapSkullValue, "Skull greater in level ");
    fail(level.SwapColorBallPercentage != 0 && level.SwapColorBallPercentage > maxPearlSwapSkullValue,
         "Swap greater in level ");
    fail(level.SwapColorBallPercentage + level.pearlAverageShow + level.skullAverageShow > maxPearlSwapSkullValueTotal,
         "Swap + pearl + skull greater in level ");
    fail(level.dragonflyToCollect != 0 && level.dragonflyToCollect > maxDragonflyAmount, "Dragonfly greater in level ");
    return out;
}

// Missing and unreadable files are logged but add nothing to the result, so an empty list does not
// prove that every level was checked.
std::vector<std::string> LevelDifficultyTweeker::CheckModifiedLevels(int32_t firstLevel, int32_t lastLevel) {
    std::vector<std::string> messages;
    for (int32_t n = firstLevel; n < lastLevel; ++n) {
        const std::string path = OutputPath(n);
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            engine::Log::Warning("Level " + std::to_string(n) + " not checked: no file " + path);
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        auto level = engine::JsonRecord::Parse<KLevel>(text.str());
        if (!level) {
            engine::Log::Error("Level " + std::to_string(n) + " not checked: " + path + ": " + level.error());
            continue;
        }
        ChangeParametersIfNeeded(*level);
        for (std::string& message : BrokenRules(*level, n)) {
            // Logged before the move, which leaves the string's content unspecified.
            engine::Log::Error(message);
            messages.push_back(std::move(message));
        }
    }
    return messages;
}
