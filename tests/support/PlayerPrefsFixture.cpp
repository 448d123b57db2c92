#include "support/PlayerPrefsFixture.h"

#include "analytics/ClientTracker.h"
#include "foundation/KLocalization.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"

namespace testsupport {

PlayerPrefsTest::PlayerPrefsTest() {
    KPlayerPrefs::ResetForTests();
    KPlayer::ResetForTests();
}

PlayerPrefsTest::~PlayerPrefsTest() {
    // The pipeline's tracker keeps its store in this test's data folder.
    FHAnalytics::ClientTracker::ResetForTests();
    // While the App still runs: the web uploader's deferred run lives on it.
    KPlayerPrefs::ResetForTests();
    KPlayer::ResetForTests();
    // Texts a test set stay its own: the next test reads the shipped ones, as it would alone.
    KLocalization::ResetForTests();
}

}  // namespace testsupport
