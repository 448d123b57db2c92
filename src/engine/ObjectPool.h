#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace engine {

// A pool of reusable objects of one kind, made and put away by the caller's callbacks: `create`
// makes a new one when the pool is empty, `onTake` readies one being handed out, `onReturn`
// puts one away, `onDiscard` ends one the pool has no room for. With the collection check a
// second return of an object already in the pool is reported and changes nothing.
template <class T>
class ObjectPool {
public:
    struct Callbacks {
        std::function<T()> create;
        std::function<void(T&)> onTake;
        std::function<void(T&)> onReturn;
        std::function<void(T&)> onDiscard;
    };

    explicit ObjectPool(Callbacks callbacks, bool collectionCheck = true, size_t defaultCapacity = 10,
                        size_t maxSize = 10000)
        : callbacks_(std::move(callbacks)), collectionCheck_(collectionCheck), maxSize_(maxSize) {
        idle_.reserve(defaultCapacity);
    }

    T Get() {
        T object = idle_.empty() ? callbacks_.create() : Pop();
        if (callbacks_.onTake) callbacks_.onTake(object);
        ++countActive_;
        return object;
    }

    // False when the object was already in the pool (nothing changes then).
    bool Release(T object) {
        if (collectionCheck_ && std::find(idle_.begin(), idle_.end(), object) != idle_.end()) {
            Log::Error("ObjectPool: an object was returned to the pool twice");
            return false;
        }
        if (countActive_ > 0) --countActive_;
        if (callbacks_.onReturn) callbacks_.onReturn(object);
        if (idle_.size() >= maxSize_) {
            if (callbacks_.onDiscard) callbacks_.onDiscard(object);
            return true;
        }
        idle_.push_back(std::move(object));
        return true;
    }

    void Clear() {
        if (callbacks_.onDiscard)
            for (T& object : idle_) callbacks_.onDiscard(object);
        idle_.clear();
    }

    size_t CountInactive() const { return idle_.size(); }
    size_t CountActive() const { return countActive_; }
    size_t Capacity() const { return idle_.capacity(); }
    size_t MaxSize() const { return maxSize_; }

private:
    T Pop() {
        T object = std::move(idle_.back());
        idle_.pop_back();
        return object;
    }

    Callbacks callbacks_;
    bool collectionCheck_;
    size_t maxSize_;
    size_t countActive_ = 0;
    std::vector<T> idle_;
};

}  // namespace engine
