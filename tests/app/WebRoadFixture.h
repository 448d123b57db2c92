#pragma once

#include <memory>
#include <string>

#include "engine/ui/UIDriver.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/BackendFixture.h"
#include "support/ScopedPlatform.h"

namespace testsupport {

// The web road on the real scenes against the backend stand-in: the stored player of
// "web-level-1.json", the local player signed in to the social network as `marble --platform web`
// installs it, the load, play, map and level scenes, a popup manager, and taps driven through the
// drawn screen. Every start-up, map and level static starts and ends fresh.
class WebRoadScenesTest : public BackendTest {
protected:
    using Popups = KSingletonePopupController;
    using PopupType = Popups::PopupType;

    WebRoadScenesTest();
    ~WebRoadScenesTest() override;

    static void ResetAll();
    static std::string Scene();
    static Popups::PopupStackElement* TopEntry();
    static PopupType Top() { return TopEntry() ? TopEntry()->type : PopupType::None; }
    template <class Popup>
    static Popup* TopPopup() {
        Popups::PopupStackElement* top = TopEntry();
        return top && top->popupObject ? top->popupObject->GetComponent<Popup>() : nullptr;
    }

    ScopedPlatform web{PlatformInfo::Platform::Web};
    std::unique_ptr<engine::UIDriver> driver;
};

}  // namespace testsupport
