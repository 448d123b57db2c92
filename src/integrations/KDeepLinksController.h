#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/JsonRecord.h"
#include "foundation/Reward.h"
#include "integrations/DeepLinkData.h"

// The game's deep links: the parsers, the stored list of current links with their backend
// checks and execution pass on the map, and the older flags the map and the home screen act on.
class KDeepLinksController {
public:
    // Type of the last parsed link.
    static inline std::string deepLinksType;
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
    // Set by an "fbconnect" link.
    static inline bool FacebookConnectFlag = false;
    static inline std::string LinkPart;
    // The last older link's data, from JSON or from a URL, kept until its flags are set.
    static inline std::optional<engine::Json> dataJSON;
    static inline std::optional<std::map<std::string, std::string>> dataURL;

    // Stores the link, replacing a stored one with the same id. From the backend's reply the
    // reward check has ended: the sync flag is cleared and, once the link has an answer, the
    // next saved link runs.
    static void SaveUpdateLinkData(const DeepLinkData& data, bool fromWDB);
    // The stored links; an empty list when none are stored or they do not read.
    static std::vector<DeepLinkData> StoredLinks();
    // Sets the older flags of a link type from the held JSON or URL data, then drops that data.
    static void SetFlags(const std::string& deepLinksType, bool jsonFlag);

    // The first stored link with `id`.
    static bool GetDeepLinkData(const std::string& id, DeepLinkData& found);

    // The execution pass: the next saved link, then the next one still to check with the
    // backend. A failure inside is reported to the event pipeline, never thrown.
    static void CheckDeepLinkPopups();
    // Saved links run on the map only, outside a level start and a running backend check; one
    // link is acted on per pass.
    static void CheckNextSavedDeepLink();
    // Starts the backend check of the first stored reward link still NotSynced.
    static void TrySyncNextNonSynced();
    static void ClearAllConsumedDeepLinks();
    // Opens the offer or screen a link names once its conditions hold; others do nothing.
    static void ExecuteOpenAfter(const std::string& openAfterString);
    static bool IsInRewardTypes(const std::string& type);

    // The full address of a platform link activation. A link that does not read is logged and
    // dropped.
    static void DeserializeUniversalDeepLink(const std::string& deepLinkString);

    // A link from the social network's app-link answers: JSON text or a plain address. A link
    // that does not read is logged and dropped.
    static void DeserializeDeepLink(const std::string& deepLinkString);
    static void DeserializeDeepLinkParametersFromURL(const std::string& urlString);
    static void DeserializeDeepLinkParametersFromJSON(const engine::Json& dataJSONloc);

    static void ResetForTests();

private:
    static void SetFlagsForReward(bool jsonFlag);
    static void SetFlagsForLinkPartAppk(bool jsonFlag);
};
