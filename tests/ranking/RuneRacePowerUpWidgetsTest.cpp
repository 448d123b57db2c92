/*
 * Builds the power-up bar and the power-up button from their registered templates and checks what
 * a player would see on them. The fixture registers the templates, Make instantiates one by name
 * and hands back the component, and each test then drives that component and reads its images,
 * texts and active flags. Fills over time and cooldowns advance through Frames, so those checks
 * depend on the frame counts given.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "ranking/RuneRacePowerUpWidgets.h"
#include "ranking/RuneRaceTemplates.h"
#include "support/EngineFixture.h"

namespace {

class RuneRacePowerUpWidgetsTest : public testsupport::EngineTest {
protected:
    RuneRacePowerUpWidgetsTest() { RuneRaceTemplates::Register(); }
    template <class T>
    T* Make(const char* name) {
        // The instance is dereferenced at once, so the template must be registered first; a
        // missing component comes back as null for the test to assert on.
        return engine::Templates::Instantiate(name)->GetComponent<T>();
    }
    static int Lit(const PowerUpBar& bar) {
        int on = 0;
        for (const auto& i : bar.indicators) on += i->activeSelf();
        return on;
    }
};

TEST_F(RuneRacePowerUpWidgetsTest, TheBarShowsItsFillsAndIndicators) {
    auto* bar = Make<PowerUpBar>(PowerUpBar::TemplateName);
    ASSERT_NE(bar, nullptr);
    // Points of 0.2 light no indicator, 0.4 lights one and 0.7 both, while the full mark follows
    // progress alone.
    const struct {
        float progress, points;
        int lit;
        bool pointsShown, full;
    } cases[] = {
        {0.2f, 0, 0, false, false}, {0.5f, 0.2f, 0, true, false}, {0.5f, 0.4f, 1, true, false},
        {1, 0.7f, 2, true, true},   {1, 1, 2, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        bar->SetBar(c.progress, c.points);
        EXPECT_FLOAT_EQ(bar->barImage->fillAmount(), c.progress);
        EXPECT_FLOAT_EQ(bar->pointsImage->fillAmount(), c.points);
        EXPECT_EQ(Lit(*bar), c.lit);
        EXPECT_EQ(bar->pointsImage->gameObject().activeSelf(), c.pointsShown);
        EXPECT_EQ(bar->fullBarIndicator->activeSelf(), c.full);
    }
    bar->SetBar(0, 0);
    bar->StartCoroutine(bar->FillBarOverTime(0.8f, 0.7f));
    Frames(30);
    EXPECT_GT(bar->barImage->fillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(bar->pointsImage->fillAmount(), 0) << "the points wait for the bar";
    Frames(150);  // the bar's second, the half-second wait, the points' second
    EXPECT_FLOAT_EQ(bar->barImage->fillAmount(), 0.8f);
    EXPECT_FLOAT_EQ(bar->pointsImage->fillAmount(), 0.7f);
    EXPECT_EQ(Lit(*bar), 2);
}

TEST_F(RuneRacePowerUpWidgetsTest, TheButtonCountsAndCoolsDown) {
    auto* widget = Make<PowerUpButton>(PowerUpButton::TemplateName);
    ASSERT_NE(widget, nullptr);
    int pressed = 0;
    widget->Init(3, [&] { ++pressed; });
    EXPECT_EQ(widget->countText->text(), "3");
    EXPECT_FALSE(widget->plus->activeSelf());
    EXPECT_FALSE(widget->cooldownImage->gameObject().activeSelf());
    widget->Refresh(0);
    EXPECT_EQ(widget->countText->text(), "");
    EXPECT_TRUE(widget->plus->activeSelf());
    // A count of 0 does not disable the button: the press still reaches the callback.
    EXPECT_TRUE(widget->activateButton->Press());
    EXPECT_EQ(pressed, 1);

    widget->SetCooldown(1);
    EXPECT_FALSE(widget->activateButton->Press());
    EXPECT_FLOAT_EQ(widget->cooldownImage->fillAmount(), 1);
    // Thirty frames use up half of the one-second cooldown; the 32 after them carry it just past
    // its end.
    Frames(30);
    EXPECT_NEAR(widget->cooldownImage->fillAmount(), 0.5f, 0.05f);
    Frames(32);
    EXPECT_FALSE(widget->cooldownImage->gameObject().activeSelf());
    EXPECT_TRUE(widget->activateButton->Press());
    EXPECT_EQ(pressed, 2);
}

}  // namespace
