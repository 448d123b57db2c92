/*
 * Lays out one gift pin per reward threshold along a bar and moves the bar's fill. Awake has to
 * run before the pins are placed, because their positions come from the width it measures.
 * SetProgress compares the old fill with the new one to decide which pins open.
 */
#include "liveops/chakrachamp/ChakraChampProgressBar.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Templates.h"

void ChakraChampProgressBar::Awake() {
    if (auto* reference = fullBarReference.get()) _fullWidth = reference->sizeDelta().x;
}

void ChakraChampProgressBar::InitializeBenchmarkRewardPins(
    const std::vector<ChakraChampConfig::BenchmarkReward>& benchmarkRewards, int32_t maxScore) {
    for (auto& pin : _rewardPins)
        if (auto* p = pin.get()) engine::GameObject::Destroy(&p->gameObject());
    _rewardPins.clear();
    if (maxScore <= 0) return;
    engine::GameObject* parent = pinsRoot.get() ? &pinsRoot->gameObject() : &gameObject();
    for (size_t i = 0; i < benchmarkRewards.size(); ++i) {
        engine::GameObject* made = engine::Templates::Instantiate(pinTemplate, parent);
        auto* pin = made ? made->GetComponent<ChakraChampBenchmarkRewardPin>() : nullptr;
        if (!pin) continue;
        const float progress = static_cast<float>(benchmarkRewards[i].RequiredScore) / static_cast<float>(maxScore);
        pin->Initialize(progress, benchmarkRewards[i]);
        // Offsets count from the bar's middle: at width 400, a threshold of 30 with maxScore 120
        // gives 0.25, so x is 100 - 200 = -100.
        if (auto* rt = made->GetComponent<engine::RectTransform>())
            rt->SetAnchoredPosition({_fullWidth * progress - _fullWidth / 2, 0});
        pin->PlayDelayedAnimation(static_cast<int>(i));
        _rewardPins.push_back(pin->handle<ChakraChampBenchmarkRewardPin>());
    }
}

void ChakraChampProgressBar::SetProgress(float normalizedProgress) {
    const float previous = normalizedProgress_;
    normalizedProgress_ = std::min(normalizedProgress, 1.0f);
    for (auto& handle : _rewardPins) {
        auto* pin = handle.get();
        // The old fill is excluded and the new one included: going from 0.2 to 0.5 opens pins at
        // 0.25 and 0.5, but not one at 0.2. A falling fill opens none.
        if (pin && pin->RequiredNormalizedProgress > previous && pin->RequiredNormalizedProgress <= normalizedProgress_)
            pin->OpenGift();
    }
    if (auto* fill = fillTransform.get()) fill->SetFillAmount(normalizedProgress_);
}
