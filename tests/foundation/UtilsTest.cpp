/*
 * Exercises the small Utils helpers: a routine that delays a callback by frames, conversions
 * between dates and tick counts, string and template lookups, and finding or clearing children of
 * a game object. The tests that depend on frames advance the engine themselves through the
 * fixture's Frames, so a result is checked before and after a known number of frames. Objects,
 * routines and scenes are set up inside the test that uses them.
 */
#include "foundation/Utils.h"

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "support/EngineFixture.h"

namespace {

struct Marker : engine::Component {};

class UtilsTest : public testsupport::EngineTest {};

}  // namespace

TEST_F(UtilsTest, SkipFramesWaitsWholeEndsOfFrameAboveTheCount) {
    // A fractional count rounds up to whole frames: 2.5 needs three ends of frame. Zero and -1
    // need none, so the callback has run by the time Start returns.
    struct Case {
        float frames;
        int ends;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {2.5f, 3}, {-1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        int calls = 0;
        engine::Routines::Start(Utils::SkipFrames([&] { ++calls; }, c.frames));
        // A routine runs to its first wait when started: no wait means the call happened already.
        for (int end = 0; end < c.ends; ++end) {
            EXPECT_EQ(calls, 0) << "after " << end << " frames";
            Frames(1);
        }
        EXPECT_EQ(calls, 1);
        // Two spare frames show that the callback is not repeated.
        Frames(2);
        EXPECT_EQ(calls, 1);
    }
    engine::Routines::Start(Utils::SkipFrames(nullptr, 1));  // no callback: nothing to call
    Frames(2);
}

TEST_F(UtilsTest, UnixTimesAreTicksNotSeconds) {
    engine::DateTime utc(2020, 1, 2, 3, 4, 5, 0, engine::DateTimeKind::Utc);
    int64_t ticks = Utils::GetUnixTimeFromUtcTime(utc);
    // 1577934245 is 2020-01-02 03:04:05 UTC in seconds since 1970; a tick is 100 ns, hence the
    // factor of ten million.
    EXPECT_EQ(ticks, 1577934245LL * 10'000'000);
    EXPECT_EQ(Utils::GetUnixTimeFromLocalTime(utc.ToLocalTime()), ticks);
    EXPECT_EQ(Utils::UnixTimeStampToDateTime(1577934245.0), utc);
    EXPECT_EQ(Utils::UnixTimeStampToDateTime(1577934245.0).Kind(), engine::DateTimeKind::Utc);
    // Half a second becomes 5,000,000 ticks, so the fraction of the stamp is not cut off.
    EXPECT_EQ(Utils::UnixTimeStampToDateTime(0.5).Ticks(), engine::DateTime::UnixEpochTicks + 5'000'000);
}

TEST_F(UtilsTest, UpperCaseFirstCharDropsSeparators) {
    EXPECT_EQ(Utils::UpperCaseFirstChar("gold_bars pack"), "Goldbarspack");
    EXPECT_EQ(Utils::UpperCaseFirstChar("mine-field"), "Minefield");
    EXPECT_EQ(Utils::UpperCaseFirstChar(" a"), "a");  // the blank is upper-cased, then removed
    EXPECT_EQ(Utils::UpperCaseFirstChar(""), "");
}

TEST_F(UtilsTest, ChildLookupsAndClearingWithExceptions) {
    auto* root = engine::GameObject::Create("Root");
    auto* keep = engine::GameObject::Create("Keep", root);
    auto* first = engine::GameObject::Create("First", root);
    first->AddComponent<Marker>();
    auto* second = engine::GameObject::Create("Second", root);
    second->AddComponent<Marker>();
    // This marker lies under the first child of root, so a depth-first search through all
    // descendants would meet it before the one on First.
    engine::GameObject::Create("Grandchild", keep)->AddComponent<Marker>();

    Marker* found = nullptr;
    EXPECT_EQ(Utils::GetComponentInChildren(*root, found), first->GetComponent<Marker>());
    EXPECT_EQ(found, first->GetComponent<Marker>());
    // First carries a Marker itself, so null also shows that the searched object is left out.
    EXPECT_EQ(Utils::GetComponentInChildren(*first, found), nullptr);  // direct children only

    Utils::ClearTransform(*root, {keep});
    Frames(1);
    ASSERT_EQ(root->childCount(), 1);
    EXPECT_EQ(root->GetChild(0), keep);
    // The exception spares the whole subtree of the kept child.
    EXPECT_EQ(keep->childCount(), 1);
    Utils::ClearTransform(*root);
    Frames(1);
    EXPECT_EQ(root->childCount(), 0);
}

TEST_F(UtilsTest, TemplateLookupAndSceneName) {
    // Two entries share the key "gold"; the earlier one wins.
    std::vector<TextTemplatePair> pairs = {{"gold", "IconGold"}, {"gem", "IconGem"}, {"gold", "Other"}};
    std::string out;
    EXPECT_EQ(Utils::GetTemplate(pairs, "gold", out), "IconGold");
    EXPECT_EQ(out, "IconGold");
    EXPECT_EQ(Utils::GetTemplate(pairs, "Gold", out), "");
    // A miss empties the output, which still held IconGold from the call before.
    EXPECT_EQ(out, "");

    engine::SceneManager::Register("SceneMap", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("SceneMap");
    Frames(1);
    EXPECT_EQ(Utils::GetCurrentSceneName(), "SceneMap");
}
