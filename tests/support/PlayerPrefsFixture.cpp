#include "support/PlayerPrefsFixture.h"

#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"

namespace testsupport {

PlayerPrefsTest::PlayerPrefsTest() {
    KPlayerPrefs::ResetForTests();
    KPlayer::ResetForTests();
}

PlayerPrefsTest::~PlayerPrefsTest() {
    // While the App still runs: the web uploader's deferred run lives on it.
    KPlayerPrefs::ResetForTests();
    KPlayer::ResetForTests();
}

}  // namespace testsupport
