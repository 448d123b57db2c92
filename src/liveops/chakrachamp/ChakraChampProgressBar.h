#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "liveops/chakrachamp/ChakraChampBenchmarkRewardPin.h"
#include "liveops/chakrachamp/ChakraChampConfig.h"

// The race's vial: its fill is the score's share of the largest threshold, with a gift for
// every threshold at its place.
class ChakraChampProgressBar : public engine::Component {
public:
    engine::Handle<engine::RectTransform> fullBarReference;
    engine::Handle<engine::Image> fillTransform;
    engine::Handle<engine::RectTransform> pinsRoot;
    std::string pinTemplate = ChakraChampBenchmarkRewardPin::TemplateName;

    float NormalizedProgress() const { return normalizedProgress_; }
    const std::vector<engine::Handle<ChakraChampBenchmarkRewardPin>>& rewardPins() const { return _rewardPins; }

    // One pin per threshold, placed at RequiredScore / maxScore; none when maxScore is not above
    // 0, which leaves no place to put them.
    void InitializeBenchmarkRewardPins(const std::vector<ChakraChampConfig::BenchmarkReward>& benchmarkRewards,
                                       int32_t maxScore);
    // Never above full; opens the gifts the fill has just passed.
    void SetProgress(float normalizedProgress);

    void Awake() override;

private:
    float normalizedProgress_ = 0;
    float _fullWidth = 0;
    std::vector<engine::Handle<ChakraChampBenchmarkRewardPin>> _rewardPins;
};
