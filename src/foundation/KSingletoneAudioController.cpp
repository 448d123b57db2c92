/*
 * Routes calls by clip name to three parts, for effects, music and voice-over, held as handles;
 * each call fetches its part and does nothing when it is gone. Instance finds or builds the one
 * controller, and Awake and OnDestroy keep the shared static handle in step with it. The player's
 * switches live in KPlayerPrefs, while muting works through the parts' volume multipliers. The two
 * are separate, so writing a switch changes nothing audible until a mute or unmute call, or
 * SetMusic, applies it.
 */
#include "foundation/KSingletoneAudioController.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "player/KPlayerPrefs.h"

engine::Handle<KSingletoneAudioController>& KSingletoneAudioController::_instance() {
    static engine::Handle<KSingletoneAudioController> instance;
    return instance;
}

KSingletoneAudioController* KSingletoneAudioController::Instance() {
    // The handle gives null once its controller is gone, so a stale entry falls through to the
    // search below.
    if (auto* cached = _instance().get()) return cached;
    if (!engine::World::HasCurrent()) return nullptr;
    for (auto* found : engine::World::Current().FindObjectsOfType<KSingletoneAudioController>()) {
        // A copy already on its way out must not be cached, or the handle would soon be empty
        // again.
        if (found->IsDestroyRequested()) continue;
        // The same steps as Awake, so a controller found here is usable even if its own Awake has
        // yet to run. When Awake does run, it finds itself cached and does not treat itself as a
        // duplicate.
        _instance() = found->handle<KSingletoneAudioController>();
        found->InitLoadFX();
        engine::GameObject::DontDestroyOnLoad(&found->gameObject());
        return found;
    }
    return Create();
}

KSingletoneAudioController* KSingletoneAudioController::Create() {
    auto* root = engine::GameObject::Create("KSingletoneAudioController");
    auto* soundObject = engine::GameObject::Create("Sound", root);
    auto* sound = soundObject->AddComponent<KAudioSound>();
    sound->audioSource = soundObject->AddComponent<engine::AudioSource>()->handle<engine::AudioSource>();
    auto* loop = soundObject->AddComponent<engine::AudioSource>();
    // Looping effects get a source of their own, as the loop flag belongs to the whole source and
    // would also repeat the one-shot effects.
    loop->loop = true;
    sound->loopAudioSource = loop->handle<engine::AudioSource>();

    auto* musicObject = engine::GameObject::Create("Music", root);
    auto* music = musicObject->AddComponent<KAudioMusic>();
    for (auto* source :
         {&music->audioSources1, &music->audioSources2, &music->audioSources3, &music->audioSources4})
        *source = musicObject->AddComponent<engine::AudioSource>()->handle<engine::AudioSource>();
    music->AssignShippedClips();

    auto* voiceObject = engine::GameObject::Create("VoiceOver", root);
    auto* voice = voiceObject->AddComponent<KAudioVoiceOver>();
    voice->audioSource = voiceObject->AddComponent<engine::AudioSource>()->handle<engine::AudioSource>();

    // The parts are in place before the controller wakes, so Awake can load the clips.
    root->SetActive(false);
    auto* controller = root->AddComponent<KSingletoneAudioController>();
    controller->sound = sound->handle<KAudioSound>();
    controller->music = music->handle<KAudioMusic>();
    controller->voiceOver = voice->handle<KAudioVoiceOver>();
    root->SetActive(true);
    // When another controller was already cached, Awake has just asked for this one's destruction,
    // so the caller gets the cached one instead.
    return controller->IsDestroyRequested() ? _instance().get() : controller;
}

