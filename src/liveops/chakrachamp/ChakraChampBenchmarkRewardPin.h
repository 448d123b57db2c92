#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "liveops/chakrachamp/ChakraChampConfig.h"
#include "liveops/chakrachamp/ChakraChampRewardView.h"

// One threshold's gift on the vial: closed until the vial's fill passes its place.
class ChakraChampBenchmarkRewardPin : public engine::Component {
public:
    static constexpr const char* TemplateName = "LiveOps/ChakraChampBenchmarkRewardPin";
    static constexpr const char* IdleState = "Gift_Idle";
    static constexpr float DelayStep = 0.25f;

    engine::Handle<ChakraChampRewardView> rewardPreview;
    engine::Handle<engine::GameObject> openedGift;
    engine::Handle<engine::GameObject> closedGift;
    engine::Handle<engine::Animator> animator;
    float RequiredNormalizedProgress = 0;

    void Initialize(float requiredNormalizedProgress, const ChakraChampConfig::BenchmarkReward& benchmarkRewards);
    void OpenGift();
    bool IsOpened() const;
    // Idles after `delay` steps of a quarter second, so the pins do not wiggle in step.
    void PlayDelayedAnimation(int delay);

private:
    engine::Routine DelayedIdle(float seconds);
};
