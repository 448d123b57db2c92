#pragma once

#include "events/chests/CCData.h"
#include "events/chests/TimedChest.h"
#include "foundation/Singleton.h"

// The charmed chest event: pass a number of levels before its timer ends. Configured by the
// backend, or made on the device for a new player's journey.
class CharmedChest : public Singleton<CharmedChest>, public TimedChest<CCData> {
public:
    // The new player's chest: ten levels for a shockwave and half an hour of unlimited lives.
    void SetUserJourney();
    // True when the levels not yet scored are fewer than `needed`.
    static bool NotEnoughLevelsToStartEvent(int32_t needed);

    // Drops the cache, so the next read takes the store's record.
    static void ResetForTests();

protected:
    void ReportStart(int32_t scoredLevels, int32_t seconds, int32_t version) override;

private:
    friend class Singleton<CharmedChest>;
    CharmedChest();
};
