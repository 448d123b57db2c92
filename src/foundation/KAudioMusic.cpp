/*
 * Builds each named music track by scheduling its clips on the four sources at once, each delayed
 * by the summed lengths of the clips before it. PlaySound records the name in the shared
 * playingMusic, silences what ran before and hands over to SetAudioSourceAndPlay, which picks the
 * clips. The map tracks repeat through a looping source, the game tracks through a routine that
 * calls SetAudioSourceAndPlay again. The clip lists have to be filled before a track starts.
 */
#include "foundation/KAudioMusic.h"

#include "engine/audio/Audio.h"

void KAudioMusic::AssignShippedClips() {
    mapClips = {"FX/Music/MapIntro1", "FX/Music/MapIntro2", "FX/Music/MapLoop"};
    gameNormalLvlClips = {"FX/Music/GameNormal1", "FX/Music/GameNormal2", "FX/Music/GameNormal3",
                          "FX/Music/GameNormal4"};
    gameHardLvlClips = {"FX/Music/GameHard1", "FX/Music/GameHard2", "FX/Music/GameHard3",
                        "FX/Music/GameHard4", "FX/Music/GameHard5", "FX/Music/GameHard6"};
    levelCompleteClip = "FX/Music/LevelCompleteMusic";
}

float KAudioMusic::Length(const std::string& clip) const {
    return clip.empty() ? 0.0f : engine::Audio::device().ClipLength(clip);
}

void KAudioMusic::PlaySound(const std::string& name) {
    if (name == playingMusic) return;
    // Recorded before the track is built, because the hard-level tracks read playingMusic when
    // they repeat. StopSound leaves it as it is.
    playingMusic = name;
    StopSound(name);
    SetAudioSourceAndPlay(name, false);
}

void KAudioMusic::StopSound(const std::string& /*name*/) {
    // Routines go first: a live CheckEndGame would take a stopped source for a finished clip and
    // start the track again.
    StopAllCoroutines();
    for (const Source* source : {&audioSources1, &audioSources2, &audioSources3, &audioSources4})
        if (auto* s = source->get()) s->Stop();
}

void KAudioMusic::SetVolume() {
    float volume = maxMusicVolume * musicVolumeMultiplier;
    for (const Source* source : {&audioSources1, &audioSources2, &audioSources3, &audioSources4})
        if (auto* s = source->get()) s->SetVolume(volume);
}

void KAudioMusic::PlayOn(const Source& source, const std::string& clip, bool loop, float delay) {
    auto* s = source.get();
    if (!s) return;
    s->clip = clip;
    // Written on every call because tracks share the sources: source 2 loops in the map tracks and
    // must play once in the others.
    s->loop = loop;
    s->Play(delay);
}

void KAudioMusic::PlaySoundWithCallback(const Source& source, const std::string& clip, float delay,
                                        AudioCallback callback) {
    PlayOn(source, clip, false, delay);
    StartCoroutine(CallAfter(delay + Length(clip), std::move(callback)));
}

engine::Routine KAudioMusic::CallAfter(float seconds, AudioCallback callback) {
    // Music keeps the audio clock's time, which a paused game does not stop.
    co_await engine::WaitForSecondsRealtime(seconds);
    callback();
}

// The name and the handle are taken by value because the coroutine outlives the call that started
// it. An empty handle never counts as finished, so polling just goes on.
engine::Routine KAudioMusic::CheckEndGame(std::string name, Source source, float delayCheck) {
    // In musicGameNormalLvlA with first clips of 10 s and 12 s, the third is due at 22 s; the
    // caller passes 25, so polling begins at 25.5 s, after that start.
    co_await engine::WaitForSecondsRealtime(delayCheck + 0.5f);
    for (;;) {
        if (auto* s = source.get(); s && !s->isPlaying()) {
            // The restart launches a watcher of its own, so this one must end or two would restart
            // the track.
            SetAudioSourceAndPlay(name, false);
            co_return;
        }
        co_await engine::WaitForSecondsRealtime(1.0f);
    }
}

void KAudioMusic::SetAudioSourceAndPlay(const std::string& name, bool loop) {
    auto again = [this] { SetAudioSourceAndPlay(playingMusic, true); };
    if (name == "musicMapStart" || name == "musicMapSecond") {
        const std::string& intro = mapClips[name == "musicMapStart" ? 0 : 1];
        PlayOn(audioSources1, intro, false);
        PlayOn(audioSources2, mapClips[2], true, Length(intro));
    } else if (name == "musicGameNormalLvlA") {
        float first = Length(gameNormalLvlClips[0]);
        float second = Length(gameNormalLvlClips[1]);
        PlayOn(audioSources1, gameNormalLvlClips[0], false);
        PlayOn(audioSources2, gameNormalLvlClips[1], false, first);
        PlayOn(audioSources3, gameNormalLvlClips[2], false, first + second);
        StartCoroutine(CheckEndGame(name, audioSources3, first + second + 3));
    } else if (name == "musicGameNormalLvlB") {
        float first = Length(gameNormalLvlClips[3]);
        PlayOn(audioSources1, gameNormalLvlClips[3], false);
        PlayOn(audioSources2, gameNormalLvlClips[2], false, first);
        StartCoroutine(CheckEndGame(name, audioSources2, first + 3));
    } else if (name == "musicGameHardLvlA") {
        // From the second round on the intro is skipped and source 1 is left alone.
        float d = 0;
        // With clips of 20, 30, 25 and 15 s, round one starts them at 0, 20, 50 and 75 s and
        // repeats at 90 s; later rounds start the last three at 0, 30 and 55 s and repeat at 70 s.
        if (!loop) {
            PlayOn(audioSources1, gameHardLvlClips[0], false);
            d = Length(gameHardLvlClips[0]);
        }
        float second = Length(gameHardLvlClips[1]);
        float third = Length(gameHardLvlClips[2]);
        PlayOn(audioSources2, gameHardLvlClips[1], false, d);
        PlayOn(audioSources3, gameHardLvlClips[2], false, d + second);
        PlaySoundWithCallback(audioSources4, gameHardLvlClips[3], d + second + third, again);
    } else if (name == "musicGameHardLvlB") {
        // Clip 5 opens the first round only; repeats open with clip 1.
        const std::string& opening = gameHardLvlClips[loop ? 1 : 5];
        float d = Length(opening);
        PlayOn(audioSources1, opening, false);
        PlayOn(audioSources2, gameHardLvlClips[2], false, d);
        PlaySoundWithCallback(audioSources3, gameHardLvlClips[4], d + Length(gameHardLvlClips[2]), again);
    } else if (name == "LevelComplete") {
        PlayOn(audioSources1, levelCompleteClip, false);
    }
    // Any other name plays nothing: the sources stay stopped.
}
