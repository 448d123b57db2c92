/*
 * Opens info popups through the popup controller and turns typed text into numbers, giving nullopt
 * for text that is not wholly a finite number in range.
 */
#include "devtools/menus/DebugMenuSupport.h"

#include <charconv>
#include <cmath>

#include "shell/popups/KSingletonePopupController.h"

namespace DebugMenuSupport {

void Info(Mode mode, const std::string& title, const std::string& text, InfoType kind) {
    auto* popups = KSingletonePopupController::Instance();
    // Without a controller the request is dropped silently.
    if (!popups) return;
    using PopupType = KSingletonePopupController::PopupType;
    KPopup::Parameters params{title, text, kind};
    // Each mode picks both the controller call and the final flag, which is true for the New modes
    // and false for the Old ones.
    switch (mode) {
        case Mode::NowNew: popups->ShowPopupNow(PopupType::PopupInfo, std::move(params), true); break;
        case Mode::OverOld: popups->ShowPopupOver(PopupType::PopupInfo, std::move(params), false); break;
        case Mode::LaterNew: popups->ShowPopupLater(PopupType::PopupInfo, std::move(params), true); break;
        case Mode::LaterOld: popups->ShowPopupLater(PopupType::PopupInfo, std::move(params), false); break;
        case Mode::NextOld: popups->ShowPopupNext(PopupType::PopupInfo, std::move(params), false); break;
    }
}

std::optional<int32_t> ParseInt(const std::string& text) {
    int32_t value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [at, error] = std::from_chars(begin, end, value);
    // "12a" stops at the a, so at differs from end; "3000000000" exceeds int32_t and sets the
    // error. Leading spaces and a plus sign are refused too.
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

std::optional<double> ParseDouble(const std::string& text) {
    double value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [at, error] = std::from_chars(begin, end, value);
    // from_chars accepts "inf" and "nan", hence the isfinite test.
    if (text.empty() || error != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace DebugMenuSupport
