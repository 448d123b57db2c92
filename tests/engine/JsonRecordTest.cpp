/*
 * Checks how records turn into JSON text and back. A record lists its members once, in JsonFields,
 * and that list serves both writing and reading. Parse starts from the member defaults and gives
 * either a value or an error text, which names the path of a bad member. The tests go from exact
 * output and round trips through tolerated and refused input to enumerations with names and member
 * names in any case.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/JsonRecord.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::Json;
using engine::JsonRecord;
using engine::TimeSpan;

namespace {

// No JsonEnumNames is given for this type, so it is written as a number and a name is refused on
// reading.
enum class Mood { Calm = 0, Happy = 1, Angry = 5 };

struct Stats {
    int32_t points = 0;
    int32_t stars = 0;
    // The visitor gets each name with a reference to the member; the order of these calls is the
    // order in the written text.
    template <class F>
    void JsonFields(F& f) {
        f.field("points", points);
        f.field("stars", stars);
    }
    bool operator==(const Stats&) const = default;
};

// Several defaults differ from zero, so that a test can tell a member left alone from one that was
// reset.
struct Profile {
    std::string name = "nobody";
    int32_t lives = 5;
    // Widened to double, 0.1f would print as 0.10000000149011612; the text is expected to be 0.1.
    float speed = 0.1f;
    bool active = true;
    Mood mood = Mood::Happy;
    std::vector<int32_t> boosters{0, 0, 0};
    std::map<int32_t, Stats> scores;
    std::unordered_map<std::string, std::string> bans;
    std::optional<std::vector<std::string>> quests;
    std::optional<Stats> best;
    DateTime until = DateTime::MaxValue;
    TimeSpan cooldown;
    int64_t ticks = 0;
    uint32_t presents = 0;
    template <class F>
    void JsonFields(F& f) {
        f.field("name", name);
        f.field("lives", lives);
        f.field("speed", speed);
        f.field("active", active);
        f.field("mood", mood);
        f.field("boosters", boosters);
        f.field("scores", scores);
        f.field("bans", bans);
        f.field("quests", quests);
        f.field("best", best);
        f.field("until", until);
        f.field("cooldown", cooldown);
        f.field("ticks", ticks);
        f.field("presents", presents);
        // Worked out from lives, with no member behind it: the written text carries isRich, and
        // reading that text back passes over it.
        f.writeOnly("isRich", lives > 10);
    }
};

// Gives every member a value other than its default, so a member lost on the way shows in the
// round trip.
Profile Filled() {
    Profile p;
    p.name = "Ana";
    p.lives = 3;
    p.speed = 2.5f;
    p.active = false;
    p.mood = Mood::Angry;
    p.boosters = {1, 2, 3};
    // The keys are given out of order: the map sorts them as numbers, 1, 2, 10, where text order
    // would put 10 before 2.
    p.scores = {{2, {3000, 3}}, {10, {10, 1}}, {1, {1200, 2}}};
    // An unordered map has no order of its own, yet the expected text has amy before zed, so the
    // writer must sort these keys.
    p.bans = {{"zed", "1/2/2024 3:04:05 PM"}, {"amy", "x"}};
    p.quests = std::vector<std::string>{"q1"};
    p.best = Stats{5, 1};
    p.until = DateTime(2024, 3, 5, 14, 7, 9, 0, DateTimeKind::Utc);
    p.cooldown = TimeSpan(1, 2, 3, 4);
    p.ticks = 638447616000000000;
    p.presents = 4000000000u;
    return p;
}

}  // namespace

TEST(JsonRecord, WritesMembersInOrderWithAgreedForms) {
    Profile p = Filled();
    // Shows that an empty optional is written as null and not left out.
    p.quests.reset();
    EXPECT_EQ(
        JsonRecord::ToText(p),
        R"({"name":"Ana","lives":3,"speed":2.5,"active":false,"mood":5,"boosters":[1,2,3],)"
        R"("scores":{"1":{"points":1200,"stars":2},"2":{"points":3000,"stars":3},"10":{"points":10,"stars":1}},)"
        R"("bans":{"amy":"x","zed":"1/2/2024 3:04:05 PM"},"quests":null,"best":{"points":5,"stars":1},)"
        R"("until":"2024-03-05T14:07:09Z","cooldown":"1.02:03:04","ticks":638447616000000000,)"
        R"("presents":4000000000,"isRich":false})");
    // Floats keep their short form.
    EXPECT_EQ(JsonRecord::ToText(Profile{}.speed), "0.1");
}

TEST(JsonRecord, RoundTripKeepsEveryMember) {
    Profile p = Filled();
    auto back = JsonRecord::Parse<Profile>(JsonRecord::ToText(p, 2));
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->name, p.name);
    EXPECT_EQ(back->lives, p.lives);
    EXPECT_EQ(back->speed, p.speed);
    EXPECT_EQ(back->active, p.active);
    EXPECT_EQ(back->mood, p.mood);
    EXPECT_EQ(back->boosters, p.boosters);
    EXPECT_EQ(back->scores, p.scores);
    EXPECT_EQ(back->bans, p.bans);
    EXPECT_EQ(back->quests, p.quests);
    EXPECT_EQ(back->best, p.best);
    EXPECT_EQ(back->until, p.until);
    // Checked apart from the time, so the test does not depend on whether == compares the kind.
    EXPECT_EQ(back->until.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(back->cooldown, p.cooldown);
    EXPECT_EQ(back->ticks, p.ticks);
    EXPECT_EQ(back->presents, p.presents);
}

TEST(JsonRecord, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    auto read = JsonRecord::Parse<Profile>(
        R"({"lives":7,"unknown":{"deep":[1,2,{"x":null}]},"Lives":99,"best":null,"name":null,"boosters":[4,null]})");
    ASSERT_TRUE(read) << read.error();
    // "Lives":99 comes later in the text but differs in case, so it counts as unknown and 7 stays.
    EXPECT_EQ(read->lives, 7);
    EXPECT_EQ(read->name, "nobody");  // null keeps the default
    EXPECT_FLOAT_EQ(read->speed, 0.1f);
    EXPECT_TRUE(read->active);
    EXPECT_EQ(read->mood, Mood::Happy);
    // The array read replaces the three default entries, leaving two, and its null becomes the
    // element default 0.
    EXPECT_EQ(read->boosters, (std::vector<int32_t>{4, 0}));
    EXPECT_FALSE(read->best);
    EXPECT_FALSE(read->quests);
    EXPECT_EQ(read->until, DateTime::MaxValue);

    // Older texts: a whole-number float for an integer, a culture date for a date.
    auto older = JsonRecord::Parse<Profile>(R"({"lives":4.0,"until":"3/5/2024 2:07:09 PM"})");
    ASSERT_TRUE(older) << older.error();
    EXPECT_EQ(older->lives, 4);
    EXPECT_EQ(older->until, DateTime(2024, 3, 5, 14, 7, 9));
}

TEST(JsonRecord, WrongTypesAreFailuresNamingTheMember) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The error starts with the path: a dot before a nested member or map key, an index from 0 in
    // brackets, and no prefix when the whole text is of the wrong type. Range limits follow the
    // member: 3000000000 is too large for int32_t, -1 too small for uint32_t, 1e300 too large for
    // a float.
    const Case cases[] = {
        {R"({"lives":"3"})", "lives: expected an integer, got string"},
        {R"({"lives":3.5})", "lives: expected an integer, got 3.5"},
        {R"({"lives":3000000000})", "lives: integer 3000000000 is out of range"},
        {R"({"presents":-1})", "presents: integer -1 is out of range"},
        {R"({"active":1})", "active: expected true or false, got number"},
        {R"({"name":12})", "name: expected a string, got number"},
        {R"({"speed":"fast"})", "speed: expected a number, got string"},
        {R"({"speed":1e300})", "speed: number 1e+300 is out of range"},
        {R"({"boosters":[1,"a"]})", "boosters[1]: expected an integer, got string"},
        {R"({"boosters":{}})", "boosters: expected an array, got object"},
        {R"({"scores":{"1":{"points":"x"}}})", "scores.1.points: expected an integer, got string"},
        {R"({"scores":{"abc":{}}})", "scores.abc: 'abc' is not a valid key"},
        {R"({"scores":{"2":[]}})", "scores.2: expected an object, got array"},
        {R"({"until":"someday"})", "until: 'someday' is not a date"},
        {R"({"cooldown":"25:00:00"})", "cooldown: '25:00:00' is not a time span"},
        {R"({"best":{"stars":true}})", "best.stars: expected an integer, got boolean"},
        {R"([1,2])", "expected an object, got array"},
        {R"(null)", "expected an object, got null"},
    };
    for (const auto& c : cases) {
        auto read = JsonRecord::Parse<Profile>(c.text);
        ASSERT_FALSE(read) << c.text;
        EXPECT_EQ(read.error(), c.error) << c.text;
    }
}

TEST(JsonRecord, BrokenJsonIsAFailure) {
    // A parser that recurses for each bracket could exhaust the stack here; the text must end in
    // an error like the short ones.
    std::string deep(100000, '[');
    for (const std::string& text :
         {std::string(""), std::string("{"), std::string(R"({"lives":})"), std::string("nul"),
          std::string(R"({"a":1}})"), std::string("\xff\xfe"), deep}) {
        auto read = JsonRecord::Parse<Profile>(text);
        EXPECT_FALSE(read) << text.substr(0, 20);
        EXPECT_FALSE(read.error().empty());
    }
}

TEST(JsonRecord, ReadIntoLeavesTheTargetAloneOnFailure) {
    Profile target = Filled();
    // JsonFields lists name before lives, so a read straight into the target would already have
    // changed the name to Bo when lives fails.
    auto bad = JsonRecord::ReadInto(Json::parse(R"({"name":"Bo","lives":"x"})"), target);
    EXPECT_FALSE(bad);
    EXPECT_EQ(target.name, "Ana");
    auto good = JsonRecord::ReadInto(Json::parse(R"({"name":"Bo"})"), target);
    EXPECT_TRUE(good);
    EXPECT_EQ(target.name, "Bo");
    // A member absent from the text keeps the target's own 3, not the default 5.
    EXPECT_EQ(target.lives, 3);
}

TEST(JsonRecord, TopLevelContainersAndTextThatIsNotUtf8) {
    std::map<int32_t, Stats> scores{{1, {1200, 2}}};
    EXPECT_EQ(JsonRecord::ToText(scores), R"({"1":{"points":1200,"stars":2}})");
    auto back = JsonRecord::Parse<std::map<int32_t, Stats>>(R"({"1":{"points":1200,"stars":2}})");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, scores);
    // A name with broken bytes is written with replacement characters instead of throwing.
    Profile p;
    p.name = "bad\xff";
    // The byte 0xff never occurs in UTF-8; EF BF BD is the encoding of U+FFFD, the replacement
    // character.
    EXPECT_NE(JsonRecord::ToText(p).find("bad\xEF\xBF\xBD"), std::string::npos);
}

TEST(JsonRecord, ParsedTextKeepsMemberOrderAndTheLastOfDuplicateNames) {
    // The second b replaces the value 1 but keeps the place of the first, before a.
    EXPECT_EQ(JsonRecord::Dump(JsonRecord::ParseText(R"({"b":1,"a":[2,{"z":0,"y":1}],"b":3})").value()),
              R"({"b":3,"a":[2,{"z":0,"y":1}]})");
    // Large objects take another path through the duplicate check.
    std::string text = "{";
    // Writes k20 down to k1, so text order differs from sorted order, and the last comma leaves
    // room for a second k7. The repeat must not add an entry: the size stays 20 and k7 becomes
    // 700.
    for (int i = 20; i > 0; --i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"k7\":700}";
    auto json = JsonRecord::ParseText(text).value();
    EXPECT_EQ(json.size(), 20u);
    EXPECT_EQ(json.begin().key(), "k20");
    EXPECT_EQ(json["k7"], 700);
    // Text after a complete value is an error; 19 is the length of the message start compared
    // here.
    EXPECT_EQ(JsonRecord::ParseText("[1, 2] x").error().substr(0, 19), "JSON does not parse");
}

namespace {

// The fixed underlying type lets a Shade hold 42, a value with no enumerator, which a test below
// relies on.
enum class Shade : int32_t { None = 0, Light = 1, Dark = 7 };

}  // namespace

// Stands outside the unnamed namespaces because a specialization must be declared in a namespace
// that encloses engine, and comes before the first use of Shade in a record.
template <>
struct engine::JsonEnumNames<Shade> {
    static constexpr std::array<std::pair<std::string_view, Shade>, 3> names{
        {{"None", Shade::None}, {"Light", Shade::Light}, {"Dark", Shade::Dark}}};
};

namespace {

// On writing, field gives an enumeration as its number and nameField as its name, where the value
// has one.
struct Swatch {
    Shade shade = Shade::None;
    Shade label = Shade::None;
    Mood mood = Mood::Calm;
    template <class F>
    void JsonFields(F& f) {
        f.field("shade", shade);
        f.nameField("label", label);
        f.field("mood", mood);
    }
};

struct Palette {
    // Reaches the records inside too: Swatch has no such flag, yet SHADE is read when it comes
    // within a Palette.
    static constexpr bool JsonMemberNamesAnyCase = true;
    std::string Title;
    std::vector<Swatch> Swatches;
    template <class F>
    void JsonFields(F& f) {
        f.field("Title", Title);
        f.field("Swatches", Swatches);
    }
};

}  // namespace

TEST(JsonRecord, NamedEnumerationsReadFromNameOrNumberAndWriteAsChosen) {
    struct Case {
        const char* text;
        Shade shade;
    };
    // Names match in any case, and a number is taken as the value itself.
    for (const Case& c : {Case{R"({"shade":"Dark"})", Shade::Dark}, Case{R"({"shade":"light"})", Shade::Light},
                          Case{R"({"shade":"DARK"})", Shade::Dark}, Case{R"({"shade":7})", Shade::Dark},
                          Case{R"({"shade":1})", Shade::Light}}) {
        auto read = JsonRecord::Parse<Swatch>(c.text);
        ASSERT_TRUE(read) << c.text << ": " << read.error();
        EXPECT_EQ(read->shade, c.shade) << c.text;
    }
    Swatch s;
    s.shade = Shade::Dark;
    s.label = Shade::Light;
    EXPECT_EQ(JsonRecord::ToText(s), R"({"shade":7,"label":"Light","mood":0})");
    // A number with no name still goes out as a number, so writing and reading agree.
    s.label = static_cast<Shade>(42);
    EXPECT_EQ(JsonRecord::ToJson(s)["label"], 42);
    EXPECT_EQ(JsonRecord::Parse<Swatch>(JsonRecord::ToText(s))->label, static_cast<Shade>(42));
}

TEST(JsonRecord, UnknownNamesAndNamesOfPlainEnumerationsFail) {
    auto unknown = JsonRecord::Parse<Swatch>(R"({"shade":"Grey"})");
    ASSERT_FALSE(unknown);
    EXPECT_NE(unknown.error().find("shade"), std::string::npos) << unknown.error();
    EXPECT_NE(unknown.error().find("'Grey'"), std::string::npos) << unknown.error();
    // An enumeration without names keeps to numbers.
    EXPECT_FALSE(JsonRecord::Parse<Swatch>(R"({"mood":"Angry"})"));
}

TEST(JsonRecord, AnyCaseMembersReachNestedRecordsOnly) {
    auto palette = JsonRecord::Parse<Palette>(R"({"title":"Sea","SWATCHES":[{"SHADE":"dark","Label":1}]})");
    ASSERT_TRUE(palette) << palette.error();
    EXPECT_EQ(palette->Title, "Sea");
    ASSERT_EQ(palette->Swatches.size(), 1u);
    EXPECT_EQ(palette->Swatches[0].shade, Shade::Dark);
    EXPECT_EQ(palette->Swatches[0].label, Shade::Light);
    // The exact name wins over a member that differs only in case.
    EXPECT_EQ(JsonRecord::Parse<Palette>(R"({"title":"a","Title":"b"})")->Title, "b");
    // Outside such a record names are exact.
    EXPECT_EQ(JsonRecord::Parse<Swatch>(R"({"SHADE":7})")->shade, Shade::None);
    EXPECT_EQ(JsonRecord::Parse<Stats>(R"({"Points":3})")->points, 0);
}
