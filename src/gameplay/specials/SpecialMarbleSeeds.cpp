/*
 * Replaces the random generators of the special kinds with new ones derived from a single seed. It
 * writes through the references the kinds hand out, so they go on using the same generator
 * objects.
 */
#include "gameplay/specials/SpecialMarbleSeeds.h"

#include "engine/Random.h"
#include "gameplay/specials/KDragonfly.h"
#include "gameplay/specials/KFirefly.h"
#include "gameplay/specials/KFrozen.h"
#include "gameplay/specials/KGemBall.h"
#include "gameplay/specials/KHazardHole.h"
#include "gameplay/specials/KLavaBall.h"
#include "gameplay/specials/KMine.h"
#include "gameplay/specials/KPearl.h"
#include "gameplay/specials/KSkull.h"
#include "gameplay/specials/KStoneBall.h"
#include "gameplay/specials/KSwapColor.h"
#include "gameplay/specials/collectables/InGameCollectableSpawnSystem.h"

void SpecialMarbleSeeds::Reseed(uint64_t seed) {
    // The position in this list decides a generator's salt. Reordering or inserting entries
    // changes what a given seed replays; a new kind added at the end leaves the others as they
    // were.
    engine::Random* generators[] = {
        &KDragonfly::randomGenerator(), &KFirefly::randomGenerator(),    &KMine::randomGenerator(),
        &KSkull::randomGenerator(),     &KPearl::randomGenerator(),      &KGemBall::randomGenerator(),
        &KStoneBall::randomGenerator(), &KLavaBall::randomGenerator(),   &KFrozen::randomGenerator(),
        &KGummy::randomGenerator(),     &KSwapColor::randomGenerator(),  &KSnowBallHole::randomGenerator(),
        &KGummyHole::randomGenerator(),
        &InGameCollectableSpawnSystem::randomGenerator()};
    // Each kind its own sequence, apart from the others' and from the seed's other uses.
    uint64_t salt = 0x5BEC1A15u;
    // The salt grows by one per generator, and different salts combined with the same seed by XOR
    // stay different, so no two generators get the same seed.
    for (engine::Random* generator : generators) *generator = engine::Random(seed ^ salt++);
}
