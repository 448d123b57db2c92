#pragma once

#include <memory>
#include <vector>

#include "engine/Routine.h"

namespace Util {

// A restartable handle of a routine run on the CoroutineRunner, which knows whether it is still
// running. Copies share one handle (a reference, as the callers hold it); dropping every copy does
// not stop the routine.
class CoroutineX {
public:
    CoroutineX();
    // Wraps the routine without starting it.
    explicit CoroutineX(engine::Routine routine);

    // Stops what runs, then starts `routine`.
    void Start(engine::Routine routine);
    // Stops what runs, then starts the routine given to the constructor (once: a routine cannot be
    // started twice; a second call logs a warning and leaves the handle idle).
    void Start();
    // Only while running: stops the routine and forgets it.
    void Stop();
    bool IsRunning() const;

    // Ends once no handle of the list is running any more (checked in list order, once a frame).
    static engine::Routine WaitAll(std::vector<CoroutineX> list);

private:
    // One start of the handle. The wrapper routine clears `running` when it ends or is destroyed;
    // a later start has its own Run, so a late clear of an old one cannot touch it.
    struct Run {
        bool running = false;
    };
    struct State {
        engine::Routine _enumerator;
        std::shared_ptr<Run> run;
        engine::RoutineHandle handle;
    };

    void Launch(engine::Routine routine);
    static engine::Routine Wrap(engine::Routine inner, std::shared_ptr<Run> run);

    std::shared_ptr<State> state_;
};

}  // namespace Util
