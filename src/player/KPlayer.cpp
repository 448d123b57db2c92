#include "player/KPlayer.h"

#include "foundation/PlatformInfo.h"

const std::string& KPlayer::GetPlayerFBID() {
    return fbID;
}

void KPlayer::SetPlayerFBID(const std::string& id) {
    if (PlatformInfo::IsWebGLPlatform()) return;
    fbID = id;
}

void KPlayer::ResetForTests() {
    fbID = "0";
    retensionDay = -1;
    installDate = engine::DateTime::MinValue;
}
