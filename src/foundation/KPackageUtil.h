#pragma once

// Whether the game's older edition is installed. Only an Android device can tell; everywhere
// else the answer is no.
class KPackageUtil {
public:
    static KPackageUtil& Instance();
    bool IsKumbaInstalled() const { return isKumbaInstalled_; }

private:
    KPackageUtil() = default;
    bool isKumbaInstalled_ = false;
};
