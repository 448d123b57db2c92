#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "foundation/ScriptableObjectAssets.h"
#include "foundation/TypeNames.h"

// A settings asset loaded on first use from the shipped folder "ScriptableObjects" (see
// ScriptableObjectAssets for the file form). T derives from ScriptableSingletonObject<T> and
// declares its members with JsonFields:
//
//   class UserJourneyConfig : public ScriptableSingletonObject<UserJourneyConfig> {
//   public:
//       int32_t firstStep = 0;
//       template <class F> void JsonFields(F& f) { f.field("firstStep", firstStep); }
//   };
//   const UserJourneyConfig* config = UserJourneyConfig::Instance();
//
// Exactly one asset of T is expected. None is an error thrown to the caller (std::runtime_error);
// more than one is logged as an error and gives nullptr, on every call, as nothing is kept.
// Main thread only.
template <class T>
class ScriptableSingletonObject {
public:
    static T* Instance() {
        auto& cached = instance();
        if (cached) return cached.get();
        auto assets = ScriptableObjectAssets::LoadAll(TypeNames::Short<T>());
        std::vector<std::unique_ptr<T>> loaded;
        for (const auto& asset : assets) {
            auto record = engine::JsonRecord::FromJson<T>(asset.json);
            if (!record) {
                engine::Log::Error("Settings asset '" + asset.path + "' does not read as " +
                                   TypeNames::Full<T>() + ": " + record.error());
                continue;
            }
            loaded.push_back(std::make_unique<T>(std::move(*record)));
        }
        const std::string name = "ScriptableSingleton<" + TypeNames::Full<T>() + ">";
        if (loaded.empty()) throw std::runtime_error(name + " - No asset found in Resources folder.");
        if (loaded.size() > 1) {
            engine::Log::Error(name + " - Multiple assets found in Resources folder.");
            return nullptr;
        }
        cached = std::move(loaded.front());
        return cached.get();
    }

    // Forgets the loaded asset, so the next Instance loads again (tests that swap the assets).
    static void ResetForTests() { instance().reset(); }

private:
    static std::unique_ptr<T>& instance() {
        static std::unique_ptr<T> loaded;
        return loaded;
    }
};
