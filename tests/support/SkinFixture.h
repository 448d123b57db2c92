#pragma once

#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "player/KPlayer.h"
#include "support/ScopedAssetsFolder.h"

namespace testsupport {

// The skin fixture tree (tests/support/fixtures/skins) as the shipped resources, one seasonal
// edition in force and an empty skin cache, for one scope.
class SkinFixtureScope {
public:
    explicit SkinFixtureScope(KSpecialSkinEdition::SkinType edition = KSpecialSkinEdition::SkinType::NORMAL)
        : assets_(FixturePath("skins")), previous_(KGameSettings::Skin) {
        UseEdition(edition);
        KLocalization::SetTexts("EN", {{"skin_test_title", "Shop Title"}});
    }
    ~SkinFixtureScope() {
        KGameSettings::Skin = previous_;
        KPlayer::TestSkin.reset();
        KPlayer::ClearCachedSkin();
        KLocalization::ResetForTests();
    }
    SkinFixtureScope(const SkinFixtureScope&) = delete;
    SkinFixtureScope& operator=(const SkinFixtureScope&) = delete;

    // Another edition, with the skins loaded so far forgotten.
    void UseEdition(KSpecialSkinEdition::SkinType edition) {
        KGameSettings::Skin = edition;
        KPlayer::ClearCachedSkin();
    }

private:
    ScopedAssetsFolder assets_;
    KSpecialSkinEdition::SkinType previous_;
};

}  // namespace testsupport
