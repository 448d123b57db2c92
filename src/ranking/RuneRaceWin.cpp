/*
 * Takes the level's rune tally, reports it and counts the total up on screen over kCountSeconds.
 * StartVisuals starts the count and AnimateScore raises ended when it finishes; without a rune
 * race ended is raised at once, so whoever waits for it is not held up.
 */
#include "ranking/RuneRaceWin.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "player/KPlayer.h"
#include "ranking/RuneRace.h"

void RuneRaceWin::StartVisuals() {
    ended = false;
    if (!dynamic_cast<const RuneRace*>(KPlayer::RankingEvent.get())) {
        engine::Log::Error("RuneRaceWin without a rune race");
        ended = true;
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    const auto tally = RuneRace::GetRuneRaceCollectorCollectedData();
    if (auto* image = runeImage.get()) image->SetSprite(tally.grandRune.looks);
    scores = tally.scores;
    amounts = tally.amounts;
    score = 0;
    for (int32_t s : scores) score += s;
    if (auto* a = animator.get()) a->Play("RuneRaceAddRuneScore");
    RuneRace::ReportRunesCollected(true);
    // Stops a count still running, so that two routines never write the same text.
    StopCoroutine(count_);
    count_ = StartCoroutine(AnimateScore());
}

engine::Routine RuneRaceWin::AnimateScore() {
    for (float t = 0; t < kCountSeconds; t += engine::Time::deltaTime()) {
        if (auto* text = runesCount.get()) text->SetText(std::to_string(static_cast<int32_t>(t / kCountSeconds * static_cast<float>(score))));
        co_await engine::NextFrame();
    }
    // The loop stops short of the full second and rounds down (40 runes show 20 at 0.5 s), so the
    // exact total is written here.
    if (auto* text = runesCount.get()) text->SetText(std::to_string(score));
    ended = true;
}
