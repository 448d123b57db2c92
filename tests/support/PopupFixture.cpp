/*
 * Sets up the popup manager with its assets, templates and sound, and replaces the link opener and
 * connectivity probe with fakes. These hooks belong to the process, so the destructor clears them
 * after taking the app down.
 */
#include "support/PopupFixture.h"
#include "SourceDirs.h"

#include <filesystem>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/audio/Audio.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/UrlOpener.h"
#include "platform/ConnectivityProbe.h"
#include "shell/popups/SystemPopups.h"

namespace testsupport {

PopupTest::PopupTest() : recorder(engine::Audio::InstallRecorder()) {
    // The popups' timelines and sounds beside the player state's own asset folder.
    for (const char* folder : {"/Animations", "/Audio"})
        std::filesystem::copy(std::string(MARBLE_ASSETS_DIR) + folder, engine::Paths::AssetsFolder() + folder,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    KLocalization::SetTexts("EN", {});
    KSingletoneAudioController::Create();
    SystemPopups::RegisterTemplates();
    engine::GameObject* object = engine::GameObject::Create("PopupController");
    engine::GameObject::DontDestroyOnLoad(object);
    manager = object->AddComponent<KSingletonePopupController>();
    // Captures this fixture, so the opener must be replaced before the fixture is gone. Returning
    // true reports each link as opened.
    UrlOpener::SetSystemOpener([this](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    auto probe = std::make_unique<platform::FakeConnectivityProbe>();
    // Taken before the move, as the unique_ptr is empty afterwards; the fixture doesn't own the
    // probe.
    network = probe.get();
    platform::InstallConnectivityProbe(std::move(probe));
}

PopupTest::~PopupTest() {
    // Taken down first, so objects that end with the app still meet the recorder and the fakes.
    app.reset();
    engine::Audio::Close();
    UrlOpener::SetSystemOpener({});
    platform::InstallConnectivityProbe(nullptr);
    // Unloaded, as a test that runs alone finds it: the next one reads the shipped texts again.
    KLocalization::ResetForTests();
}

}  // namespace testsupport
