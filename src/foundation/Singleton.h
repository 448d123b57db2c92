#pragma once

#include <mutex>

// A plain object created on first use and kept for the life of the process. Instance may be
// called from any thread; creation happens once, under the per-type lock.
//
//   class Notifier : public Singleton<Notifier> { ... };   Notifier::Instance().Notify(...)
template <class T>
class Singleton {
public:
    static T& Instance() {
        State& s = state();
        std::lock_guard lock(s.Lock);
        if (!s.instance) s.instance = new T();
        return *s.instance;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    struct State {
        std::recursive_mutex Lock;
        T* instance = nullptr;
    };
    // Never destroyed, like the instance itself: objects torn down at exit may still reach it.
    static State& state() {
        static State* s = new State;
        return *s;
    }
};
