#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace engine {

// A list of listeners called in the order they were added (a button's onClick, a toggle's
// onValueChanged). AddListener returns a token that removes exactly that listener. A listener
// that throws is logged and the others still run; listeners added or removed while it fires
// take effect from the next Invoke.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    uint64_t AddListener(Listener fn) {
        uint64_t token = next_++;
        listeners_.push_back({token, std::move(fn)});
        return token;
    }
    void RemoveListener(uint64_t token) {
        std::erase_if(listeners_, [token](const auto& l) { return l.first == token; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& [token, fn] : copy) {
            if (!fn) continue;
            try {
                fn(args...);
            } catch (const std::exception& ex) {
                Log::Error(std::string("A UI listener threw: ") + ex.what());
            }
        }
    }

private:
    std::vector<std::pair<uint64_t, Listener>> listeners_;
    uint64_t next_ = 1;
};

}  // namespace engine
