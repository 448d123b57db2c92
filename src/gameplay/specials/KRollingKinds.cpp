/*
 * Builds the stone, gem and lava marble classes from one macro, so they differ only in the names,
 * marble code and gem flag passed to it. Each class owns one CountKindSpawner wired to its own
 * static fields and level counters, and its timer and offer methods just forward to that spawner.
 * An offer also hands over the class's conversion method, which has the spawner convert the marble
 * and then starts the class's component on the resulting object.
 */
#include "gameplay/KMain.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/specials/CountKindSpawner.h"
#include "gameplay/specials/KGemBall.h"
#include "gameplay/specials/KLavaBall.h"
#include "gameplay/specials/KStoneBall.h"

namespace {

// The pointer to member delays reading the name until a marble is converted; without a textures
// instance the name is empty.
std::string TemplateOf(std::string KTextureResources::*field) {
    const KTextureResources* textures = KTextureResources::Instance();
    return textures ? textures->*field : std::string();
}

}  // namespace

// Template is both pasted into names and turned into text: with Stone the macro reads
// numberBallsBeforeStone and KTextureResources::StoneBall, defines AddStoneSprite and passes
// "StoneBall" to Convert. A kind's header must declare exactly these names. The generator and
// spawner are function-local statics, so each kind has its own pair.
#define ROLLING_KIND(Kind, lower, Code, Template, IsGem)                                                   \
    engine::Random& Kind::randomGenerator() {                                                             \
        static engine::Random generator;                                                                  \
        return generator;                                                                                 \
    }                                                                                                     \
    const CountKindSpawner& Kind::Spawner() {                                                             \
        static const CountKindSpawner spawner{lower##AverageShow, nextTime, numberBallsBefore##Template,  \
                                              &Kind::randomGenerator, &KLevel::lower##Count, &KMain::lower##Entered, \
                                              KBallType::Code, IsGem};                                    \
        return spawner;                                                                                   \
    }                                                                                                     \
    void Kind::InitAverageShow(const KLevel& level) { Spawner().InitAverageShow(level); }                 \
    void Kind::ResetTimer() { Spawner().ResetTimer(); }                                                   \
    void Kind::SetNextCreationTime() { Spawner().SetNextCreationTime(); }                                 \
    bool Kind::Add##Template##Sprite(KBall& ball) { return Spawner().Offer(ball, &Kind::Set##Template##Components); } \
    void Kind::Set##Template##Components(KBall& ball) {                                                   \
        engine::GameObject* object =                                                                      \
            Spawner().Convert(ball, TemplateOf(&KTextureResources::Template##Ball), #Template "Ball");     \
        object->GetOrAddComponent<Kind>()->InitObject(ball);                                              \
    }

ROLLING_KIND(KStoneBall, stone, ball_stone, Stone, false)
ROLLING_KIND(KGemBall, gem, ball_gem, Gem, true)
ROLLING_KIND(KLavaBall, lava, ball_lava, Lava, false)
