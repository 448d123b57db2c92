#include "foundation/KPackageUtil.h"

KPackageUtil& KPackageUtil::Instance() {
    static KPackageUtil instance;
    return instance;
}
