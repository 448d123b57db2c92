/*
 * Sets up one gift on the vial with its reward preview, swaps its closed and opened pictures, and
 * starts its idle animation after a staggered wait.
 */
#include "liveops/chakrachamp/ChakraChampBenchmarkRewardPin.h"

void ChakraChampBenchmarkRewardPin::Initialize(float requiredNormalizedProgress,
                                               const ChakraChampConfig::BenchmarkReward& benchmarkRewards) {
    RequiredNormalizedProgress = requiredNormalizedProgress;
    if (auto* view = rewardPreview.get()) view->SetData(benchmarkRewards.Rewards);
}

void ChakraChampBenchmarkRewardPin::OpenGift() {
    if (auto* closed = closedGift.get()) closed->SetActive(false);
    if (auto* opened = openedGift.get()) opened->SetActive(true);
}

bool ChakraChampBenchmarkRewardPin::IsOpened() const {
    const auto* opened = openedGift.get();
    // The opened picture's active flag is itself the state; a pin without that picture counts as
    // unopened.
    return opened && opened->activeSelf();
}

void ChakraChampBenchmarkRewardPin::PlayDelayedAnimation(int delay) {
    // A delay of 3 waits 3 * 0.25 = 0.75 seconds.
    StartCoroutine(DelayedIdle(static_cast<float>(delay) * DelayStep));
}

engine::Routine ChakraChampBenchmarkRewardPin::DelayedIdle(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (auto* a = animator.get()) a->Play(IdleState, -1, 0);
}
