/*
 * Creates pearls and gives them the colour of marbles bursting next to them. FixTypes sweeps all
 * chains once in each direction with a carried colour, Visit updates that colour marble by marble,
 * and SetBallType turns a reached pearl into an ordinary coloured marble. The sweep depends on the
 * IsForDestroying marks, so it must run after marbles are marked and before they leave their
 * chains.
 */
#include "gameplay/specials/KPearl.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/KSingletoneAudioController.h"
#include "gameplay/KBall.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KMain.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/LevelStatsForQuest.h"
#include "gameplay/specials/SpecialMarbleOffer.h"

engine::Random& KPearl::randomGenerator() {
    static engine::Random generator;
    return generator;
}

bool KPearl::AddPearlSprite(KBall& ball) {
    if (!SpecialMarbleOffer::Accepts(ball, KBallType::pearl_ball, &KLevel::pearlAverageShow,
                                     randomGenerator(), true))
        return false;
    SetPearlComponents(ball);
    return true;
}

void KPearl::SetPearlComponents(KBall& ball) {
    ball.IsSpecialEffectAttached = true;
    SetBallType(ball, KBallType::pearl_ball);
}

namespace {

// Stands for no colour, which holds as long as its code lies outside the range that Colours
// accepts.
constexpr KBallType kNone = KBallType::any;

bool Colours(KBallType carried) {
    const int32_t code = ToCode(carried);
    return code >= 1 && code <= 200;
}

// One marble of a pass: a burst marble on the path sets the carried colour, a pearl takes it
// and passes it on, any other marble ends it.
void Visit(KBall& ball, KBallType& carried) {
    // Take burst red, pearl, pearl, blue, pearl. Both first pearls turn red, blue ends the
    // carrying and the last pearl stays a pearl. A burst marble whose type is no plain colour
    // replaces the carried one too, and so passes nothing on.
    if (ball.IsForDestroying && ball.positionInPath > 0) {
        carried = ball.Type();
    } else if (Colours(carried)) {
        if (ball.Type() == KBallType::pearl_ball)
            KPearl::SetBallType(ball, carried);
        else
            carried = kNone;
    }
}

bool FarApart(const KBall* rear, const KBall* front) {
    // Neighbouring chains count as touching while their end marbles are at most one marble size
    // apart along the path; a wider gap stops the colour. A missing end marble counts as no gap.
    return rear && front && front->positionInPath - rear->positionInPath > KMain::GetBallSizeInPath();
}

}  // namespace

void KPearl::FixTypes(KChainOfChains& chainOfChains) {
    // The forward sweep has priority. In burst red, pearl, burst blue it colours the pearl red,
    // and the backward sweep then meets a marble that is no longer a pearl and leaves it alone.
    KBallType carried = kNone;
    for (auto* cn = chainOfChains.First(); cn; cn = cn->Next()) {
        KChain& chain = *cn->Value();
        if (cn->Previous() && FarApart(cn->Previous()->Value()->LastBall(), chain.FirstBall()))
            carried = kNone;
        for (auto* bn = chain.First(); bn; bn = bn->Next()) Visit(*bn->Value(), carried);
    }
    // Reset so that a colour left at the front end does not start the backward sweep.
    carried = kNone;
    for (auto* cn = chainOfChains.Last(); cn; cn = cn->Previous()) {
        KChain& chain = *cn->Value();
        if (cn->Next() && FarApart(chain.LastBall(), cn->Next()->Value()->FirstBall())) carried = kNone;
        for (auto* bn = chain.Last(); bn; bn = bn->Previous()) Visit(*bn->Value(), carried);
    }
}

void KPearl::SetBallType(KBall& ball, KBallType bt) {
    if (bt == KBallType::pearl_ball) {
        ball.SetBallTexture(bt);
        ball.SetPearl();
        return;
    }
    // The colour is reduced to its plain type, so the pearl does not take over a special kind from
    // the burst marble.
    ball.SetBallTexture(KBall::UnspecialType(bt));
    if (KLevelTrace::enabled())
        KLevelTrace::Emit("pearl coloured " + ToString(ball.Type()) + " at " + std::to_string(ball.positionInPath));
    KMain* main = KMain::Instance();
    // A pearl is counted as destroyed when it takes a colour, not when the coloured marble bursts
    // later.
    if (main && main->stats) main->stats->AddDestroyedBall(KBallType::pearl_ball);
    if (const KTextureResources* textures = KTextureResources::Instance())
        if (engine::GameObject* fill = KTextureResources::SpawnEffect(textures->pearlBallColorFillFX,
                                                                      &ball.gameObject(), {0, 0, -2}, true)) {
            // The tint goes to the first child of the effect's first child; an effect built
            // differently is shown untinted.
            const auto& outer = fill->children();
            if (!outer.empty() && !outer.front()->children().empty())
                if (auto* sprite = outer.front()->children().front()->GetComponent<engine::SpriteRenderer>())
                    sprite->SetColor(KTextureResources::GetColorByBallType(bt).ToColor());
        }
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound("PearlBall");
    ball.DePearl();
}
