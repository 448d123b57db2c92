// A backend reply: the success test every call makes, then the player record's install from it,
// over a good record that must survive a reply that does not read.
#include "FuzzSupport.h"
#include "backend/api/KDBWebService.h"
#include "player/KPlayer.h"
#include "player/Player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Initialize();
    const std::string text(fuzz::Text(data, size));
    KDBWebService::Body reply;
    fuzz::LogCounter log;
    const bool success = KDBWebService::UtilIsRequestSuccsses(text, reply);
    FUZZ_EXPECT(reply.is_object(), "a reply is always read into an object");
    if (!success) return 0;

    Player good;
    good.ResetPlayerData();
    good.lives = 4;
    good.gold = 123;
    const std::string before = engine::JsonRecord::ToText(good);
    Player copy = good;
    try {
        copy.UpdatePlayerDataFromDictionary(reply);
    } catch (const std::exception&) {
        // The service keeps its current copy when the reply does not read.
        FUZZ_EXPECT(engine::JsonRecord::ToText(good) == before, "the good record is untouched");
        return 0;
    }
    KPlayer::ResetForTests();
    try {
        Player::SetKPlayerClass(copy, good, true);
    } catch (const std::exception&) {
    }
    (void)fuzz::ExpectRoundTrip<Player>(engine::JsonRecord::ToText(Player::GetCurrentLoadedUser()),
                                  "player record from the backend");
    return 0;
}
