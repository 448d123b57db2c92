/*
 * Constructing an object immediately overwrites the stored request, so even a temporary one has
 * that effect.
 */
#include "backend/AccountDeletionData.h"

#include "player/KPlayerPrefs.h"

AccountDeletionData::AccountDeletionData(int64_t timeRequested, bool dataDeletionRequested)
    : timeRequested_(timeRequested), dataDeletionRequested_(dataDeletionRequested) {
    KPlayerPrefs::SetTimeWhenDataDeletionRequested(timeRequested_);
    KPlayerPrefs::SetDataDeletionRequested(dataDeletionRequested_);
}
