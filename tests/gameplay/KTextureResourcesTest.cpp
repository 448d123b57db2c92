/*
 * Checks how a marble's numeric code leads to its colour, sprite, shadow, name, icon and picture,
 * and how its burst looks. Codes come in families of six colours at fixed offsets, with gaps
 * between them that must fall back to the defaults. The picture tests read pixels from generated
 * art instead of comparing with stored images. The burst tests build on the same fixture and add a
 * message subscription and an audio recorder. Which burst plays depends on the emitter currently
 * set as the main one.
 */
#include "gameplay/KTextureResources.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/Notifier.h"
#include "foundation/messages/ChakraSpawnFlyInParticlesMessage.h"
#include "gameplay/KBallSkin.h"
#include "gameplay/MarbleArt.h"
#include "gameplay/specials/boosters/KBooster2BallExplosion.h"
#include "gameplay/specials/boosters/KBooster3BallExplosion.h"
#include "support/EngineFixture.h"

using engine::Color32;

namespace {

// The partial alpha sets "no colour" apart from the opaque white that the booster two burst uses.
constexpr Color32 kNone{255, 255, 255, 143};
// Listed in code order, so red is 1 and orange is 6 within a family.
constexpr Color32 kRed{255, 62, 62, 255}, kBlue{17, 135, 255, 255}, kGreen{118, 234, 22, 255},
    kYellow{255, 225, 32, 255}, kPurple{173, 45, 253, 255}, kOrange{255, 153, 0, 255};

// One expected row per code. The sprite number is an index into fakeBallSprites, where 7 is the
// default and 6 the pearl; an empty name means that the code has none.
struct LookupCase {
    int32_t code;
    Color32 colour;
    int fakeSprite;
    const char* name;
};

// Each colour group at both ends, the gaps between them, and the special kinds.
const LookupCase kLookups[] = {
    {0, kNone, 7, ""},
    {1, kRed, 0, "ball_red"},
    {2, kBlue, 1, "ball_blue"},
    {3, kGreen, 2, "ball_green"},
    {4, kYellow, 3, "ball_yellow"},
    {5, kPurple, 4, "ball_purple"},
    {6, kOrange, 5, "ball_orange"},
    {7, kNone, 7, ""},
    {11, kNone, 7, ""},
    {16, kNone, 7, ""},
    {101, kRed, 0, ""},
    {106, kOrange, 5, ""},
    {107, kNone, 7, ""},
    {121, kRed, 0, ""},
    {126, kOrange, 5, ""},
    {127, kNone, 7, ""},
    {140, kNone, 7, ""},
    {141, kRed, 0, ""},
    {146, kOrange, 5, ""},
    {161, kNone, 7, ""},
    {181, kRed, 0, ""},
    {186, kOrange, 5, ""},
    {187, kNone, 7, ""},
    {201, kNone, 7, ""},
    {306, kNone, 7, ""},
    {604, kNone, 7, "skull_ball"},
    {605, kNone, 6, "pearl_ball"},
    {1001, kNone, 7, ""},
    {1002, kNone, 7, "stone_ball"},
    {1003, kNone, 7, "gem_ball"},
    {1004, kNone, 7, "lava_ball"},
};

class TextureResourcesTest : public testsupport::EngineTest {
protected:
    TextureResourcesTest() {
        resources = engine::GameObject::Create("KTextureResources")->AddComponent<KTextureResources>();
        // Fills the sprites and textures, which the tests then compare with each other.
        resources->FillWithGeneratedArt();
    }
    KTextureResources* resources = nullptr;
};

TEST_F(TextureResourcesTest, ColourSpriteShadowAndNameByCode) {
    for (const auto& c : kLookups) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        // The rows include codes in the gaps, such as 107, so the lookups have to cope with values
        // that belong to no family.
        const auto code = static_cast<KBallType>(c.code);
        EXPECT_EQ(KTextureResources::GetColorByBallType(code), c.colour);
        EXPECT_EQ(KTextureResources::FakeBallIndex(code), c.fakeSprite);
        EXPECT_EQ(resources->GetBallSpriteByBallType(code),
                  resources->fakeBallSprites[static_cast<size_t>(c.fakeSprite)]);
        // Plain colours have names but their variants don't: 1 gives "ball_red", while 101 is just
        // as red and gives an empty name.
        EXPECT_EQ(KTextureResources::GetBallNameFromIndex(code), c.name);
        // The shadow follows the colour: the default one exactly where the colour is "none".
        EXPECT_EQ(resources->GetShadowBall(code) == resources->ballShadowOverDefault, c.colour == kNone);
    }
    // Power kinds share the shadow of their colour: orange_slow is 126, the sixth of its family,
    // and so uses the orange one.
    EXPECT_EQ(resources->GetShadowBall(KBallType::orange_slow), resources->ballShadowOverOrange);
    EXPECT_EQ(resources->GetShadowBall(KBallType::blue_plus5), resources->ballShadowOverBlue);
}

