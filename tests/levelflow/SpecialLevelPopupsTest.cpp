// The special-level intro, completion and share popups and the master-level explanation, opened
// by type with the parameters their callers pass, driven through their controls and timelines.
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Paths.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/KLocalization.h"
#include "gameplay/KMetaData.h"
#include "levelflow/popups/PopupMasterLevelInfo.h"
#include "levelflow/popups/PopupSpecialLevel.h"
#include "levelflow/popups/PopupSpecialLevelComplete.h"
#include "levelflow/popups/PopupSpecialLevelShare.h"
#include "platform/ShareSheet.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "support/PopupFixture.h"
#include "support/ScopedPlatform.h"
#include "SourceDirs.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;
using Parameters = Extensions::Parameters;
// Length of one simulated frame in seconds. The waits below are multiples of it, so a check placed
// 0.1 s before an event sits two frames ahead of it.
constexpr double kStep = 0.05;

// Each test gets its own fixture. The constructor prepares sprites, texts, popup templates and a
// recording share sheet, and the helpers open a popup, advance time and read the popup stack and
// the played sounds.
class SpecialLevelPopupsTest : public testsupport::PopupTest {
protected:
    SpecialLevelPopupsTest() {
        // Sprites go into the assets folder the engine reads from. Files already there are kept,
        // so repeated construction does not fail on an existing copy.
        std::filesystem::copy(std::string(MARBLE_ASSETS_DIR) + "/Resources/Sprites",
                              engine::Paths::AssetsFolder() + "/Resources/Sprites",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        // The expected labels depend on these texts: the two congratulation lines are joined with
        // a line break, and the lower-case ok and play appear on the button as Ok and Play.
        KLocalization::SetTexts("EN", {{"special_level_congratulations_1", "Well done"},
                                       {"special_level_congratulations_2", "New rewards"},
                                       {"ok", "ok"},
                                       {"play", "play"}});
        KPopupPlaceholder::Install();
        PopupSpecialLevel::RegisterTemplate();
        PopupSpecialLevelComplete::RegisterTemplate();
        PopupSpecialLevelShare::RegisterTemplate();
        PopupMasterLevelInfo::RegisterTemplate();
        auto sheet = std::make_unique<platform::RecordingShareSheet>();
        // The raw pointer has to be taken before the move on the next line, which empties the
        // unique_ptr. It only observes the sheet, and the tests read the recorded paths through
        // it.
        shared = sheet.get();
        platform::InstallShareSheet(std::move(sheet));
    }
    // Takes back the process-wide share sheet and placeholder so that neither leaks into the next
    // test. The shared pointer must not be used after this.
    ~SpecialLevelPopupsTest() override {
        platform::InstallShareSheet(nullptr);
        KPopupPlaceholder::Uninstall();
    }

    // Shows the popup above whatever is open, runs one frame and returns the topmost popup as T.
    // Callers check for null before using the result. That first frame has already passed when a
    // test starts counting with Seconds.
    template <class T>
    T* Open(PopupType type, Parameters params) {
        manager->ShowPopupOver(type, std::move(params));
        Frames(1);
        return Top<T>();
    }
    // Adding 0.5 rounds to the nearest frame count instead of cutting down. 0.15 / 0.05 comes out
    // just under 3 in floating point, and plain truncation would run two frames instead of three.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kStep + 0.5), kStep); }
    // Popup types from the bottom of the stack to the top, so the popup the player sees is the
    // last entry.
    std::vector<PopupType> Stack() const {
        std::vector<PopupType> types;
        for (const auto& element : manager->popupStack.elements()) types.push_back(element->type);
        return types;
    }
    // Counts exact matches of the clip's full path since the recorder was last cleared, so a test
    // that loops over cases has to clear it per case.
    int Played(const std::string& clip) const {
        const auto played = recorder.Played();
        return static_cast<int>(std::count(played.begin(), played.end(), "FX/Sounds/" + clip));
    }

    platform::RecordingShareSheet* shared = nullptr;
};

TEST_F(SpecialLevelPopupsTest, TheIntroHidesTheRewardsOfTheStarsHeldAndClosesItselfAfterThreeSeconds) {
    struct Case {
        Parameters params;
        std::vector<bool> shown;  // per star: its arrow, reward, sparkle and ray
    };
    // The parameter is the number of stars already held. With 2, the first two columns are hidden
    // and the third stays; no parameter behaves like 0, and a count above three hides all of them.
    // The explicit int32_t matters because any_cast matches the exact type.
    const Case cases[] = {{{int32_t{0}}, {true, true, true}},
                          {{int32_t{2}}, {false, false, true}},
                          {{}, {true, true, true}},
                          {{int32_t{7}}, {false, false, false}}};
    for (const Case& c : cases) {
        // Prints -1 for the case without a parameter, as there is nothing to cast there.
        SCOPED_TRACE(c.params.empty() ? -1 : std::any_cast<int32_t>(c.params[0]));
        recorder.Clear();
        auto* intro = Open<PopupSpecialLevel>(PopupType::PopupSpecialLevel, c.params);
        ASSERT_NE(intro, nullptr);
        for (size_t star = 0; star < 3; ++star)
            for (const auto* column : {&intro->arrows, &intro->rews, &intro->sparkles, &intro->rays})
                EXPECT_EQ((*column)[star]->activeSelf(), c.shown[star]) << "star " << star + 1;
        EXPECT_FLOAT_EQ(intro->mid->transform().localScale().x, PopupSpecialLevel::kMidScale);
        // 58 frames, just short of the three seconds: the popup must still be open and the close
        // sound not yet played. The next 0.5 s covers both the automatic close and the out state.
        Seconds(2.9);
        EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupSpecialLevel));
        EXPECT_EQ(Played("PopupClose"), 0);
        Seconds(0.5);
        EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupSpecialLevel)) << "closed after 3 s and its out state";
        EXPECT_EQ(Played("PopupClose"), 1);
    }
}