void KSingletoneAudioController::Awake() {
    auto* cached = _instance().get();
    if (cached && cached != this) {
        // A second copy (a scene that brings its own) goes; the first keeps playing.
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    _instance() = handle<KSingletoneAudioController>();
    InitLoadFX();
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void KSingletoneAudioController::OnDestroy() {
    // A rejected duplicate is destroyed too, and must leave the handle to the surviving
    // controller.
    if (_instance().get() == this) _instance() = {};
}

void KSingletoneAudioController::InitLoadFX() {
    if (auto* s = sound.get()) s->InitLoad();
}

bool KSingletoneAudioController::IsMusicOff() {
    return KPlayerPrefs::GetIsMusicOff();
}
void KSingletoneAudioController::SetIsMusicOff(bool off) {
    KPlayerPrefs::SetIsMusicOff(off);
}
bool KSingletoneAudioController::IsSoundOff() {
    return KPlayerPrefs::GetIsSoundOff();
}
void KSingletoneAudioController::SetIsSoundOff(bool off) {
    KPlayerPrefs::SetIsSoundOff(off);
}

void KSingletoneAudioController::PlayMusic(const std::string& fxFilename) {
    // Undoes an earlier fade. With the music switch off this does nothing, so a muted multiplier
    // stays 0 although the track is still started.
    SetMusicMultiplier(1);
    if (auto* m = music.get()) m->PlaySound(fxFilename);
}

void KSingletoneAudioController::SetMusicMultiplier(float value) {
    auto* m = music.get();
    // With the switch off the call is ignored, so a fade cannot lift the 0 that MuteMusic set.
    // Otherwise the value is clamped: 1.5 becomes 1 and -0.2 becomes 0.
    if (!m || IsMusicOff()) return;
    m->musicVolumeMultiplier = std::clamp(value, 0.0f, 1.0f);
    m->SetVolume();
}

void KSingletoneAudioController::SetSoundMultiplier(float value) {
    auto* s = sound.get();
    if (!s || IsSoundOff()) return;
    s->soundVolumeMultiplier = std::clamp(value, 0.0f, 1.0f);
    s->SetVolume();
}

void KSingletoneAudioController::StopMusic() {
    if (auto* m = music.get()) m->StopSound();
}

void KSingletoneAudioController::PlaySound(const std::string& fxFilename, float volume, float pitch) {
    if (auto* s = sound.get()) s->PlaySound(fxFilename, volume, pitch);
}

void KSingletoneAudioController::StopSound(const std::string& fxFilename) {
    if (auto* s = sound.get()) s->StopSound(fxFilename);
}

void KSingletoneAudioController::PlaySoundLoop(const std::string& fxFilename) {
    if (auto* s = sound.get()) s->PlaySoundLoop(fxFilename);
}

void KSingletoneAudioController::StopSoundLoop(const std::string& fxFilename) {
    if (auto* s = sound.get()) s->StopSoundLoop(fxFilename);
}

void KSingletoneAudioController::PauseSoundLoop(bool pause) {
    if (auto* s = sound.get()) s->PauseSoundLoop(pause);
}

void KSingletoneAudioController::StopAllSoundLoops() {
    if (auto* s = sound.get()) s->StopAllSoundLoops();
}

void KSingletoneAudioController::PlayAndAddSoundLoop(const std::string& fxFilename) {
    if (auto* s = sound.get()) {
        s->PlaySoundLoop(fxFilename);
        s->AddActiveSoundLoop(fxFilename);
    }
}

void KSingletoneAudioController::CheckAndStopSoundLoop(const std::string& fxFilename) {
    if (auto* s = sound.get()) s->CheckAndStopSoundLoop(fxFilename);
}

void KSingletoneAudioController::ResetActiveSoundLoopsDict() {
    if (auto* s = sound.get()) s->ResetActiveLoopsDict();
}

void KSingletoneAudioController::MuteSound() {
    if (auto* s = sound.get()) s->MuteSound(true);
    // This multiplier doubles as the mute mark that IsSoundMuted reads.
    if (auto* v = voiceOver.get()) v->soundVolumeMultiplier = 0;
}

void KSingletoneAudioController::UnMuteSound() {
    if (auto* s = sound.get()) s->MuteSound(false);
    if (auto* v = voiceOver.get()) v->soundVolumeMultiplier = 1;
}

void KSingletoneAudioController::MuteMusic() {
    if (auto* m = music.get()) {
        // Written directly, because SetMusicMultiplier returns early when the switch is off, which
        // is just when SetMusic needs the mute.
        m->musicVolumeMultiplier = 0;
        m->SetVolume();
    }
}

void KSingletoneAudioController::UnMuteMusic() {
    if (auto* m = music.get()) {
        m->musicVolumeMultiplier = 1;
        m->SetVolume();
    }
}

bool KSingletoneAudioController::IsMusicMuted() const {
    auto* m = music.get();
    // The exact comparison works because muting assigns 0 itself; a fade clamped to 0 counts as
    // muted too. A missing part reads as not muted.
    return m && m->musicVolumeMultiplier == 0;
}

bool KSingletoneAudioController::IsSoundMuted() const {
    // Reads the voice-over part, so SetSoundMultiplier(0), which touches the effects part alone,
    // does not count as muted.
    auto* v = voiceOver.get();
    return v && v->soundVolumeMultiplier == 0;
}

void KSingletoneAudioController::SetMusic(bool firstGameEnter) {
    // The switches are applied before the music starts, so with music off the multiplier is
    // already 0 when PlayMusic runs.
    if (IsMusicOff())
        MuteMusic();
    else
        UnMuteMusic();
    if (IsSoundOff())
        MuteSound();
    else
        UnMuteSound();
    if (!firstGameEnter) PlayMusic("musicMapStart");
}