TEST_F(TextureResourcesTest, TexturesAndPowerIconsByName) {
    EXPECT_EQ(resources->GetTextureByBallType("skull_ball"), resources->skullBallTexture);
    EXPECT_EQ(resources->GetTextureByBallType("pearl_ball"), resources->pearlBallTexture);
    EXPECT_EQ(resources->GetTextureByBallType("stone_ball"), resources->stoneBallTexture);
    EXPECT_EQ(resources->GetTextureByBallType("lava_ball"), resources->lavaBallTexture);
    EXPECT_EQ(resources->GetTextureByBallType("gem_ball"), resources->gemBallTexture);
    // Plain colours have no texture under this lookup, so the result is null and callers must
    // expect that.
    EXPECT_EQ(resources->GetTextureByBallType("ball_red"), nullptr);
    EXPECT_EQ(resources->GetMaskTextureByBallType(KBallType::ball_lava), resources->maskRegular);
    EXPECT_EQ(resources->GetPowerSpriteByType("reverse"), resources->powerReverse);
    EXPECT_EQ(resources->GetPowerSpriteByType("slow"), resources->powerSlow);
    EXPECT_EQ(resources->GetPowerSpriteByType("stop"), resources->powerStop);
    EXPECT_EQ(resources->GetPowerSpriteByType("plus5"), resources->powerPlus5);
    // Names are matched with their case, and an unknown one gives null.
    EXPECT_EQ(resources->GetPowerSpriteByType("Reverse"), nullptr);
    // A set of raw pointers shrinks if two powers share a sprite, so four entries prove four
    // different icons.
    std::set<engine::Sprite*> icons{resources->powerReverse.get(), resources->powerSlow.get(),
                                    resources->powerStop.get(), resources->powerPlus5.get()};
    EXPECT_EQ(icons.size(), 4u);
    EXPECT_EQ(resources->pops, (std::vector<std::string>{"BallPop1", "BallPop2"}));
}

// The centre pixel of a picture, where the painted shading leaves the base colour nearly alone.
Color32 Centre(const engine::SpritePtr& sprite) {
    const auto& t = sprite->texture();
    return t->GetPixel(t->width() / 2, t->height() / 2);
}

