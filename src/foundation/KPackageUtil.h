#pragma once

// Whether the game's older edition is installed on the device.
class KPackageUtil {
public:
    // Created on first use, which runs the check once.
    static KPackageUtil& Instance();
    bool IsKumbaInstalled() const { return isKumbaInstalled_; }

private:
    KPackageUtil();
    void CheckKumbaPackageInstalled();
    bool isKumbaInstalled_ = false;
};
