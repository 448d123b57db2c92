/*
 * Gaining focus resumes the frame rate and restarts a coroutine that reports a rising count every
 * 60 seconds; losing it pauses both, and a partly elapsed minute is dropped.
 */
#include "analytics/KSingletoneFocusChange.h"

#include "analytics/GoogleAdsEventController.h"
#include "foundation/FrameRate.h"

void KSingletoneFocusChange::OnApplicationFocus(bool focused) {
    if (focused) {
        FrameRate::UIResume();
        StartTimeTracking();
    } else {
        FrameRate::UIPause();
        StopTimeTracking();
    }
}

void KSingletoneFocusChange::StartTimeTracking() {
    // Without this, a second focus signal in a row would leave two coroutines reporting side by
    // side.
    StopTimeTracking();
    _timeTracking = StartCoroutine(CountMinutes());
}

void KSingletoneFocusChange::StopTimeTracking() {
    StopCoroutine(_timeTracking);
    _timeTracking = {};
}

void KSingletoneFocusChange::Report(int32_t minutes) const {
    if (reportMinute)
        reportMinute(minutes);
    else
        GoogleAdsEventController::Trigger(GoogleAdsEvent::UATotalMinutes, minutes);
}

engine::Routine KSingletoneFocusChange::CountMinutes() {
    int32_t minutes = 0;
    for (;;) {
        co_await engine::WaitForSeconds(60.0f);
        ++minutes;
        Report(minutes);
    }
}
