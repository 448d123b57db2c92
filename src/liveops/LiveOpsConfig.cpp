/*
 * Each change to a configuration's window or its started and ended marks is written to the
 * key-value store at once, as the whole record.
 */
#include "liveops/LiveOpsConfig.h"

#include "foundation/TimeProvider.h"
#include "player/KPlayerPrefs.h"

void LiveOpsConfig::SaveToPrefs() const {
    KPlayerPrefs::SetString(Key(), engine::JsonRecord::Dump(ToJson()), true);
    KPlayerPrefs::Save();
}

void LiveOpsConfig::StartLiveOps() {
    // Repeat calls write nothing.
    if (HasStarted) return;
    HasStarted = true;
    SaveToPrefs();
}

void LiveOpsConfig::SetCustomEndTime(engine::DateTime end) {
    End = end;
    SaveToPrefs();
}

void LiveOpsConfig::EndLiveOps() {
    End = TimeProvider::Current().Now();
    HasEnded = true;
    SaveToPrefs();
}
