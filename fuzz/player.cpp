// The player record as the device stores it: read, installed, and written back as the next save
// would write it.
#include "FuzzSupport.h"
#include "player/KPlayer.h"
#include "player/Player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Initialize();
    const std::string_view text = fuzz::Text(data, size);
    auto record = fuzz::ExpectRoundTrip<Player>(text, "player record");
    if (!record) return 0;
    KPlayer::ResetForTests();
    try {
        Player::SetKPlayerClass(*record, *record, false);
    } catch (const std::exception&) {
        // The load catches this and keeps the copy aside; what matters is what a save writes.
    }
    // Whatever was installed, the copy a save writes must read at the next start.
    const Player saved = Player::GetCurrentLoadedUser();
    (void)fuzz::ExpectRoundTrip<Player>(engine::JsonRecord::ToText(saved), "saved player record");
    for (const auto& [level, stats] : KPlayer::GetLevelScores())
        FUZZ_EXPECT(level >= 1, "a stored level is numbered from 1");
    return 0;
}
