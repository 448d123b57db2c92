#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Reward.h"

// The game's deep links. For now the older flags that the map and the home screen act on, and
// the execution pass of the saved links; the link parsers and the stored list join with the
// deep links.
class KDeepLinksController {
public:
    // Older reward link: `listOfRewards` waits to be shown.
    static inline bool RewardPopupShow = false;
    static inline std::vector<Reward> listOfRewards;
    // Older link parts, acted on at the next map or home screen.
    static inline bool LinkPartShopShow = false;
    static inline bool LinkPartLeaderboardShow = false;
    static inline bool LinkPartSuperSaleShow = false;
    // The backend's answer to an older reward link: 2 already claimed, 3 no more gifts.
    static inline int32_t LinkPartInfoPopupShow = 0;
    // A reward check with the backend is under way.
    static inline bool KDBrewardSyncInProgress = false;

    // The execution pass: the next saved link, then the next one still to check with the
    // backend. A failure inside is reported to the event pipeline, never thrown.
    static void CheckDeepLinkPopups();
    // Saved links run on the map only, outside a level start and a running backend check.
    static void CheckNextSavedDeepLink();

    static void ResetForTests();
};