// Adds up the differences of red, green and blue and ignores alpha. Red and orange, for example,
// are 0 + 91 + 62 = 153 apart.
int Distance(Color32 a, Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST_F(TextureResourcesTest, EveryColourIsNearestToItsOwnFamily) {
    const Color32 families[] = {kRed, kBlue, kGreen, kYellow, kPurple, kOrange};
    for (int f = 0; f < 6; ++f) {
        for (int offset : {0, 10, 100, 120, 140, 180}) {
            // The code is built from colour and family: f = 2 with offset 120 gives 123, the slow
            // green marble.
            const Color32 pixel = Centre(resources->GetMarbleSprite(static_cast<KBallType>(f + 1 + offset)));
            SCOPED_TRACE("code " + std::to_string(f + 1 + offset));
            // Starts from red and moves on only for a strictly smaller distance, so a tie keeps
            // the earlier colour.
            int nearest = 0;
            for (int g = 1; g < 6; ++g)
                if (Distance(pixel, families[g]) < Distance(pixel, families[nearest])) nearest = g;
            EXPECT_EQ(nearest, f);
            // Being nearest isn't enough, because a washed-out pixel could still lie closest to
            // its own colour. For scale, yellow and orange, the closest two, are 104 apart.
            EXPECT_LT(Distance(pixel, families[f]), 60);
        }
    }
}

TEST_F(TextureResourcesTest, EverySpecialKindHasItsOwnPicture) {
    const KBallType specials[] = {KBallType::rewind_ball,
                                  KBallType::colorBomb_ball,
                                  KBallType::firefly_ball,
                                  KBallType::fire_ball,
                                  KBallType::thunder_ball,
                                  KBallType::light_ball,
                                  KBallType::firechakra_ball,
                                  KBallType::skull_ball,
                                  KBallType::pearl_ball,
                                  KBallType::megakumbafire_ball,
                                  KBallType::mine_ball,
                                  KBallType::ball_colorChanger,
                                  KBallType::bounce_chakra,
                                  KBallType::frozen_debuff_chakra,
                                  KBallType::gummy_debuff_chakra,
                                  KBallType::gun_chakra,
                                  KBallType::ball_dragonFly,
                                  KBallType::ball_stone,
                                  KBallType::ball_gem,
                                  KBallType::ball_lava,
                                  KBallType::ball_firework};
    // Pixels as bytes of a string: GCC's -O3 reads a set of byte vectors as an overread.
    std::set<std::string> looks;
    for (KBallType code : specials) {
        const auto& t = resources->GetMarbleSprite(code)->texture();
        std::string pixels;
        // Every fourth pixel in both directions is enough to tell the pictures apart and keeps the
        // strings short.
        for (int y = 0; y < t->height(); y += 4)
            for (int x = 0; x < t->width(); x += 4) {
                const Color32 p = t->GetPixel(x, y);
                for (uint8_t channel : {p.r, p.g, p.b, p.a}) pixels.push_back(static_cast<char>(channel));
            }
        // Two kinds with the same picture produce the same string and collapse into one entry, so
        // the final size falls below the number of kinds.
        looks.insert(pixels);
    }
    EXPECT_EQ(looks.size(), std::size(specials));
}

TEST(BallSkinIcons, PowerUpAndFireflyKindsCarryTheirIcon) {
    // The codes sit at both ends of the icon ranges and just outside them: 11 and 16 are
    // fireflies, 17 is not. IconFor is called without an object, so no fixture is needed.
    const std::pair<int32_t, const char*> cases[] = {
        {1, ""},        {11, "firefly"}, {16, "firefly"}, {17, ""},      {101, "reverse"}, {106, "reverse"},
        {107, ""},      {121, "slow"},   {126, "slow"},   {141, "stop"}, {146, "stop"},    {181, "plus5"},
        {186, "plus5"}, {161, ""},       {201, ""},       {604, ""}};
    for (auto [code, icon] : cases) EXPECT_EQ(KBallSkin::IconFor(static_cast<KBallType>(code)), icon) << code;
}

TEST_F(TextureResourcesTest, ClipLengthByExactNameAndZeroOtherwise) {
    auto* shooter = engine::GameObject::Create("ShooterModel")->AddComponent<engine::Animator>();
    // The clips come with the controller, so the lengths below mean nothing unless it loads.
    ASSERT_TRUE(shooter->LoadController("ShooterEnterScene"));
    EXPECT_FLOAT_EQ(KTextureResources::AnimationClipLength(shooter, "ShooterEnterScene_in2"), 1.2f);
    EXPECT_FLOAT_EQ(KTextureResources::AnimationClipLength(shooter, "ShooterEnterScene_in3"), 1.5f);
    // A difference in case counts as an unknown clip and gives 0, the same as a null animator. A
    // caller can't tell these from a clip of zero length.
    EXPECT_EQ(KTextureResources::AnimationClipLength(shooter, "shooterenterscene_in2"), 0.f);
    EXPECT_EQ(KTextureResources::AnimationClipLength(nullptr, "ShooterEnterScene_in2"), 0.f);
}

class BurstTest : public TextureResourcesTest {
protected:
    BurstTest() {
        // The subscription is kept in a member so that it lasts for the whole test, and each
        // message adds its position to magnets.
        token = CustomEventSystem::Notifier::Instance()
                    .Subscribe<CustomEventSystem::ChakraSpawnFlyInParticlesMessage>(
                        [this](const auto& m) { magnets.push_back(m.position); });
        engine::Audio::InstallRecorder();
    }
    // Ends the recording begun in the constructor, so it doesn't run on into the next test.
    ~BurstTest() override { engine::Audio::Close(); }

    int FlatMarbles(const char* name) {
        int n = 0;
        for (auto* r : engine::World::Current().FindObjectsOfType<engine::SpriteRenderer>())
            n += r->gameObject().name() == name;
        return n;
    }

    CustomEventSystem::Subscription token;
    std::vector<engine::Vector3> magnets;
};

TEST_F(BurstTest, NormalBurstTakesTheMarblesColourPopsAndCallsTheChakraMeter) {
    auto* emitter = resources->mainBallBlowEmitterSystem.get();
    // Everything below goes through this pointer, so a missing emitter has to stop the test here.
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->gameObject().name(), "BlowEmitterSystem");
    resources->InstantiateExplosion({1, 2, 0}, KBallType::green_stop);
    // The pop waits up to 0.17 s.
    EXPECT_EQ(emitter->particleCount(), 0);
    // Twelve frames outlast the longest wait, so the pop must have happened by now.
    Frames(12);
    EXPECT_EQ(emitter->particleCount(), 1);
    // The stop variant bursts in the plain green of its family, not in a colour of its own.
    EXPECT_EQ(Color32::From(emitter->startColor), kGreen);
    EXPECT_FLOAT_EQ(emitter->transform().position().x, 1);
    EXPECT_FLOAT_EQ(emitter->transform().position().y, 2);
    // One burst sends one message, placed where the marble was.
    ASSERT_EQ(magnets.size(), 1u);
    EXPECT_FLOAT_EQ(magnets[0].x, 1);
    // A normal burst leaves no marble picture behind under either name.
    EXPECT_EQ(FlatMarbles("FakeBall") + FlatMarbles("FlatBall"), 0);
}