// One completion scenario: the star numbers passed in count from 1, while panelsShown is indexed
// from 0. handOver is the time in seconds from pressing close until the share popup opens.
struct CompletionCase {
    std::vector<int32_t> passed;
    std::vector<bool> panelsShown;
    bool extraShown;
    float handOver;
};

class SpecialLevelCompletionTest : public SpecialLevelPopupsTest,
                                   public testing::WithParamInterface<CompletionCase> {};

TEST_P(SpecialLevelCompletionTest, ShowsTheNewStarsAndHandsOverToTheShareAfterPresentingThem) {
    const CompletionCase& c = GetParam();
    // The braces wrap the whole vector into a single parameter; the stars are not passed as
    // separate parameters.
    auto* popup = Open<PopupSpecialLevelComplete>(PopupType::PopupSpecialLevelComplete, {c.passed});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->congratulationsText->text(), "Well done\nNew rewards");
    EXPECT_EQ(popup->passed, c.passed);
    EXPECT_EQ(popup->extraDescription->activeSelf(), c.extraShown);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(popup->rewards[i]->activeSelf(), c.panelsShown[i]) << "panel " << i;

    // Every star up to the highest lights on its own layer, one every 0.55 s after 0.5 s.
    Seconds(0.45);
    // After 0.45 s the stars have not started and the layout group is still on. At 0.55 s the
    // first star has started on layer 1 and the group is off, while the second is not due before
    // 1.05 s.
    EXPECT_TRUE(popup->horizontalLayoutGroup->enabled());
    Seconds(0.1);
    EXPECT_FALSE(popup->horizontalLayoutGroup->enabled());
    EXPECT_EQ(popup->rewardsAnimator->GetCurrentAnimatorStateInfo(1).name, "popupSpecialLevelStar_1");
    EXPECT_NE(popup->rewardsAnimator->GetCurrentAnimatorStateInfo(2).name, "popupSpecialLevelStar_2");
    // Reaches 2.2 s, past the third star's start at 0.5 + 2 * 0.55 = 1.6 s. In the case that
    // passes only star 3, layers 1 and 2 must have played as well, although their panels are
    // hidden.
    Seconds(0.55 * 3);
    for (int star = 1; star <= 3; ++star)
        EXPECT_EQ(popup->rewardsAnimator->GetCurrentAnimatorStateInfo(star).name, "popupSpecialLevelStar_" + std::to_string(star));
    EXPECT_NEAR(popup->progressBar->fillAmount(), 1.f, 1e-4f) << "max 3 fills the whole bar";

    popup->closeButton->onClick.Invoke();
    // The button disappears with the first press, so the player cannot press it again during the
    // hand-over.
    EXPECT_FALSE(popup->closeButton->gameObject().activeSelf());
    // Brackets the hand-over: with 1.3 s the share popup must be absent after 1.2 s and present
    // after 1.35 s.
    Seconds(c.handOver - 0.1);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupSpecialLevelShare));
    Seconds(0.15);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupSpecialLevelShare)) << "handed over after " << c.handOver << " s";
    Seconds(0.5);
    // Half a second later the completion popup has left the stack and the share popup remains
    // alone.
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupSpecialLevelShare});
}

