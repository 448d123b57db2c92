#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "foundation/KAudioMusic.h"
#include "foundation/KAudioSound.h"
#include "foundation/KAudioVoiceOver.h"

// All game audio: sound effects, looping effects and music by name, with the player's two audio
// switches applied by muting. One copy lives for the whole run.
class KSingletoneAudioController : public engine::Component {
public:
    engine::Handle<KAudioSound> sound;
    engine::Handle<KAudioMusic> music;
    engine::Handle<KAudioVoiceOver> voiceOver;

    // The live controller: the cached one, else the scene's, else a new one with its parts (the
    // shipped clips assigned). Its effect clips are loaded and it is kept across scene changes.
    // None while no world runs.
    static KSingletoneAudioController* Instance();
    // Builds the controller's object with its three parts and their sources.
    static KSingletoneAudioController* Create();

    // The stored switches (the settings screens write them, then mute or unmute).
    static bool IsMusicOff();
    static void SetIsMusicOff(bool off);
    static bool IsSoundOff();
    static void SetIsSoundOff(bool off);

    void PlayMusic(const std::string& fxFilename);
    void SetMusicMultiplier(float value);
    void SetSoundMultiplier(float value);
    void StopMusic();
    void PauseMusic() {}
    void UnPauseMusic() {}
    void PlayVO(const std::string& /*name*/) {}
    void StopVO(const std::string& /*name*/) {}

    void PlaySound(const std::string& fxFilename, float volume = 1, float pitch = 1);
    void StopSound(const std::string& fxFilename);
    void PlaySoundLoop(const std::string& fxFilename);
    void StopSoundLoop(const std::string& fxFilename);
    void PauseSoundLoop(bool pause);
    void StopAllSoundLoops();
    // A loop several objects hold: counted per user, stopped with the last.
    void PlayAndAddSoundLoop(const std::string& fxFilename);
    void CheckAndStopSoundLoop(const std::string& fxFilename);
    void ResetActiveSoundLoopsDict();

    void MuteSound();
    void UnMuteSound();
    void MuteMusic();
    void UnMuteMusic();
    bool IsMusicMuted() const;
    bool IsSoundMuted() const;
    // Applies the stored switches; then, unless this is the first entry, the map's music.
    void SetMusic(bool firstGameEnter);

    void Awake() override;
    void OnDestroy() override;

private:
    void InitLoadFX();
    static engine::Handle<KSingletoneAudioController>& _instance();
};
