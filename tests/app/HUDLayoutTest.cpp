// The level HUD as drawn on the off-screen renderer, in portrait and landscape: every element
// inside the screen, none over another, its texts inside their boxes, and the board's hole,
// entrances and shooter clear of the HUD. Also saves the screenshots the README names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LevelSimulation.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/PresentationBackend.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/Booster.h"
#include "gameplay/KHUD.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"
#include "gameplay/KPathHole.h"
#include "gameplay/KShooter.h"
#include "gameplay/LevelProgressBar.h"
#include "engine/World.h"

namespace {

using engine::GameObject;
using engine::Rect;

struct Element {
    std::string name;
    Rect rect;  // screen pixels
};

Rect ScreenRect(const GameObject& object) {
    engine::Vector3 c[4];
    object.GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    return Rect::MinMax(std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
                        std::max(c[0].y, c[2].y));
}

Rect Union(Rect a, Rect b) {
    return Rect::MinMax(std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin()), std::max(a.xMax(), b.xMax()),
                        std::max(a.yMax(), b.yMax()));
}

// The area an element and its shown parts cover.
Rect Covered(const GameObject& object) {
    Rect r = ScreenRect(object);
    for (const auto& child : object.children())
        if (child->activeInHierarchy() && child->GetComponent<engine::RectTransform>()) r = Union(r, Covered(*child));
    return r;
}

// The HUD's elements that may not touch one another, as they stand now.
std::vector<Element> Elements(GameObject& hud) {
    std::vector<Element> out;
    auto add = [&](const std::string& path) {
        GameObject* o = hud.FindChild(path);
        if (o && o->activeInHierarchy()) out.push_back({path, Covered(*o)});
    };
    for (const char* part : {"Level", "Stars", "Score", "TimeBar", "Goal", "Settings", "EventHowTo"})
        add(std::string("InGame/TopBar/") + part);
    for (const char* part : {"InGame/GoalBar", "InGame/Boosters/BoosterRed", "InGame/Boosters/BoosterGreen",
                             "InGame/Boosters/BoosterBlue", "InGame/PreLevelBooster", "InGame/Debug/PassLevel",
                             "InGame/Debug/FailLevel"})
        add(part);
    for (const auto& child : hud.children())
        if (child->name().starts_with("ScoreLabel") && child->activeInHierarchy())
            out.push_back({child->name() + " '" + child->GetComponentInChildren<engine::Text>()->text() + "'",
                           ScreenRect(*child)});
    return out;
}

