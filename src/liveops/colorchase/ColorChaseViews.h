#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/render/Gradient.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Subscription.h"
#include "gameplay/KBallType.h"
#include "liveops/colorchase/ColorChaseConfig.h"
#include "liveops/previews/RewardChestWithPreview.h"
#include "liveops/previews/RewardPreview.h"
#include "shell/popups/PopupBase.h"

// One benchmark's pin on the bar; its gift opens once the bar passes it.
class ColorChaseRewardPin : public engine::Component {
public:
    engine::Handle<RewardPreview> rewardPreview;
    engine::Handle<engine::Animator> giftAnimator;
    engine::Handle<engine::GameObject> openLook;
    float RequiredNormalizedProgress = 0;

    void Initialize(float required, const std::vector<Reward>& rewards);
    void OpenGift();
    bool opened() const { return opened_; }

private:
    bool opened_ = false;
};

// The benchmark bar: the total against the largest benchmark, with a pin per benchmark.
class ColorChaseProgressBar : public engine::Component {
public:
    static constexpr const char* PinTemplate = "ColorChaseRewardPin";

    engine::Handle<engine::RectTransform> fullBarReference;
    engine::Handle<engine::RectTransform> fillElement;
    std::string benchmarkRewardPinTemplate = PinTemplate;
    float NormalizedProgress = 0;

    void Awake() override;
    void InitializeBenchmarkRewardPins(const std::vector<ColorChaseConfig::BenchmarkReward>& benchmarks,
                                       int32_t maxMarbleCount);
    void SetProgress(float p);
    const std::vector<engine::Handle<ColorChaseRewardPin>>& pins() const { return _rewardPins; }
    float fullWidth() const { return _fullWidth; }

private:
    float _fullWidth = 0;
    std::vector<engine::Handle<ColorChaseRewardPin>> _rewardPins;
};

// One colour's vial: a name, a count and a liquid fill with a back layer a little higher.
class ColorChaseVial : public engine::Component {
public:
    static constexpr float BackFillOffset = 0.01f;

    engine::Handle<engine::Text> nameText, collectedCountText;
    std::vector<engine::Handle<engine::GameObject>> nameplateAnimators;  // first, second, third place
    engine::Handle<engine::Image> frontFill, backFill;
    engine::Handle<engine::Animator> vialAnimator;
    KBallType color = KBallType::red;
    int32_t MarbleCount = 0;
    float NormalizedProgress = 0;

    void Initialize(const std::string& name, float progress, int32_t count);
    void SetMarbleCount(int32_t n);
    void SetProgress(float p);
    void SetNameplatePlacing(int32_t placing);
    void ShakeVial();
};

// The six vials: slot 0 is the player's, slots 1 to 5 the opponents', in an order fixed per player.
class ColorChaseVialsUI : public engine::Component {
public:
    std::vector<engine::Handle<ColorChaseVial>> vials;
    std::vector<engine::Handle<engine::RectTransform>> vialSlots;

    ColorChaseVial* PlayerVial() const;
    void Initialize(KBallType colour, std::vector<int32_t> botProgress, int32_t maxMarbleCount);
    void InitializePlayerVial(float progress, int32_t count);
    void SetNamespacePlacings();
    // Dense placings of counts, highest first; equal counts share a placing.
    static std::vector<int32_t> Placings(const std::vector<int32_t>& counts);
    // The vial in each slot after the last arrangement.
    std::vector<ColorChaseVial*> VialsBySlot() const;

private:
    void RandomizeVials();

    KBallType _colorToCollect = KBallType::red;
    std::vector<int32_t> _botProgress;
    int32_t _maxMarbleCount = 0;
    std::vector<int32_t> slotOfVial_;
};

class ColorChasePopupMarble : public engine::Component {
public:
    engine::Handle<engine::GameObject> glow;
    KBallType ballType = KBallType::red;
    void SetGlow(bool on);
};

// The six colours in a row, the chosen one first and glowing.
class ColorChaseMarbleBanner : public engine::Component {
public:
    std::vector<engine::Handle<engine::RectTransform>> slotElements;
    std::vector<engine::Handle<ColorChasePopupMarble>> marbles;

