// A card of the chapters popup: its widgets, and its size and visibility from the view's centre.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/chapters/KChapter.h"
#include "support/EngineFixture.h"

namespace {

// Adds nothing to the engine fixture; the tests only need its game objects, and the name groups
// them in one suite.
class ChapterCardTest : public testsupport::EngineTest {};

TEST_F(ChapterCardTest, EveryNameLabelGetsTheNameAndMissingWidgetsAreLeftAlone) {
    auto* card = engine::GameObject::Create("Card")->AddComponent<KChapter>();
    // A card whose art lacks everything but two name labels and the bar.
    card->SetChapterNumber(3);
    // Up to the handles assigned below, the setters run on empty widget handles, so getting past
    // them is the whole check.
    card->SetChapterLevels("levels 26-40");
    card->SetChapterProgress("4/45");
    card->SetChapterImage(engine::Sprite::Disc());
    card->SetChapterBackgorund(engine::Sprite::Disc());
    auto* first = engine::GameObject::Create("Name1")->AddComponent<engine::Text>();
    auto* second = engine::GameObject::Create("Name2")->AddComponent<engine::Text>();
    auto* bar = engine::GameObject::Create("Bar")->AddComponent<engine::Image>();
    // The empty handle sits between the two labels on purpose: the setter has to skip it and go
    // on, which the check on the second label proves.
    card->chapterName = {first->handle<engine::Text>(), {}, second->handle<engine::Text>()};
    card->chapterenterScrollBar = bar->handle<engine::Image>();
    card->SetChapterName("The Lake");
    card->SetChapterScroolbar(4.0f / 45);
    EXPECT_EQ(first->text(), "The Lake");
    EXPECT_EQ(second->text(), "The Lake");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 4.0f / 45);

    // The number label is attached only now, so the earlier call with 3 had nowhere to write and
    // 12 is the first text it gets.
    auto* number = engine::GameObject::Create("Number")->AddComponent<engine::Text>();
    card->chapterNumber = number->handle<engine::Text>();
    card->SetChapterNumber(12);
    EXPECT_EQ(number->text(), "12");
}

TEST_F(ChapterCardTest, ACardShrinksWithDistanceDownToHalfSize) {
    const struct {
        // The size falls from 0.8 at the centre to 0.64 at 250. At that rate 600 would give 0.416,
        // so from that case on the floor of 0.5 shows.
        float distance, scale;
    } cases[] = {{0, 0.8f}, {250, 0.64f}, {600, 0.5f}, {1000, 0.5f}, {5000, 0.5f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(KChapter::ScaleAt(c.distance), c.scale) << c.distance;
}

}  // namespace
