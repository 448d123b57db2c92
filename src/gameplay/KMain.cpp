#include "gameplay/KMain.h"

#include <cmath>

#include "gameplay/KMaths.h"
#include "gameplay/KMetaData.h"

int32_t KMain::ballSizeInPath = -1;

int32_t KMain::GetBallSizeInPath() {
    if (ballSizeInPath < 0)
        ballSizeInPath =
            static_cast<int32_t>(std::lround(KMaths::GetDubleRadiusOfBall() / KMetaData::pathPointSpacing));
    return ballSizeInPath;
}
