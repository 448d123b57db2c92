#pragma once

#include "shell/KDebug.h"

namespace testsupport {

// Sets KDebug's main switch for one scope and puts the old value back.
class DebugSwitch {
public:
    explicit DebugSwitch(bool on) : old_(KDebug::isKumbaDebugActive) { KDebug::isKumbaDebugActive = on; }
    ~DebugSwitch() { KDebug::isKumbaDebugActive = old_; }
    DebugSwitch(const DebugSwitch&) = delete;
    DebugSwitch& operator=(const DebugSwitch&) = delete;

private:
    bool old_;
};

}  // namespace testsupport
