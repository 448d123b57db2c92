#pragma once

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/JsonRecord.h"
#include "engine/Log.h"

// The one record of a chest event: cached in memory, kept as JSON in the key-value store. A stored
// text that does not read is logged and reads as nothing stored; it stays in the store until a
// new record replaces it.
template <class T>
class ChestRecordStore {
public:
    using Getter = std::string (*)();
    using Setter = void (*)(const std::string&);

    ChestRecordStore(const char* name, Getter get, Setter set) : name_(name), get_(get), set_(set) {}

    // The cached record; on a miss the stored one, or nothing.
    std::optional<T>& Get() {
        if (!cached_) cached_ = Read();
        return cached_;
    }
    void Set(const T& record) {
        cached_ = record;
        set_(engine::JsonRecord::ToText(record));
    }
    void Forget() { cached_.reset(); }

    // Whether a record from the server may replace the stored one: a user-journey record always
    // may; otherwise only a higher absolute version, and never over a running user-journey record.
    static bool AcceptsServerRecord(bool incomingIsUserJourney, int incomingVersion,
                                    const std::optional<T>& stored, int storedVersion,
                                    bool storedUserJourneyActive) {
        if (incomingIsUserJourney || !stored) return true;
        // Widened: the absolute value of the smallest int does not fit an int.
        if (std::abs(int64_t{storedVersion}) >= std::abs(int64_t{incomingVersion})) return false;
        return !storedUserJourneyActive;
    }

    // A record in JSON text; nothing for the text "null".
    static engine::Result<std::optional<T>> Parse(const std::string& text) {
        auto json = engine::JsonRecord::ParseText(text);
        if (!json) return engine::Result<std::optional<T>>::Fail(json.error());
        if (json->is_null()) return std::optional<T>();
        auto record = engine::JsonRecord::FromJson<T>(*json);
        if (!record) return engine::Result<std::optional<T>>::Fail(record.error());
        return std::optional<T>(std::move(*record));
    }

private:
    std::optional<T> Read() const {
        const std::string text = get_();
        if (text.empty()) return std::nullopt;
        auto record = Parse(text);
        if (!record) {
            engine::Log::Error(std::string("The stored ") + name_ +
                               " does not read, taken as none: " + record.error());
            return std::nullopt;
        }
        return std::move(*record);
    }

    const char* name_;
    Getter get_;
    Setter set_;
    std::optional<T> cached_;
};
