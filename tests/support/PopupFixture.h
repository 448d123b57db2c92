#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioRecorder.h"
#include "platform/FakeConnectivityProbe.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/AnalyticsFixture.h"

namespace testsupport {

// The system popups on a popup manager that survives scene loads, with their timelines and
// sounds, the audio recorded, opened links kept and the connectivity faked.
class PopupTest : public AnalyticsTest {
protected:
    PopupTest();
    ~PopupTest() override;

    // The component `T` of the popup on top of the stack, or null.
    template <class T>
    T* Top() const {
        auto top = manager->popupStack.Top();
        auto* object = top ? top->popupObject.get() : nullptr;
        return object ? object->GetComponent<T>() : nullptr;
    }

    engine::AudioRecorder& recorder;
    KSingletonePopupController* manager = nullptr;
    std::vector<std::string> opened;
    platform::FakeConnectivityProbe* network = nullptr;
};

}  // namespace testsupport
