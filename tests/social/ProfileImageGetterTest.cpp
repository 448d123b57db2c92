/*
 * Runs ProfileImageGetter against a test picture server, whose address goes into the game
 * settings, and a fake connectivity probe that the tests can switch offline. A typical test
 * creates a game object whose image shows a known sprite, calls Init with an id, lets the
 * downloads settle, and then looks at the sprite, the number of requests and the static picture
 * cache. Cache, settings and probe outlive a single test, so the fixture sets them up in its
 * constructor and puts them back in its destructor.
 */
#include "social/network/ProfileImageGetter.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "foundation/KGameSettings.h"
#include "platform/ConnectivityProbe.h"
#include "platform/FakeConnectivityProbe.h"
#include "support/EngineFixture.h"
#include "support/PictureServer.h"

namespace {

class ProfileImageGetterTest : public testsupport::EngineTest {
protected:
    ProfileImageGetterTest() {
        ProfileImageGetter::ResetForTests();
        KGameSettings::socialGraphBaseUrl() = pictures.BaseUrl();
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        // The raw pointer is taken before the move, since the unique_ptr gives up ownership on the
        // next line. It serves the tests until the destructor replaces the installed probe.
        network = probe.get();
        platform::InstallConnectivityProbe(std::move(probe));
    }
    ~ProfileImageGetterTest() override {
        platform::InstallConnectivityProbe(nullptr);
        KGameSettings::ResetForTests();
        ProfileImageGetter::ResetForTests();
    }

    // A getter on an image that shows `initial`.
    ProfileImageGetter* Getter(const std::string& name, bool active = true) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->AddComponent<engine::Image>()->SetSprite(initial);
        // Activity is settled before the getter is added, so with active = false the getter joins
        // an object that is already inactive.
        object->SetActive(active);
        return object->AddComponent<ProfileImageGetter>();
    }
    static engine::Image* ImageOf(ProfileImageGetter* getter) { return getter->gameObject().GetComponent<engine::Image>(); }
    // Lets the downloads of this frame finish.
    void Settle() {
        // The first frames give the getter time to start its request; without them InFlight()
        // could still be 0 and the wait would end at once. The last frames let a finished download
        // reach the image.
        Frames(3);
        RunUntilReal([&] { return engine::HttpClient::InFlight() == 0; });
        Frames(3);
    }

    testsupport::PictureServer pictures;
    platform::FakeConnectivityProbe* network = nullptr;
    engine::SpritePtr initial = engine::Sprite::Square();
};

TEST_F(ProfileImageGetterTest, ShowsThePictureOfTheIdAndCachesIt) {
    ProfileImageGetter* getter = Getter("Avatar");
    getter->Init("1001");
    Settle();
    engine::SpritePtr shown = ImageOf(getter)->sprite();
    ASSERT_NE(shown, initial);
    // The expected shade is computed from the id, so the pixel shows whose picture arrived, not
    // just that some picture did.
    EXPECT_EQ(shown->texture()->GetPixel(1, 1).r, testsupport::PictureServer::Shade("1001"));
    EXPECT_EQ(shown->pivot().x, 0);
    EXPECT_EQ(shown->pivot().y, 0);
    EXPECT_EQ(pictures.Requests("/1001/picture"), 1);
    EXPECT_EQ(ProfileImageGetter::_cachedImages().at("1001"), shown);

    // A later getter of the same id takes the cached picture without a download.
    ProfileImageGetter* second = Getter("Avatar2");
    second->Init("1001");
    Settle();
    EXPECT_EQ(ImageOf(second)->sprite(), shown);
    EXPECT_EQ(pictures.Requests("/1001/picture"), 1);
}

TEST_F(ProfileImageGetterTest, AnInactiveGetterLoadsOnceWhenEnabled) {
    ProfileImageGetter* getter = Getter("Avatar", false);
    getter->Init("1002");
    Settle();
    // Init on an inactive object only leaves the flag set. The first activation does the download,
    // and the second off-and-on must not add another, so the count stays at 1.
    EXPECT_EQ(pictures.TotalRequests(), 0);
    EXPECT_TRUE(getter->_shouldLoadImages);
    getter->gameObject().SetActive(true);
    Settle();
    getter->gameObject().SetActive(false);
    getter->gameObject().SetActive(true);
    Settle();
    EXPECT_EQ(pictures.Requests("/1002/picture"), 1);
    EXPECT_NE(ImageOf(getter)->sprite(), initial);
}

TEST_F(ProfileImageGetterTest, TwoGettersAtOnceBothDownloadAndEachShowsItsOwn) {
    // Holding the answers keeps the first picture out of the cache until both getters have asked.
    // Otherwise the second could be served from the cache and the count would be 1.
    pictures.Hold();
    ProfileImageGetter* a = Getter("A");
    ProfileImageGetter* b = Getter("B");
    a->Init("1003");
    b->Init("1003");
    Frames(2);
    pictures.Release();
    Settle();
    EXPECT_EQ(pictures.Requests("/1003/picture"), 2);
    engine::SpritePtr first = ImageOf(a)->sprite(), second = ImageOf(b)->sprite();
    ASSERT_NE(first, initial);
    ASSERT_NE(second, initial);
    EXPECT_NE(first, second);
    const engine::SpritePtr cached = ProfileImageGetter::_cachedImages().at("1003");
    // Either download may be the one that ends up in the cache, so both are accepted.
    EXPECT_TRUE(cached == first || cached == second);
}

TEST_F(ProfileImageGetterTest, NothingIsShownOrAskedForInTheseCases) {
    // Offline even a cached picture stays away.
    ProfileImageGetter::_cachedImages()["1004"] = engine::Sprite::Disc();
    network->SetOnline(false);
    ProfileImageGetter* offline = Getter("Offline");
    offline->Init("1004");
    Settle();
    EXPECT_EQ(ImageOf(offline)->sprite(), initial);
    network->SetOnline(true);

    for (const char* id : {"", "0", "../admin", "12?type=large", "id with spaces"}) {
        SCOPED_TRACE(id);
        ProfileImageGetter* getter = Getter(id);
        getter->Init(id);
        Settle();
        EXPECT_EQ(ImageOf(getter)->sprite(), initial);
    }
    // Covers the offline case and the five refused ids together. It has to stand before the
    // failing id, which does reach the server once.
    EXPECT_EQ(pictures.TotalRequests(), 0);

    pictures.Fail("1005");
    ProfileImageGetter* failed = Getter("Failed");
    failed->Init("1005");
    Settle();
    EXPECT_EQ(pictures.Requests("/1005/picture"), 1);
    EXPECT_EQ(ImageOf(failed)->sprite(), initial);
    EXPECT_EQ(ProfileImageGetter::_cachedImages().count("1005"), 0u);
}

TEST_F(ProfileImageGetterTest, PictureAddressIsTheBaseTheIdAndTheSquareType) {
    KGameSettings::socialGraphBaseUrl() = "https://graph.example.test";
    EXPECT_EQ(ProfileImageGetter::PictureAddress("42_7-a"), "https://graph.example.test/42_7-a/picture?type=square");
    EXPECT_EQ(ProfileImageGetter::PictureAddress("42/../x"), "");
}

}  // namespace
