/*
 * Runs an endless coroutine that rewrites the label, then waits one interval.
 */
#include "foundation/LoadingDots.h"

#include "engine/Handle.h"

namespace {

engine::Routine Cycle(engine::Handle<engine::Text> label, float intervalSeconds, std::string word) {
    for (;;) {
        for (const char* dots : {"", ".", "..", "..."}) {
            // Checked after every wait, since the label may be destroyed while the routine sleeps.
            if (!label) co_return;
            label->SetText(word + dots);
            co_await engine::WaitForSeconds(intervalSeconds);
        }
    }
}

}  // namespace

engine::Routine LoadingDots::Animate(engine::Text& text, float intervalSeconds, std::string localizedString) {
    return Cycle(text.handle<engine::Text>(), intervalSeconds, std::move(localizedString));
}
