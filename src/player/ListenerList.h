#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// An event that others join and leave by token. Invoke calls the listeners in the order they
// joined, on a copy of the list, so a listener may leave (or others join) during the call.
template <class... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;

    // A token for RemoveListener; 0 for an empty listener, which is not added.
    uint64_t AddListener(Listener listener) {
        if (!listener) return 0;
        listeners_.emplace_back(++lastToken_, std::move(listener));
        return lastToken_;
    }
    void RemoveListener(uint64_t token) {
        std::erase_if(listeners_, [token](const auto& entry) { return entry.first == token; });
    }
    void Invoke(Args... args) const {
        const auto copy = listeners_;
        for (const auto& entry : copy) entry.second(args...);
    }
    size_t Count() const { return listeners_.size(); }
    void Clear() { listeners_.clear(); }

private:
    std::vector<std::pair<uint64_t, Listener>> listeners_;
    uint64_t lastToken_ = 0;
};
