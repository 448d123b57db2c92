#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "SceneAlchemistFixture.h"
#include "colorsort/BottleController.h"
#include "colorsort/ColorSortGame.h"
#include "colorsort/popups/PopupAlchemistReward.h"
#include "engine/render/Camera.h"
#include "player/KPlayer.h"

namespace {

using ColorSort::BottleController;

// A board as colour names, each bottle bottom first; pours as the game makes them: the top run
// goes over while there is room and the colours match.
struct Board {
    std::vector<std::vector<std::string>> bottles;
    size_t capacity = 4;

    bool Won() const {
        for (const auto& b : bottles) {
            if (b.empty()) continue;
            if (b.size() != capacity) return false;
            for (const auto& s : b)
                if (s != b.front()) return false;
        }
        return true;
    }
    bool CanPour(size_t from, size_t to) const {
        const auto &out = bottles[from], &in = bottles[to];
        return from != to && !out.empty() && in.size() < capacity && (in.empty() || in.back() == out.back());
    }
    Board Pour(size_t from, size_t to) const {
        Board next = *this;
        auto &out = next.bottles[from], &in = next.bottles[to];
        while (!out.empty() && (in.empty() || (in.size() < capacity && in.back() == out.back()))) {
            in.push_back(out.back());
            out.pop_back();
        }
        return next;
    }
};

// The fewest pours that win the board, by a breadth-first search; empty when none does within
// `moves`.
std::vector<std::pair<size_t, size_t>> Solve(const Board& start, int moves) {
    using Pours = std::vector<std::pair<size_t, size_t>>;
    std::set<std::vector<std::vector<std::string>>> seen{start.bottles};
    std::vector<std::pair<Board, Pours>> frontier{{start, {}}};
    for (int depth = 0; depth < moves && !frontier.empty(); ++depth) {
        std::vector<std::pair<Board, Pours>> next;
        for (const auto& [board, pours] : frontier)
            for (size_t from = 0; from < board.bottles.size(); ++from)
                for (size_t to = 0; to < board.bottles.size(); ++to) {
                    if (!board.CanPour(from, to)) continue;
                    Board after = board.Pour(from, to);
                    if (!seen.insert(after.bottles).second) continue;
                    Pours path = pours;
                    path.emplace_back(from, to);
                    if (after.Won()) return path;
                    next.emplace_back(std::move(after), std::move(path));
                }
        frontier = std::move(next);
    }
    return {};
}

// Three configured levels played from the event scene to the chest: each level is solved on the
// real board and poured with taps, each win returns to the scene and fills its flask, and the
// last opens the reward, whose claim leads home.
class AlchemistEventRunTest : public colorsorttest::SceneAlchemistTest {
protected:
    void WaitForIntro() {
        ASSERT_TRUE(RunUntil([&] { return scene && scroller().finishedAnim; }, 600));
    }
    // Taps bottle `i` of the board at its resting place.
    void Tap(const std::vector<BottleController*>& bottles, size_t i) {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(bottles[i]->startPosition);
        driver->TapAt({s.x, s.y});
    }
    void PlayLevel() {
        auto* game = engine::World::Current().FindObjectOfType<ColorSort::ColorSortGame>();
        ASSERT_NE(game, nullptr);
        std::vector<BottleController*> bottles;
        for (const auto& row : game->colorSortLogic->bottles())
            for (BottleController* b : row) bottles.push_back(b);
        Board board;
        board.capacity = static_cast<size_t>(BottleController::maxFill);
        for (BottleController* b : bottles) {
            board.bottles.emplace_back();
            for (const auto& segment : b->bottleFill) board.bottles.back().push_back(segment->Type());
        }
        const auto pours = Solve(board, game->colorSortLogic->Moves());
        ASSERT_FALSE(pours.empty()) << "the level has a solution";
        for (auto [from, to] : pours) {
            Tap(bottles, from);
            Seconds(0.2f);
            Tap(bottles, to);
            ASSERT_TRUE(RunUntil(
                [&] {
                    for (BottleController* b : bottles)
                        if (b->isPouring()) return false;
                    return true;
                },
                600));
            // The bottles settle back before the next tap.
            if (!game->colorSortLogic->finished()) Seconds(0.5f);
        }
        EXPECT_TRUE(game->colorSortLogic->finished()) << pours.size() << " pours, " << game->colorSortLogic->historySize() << " made";
    }
    void FindScene() { scene = engine::World::Current().FindObjectOfType<SceneAlchemist>(); }
};

TEST_F(AlchemistEventRunTest, ThreeLevelsPlayedToTheirEndGrantTheReward) {
    auto config = Levels(3);
    config.Levels = {{{1}}, {{2}}, {{3}}};
    MakeEvent(config);
    event().PlayerData().RemainingTickets = 3;
    const int potions = KPlayer::GetPlayerPotions();
    Enter();
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        WaitForIntro();
        if (level > 0) Seconds(1.1f);  // the won level's flask fills
        ASSERT_TRUE(PlayShown());
        ASSERT_TRUE(driver->Click("Canvas/PlayButton")) << driver->lastError();
        Frames(3);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), ColorSort::ColorSortGame::kSceneName);
        scene = nullptr;
        PlayLevel();
        // The won board stays on screen a while, then the event scene.
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), ColorSort::ColorSortGame::kSceneName);
        ASSERT_TRUE(RunUntil([&] { return engine::SceneManager::ActiveSceneName() == SceneAlchemist::kSceneName; }, 120));
        Frames(2);
        FindScene();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->bottleToFocus, level);
    }
    WaitForIntro();
    Seconds(1.1f);
    EXPECT_TRUE(event().HasEnded());
    auto* reward = engine::World::Current().FindObjectOfType<PopupAlchemistReward>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(KPlayer::GetPlayerPotions(), potions + 3);
    const std::string button = PathOf(&reward->buttonGO.get()->gameObject());
    ASSERT_TRUE(driver->Click(button)) << driver->lastError();
    Seconds(0.7f);
    ASSERT_TRUE(driver->Click(button)) << driver->lastError();
    Seconds(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "HomescreenScene");

    EXPECT_EQ(event().GetTicketCount(), 0);
    EXPECT_EQ(event().GetTotalStarCount(), 9);
    std::vector<std::string> steps;
    for (const auto& record : SentRecords("funnel")) steps.push_back(record.data["step"]);
    EXPECT_EQ(steps, (std::vector<std::string>{"minigame_entered", "level1", "level2", "level3", "reward"}));
}

}  // namespace