void ExpectApartAndOnScreen(GameObject& hud, const std::string& when) {
    const Rect screen{0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    const auto elements = Elements(hud);
    ASSERT_GE(elements.size(), 8u) << when;
    for (size_t i = 0; i < elements.size(); ++i) {
        const Rect r = elements[i].rect;
        EXPECT_TRUE(r.xMin() >= -0.5f && r.yMin() >= -0.5f && r.xMax() <= screen.width + 0.5f &&
                    r.yMax() <= screen.height + 0.5f)
            << when << ": " << elements[i].name << " leaves the screen";
        for (size_t j = i + 1; j < elements.size(); ++j) {
            const Rect overlap = r.Intersect(elements[j].rect);
            EXPECT_FALSE(overlap.width > 0.5f && overlap.height > 0.5f)
                << when << ": " << elements[i].name << " overlaps " << elements[j].name;
        }
    }
    // Every text shown fits its box: nothing is cut or spills.
    for (engine::Text* text : hud.GetComponentsInChildren<engine::Text>(false)) {
        auto* box = text->gameObject().GetComponent<engine::RectTransform>();
        EXPECT_LE(text->preferredWidth(), box->rect().width + 1) << when << ": '" << text->text() << "'";
        EXPECT_LE(text->preferredHeight(), box->rect().height + 1) << when << ": '" << text->text() << "'";
    }
}

// A point of the board, with the room it needs around it, is clear of every HUD element.
void ExpectClear(GameObject& hud, engine::Vector3 world, float radius, const std::string& what) {
    const engine::Camera* camera = engine::Camera::main();
    const auto at = camera->WorldToScreenPoint(world);
    const auto edge = camera->WorldToScreenPoint({world.x + radius, world.y, world.z});
    const float r = std::hypot(edge.x - at.x, edge.y - at.y);
    const Rect around = Rect::MinMax(at.x - r, at.y - r, at.x + r, at.y + r);
    for (const auto& e : Elements(hud)) {
        const Rect overlap = around.Intersect(e.rect);
        EXPECT_FALSE(overlap.width > 0.5f && overlap.height > 0.5f) << what << " lies under " << e.name;
    }
}

void Stage(LevelSimulation& sim, int frames) {
    for (int i = 0; i < frames; ++i) sim.Step();
}

// Fires the labels of combos one to five at the given world points.
void Combos(const std::vector<engine::Vector3>& at) {
    KMain* main = KMain::Instance();
    KHUD* hud = KHUD::Instance();
    for (int combo = 1; combo <= 5; ++combo) {
        main->comboCounter = combo;
        hud->IncreseScoreTask(3, at[static_cast<size_t>(combo - 1) % at.size()]);
    }
}

std::vector<engine::Vector3> AwkwardPoints() {
    // The path's entrance, its hole and the board's corners: where labels would pile onto the HUD.
    std::vector<engine::Vector3> points;
    for (const auto& path : KMain::Instance()->levelPaths) {
        const auto& p = path->pathCordinatesArray;
        if (!p.empty()) points.push_back({p.front()[0], p.front()[1], 0});
        if (!p.empty()) points.push_back({p.back()[0], p.back()[1], 0});
    }
    for (const auto corner : {engine::Vector3{6.8f, 3.8f, 0}, engine::Vector3{-6.8f, -3.8f, 0}}) points.push_back(corner);
    return points;
}

struct Size {
    int width, height;
};

class HUDLayoutTest : public ::testing::TestWithParam<Size> {};

TEST_P(HUDLayoutTest, NothingOverlapsOrLeavesTheScreenInAnyState) {
    engine::LogCapture quiet;
    const auto [w, h] = GetParam();
    const std::string screen = std::to_string(w) + "x" + std::to_string(h);
    LevelSimulation sim({.level = 1, .seed = 3, .frameDt = 1.0 / 30.0, .draw = true, .width = w, .height = h});
    ASSERT_TRUE(sim.Start());
    Stage(sim, 90);  // the opening is over
    KHUD* hud = KHUD::Instance();
    ASSERT_NE(hud, nullptr);
    GameObject& root = hud->gameObject();

    // The board's own places first: entrances, holes and the shooter stand clear of the HUD.
    for (const auto& path : KMain::Instance()->levelPaths) {
        const auto& p = path->pathCordinatesArray;
        ASSERT_FALSE(p.empty());
        ExpectClear(root, {p.front()[0], p.front()[1], 0}, 0.32f, screen + " entrance");
    }
    for (KPathHole* hole : engine::World::Current().FindObjectsOfType<KPathHole>())
        ExpectClear(root, hole->transform().position(), 0.45f, screen + " hole");
    ExpectClear(root, KShooter::Instance()->transform().position(), 0.6f, screen + " shooter");

    // The widest texts: a four-digit level, a seven-digit score, the longest clock, a full goal bar.
    hud->levelNumber1->SetText("9999");
    hud->IncreseScore(9999999 - KMain::Instance()->scoreInCurrentLevel, {0, 0, 0}, "", engine::Color::White(),
                      "test", -1, false);
    Stage(sim, 30);
    EXPECT_EQ(hud->newScoreText1->text(), "9999999");
    hud->levelGoalText->SetText("10:00");
    auto* goal = root.FindChild("InGame/GoalBar")->GetComponent<LevelProgressBar>();
    for (const char* percent : {"0%", "100%"}) {
        goal->textField->SetText(percent);
        ExpectApartAndOnScreen(root, screen + " goal bar at " + percent);
    }

    // Every booster state, with the pre-level booster and the developer's buttons shown as well.
    root.FindChild("InGame/PreLevelBooster")->SetActive(true);
    root.FindChild("InGame/TopBar/EventHowTo")->SetActive(true);
    root.FindChild("InGame/Debug/PassLevel")->SetActive(true);
    root.FindChild("InGame/Debug/FailLevel")->SetActive(true);
    for (Booster* b : {hud->BoosterRed(), hud->BoosterGreen(), hud->BoosterBlue()}) b->SetBoosterLockState(false);
    const struct {
        const char* state;
        void (*apply)(Booster&);
    } states[] = {{"locked", [](Booster& b) { b.SetBoosterLockState(false); }},
                  {"count", [](Booster& b) { b.SetBoosterLockState(true); b.SetBoosterCounterIndicator(); b.SetBoosterAmount("99"); }},
                  {"add", [](Booster& b) { b.SetBoosterAddIndicator(); }},
                  {"free", [](Booster& b) { b.SetBoosterFreeIndicator(); }},
                  {"armed", [](Booster& b) { b.SetBoosterCancelIndicator(true); b.PlayPulseAnimation(); }}};
    for (const auto& s : states) {
        for (Booster* b : {hud->BoosterRed(), hud->BoosterGreen(), hud->BoosterBlue()}) s.apply(*b);
        Stage(sim, 1);
        ExpectApartAndOnScreen(root, screen + " boosters " + s.state);
    }

    // The biggest combo, its labels popping where they would run onto the HUD.
    Combos(AwkwardPoints());
    Stage(sim, 12);  // the labels show 0.3 s after their award
    int labels = 0;
    for (const auto& child : root.children())
        if (child->name().starts_with("ScoreLabel") && child->activeInHierarchy()) ++labels;
    EXPECT_GE(labels, 4) << screen;
    ExpectApartAndOnScreen(root, screen + " five-combo");
}

INSTANTIATE_TEST_SUITE_P(Screens, HUDLayoutTest,
                         ::testing::Values(Size{540, 960}, Size{720, 1280}, Size{1080, 1920}, Size{1280, 720},
                                           Size{1920, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// The screenshots named in the README, written to "screenshots" in the test's working folder.
TEST(HUDScreenshots, LevelScreensInPortraitAndLandscape) {
    engine::LogCapture quiet;
    const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const struct {
        const char* file;
        int level, width, height, frames;
        bool combo;
    } shots[] = {{"level1-start.png", 1, 540, 960, 120, false},
                 {"level1-five-combo.png", 1, 540, 960, 150, true},
                 // The boss is not built: its level ends as soon as it starts, so this is the opening.
                 {"level10.png", 10, 540, 960, 40, false},
                 {"level12.png", 12, 540, 960, 200, false},
                 {"level1-landscape.png", 1, 1280, 720, 150, true}};
    for (const auto& s : shots) {
        LevelSimulation sim({.level = s.level, .seed = 1, .frameDt = 1.0 / 30.0, .draw = true, .width = s.width,
                             .height = s.height});
        ASSERT_TRUE(sim.Start()) << s.file;
        Stage(sim, s.frames);
        if (s.combo) {
            Combos(AwkwardPoints());
            Stage(sim, 12);
        }
        const auto file = (folder / s.file).string();
        ASSERT_TRUE(sim.view()->SaveScreenshot(file)) << file;
        EXPECT_GT(std::filesystem::file_size(file), 1000u) << file;
        ExpectApartAndOnScreen(KHUD::Instance()->gameObject(), s.file);
    }
}

}  // namespace
