/*
 * Decides what the title offers about a new edition: an update prompt, a what's-new button, or a
 * popup that opens by itself. CheckShowWhatsNew reads the platform's configuration, compares its
 * version with the running one, sets up the button and then runs the automatic check. That check
 * merges the versions recorded on the device and on the backend, and opens the popup if the
 * configured one is in neither. Init has to deliver the backend's answer before CheckShowWhatsNew,
 * because the automatic check is used up by its first run, even when that run finds no data.
 */
#include "shell/popups/WhatsNewController.h"

#include <algorithm>
#include <exception>

#include "analytics/KAnalyticsController.h"
#include "backend/api/KDBWebService.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KGameSettings.h"
#include "foundation/PlatformInfo.h"
#include "foundation/VersionInfo.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/KDebug.h"
#include "shell/popups/KSingletonePopupController.h"

using PopupType = KSingletonePopupController::PopupType;

WhatsNewController& WhatsNewController::Instance() {
    static WhatsNewController instance;
    return instance;
}

void WhatsNewController::Init(std::optional<WhatsNewData> data, bool isSuccess) {
    // Kept apart from the data, so the empty list stored after a failed request is not taken for a
    // player who has seen no edition.
    successfullGotData = isSuccess;
    whatsNewData = data ? std::move(data) : WhatsNewData{std::vector<int32_t>{}};
}

const std::string& WhatsNewController::PlatformJson() {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string none;
    if (PlatformInfo::IsAndroid())
        return PlatformInfo::IsAmazonStore() ? KGameSettings::whatsNewAmazonJSON() : KGameSettings::whatsNewAndroidJSON();
    if (PlatformInfo::IsIOS()) return KGameSettings::whatsNewIOSJSON();
    if (PlatformInfo::IsWebGLPlatform()) return KGameSettings::whatsNewWebglJSON();
    return none;
}

std::string WhatsNewController::GetTestJson() {
    return R"({"configVersion":3051400,"giveReward":true,"rewards":[{"type":1024,"amount":1}],"killSwitch":false})";
}

// Parses the text in steps and leaves at the first success; the other paths fall through to one
// log line. A failure clears the flag but leaves the previous contents of whatsNewConfig, so
// readers must test gotValidConfig first.
void WhatsNewController::GetConfigData() {
    const std::string text = PlatformInfo::IsEditor() ? GetTestJson() : PlatformJson();
    std::string error;
    auto parsed = engine::JsonRecord::ParseText(text);
    if (!parsed) {
        error = parsed.error();
    } else if (!parsed->is_object()) {
        error = "not an object";
    } else {
        auto record = engine::JsonRecord::FromJson<WhatsNewConfig>(*parsed);
        if (record) {
            whatsNewConfig = *record;
            gotValidConfig = true;
            return;
        }
        error = record.error();
    }
    KDebug::LogError("What's new configuration: " + error);
    gotValidConfig = false;
}

bool WhatsNewController::RewardsExistAndValid() const {
    // On WebGL an edition may still be shown, but without a reward.
    if (PlatformInfo::IsWebGLPlatform()) return false;
    return gotValidConfig && whatsNewConfig.giveReward && UpdateRewardListValid(whatsNewConfig.rewards);
}

void WhatsNewController::CheckShowWhatsNew(engine::GameObject* parent) {
    GetConfigData();
    if (!gotValidConfig || whatsNewConfig.killSwitch) return;
    // With a configured version of 3051400, a game at 3051300 is older and gets the update prompt,
    // while one at 3051400 or above gets the what's-new button.
    const bool older = VersionInfo::Current().ToInt() < whatsNewConfig.configVersion;
    // An older WebGL game gets neither button nor popup.
    if (PlatformInfo::IsWebGLPlatform() && older) return;

    std::optional<KSkin> skin = KPlayer::GetSkin(KSkinEvent::PlayScene);
    const std::string templateName = skin ? skin->GetTemplate("WhatsNewButton") : std::string();
    engine::GameObject* object = templateName.empty() ? nullptr : engine::Templates::Instantiate(templateName, parent);
    engine::Button* button = object ? object->GetComponentInChildren<engine::Button>() : nullptr;
    // A missing button does not end the check: a game that is not older still reaches the
    // automatic popup.
    if (!button) KDebug::LogError("The title's skin has no what's-new button");

    if (older) {
        if (button) {
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([] { Instance().ShowUpdateGamePopup(); });
        }
        // Leaving before the automatic check keeps the edition unrecorded, so it can still show
        // itself once the game is updated.
        return;
    }
    if (button) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([] { Instance().ShowWhatsNewPopupOnButtonPress(); });
    }
    CheckAutoShowPopup();
}