// Both cases include star 3, and for them the share follows 1.3 s after closing. The lists without
// star 3 move their panels first and are covered by the separate tests below.
INSTANTIATE_TEST_SUITE_P(NewStars, SpecialLevelCompletionTest,
                         testing::Values(CompletionCase{{1, 2, 3}, {true, true, true}, false, 1.3f},
                                         CompletionCase{{3}, {false, false, true}, false, 1.3f}));

TEST_F(SpecialLevelPopupsTest, ClosingWithTwoStarsMovesTheFirstPanelsAndFadesTheThird) {
    auto* popup = Open<PopupSpecialLevelComplete>(PopupType::PopupSpecialLevelComplete, {std::vector<int32_t>{2}});
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->rewards[0]->activeSelf());
    EXPECT_TRUE(popup->rewards[1]->activeSelf());
    EXPECT_TRUE(popup->extraDescription->activeSelf());
    // 1.7 s is deliberately past 1.6 s, the moment a third star would start, so the check on layer
    // 3 shows that it is never lit rather than merely late.
    Seconds(0.5 + 0.55 * 2 + 0.1);
    EXPECT_EQ(popup->rewardsAnimator->GetCurrentAnimatorStateInfo(2).name, "popupSpecialLevelStar_2");
    EXPECT_NE(popup->rewardsAnimator->GetCurrentAnimatorStateInfo(3).name, "popupSpecialLevelStar_3");
    // The bar fills to the highest star divided by three, here 2 / 3.
    EXPECT_NEAR(popup->progressBar->fillAmount(), 2.f / 3.f, 1e-4f);

    popup->closeButton->onClick.Invoke();
    // By 1.05 s after the press the panels have reached their targets. The first panel's position
    // is checked although it is inactive, and the third is faded through its canvas group's alpha.
    Seconds(1.05);
    EXPECT_FLOAT_EQ(popup->rewards[0]->transform().localPosition().x, -90);
    EXPECT_FLOAT_EQ(popup->rewards[1]->transform().localPosition().x, 174);
    EXPECT_FLOAT_EQ(popup->rewards[1]->transform().localPosition().y, 3.2f);
    EXPECT_FLOAT_EQ(popup->rewards[2]->GetComponent<engine::CanvasGroup>()->alpha(), 0);
    // The icon punches once its panel has arrived.
    EXPECT_NE(popup->rewards[1]->GetChild(1)->transform().localScale().x, 1.f);
    // Another 1.05 s brings the time since the press to 2.1 s, and the following 0.15 s to 2.25 s,
    // so the share has to open around 2.2 s, later than the 1.3 s used when star 3 is included.
    Seconds(2.2 - 1.05 - 0.1);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupSpecialLevelShare));
    Seconds(0.15);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupSpecialLevelShare));
}

