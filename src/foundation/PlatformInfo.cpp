#include "foundation/PlatformInfo.h"

bool PlatformInfo::IsWebGLPlatform() {
#if defined(__EMSCRIPTEN__)
    return true;
#else
    return false;
#endif
}
