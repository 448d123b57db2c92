#include "foundation/KPackageUtil.h"

KPackageUtil& KPackageUtil::Instance() {
    static KPackageUtil instance;
    return instance;
}

KPackageUtil::KPackageUtil() {
    CheckKumbaPackageInstalled();
}

void KPackageUtil::CheckKumbaPackageInstalled() {
    // The older edition exists only as a phone package; a desktop has no package list to search.
    isKumbaInstalled_ = false;
}
