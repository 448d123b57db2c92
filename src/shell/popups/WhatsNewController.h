#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "foundation/Reward.h"
#include "shell/popups/WhatsNewConfig.h"
#include "shell/popups/WhatsNewData.h"

// The what's-new notice of the title: a button that describes the running version, and an
// edition shown by itself once per player, with a reward when the edition carries one.
class WhatsNewController {
public:
    static WhatsNewController& Instance();

    static inline bool gotValidConfig = false;
    static inline WhatsNewConfig whatsNewConfig;
    // The backend's copy.
    static inline std::optional<WhatsNewData> whatsNewData;
    // The backend answered "GetWhatsNewData".
    static inline bool successfullGotData = false;
    // The automatic check ran in this process.
    static inline bool allreadyCheckedOneTime = false;

    // The backend's answer; an empty record when none came.
    static void Init(std::optional<WhatsNewData> data, bool isSuccess);

    // The title's check: the button under `parent`, then the automatic popup.
    void CheckShowWhatsNew(engine::GameObject* parent);
    void GetConfigData();
    void CheckAutoShowPopup();
    bool ShouldAutoShowGiveRewardPopup();
    bool RewardsExistAndValid() const;
    void ShowUpdateGamePopup();
    void ShowWhatsNewPopupOnButtonPress();
    // The editor's edition: version 3051400, one chakra charge.
    static std::string GetTestJson();

    // The platform's remote text; empty on a platform without one.
    static const std::string& PlatformJson();
    static void ResetForTests();

private:
    static void ReadDeviceCopy(std::optional<WhatsNewData>& device);
};