TEST_F(SpecialLevelPopupsTest, ClosingWithOnlyTheFirstStarCentresAndGrowsItsPanelAndTheWonLevelStaysBeneath) {
    // As the won level's popup asks for it: over itself, on the old canvas.
    manager->ShowPopupNow(PopupType::PopupLevelComplete);
    auto* popup = Open<PopupSpecialLevelComplete>(PopupType::PopupSpecialLevelComplete, {std::vector<int32_t>{1}});
    ASSERT_NE(popup, nullptr);
    Seconds(1);
    popup->closeButton->onClick.Invoke();
    // With only star 1 the first panel moves to the centre and grows to 1.3, and both other panels
    // fade out.
    Seconds(1.05);
    EXPECT_FLOAT_EQ(popup->rewards[0]->transform().localPosition().x, 30.6f);
    EXPECT_FLOAT_EQ(popup->rewards[0]->transform().localScale().x, 1.3f);
    for (size_t i : {1u, 2u}) EXPECT_FLOAT_EQ(popup->rewards[i]->GetComponent<engine::CanvasGroup>()->alpha(), 0);
    Seconds(1.5);
    // The share replaces the completion popup but not the popup beneath it, so closing the share
    // leads back to the won level.
    EXPECT_EQ(Stack(), (std::vector<PopupType>{PopupType::PopupLevelComplete, PopupType::PopupSpecialLevelShare}));
    auto* share = Top<PopupSpecialLevelShare>();
    ASSERT_NE(share, nullptr);
    share->closeButton->onClick.Invoke();
    Seconds(0.5);
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupLevelComplete});
}

TEST_F(SpecialLevelPopupsTest, ACompletionWithoutStarNumbersStillClosesAndOpensNoShare) {
    // In order: no parameter, a number where a vector is expected, an empty list, a list with one
    // number below 1, and a number above 3. In {0, 2} the valid 2 does not rescue the list; passed
    // ends up empty.
    const std::vector<Parameters> malformed = {
        {}, {int32_t{2}}, {std::vector<int32_t>{}}, {std::vector<int32_t>{0, 2}}, {std::vector<int32_t>{4}}};
    for (const Parameters& params : malformed) {
        SCOPED_TRACE(params.size());
        recorder.Clear();
        auto* popup = Open<PopupSpecialLevelComplete>(PopupType::PopupSpecialLevelComplete, params);
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->passed.empty());
        // Two seconds is well past the 0.5 s at which a first star would start, so an empty bar
        // means no star sequence ran.
        Seconds(2);
        EXPECT_EQ(popup->progressBar->fillAmount(), 0) << "no star animation";
        popup->closeButton->onClick.Invoke();
        Seconds(1);
        EXPECT_FALSE(manager->IsAnyPopupOpened()) << "closed through the plain close, not handed over";
        EXPECT_EQ(Played("PopupClose"), 1);
    }
}