TEST_F(BurstTest, BoosterTwoBurstIsWhiteWithTheMarbleItBurst) {
    // Swapping the main emitter is all it takes to select the booster two burst; the call itself
    // stays the same.
    resources->mainBallBlowEmitterSystem = resources->booster2EmitterSystem;
    resources->InstantiateExplosion({0, 0, 0}, KBallType::red);
    auto* emitter = resources->booster2EmitterSystem.get();
    EXPECT_EQ(emitter->particleCount(), 1);  // no wait
    // The particles are white although the marble is red; its own look appears in the burst object
    // instead.
    EXPECT_EQ(Color32::From(emitter->startColor), (Color32{255, 255, 255, 255}));
    auto* burst = engine::GameObject::Find(KBooster2BallExplosion::TemplateName);
    ASSERT_NE(burst, nullptr);
    Frames(1);  // its animation shows the marble
    EXPECT_EQ(burst->GetComponent<KBooster2BallExplosion>()->ballTexture->sprite(),
              resources->GetBallSpriteByBallType(KBallType::red));
    Frames(40);  // it lasts the emitter's particle lifetime
    // The burst object removes itself, so nothing else has to clean it up.
    EXPECT_EQ(engine::GameObject::Find(KBooster2BallExplosion::TemplateName), nullptr);
}

TEST_F(BurstTest, BoosterThreeBurstKeepsTheColourAndShowsTheFlatMarble) {
    resources->mainBallBlowEmitterSystem = resources->booster3EmitterSystem;
    resources->InstantiateExplosion({0, 0, 0}, KBallType::purple);
    // Unlike booster two, this burst tints its particles with the marble's colour.
    EXPECT_EQ(Color32::From(resources->booster3EmitterSystem->startColor), kPurple);
    auto* burst = engine::GameObject::Find(KBooster3BallExplosion::TemplateName);
    ASSERT_NE(burst, nullptr);
    // The marble's picture is examined after one frame, as in the booster two test.
    Frames(1);
    EXPECT_EQ(burst->GetComponent<KBooster3BallExplosion>()->fakeBall->sprite(),
              resources->GetBallSpriteByBallType(KBallType::purple));
}

}  // namespace
