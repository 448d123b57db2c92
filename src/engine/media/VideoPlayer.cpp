/*
 * Plays a clip by time: Update passes the frame's delta to Advance, which settles looping or
 * stopping, and ShowFrameAt copies the picture for that time into the target texture. Play goes on
 * only after Prepare has a clip and a target. Changing the clip resets time and state but keeps
 * the target, so a later clip of another size is scaled into it.
 */
#include "engine/media/VideoPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

void VideoPlayer::SetClipPath(std::string path) {
    if (path == clipPath_ && clip_) return;
    clipPath_ = std::move(path);
    clip_.reset();
    prepared_ = playing_ = false;
    time_ = 0;
    shownFrame_ = -1;
}

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> clip) {
    clipPath_.clear();
    clip_ = std::move(clip);
    prepared_ = playing_ = false;
    time_ = 0;
    shownFrame_ = -1;
}

void VideoPlayer::Fail(const std::string& message) {
    Log::Error("VideoPlayer on '" + gameObject().name() + "': " + message);
    errorReceived.Invoke(message);
}

void VideoPlayer::Prepare() {
    if (prepared_) return;
    if (!clip_) {
        if (clipPath_.empty()) return Fail("no clip to play");
        auto loaded = VideoClip::Load(clipPath_);
        if (!loaded) return Fail(loaded.error());
        clip_ = *loaded;
    }
    if (!target_) target_ = Texture2D::Create(clip_->width(), clip_->height(), clip_->name());
    if (!target_) return Fail("no picture to draw into");
    shownFrame_ = -1;
    ShowFrameAt(time_);
    prepared_ = true;
    prepareCompleted.Invoke();
}

void VideoPlayer::Play() {
    Prepare();
    if (!prepared_) return;
    // Only a clip that ran to its end starts over; a paused one resumes where it was.
    if (time_ >= length()) SetTime(0);
    playing_ = true;
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
    playing_ = false;
    SetTime(0);
}

void VideoPlayer::SetTime(double seconds) {
    // Before a path is loaded length() is 0, so any seek lands on 0.
    time_ = std::clamp(std::isfinite(seconds) ? seconds : 0.0, 0.0, length());
    if (prepared_) ShowFrameAt(time_);
}

void VideoPlayer::Start() {
    if (playOnAwake) Play();
}

void VideoPlayer::Update() {
    if (!playing_) return;
    Advance(timeUpdateMode == TimeUpdateMode::GameTime ? Time::deltaTime() : Time::unscaledDeltaTime());
}

void VideoPlayer::Advance(double seconds) {
    const double end = length();
    time_ += seconds;
    if (time_ < end) {
        ShowFrameAt(time_);
        return;
    }
    if (isLooping && end > 0) {
        // The overshoot is kept: at 12.05 s of a 12 s clip play goes on from 0.05. A zero length
        // would make fmod return NaN.
        time_ = std::fmod(time_, end);
    } else {
        time_ = end;
        playing_ = false;
    }
    ShowFrameAt(time_);
    // Raised last, so a listener that calls Play or SetTime is not overwritten here.
    loopPointReached.Invoke();
}

void VideoPlayer::ShowFrameAt(double seconds) {
    if (!clip_ || !target_) return;
    // A hair over the exact time, so a time that is a whole frame in float shows that frame.
    const double position = std::floor(seconds * clip_->frameRate() + 1e-6);
    // The end time itself falls one past the last picture: 12 s at 10 per second gives 120,
    // clamped to 119.
    const int64_t index = std::clamp<int64_t>(static_cast<int64_t>(position), 0, clip_->frameCount() - 1);
    if (index == shownFrame_) return;
    // A picture that cannot be read leaves the last one shown; it is not tried again this pass.
    shownFrame_ = index;
    std::shared_ptr<Texture2D> picture = clip_->Frame(index);
    if (!picture) return;
    SDL_Surface* from = picture->surface();
    // Without blending the copy replaces the target's alpha too, so the previous picture cannot
    // show through.
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    if (picture->width() == target_->width() && picture->height() == target_->height())
        SDL_BlitSurface(from, nullptr, target_->surface(), nullptr);
    else
        SDL_BlitScaled(from, nullptr, target_->surface(), nullptr);
    target_->Apply();
}

}  // namespace engine
