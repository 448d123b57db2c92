#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/media/VideoClip.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Plays a clip into a picture that a raw image (or anything else) shows. Time comes from the
// frame loop, so a clip plays the same headless, in tests on the manual clock and in a window.
// Preparing reads the clip's description and first picture; a clip that cannot be read never
// becomes prepared (errorReceived says why) and plays nothing.
class VideoPlayer : public Component {
public:
    enum class TimeUpdateMode { GameTime, UnscaledGameTime };

    // Plays once the component starts.
    bool playOnAwake = true;
    bool isLooping = false;
    TimeUpdateMode timeUpdateMode = TimeUpdateMode::GameTime;

    // The clip by its folder under assets/Resources ("Video/intro"), read when preparing.
    void SetClipPath(std::string path);
    const std::string& clipPath() const { return clipPath_; }
    // A clip already loaded; replaces the path.
    void SetClip(std::shared_ptr<VideoClip> clip);
    const std::shared_ptr<VideoClip>& clip() const { return clip_; }

    // Reads the clip and shows its first picture. Does nothing when already prepared.
    void Prepare();
    bool isPrepared() const { return prepared_; }
    // Prepares when needed, then plays from the current time (from the start after the end).
    void Play();
    void Pause();
    // Back to the start, not playing; stays prepared.
    void Stop();
    bool isPlaying() const { return playing_; }

    // Seconds into the clip.
    double time() const { return time_; }
    void SetTime(double seconds);
    // The picture shown (-1 before preparing).
    int64_t frame() const { return shownFrame_; }
    // Seconds of the clip; 0 until a clip is known.
    double length() const { return clip_ ? clip_->length() : 0; }
    int64_t frameCount() const { return clip_ ? clip_->frameCount() : 0; }

    // What the player draws into: made at the clip's size when preparing, unless one was given
    // (a picture of another size is scaled to it).
    const std::shared_ptr<Texture2D>& texture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<Texture2D> target) { target_ = std::move(target); }

    UIEvent<> prepareCompleted;
    // The end of the clip (every pass when looping).
    UIEvent<> loopPointReached;
    UIEvent<const std::string&> errorReceived;

    void Start() override;
    void Update() override;

private:
    void Advance(double seconds);
    void ShowFrameAt(double seconds);
    void Fail(const std::string& message);

    std::string clipPath_;
    std::shared_ptr<VideoClip> clip_;
    std::shared_ptr<Texture2D> target_;
    bool prepared_ = false;
    bool playing_ = false;
    double time_ = 0;
    int64_t shownFrame_ = -1;
};

}  // namespace engine