    void MakePlayerMarbleFirst(KBallType colour);
};

// Trails in the chosen colour behind the fill.
class ColorChaseFillVFX : public engine::Component {
public:
    std::vector<engine::Handle<engine::Image>> trailEffects;
    engine::Gradient redTrailGradient, blueTrailGradient, greenTrailGradient, yellowTrailGradient,
        purpleTrailGradient, orangeTrailGradient;

    void Initialize(KBallType colour);
    // The trails show only while the vial fills, fading along the colour's gradient (t 0 to 1).
    void Play(float t);
    void Stop();
    const engine::Gradient& GradientFor(KBallType colour) const;
    const engine::Gradient* current() const { return current_; }

private:
    const engine::Gradient* current_ = nullptr;
};

// The race's main popup.
class PopupColorChaseMain : public PopupBase {
public:
    static constexpr const char* FillAnimatorID = "Fill";
    static constexpr const char* PlacingLocalizationKey = "color_chase_placing_";
    static constexpr const char* ThanksLocalizationKey = "color_chase_thanks";

    engine::Handle<engine::Button> infoButton, playButton;
    engine::Handle<engine::Text> resultText, timerText;
    engine::Handle<engine::Animator> popupRootAnimator;
    float preAnimationDelay = 0.3f, postAnimationDelay = 0.3f, fillDuration = 1.2f, preFillDelay = 0.2f;
    engine::Handle<ColorChaseFillVFX> colorChaseFillVFX;
    engine::Handle<ColorChaseVialsUI> vialsUI;
    engine::Handle<ColorChaseMarbleBanner> marbleBanner;
    engine::Handle<engine::CanvasGroup> progressBarGroup;
    std::vector<engine::Handle<RewardChestWithPreview>> placingRewardChests;
    engine::Handle<ColorChaseProgressBar> progressBar;

    PopupType popupType() const override { return PopupType::PopupColorChaseMain; }
    void OnShow(const Parameters& params) override;
    void Close() override;
    // The largest benchmark, which the bar measures against; 0 without benchmarks.
    int32_t benchmarkMax() const { return _benchmarkMax; }

private:
    float VialFill(int32_t total) const;
    float BarProgress(int32_t total) const;
    void PlayLevel();
    engine::Routine Fill(int32_t from, int32_t to);
    engine::Routine Countdown();

    int32_t _playerMarblesCount = 0, _maxMarbleCount = 0, _benchmarkMax = 0;
    std::vector<ColorChaseConfig::BenchmarkReward> _benchmarkRewards;
    engine::DateTime _endTime;
    std::function<void(bool)> _giveBenchmarkRewards;
};

class PopupColorChasePickColor : public PopupBase {
public:
    engine::Handle<engine::Button> redButton, blueButton, greenButton, yellowButton, purpleButton, orangeButton;

    PopupType popupType() const override { return PopupType::PopupColorChasePickColor; }
    void OnShow(const Parameters& params) override;
    void PickColorButtonClick(KBallType colour, const std::function<void(KBallType)>& callback);
};

class PopupColorChaseTutorial : public PopupBase {
public:
    PopupType popupType() const override { return PopupType::PopupColorChaseTutorial; }
    void OnShow(const Parameters& params) override;
    void Hide() override;

private:
    std::function<void()> _onHide;
};

// The level HUD's count of the chosen colour.
class ColorChaseCounter : public engine::Component {
public:
    engine::Handle<engine::Text> counterText;
    engine::Handle<engine::GameObject> barParent;
    engine::Handle<engine::Image> ballToCollectImage;
    engine::SpritePtr red, blue, green, purple, orange, yellow;

    engine::SpritePtr GetBallSpriteByBallType(KBallType type) const;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<CustomEventSystem::Subscription> subscriptions_;
};

// Builds the race's popups and widgets.
class ColorChaseTemplates {
public:
    static void Register();
    // The counter on a level HUD, hidden until the race activates it.
    static ColorChaseCounter* CreateCounter(engine::GameObject& parent, engine::Vector2 position);
    // A plain marble's picture in that colour.
    static engine::SpritePtr MarbleSprite(KBallType colour);
};
