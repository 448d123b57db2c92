#pragma once

#include <functional>
#include <string>

// A line-per-event account of a running level (shots, inserts, bursts, score, the end), for the
// simulator's event log and the level checker's bot. Off, and free, until a listener is set.
class KLevelTrace {
public:
    using Listener = std::function<void(const std::string& line)>;

    static void SetListener(Listener listener);
    static bool enabled();
    // Sends "<frame> <event>" to the listener; the frame is the engine's frame count.
    static void Emit(const std::string& event);

    // Fixed decimals, so logs read the same on every machine.
    static std::string Number(double value, int decimals = 1);
};
