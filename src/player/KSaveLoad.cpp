#include "player/KSaveLoad.h"

#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "player/KPlayer.h"
#include "shell/KDebug.h"

void KSaveLoad::SaveData(const std::string& description, const Parts& parts) {
    KPlayer::lastSaveTime = TimeConverter::ToStoredText(TimeProvider::Current().UtcNow());
    KDebug::Log("SAVING - " + description);
    SaveStarted.Invoke(description, parts);
}
