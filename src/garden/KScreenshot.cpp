#include "garden/KScreenshot.h"

#include "engine/Log.h"
#include "engine/Paths.h"

std::string KScreenshot::SharePath() { return engine::Paths::DataFolder() + "/" + kShareFile; }

bool KScreenshot::Share() {
    if (!finalScreenshot) {
        engine::Log::Warning("KScreenshot: no garden screenshot to share");
        return false;
    }
    return finalScreenshot->SavePng(SharePath());
}