TEST_F(SpecialLevelPopupsTest, ShareWritesThePictureAndHandsItToTheShareSheetOnlyOnAPhone) {
    // The banner shows the current level number, which is why it is set before the popup opens.
    KMetaData::CurrentLevel(1000);
    auto* popup = Open<PopupSpecialLevelShare>(PopupType::PopupSpecialLevelShare, {});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->congratulationsText->text(), "Well done\nNew rewards");
    EXPECT_EQ(popup->bannerText->text(), "1000");
    EXPECT_TRUE(popup->share->activeSelf());
    const auto& picture = popup->image->sprite()->texture();
    ASSERT_NE(picture, nullptr);
    const std::string path = PopupSpecialLevelShare::SharePath();
    EXPECT_EQ(std::filesystem::path(path).filename(), "specialLevel.png");
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(engine::Paths::DataFolder()));

    // On the desktop the press still writes the file; only handing it to the share sheet is left
    // out.
    popup->share->GetComponent<engine::Button>()->onClick.Invoke();
    auto read = engine::Texture2D::FromSurface(IMG_Load(path.c_str()));
    ASSERT_NE(read, nullptr) << "the picture is written as PNG";
    ASSERT_EQ(read->width(), picture->width());
    ASSERT_EQ(read->height(), picture->height());
    // Two opposite corners and one inner point are compared. PNG is lossless, so all four channels
    // must match exactly, and the size checks above keep the points inside the image read back.
    const std::vector<std::pair<int, int>> points = {
        {0, 0}, {picture->width() / 2, picture->height() / 3}, {picture->width() - 1, picture->height() - 1}};
    for (auto [x, y] : points) {
        const auto a = read->GetPixel(x, y), b = picture->GetPixel(x, y);
        EXPECT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a) << x << "," << y;
    }
    EXPECT_TRUE(shared->shared.empty()) << "this desktop shares nothing";

    // The platform override lasts for one loop pass. Share is called directly, and each phone adds
    // one entry with the same path, giving two in total; the web adds none.
    for (auto phone : {PlatformInfo::Platform::Android, PlatformInfo::Platform::IOS}) {
        testsupport::ScopedPlatform as(phone);
        popup->Share();
    }
    EXPECT_EQ(shared->shared, (std::vector<std::string>{path, path}));
    {
        testsupport::ScopedPlatform as(PlatformInfo::Platform::Web);
        popup->Share();
    }
    EXPECT_EQ(shared->shared.size(), 2u);

    // A picture that cannot be written is not offered to the sheet, and nothing else happens.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    {
        testsupport::ScopedPlatform as(PlatformInfo::Platform::Android);
        popup->Share();
    }
    EXPECT_EQ(shared->shared.size(), 2u);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupSpecialLevelShare));
    // The level set at the start is static state, so it is reset for the tests that follow.
    KMetaData::ResetForTests();
}

TEST_F(SpecialLevelPopupsTest, TheMasterLevelInfoOnlyClosesAsAnExplanationAndStartsAMasterLevelFromTheMap) {
    struct Case {
        const char* from;
        Parameters params;
        const char* label;
        bool startsALevel;
    };
    // A first parameter of true makes the popup a plain explanation with an Ok button; without
    // parameters the button says Play and leads on to a level.
    const Case cases[] = {{"the level start popup's info button", {true}, "Ok", false},
                          {"the map", {}, "Play", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        // Set again for each case, since opening the popup puts the index back to 0 and the second
        // case would otherwise prove nothing.
        KPlayerPrefs::SetSequenceIndex(2);
        auto* popup = Open<PopupMasterLevelInfo>(PopupType::PopupMasterLevelInfo, c.params);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(KPlayerPrefs::GetSequenceIndex(), 0) << "the next master level comes from the first pool";
        EXPECT_EQ(popup->playButtonText->text(), c.label);
        // Pressed twice on purpose: the second press during closing must not open a second level
        // start popup, which the exact stack comparison below would reveal.
        popup->playButton->onClick.Invoke();
        popup->playButton->onClick.Invoke();
        Seconds(1);
        EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupMasterLevelInfo));
        if (!c.startsALevel) {
            EXPECT_FALSE(manager->IsAnyPopupOpened());
            continue;
        }
        ASSERT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupLevelPlay}) << "one level start popup";
        // The level start popup receives the level number, the retry flag and the master level
        // flag, in that order. The reference points into the stack's top entry, so it is read
        // before the popups are hidden.
        const Parameters& params = manager->popupStack.Top()->param;
        ASSERT_EQ(params.size(), 3u);
        const int32_t level = std::any_cast<int32_t>(params[0]);
        // The level must lie from 1 up to, but not including, the number of all levels.
        EXPECT_GE(level, 1);
        EXPECT_LT(level, KMetaData::GetNumberOfAllLevels());
        EXPECT_FALSE(std::any_cast<bool>(params[1])) << "not a retry";
        EXPECT_TRUE(std::any_cast<bool>(params[2])) << "a master level";
        manager->HideAllPopups();
    }
}

}  // namespace
