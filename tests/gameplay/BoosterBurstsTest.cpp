// The marble bursts inside the boosters' blasts, the electric ball and the shot trail.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/KSingletoneAudioController.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/specials/boosters/KBallExplosionCommon.h"
#include "gameplay/specials/boosters/KBooster2BallExplosion.h"
#include "gameplay/specials/boosters/KBooster3BallExplosion.h"
#include "gameplay/specials/boosters/KLineRendererBolt.h"
#include "support/EngineFixture.h"
#include "support/ScopedAssetsFolder.h"
#include "SourceDirs.h"

namespace {

using engine::Color32;

class BoosterBurstsTest : public testsupport::EngineTest {
protected:
    BoosterBurstsTest() {
        textures = engine::GameObject::Create("TextureResources")->AddComponent<KTextureResources>();
        // Generated pictures give the sprite lists content to compare without reading any picture
        // files.
        textures->FillWithGeneratedArt();
    }
    engine::SpritePtr Fake(int family) const {
        // Families count from 1 and the list from 0, so family 3 is entry 2. Zero or a negative
        // family would wrap to a huge index, so callers must sort those out first.
        return textures->fakeBallSprites[static_cast<size_t>(family - 1)];
    }
    KTextureResources* textures = nullptr;
};

TEST_F(BoosterBurstsTest, TheThunderboltBurstTakesItsColoursTextureAndTintByCode) {
    struct Case {
        int code;
        std::optional<int> family;  // none: the template's look stays
        std::optional<Color32> tint;
    };
    const Color32 red{255, 0, 0, 128}, blue{15, 112, 185, 128}, green{58, 149, 0, 128},
        yellow{247, 183, 24, 128}, purple{95, 7, 196, 128};
    // Special marbles add an offset to their colour's number: 101, 121, 141 and 181 all lead back
    // to family 1, and 124 to family 4.
    const Case cases[] = {
        {1, 1, red},
        {101, 1, red},
        {121, 1, red},
        {141, 1, red},
        {181, 1, red},
        {2, 2, blue},
        {182, 2, blue},
        {3, 3, green},
        {143, 3, green},
        {4, 4, yellow},
        {124, 4, yellow},
        {5, 5, purple},
        {105, 5, purple},
        {6, 6, KBooster2BallExplosion::OrangeTint},
        {186, 6, KBooster2BallExplosion::OrangeTint},
        // Fireflies, skulls and the rest show a blue marble without a tint.
        {11, 2, std::nullopt},
        {604, 2, std::nullopt},
        {1002, 2, std::nullopt},
        {0, std::nullopt, std::nullopt},
        {201, std::nullopt, std::nullopt},
        {600, std::nullopt, std::nullopt},
        {603, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const auto look = KBooster2BallExplosion::LookOf(static_cast<KBallType>(c.code));
        // An assertion and not an expectation, because the lines below read the optional of the
        // case, which must hold a value whenever a look came back.
        ASSERT_EQ(look.has_value(), c.family.has_value());
        if (!look) continue;
        EXPECT_EQ(look->family, *c.family);
        EXPECT_EQ(look->tint, c.tint);
    }
    // Orange reads as orange: red well above green, little blue.
    const Color32 orange = KBooster2BallExplosion::OrangeTint;
    // The orange rows above compare the constant with itself, so its actual channels are checked
    // here.
    EXPECT_GT(orange.r, orange.g + 80);
    EXPECT_GT(orange.g, orange.b + 80);
}

TEST_F(BoosterBurstsTest, TheThunderboltBurstSitsAtTheThunderBallsDepthAndFacesIt) {
    auto* thunder = engine::GameObject::Create("ThunderBallRoot");
    // The thunder ball must be in place before OnEnabled2, since the burst takes its depth and its
    // facing from it.
    thunder->transform().SetPosition({0, -4, -3});
    auto* object = engine::GameObject::Create(KBooster2BallExplosion::TemplateName);
    KBooster2BallExplosion::BuildTemplate(*object);
    object->transform().SetPosition({2, -2, 0});
    auto* burst = object->GetComponent<KBooster2BallExplosion>();
    // The type is set before enabling because the picture and the tint are chosen from it; a
    // stopped green marble looks like a plain green one.
    burst->_ballType = KBallType::green_stop;
    burst->OnEnabled2();
    // Only the depth is taken over: the burst was placed at z = 0 and moves to the thunder ball's
    // -3.
    EXPECT_FLOAT_EQ(object->transform().localPosition().z, -3);
    EXPECT_EQ(burst->ballTexture->sprite(), Fake(3));
    EXPECT_EQ(burst->ballShadow->sprite(), textures->ballShadowOverBlue);
    EXPECT_EQ(burst->particles->startColor, (Color32{58, 149, 0, 128}.ToColor()));
    Frames(1);
    // Its right axis points at the thunder ball: down and to the left, 225 degrees.
    const float degrees = std::fmod(object->transform().rotation() + 360.0f, 360.0f);
    // From (2, -2) to (0, -4) the offset is (-2, -2). The angle may come out as -135, which the
    // wrap above turns into 225.
    EXPECT_NEAR(degrees, 225, 0.01f);
}

TEST_F(BoosterBurstsTest, TheShockwaveBurstShowsTheMarblesColourOrKeepsItsPicture) {
    auto* object = engine::GameObject::Create(KBooster3BallExplosion::TemplateName);
    KBooster3BallExplosion::BuildTemplate(*object);
    auto* burst = object->GetComponent<KBooster3BallExplosion>();
    struct Case {
        int code;
        // The numbers for unlisted looks differ from the thunderbolt burst: there 11, 604 and 1002
        // borrow the blue marble, here they clear the picture.
        int family;  // -1 keeps the picture, 0 shows none
    } cases[] = {
        {1, 1},   {101, 1},  {121, 1}, {2, 2},    {102, 2},  {122, 2},  {3, 3},    {123, 3},
        {4, 4},   {104, 4},  {5, 5},   {125, 5},  {6, 6},    {106, 6},  {126, 6},  {141, 1},
        {142, 2}, {143, 3},  {144, 4}, {145, 5},  {146, 6},  {181, 1},  {186, 6},  {11, 0},
        {604, 0}, {1002, 0}, {0, -1},  {201, -1}, {600, -1}, {602, -1}, {603, -1},
    };
    engine::SpritePtr before = Fake(4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(KBooster3BallExplosion::SpriteFamilyOf(static_cast<KBallType>(c.code)), c.family);
        // The yellow picture is put back before each case, so a kept picture can be told from a
        // cleared one.
        burst->fakeBall->SetSprite(before);
        burst->SetFakeBallSprite(static_cast<KBallType>(c.code));
        const engine::SpritePtr expected = c.family < 0 ? before : c.family == 0 ? nullptr : Fake(c.family);
        EXPECT_EQ(burst->fakeBall->sprite(), expected);
    }
    burst->_ballType = KBallType::purple;
    burst->OnEnabled3();
    // Enabling uses one colour for both the particles and the flare, the one KTextureResources
    // gives for the marble type.
    const engine::Color tint = KTextureResources::GetColorByBallType(KBallType::purple).ToColor();
    EXPECT_EQ(burst->particlePops->startColor, tint);
    EXPECT_EQ(burst->flareImage->color(), tint);
    EXPECT_NE(burst->flareImage->sprite(), nullptr) << "one of its flares";
}

TEST_F(BoosterBurstsTest, TheShotTrailGrowsOverSixFramesAndStaysFull) {
    auto* trail = engine::GameObject::Create("Trail");
    auto* scaler = trail->AddComponent<KballTrailScaler>();
    // The first entry is read before any frame has run, so the trail has to start at scale 0 as
    // soon as the component is added.
    std::vector<float> scales{trail->transform().localScale().x};
    for (int frame = 0; frame < 7; ++frame) {
        Frames(1);
        scales.push_back(trail->transform().localScale().x);
    }
    // Each frame adds 0.2, so full size is reached on the fifth, and the last two values show that
    // it does not overshoot.
    const std::vector<float> expected{0, 0.2f, 0.4f, 0.6f, 0.8f, 1, 1, 1};
    ASSERT_EQ(scales.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(scales[i], expected[i], 1e-6f) << i;
    // Seven frames have run by now, so the counter has stopped at 6.
    EXPECT_EQ(scaler->elapsedtime, 6) << "frames, not seconds";
}

TEST_F(BoosterBurstsTest, TheElectricBallShakesWithinItsRangeThenMakesWayForItsExplosion) {
    auto make = [](bool tutorial) {
        auto* root = engine::GameObject::Create("ElectricBall");
        // Kept inactive while the bolt is being set up, so that activation at the end finds the
        // ball, the tutorial flag and the emptied explosion list already in place.
        root->SetActive(false);
        auto* ball = engine::GameObject::Create("ElectroBall", root);
        auto* bolt = root->AddComponent<KLineRendererBolt>();
        bolt->electroBall = ball->handle();
        bolt->tutorial = tutorial;
        bolt->ballExplosionSpecial.clear();
        root->transform().SetPosition({1, 1, 0});
        root->SetActive(true);
        // A handle is returned because the shot is destroyed during the test; it then tests as
        // false where a raw pointer would dangle.
        return root->handle();
    };
    auto shot = make(false);
    auto tutorial = make(true);
    // The raw child pointer is used only in the first 60 frames, while the shot is still alive.
    engine::GameObject* ball = shot.get()->GetChild(0);
    std::vector<engine::Vector3> seen;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        // The local position is measured, so the root's place at (1, 1) does not count towards the
        // 0.1 range.
        const engine::Vector3 at = ball->transform().localPosition();
        EXPECT_LE(std::fabs(at.x), 0.1f);
        EXPECT_LE(std::fabs(at.y), 0.1f);
        // A position is stored only when it differs from the last one, so the list counts shakes
        // and not frames.
        if (seen.empty() || !(seen.back() == at)) seen.push_back(at);
    }
    // Shaken every 0.05 s: about 20 places in one second.
    EXPECT_GE(seen.size(), 15u);
    // At 60 frames a second a shake falls on about every third frame, 60 / 3 = 20; the bounds
    // leave room for timer steps that do not line up with frames.
    EXPECT_LE(seen.size(), 22u);
    // Together with the first 60 this makes 100 frames, or about 1.67 s.
    Frames(40);  // past 1.5 s
    EXPECT_FALSE(shot.get());
    EXPECT_TRUE(tutorial.get()) << "a tutorial copy stays";
}

TEST_F(BoosterBurstsTest, ABurstShowsItsFlareButKeepsItsPopSilentWhileASpecialEffectRuns) {
    testsupport::ScopedAssetsFolder assets(MARBLE_ASSETS_DIR);
    engine::AudioRecorder& recorder = engine::Audio::InstallRecorder();
    // Both pops are shipped: a burst that drew a missing one would stay silent by chance.
    for (const char* clip : {"FX/Sounds/BallPop1", "FX/Sounds/BallPop2"}) recorder.AddClip(clip, 0.2f);
    auto* audio = KSingletoneAudioController::Instance();
    ASSERT_NE(audio, nullptr);
    // Playing each pop by itself must record exactly one sound; without this, the count of zero
    // further down could come from a clip that cannot play.
    for (const auto& pop : textures->pops) {
        recorder.Clear();
        audio->PlaySound(pop);
        EXPECT_EQ(recorder.Played().size(), 1u) << pop << " is shipped";
    }
    // Drops the pops just played, which the counter below would otherwise include.
    recorder.Clear();
    auto pops = [&] {
        int n = 0;
        // Matches on part of the clip name, so either pop counts and other sounds are ignored.
        for (const auto& clip : recorder.Played()) n += clip.find("BallPop") != std::string::npos ? 1 : 0;
        return n;
    };
    auto burst = [&] {
        textures->InstantiateExplosion({0, 0, 0}, KBallType::red);
        auto* object = engine::GameObject::Find(KBallExplosionCommon::TemplateName);
        EXPECT_NE(object, nullptr);
        auto* flare = object ? object->GetComponent<KBallExplosionCommon>()->flareImage.get() : nullptr;
        EXPECT_TRUE(flare && flare->sprite()) << "the flare shows at once";
        // The frames give a delayed pop time to sound before the caller counts.
        Frames(20);
    };
    // SpecialOn is static and shared by all bursts, so its value is saved here and put back at the
    // end for the tests that follow.
    const bool before = KBallExplosionCommon::SpecialOn;
    KBallExplosionCommon::SpecialOn = true;
    burst();
    EXPECT_EQ(pops(), 0);
    EXPECT_GT(textures->mainBallBlowEmitterSystem->particleCount(), 0) << "the burst still shows";
    KBallExplosionCommon::SpecialOn = false;
    burst();
    // The recorder is not cleared between the two bursts, so this total of 1 is the silent burst's
    // 0 plus the second one's single pop.
    EXPECT_EQ(pops(), 1);
    KBallExplosionCommon::SpecialOn = before;
    // Closing the audio comes last, after the final use of the recorder reference.
    engine::Audio::Close();
}

}  // namespace
