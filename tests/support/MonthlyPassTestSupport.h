#pragma once

#include <memory>
#include <string>
#include <vector>

#include "monthlypass/MonthlyPassConfig.h"
#include "shell/popups/KSingletonePopupController.h"

namespace testsupport {

// Popups of the listed types built as recording panels: each show is logged with its
// parameters, and the panel closes with its button or by type like any popup.
class RecordingPopups {
public:
    using PopupType = KSingletonePopupController::PopupType;
    struct Shown {
        PopupType type;
        KSingletonePopupController::Parameters params;
    };

    explicit RecordingPopups(std::vector<PopupType> types);
    ~RecordingPopups();

    static std::vector<Shown>& Log();
    std::vector<PopupType> Types() const;

private:
    std::vector<PopupType> types_;
};

// The pass's home-screen entry points as plain objects with a button: the skin of the pass
// names them "main_screen_icon" and "main_screen_banner".
class MonthlyPassEntryPointTemplates {
public:
    MonthlyPassEntryPointTemplates();
    ~MonthlyPassEntryPointTemplates();
};

// Copies the pass views' animation timelines into the assets folder in use, when that is a
// fixture's temporary one.
void CopyMonthlyPassClips();

// A pass configuration with the given milestone goals (numbered from 1), one season around now
// (UTC) and a pool with every group and the introduction kinds.
std::shared_ptr<MonthlyPass::Logic::MonthlyPassConfig> PassConfig(const std::vector<int32_t>& goals);

}  // namespace testsupport
