// A level record as a download or a damaged install may deliver it.
#include <cmath>

#include "FuzzSupport.h"
#include "gameplay/KLevel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Initialize();
    const std::string_view text = fuzz::Text(data, size);
    fuzz::ScratchAssets::Scope scope;
    fuzz::ScratchAssets::Get().Write("Game/LevelsJSON/level1.json", text);
    KLevel::cachedLevels.clear();

    fuzz::LogCounter log;
    auto level = KLevel::LoadLevel(1);
    if (!level) {
        FUZZ_EXPECT(!level.error().empty(), "a refused level says why");
        FUZZ_EXPECT(log.problems() > 0, "a refused level is logged: " + level.error());
        FUZZ_EXPECT(KLevel::cachedLevels.count(1) == 0, "a refused text is never cached");
        return 0;
    }
    // Only the text that was read is kept, and it reads the same again.
    FUZZ_EXPECT(KLevel::cachedLevels[1] == text, "the cache holds what was read");
    (void)fuzz::ExpectRoundTrip<KLevel>(text, "level");
    auto cached = KLevel::LoadLevel(1);
    FUZZ_EXPECT(cached.ok(), "a cached level reads again");
    FUZZ_EXPECT(engine::JsonRecord::ToText(*cached) == engine::JsonRecord::ToText(*level),
                "the cached level is the level read");
    return 0;
}
