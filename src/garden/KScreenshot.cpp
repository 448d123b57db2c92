/*
 * Saves the held garden screenshot under a fixed name and, on Android or iOS, passes that file's
 * path to the share sheet.
 */
#include "garden/KScreenshot.h"

#include "engine/Log.h"
#include "engine/Paths.h"
#include "foundation/PlatformInfo.h"
#include "platform/ShareSheet.h"

std::string KScreenshot::SharePath() { return engine::Paths::DataFolder() + "/" + kShareFile; }

bool KScreenshot::Share() {
    if (!finalScreenshot) {
        engine::Log::Warning("KScreenshot: no garden screenshot to share");
        return false;
    }
    const std::string path = SharePath();
    if (!finalScreenshot->SavePng(path)) return false;
    if (PlatformInfo::IsAndroid() || PlatformInfo::IsIOS()) platform::ShareSheet().ShareImage(path);
    // True means the file was written, whether or not a share sheet was asked for.
    return true;
}
