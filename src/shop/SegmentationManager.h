#pragma once

#include <string>

#include "engine/Routine.h"
#include "foundation/ISelfInstantiatingMonoSingleton.h"
#include "foundation/PersistentMonoSingleton.h"

// The advertisement segmentation: how often each placement may show an advertisement.
class SegmentationManager : public PersistentMonoSingleton<SegmentationManager>,
                            public ISelfInstantiatingMonoSingleton {
public:
    // Online, the backend's segmentation ("GetAdSegmentation"), stored as the cache; otherwise,
    // or when the answer does not read, the stored cache, else the built-in default. Ends in
    // every case and posts SegmentationUpdatedMessage.
    engine::Routine LoadSegmentation();

    // The segmentation in force (a JSON object's text); "{}" is the built-in default.
    const std::string& Segmentation() const { return segmentation_; }
    static constexpr const char* kDefault = "{}";
    // The player's segmentation stage as the backend numbers it; empty while no segmentation
    // is loaded.
    static std::string GetSegmentationStage();

private:
    void Use(std::string text);
    std::string segmentation_ = kDefault;
};
