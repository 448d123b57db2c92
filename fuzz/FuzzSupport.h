#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/JsonRecord.h"
#include "engine/Log.h"

// What every fuzz target shares: the input as text, a property that aborts with its reason (so
// libFuzzer keeps the input), a count of the log lines an input caused, and a scratch tree of
// resources that the real loaders read from.
namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

[[noreturn]] void Fail(std::string_view property, std::string_view detail = {});

#define FUZZ_EXPECT(condition, detail)                       \
    do {                                                     \
        if (!(condition)) ::fuzz::Fail(#condition, (detail)); \
    } while (0)

// Once per process: logs silenced (but counted) and the game's debug switch on, so every failure
// the game reports reaches the log.
void Initialize();

// Counts the warnings and errors logged while alive.
class LogCounter {
public:
    LogCounter();
    ~LogCounter();
    LogCounter(const LogCounter&) = delete;
    LogCounter& operator=(const LogCounter&) = delete;
    int problems() const { return problems_; }

private:
    engine::Log::SinkToken token_;
    int problems_ = 0;
};

// A resources tree in a folder of its own, made once per process; while a Scope lives the
// shipped assets are read from it.
class ScratchAssets {
public:
    static ScratchAssets& Get();
    // Writes `text` as Resources/<relative>.
    void Write(const std::string& relative, std::string_view text);
    void Remove(const std::string& relative);
    const std::string& folder() const { return folder_; }

    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::string previous_;
    };

private:
    ScratchAssets();
    ~ScratchAssets();
    std::string folder_;
};

// A record read from text either fails with a message or writes back to text that reads again to
// the same text: what is kept is what was read.
template <class T>
engine::Result<T> ExpectRoundTrip(std::string_view text, std::string_view kind) {
    auto record = engine::JsonRecord::Parse<T>(text);
    if (!record) {
        FUZZ_EXPECT(!record.error().empty(), std::string(kind) + ": a failure without a message");
        return record;
    }
    const std::string written = engine::JsonRecord::ToText(*record);
    auto again = engine::JsonRecord::Parse<T>(written);
    FUZZ_EXPECT(again.ok(), std::string(kind) + ": what it wrote does not read: " +
                                (again ? std::string() : again.error()) + "\n" + written);
    const std::string rewritten = engine::JsonRecord::ToText(*again);
    FUZZ_EXPECT(rewritten == written, std::string(kind) + ": the round trip changed the record\n" +
                                          written + "\n" + rewritten);
    return record;
}

}  // namespace fuzz
