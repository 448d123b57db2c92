#include "support/PlayerPrefsFixture.h"

#include "engine/Prefs.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"

namespace testsupport {

PlayerPrefsTest::PlayerPrefsTest() {
    KPlayerPrefs::ResetForTests();
    KPlayer::ResetForTests();
    engine::Prefs::UseStore(std::make_unique<engine::KeyValueStore>(data.str()));
}

PlayerPrefsTest::~PlayerPrefsTest() {
    // Before the App and the data folder go: the web uploader's routines and the store's file.
    KPlayerPrefs::ResetForTests();
    KPlayer::ResetForTests();
    engine::Prefs::Close();
}

engine::KeyValueStore& PlayerPrefsTest::store() {
    return engine::Prefs::Store();
}

}  // namespace testsupport
