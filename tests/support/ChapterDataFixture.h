#pragma once

#include <cstdint>

#include "support/EngineFixture.h"
#include "support/ScopedAssetsFolder.h"

namespace testsupport {

// Shipped assets whose chapter data asset says the game has `levelCount` levels (or holds the
// given text). The cached chapter data and map parts are dropped on the way in and out.
class ChapterDataFixture {
public:
    explicit ChapterDataFixture(int32_t levelCount);
    explicit ChapterDataFixture(const char* assetText);
    ~ChapterDataFixture();
    ChapterDataFixture(const ChapterDataFixture&) = delete;
    ChapterDataFixture& operator=(const ChapterDataFixture&) = delete;

    // Writes a new asset in place, as an edit in the editor would, and drops the caches.
    void SetLevelCount(int32_t levelCount);
    void SetAssetText(const char* text);

private:
    TempDir assets_;
    ScopedAssetsFolder scope_;
};

}  // namespace testsupport
