/*
 * Both entry points pass the path to the same share sheet call.
 */
#include "foundation/ShareUtils.h"

#include "platform/ShareSheet.h"

void ShareUtils::AndroidShare(const std::string& path) { platform::ShareSheet().ShareImage(path); }

void ShareUtils::IOSShare(const std::string& path) { platform::ShareSheet().ShareImage(path); }