void WhatsNewController::ShowUpdateGamePopup() {
    if (auto* manager = KSingletonePopupController::Instance())
        manager->ShowPopupLater(PopupType::PopupWhatsNewUpdateGame);
}

void WhatsNewController::ShowWhatsNewPopupOnButtonPress() {
    // Reported before the popup reports itself, which it does as soon as it is shown.
    if (auto* hub = KAnalyticsController::Instance()) hub->WhatsNewPopupOpen(true, false);
    if (auto* manager = KSingletonePopupController::Instance()) manager->ShowPopupLater(PopupType::PopupWhatsNew);
}

void WhatsNewController::CheckAutoShowPopup() {
    if (allreadyCheckedOneTime) return;
    // Set before any condition is tested, so a run without a connection or backend data also
    // counts, and later visits to the title in this process do not try again.
    allreadyCheckedOneTime = true;
    if (!ShouldAutoShowGiveRewardPopup()) return;
    auto* manager = KSingletonePopupController::Instance();
    if (!manager) return;
    // Rewards travel with the popup when the whole list is valid; otherwise the edition opens
    // without them.
    if (RewardsExistAndValid())
        manager->ShowPopupLater(PopupType::PopupWhatsNew, {UpdateRewards(whatsNewConfig.rewards)});
    else
        manager->ShowPopupLater(PopupType::PopupWhatsNew);
}

void WhatsNewController::ReadDeviceCopy(std::optional<WhatsNewData>& device) {
    // An empty result means no device history. An empty preference or a JSON null gives it
    // silently, an unreadable text with a log entry.
    device.reset();
    const std::string text = KPlayerPrefs::GetWhatsNewVersions();
    if (text.empty()) return;
    auto parsed = engine::JsonRecord::ParseText(text);
    if (parsed && parsed->is_null()) return;
    if (parsed) device = WhatsNewData::FromJson(*parsed);
    if (!device) {
        // A damaged copy is not the player's history: the backend's list stands and is written
        // back over it.
        KDebug::LogError("The stored what's-new record is not readable; using the backend's");
    }
}

// Answers and records in one step: when it returns true the version has already been added and
// stored, so a second call for the same edition returns false. It must not be called just to look.
bool WhatsNewController::ShouldAutoShowGiveRewardPopup() {
    if (!successfullGotData || !InternetConnectivity::Check()) return false;
    if (!whatsNewData || !whatsNewData->collectedVersions) return false;
    try {
        // A reference into whatsNewData, so changes to the list are part of what ToJsonText writes
        // below.
        std::vector<int32_t>& list = *whatsNewData->collectedVersions;
        std::optional<WhatsNewData> device;
        ReadDeviceCopy(device);
        bool changed = false;
        if (device && device->collectedVersions) {
            std::vector<int32_t> a = *device->collectedVersions, b = list;
            // Copies are sorted for the comparison, so lists that differ just in order, such as 1,
            // 2 and 2, 1, cause no write.
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            if (a != b) {
                std::vector<int32_t> merged;
                // The device's versions come first, then the backend's new ones: 1, 2 and 2, 3
                // become 1, 2, 3.
                for (const std::vector<int32_t>* source : {&*device->collectedVersions, &list})
                    for (int32_t version : *source)
                        if (std::find(merged.begin(), merged.end(), version) == merged.end()) merged.push_back(version);
                list = std::move(merged);
                KPlayerPrefs::SetWhatsNewVersions(whatsNewData->ToJsonText());
                changed = true;
            }
        }
        KDBWebService* backend = KDBWebService::Instance();
        if (std::find(list.begin(), list.end(), whatsNewConfig.configVersion) == list.end()) {
            list.push_back(whatsNewConfig.configVersion);
            const std::string json = whatsNewData->ToJsonText();
            // This one write also carries any merge made above, which is why the changed flag
            // matters just on the path below.
            if (backend) backend->SetWhatsNewData(json);
            KPlayerPrefs::SetWhatsNewVersions(json);
            return true;
        }
        // The edition was seen before, but the backend may lack versions that the device knew.
        if (changed && backend) backend->SetWhatsNewData(whatsNewData->ToJsonText());
        return false;
    } catch (const std::exception& e) {
        KDebug::LogError(std::string("What's new check failed: ") + e.what());
        return false;
    }
}

void WhatsNewController::ResetForTests() {
    gotValidConfig = false;
    whatsNewConfig = {};
    whatsNewData.reset();
    successfullGotData = false;
    allreadyCheckedOneTime = false;
}
