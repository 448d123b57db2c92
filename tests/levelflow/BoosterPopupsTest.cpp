// The booster information and purchase popups on a level with its HUD, the real popup manager and
// the gold kept by the backend stand-in on 127.0.0.1.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StandIn.h"
#include "backend/api/KDBWebService.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/messages/PLBTutorialPopupClosedMessage.h"
#include "gameplay/KShooter.h"
#include "gameplay/KShooterScript.h"
#include "gameplay/specials/boosters/PreLevelBoosterAddon.h"
#include "gameplay/specials/boosters/PreLevelBoosterButton.h"
#include "levelflow/popups/BoosterPopupTable.h"
#include "levelflow/popups/KPopupBuyBoosters.h"
#include "levelflow/popups/KPopupInfoBoosters.h"
#include "platform/ConnectivityProbe.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/KDebug.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/SystemPopups.h"
#include "shop/ContextualType.h"
#include "support/GoldLedger.h"
#include "support/HUDFixture.h"
#include "SourceDirs.h"

using namespace std::chrono_literals;
using standin::Fault;

namespace {

using Parameters = Extensions::Parameters;

// Records the shop's openings: the placeholder panel keeps its parameters.
class ShopRecorder : public KPopup {
public:
    // Keeps a copy of the parameters, so a test can still read them after the call that opened the
    // shop has returned.
    void OnShow(const Parameters& params) override { shown = params; }
    void Hide() override {
        // The controller may already be gone during teardown, in which case there is nothing left
        // to close.
        if (auto* popups = KSingletonePopupController::Instance())
            popups->ClosePopupByType(KSingletonePopupController::PopupType::ShopPopup);
    }
    Parameters shown;
};

class BoosterPopupsTest : public testsupport::HUDTest {
protected:
    BoosterPopupsTest()
        : savedUrl_(KDBWebService::webServiceUrl),
          savedDebugUrl_(KDBWebService::debugWebServiceUrl),
          savedDebug_(KDebug::isKumbaDebugActive),
          savedLocal_(KDebug::isLocalServerTestingActive),
          savedLimit_(KDBWebService::goldSyncTimeLimit),
          ledger(backendStandIn, 60) {
        namespace fs = std::filesystem;
        // The shipped sprites and animations are copied into the assets folder in use, since the
        // tests check real pictures and wait for the real closing animation. Files already there
        // are left alone.
        const std::string assets = engine::Paths::AssetsFolder();
        fs::create_directories(assets + "/Resources/Sprites");
        fs::copy(std::string(MARBLE_ASSETS_DIR) + "/Resources/Sprites", assets + "/Resources/Sprites",
                 fs::copy_options::recursive | fs::copy_options::skip_existing);
        fs::copy(std::string(MARBLE_ASSETS_DIR) + "/Animations", assets + "/Animations",
                 fs::copy_options::recursive | fs::copy_options::skip_existing);

        // Both switches are turned off so that the tests do not depend on values left in the
        // process. The destructor returns the old ones.
        KDebug::isKumbaDebugActive = false;
        KDebug::isLocalServerTestingActive = false;
        KDBWebService::SetTransport(nullptr);
        if (backendStandIn.Start() > 0)
            KDBWebService::webServiceUrl = KDBWebService::debugWebServiceUrl = backendStandIn.BaseUrl();
        else
            ADD_FAILURE() << "the backend stand-in could not listen on 127.0.0.1";
        // The plain pointer is taken before ownership moves to the platform layer. It stays usable
        // until the destructor installs a null probe.
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        network = probe.get();
        platform::InstallConnectivityProbe(std::move(probe));

        // Each booster has two keys, its name and the same name with _info, which feed the title
        // and the description of both popups.
        KLocalization::SetTexts("EN", {{"superstorm", "Superstorm"},
                                       {"superstorm_info", "Sweeps back"},
                                       {"thunderbolt", "Thunderbolt"},
                                       {"thunderbolt_info", "Bursts a line"},
                                       {"shockwave", "Shockwave"},
                                       {"shockwave_info", "Bursts around"},
                                       {"chakra_charge", "Chakra charge"},
                                       {"chakra_charge_info", "Half charged"},
                                       {"mine_field", "Mine field"},
                                       {"mine_field_info", "Lays mines"},
                                       {"rainbow_rush", "Rainbow rush"},
                                       {"rainbow_rush_info", "Any colour"}});
        SystemPopups::RegisterTemplates();
        KPopupBuyBoosters::RegisterTemplate();
        KPopupInfoBoosters::RegisterTemplate();
        // The shop is replaced by a bare root with the recorder, so a test can read why it was
        // opened without building the real shop.
        engine::Templates::Register(std::string(Popups::PopupTypeName(PopupType::ShopPopup)),
                                    [](engine::GameObject& root) { root.AddComponent<ShopRecorder>(); });
        KPopupPlaceholder::Install();
        manager = Popups::Instance();
        // The scene switch of the shop case must not take the manager along.
        engine::GameObject::DontDestroyOnLoad(&manager->gameObject());
        // Only missing scenes are added, so a registration made by the base fixture is kept.
        for (const char* scene : {"SceneGame", "HomescreenScene"})
            if (!engine::SceneManager::IsRegistered(scene))
                engine::SceneManager::Register(scene, [](engine::Scene&) {});

        // Past the levels whose players see less than their gold.
        CompleteLevels(12);
        // Equal to the total given to the ledger. Tests that need the two to disagree change the
        // device's value later.
        KPlayer::gold = 60;
        // The first list holds boosters 1 to 3 and the second boosters 4 to 6, so booster6 is
        // found at index 2 of the second.
        KPlayer::boosters = {0, 0, 0};
        KPlayer::preLevelboosters = {0, 0, 0};
    }
    ~BoosterPopupsTest() override {
        KPopupPlaceholder::Uninstall();
        engine::Templates::Unregister(std::string(Popups::PopupTypeName(PopupType::ShopPopup)));
        backendStandIn.Stop();
        platform::InstallConnectivityProbe(nullptr);
        KDBWebService::webServiceUrl = savedUrl_;
        KDBWebService::debugWebServiceUrl = savedDebugUrl_;
        KDebug::isKumbaDebugActive = savedDebug_;
        KDebug::isLocalServerTestingActive = savedLocal_;
        KDBWebService::goldSyncTimeLimit = savedLimit_;
    }

    using Popups = KSingletonePopupController;

    // Gives null when the stack is empty, when the popup's object is gone or when the top popup is
    // of another kind. A non-null result therefore also proves which popup is on top.
    template <class T>
    T* Top() const {
        auto top = manager->popupStack.Top();
        auto* object = top ? top->popupObject.get() : nullptr;
        return object ? object->GetComponent<T>() : nullptr;
    }
    PopupType TopType() const {
        auto top = manager->popupStack.Top();
        return top ? top->type : PopupType::None;
    }
    std::vector<PopupType> Stack() const {
        std::vector<PopupType> types;
        for (const auto& element : manager->popupStack.elements()) types.push_back(element->type);
        return types;
    }
    // Looks through the whole stack, unlike TopType, so it also finds a popup covered by another.
    bool InStack(PopupType type) const { return manager->IsPopupOpened(type); }
    // The result is null if something other than the purchase popup ends up on top, so callers
    // check it before use.
    KPopupBuyBoosters* OpenPurchase(const std::string& name) {
        manager->ShowPopupNow(PopupType::PopupBuyBoosters, {name});
        Frames(1);
        return Top<KPopupBuyBoosters>();
    }
    // Waits for the backend's answer: the loading popup has gone.
    void AwaitAnswer() {
        // The limit is in real time because the answer comes over a local connection. If no
        // loading popup was shown, as when offline, the condition holds at once, so this does not
        // prove that a request was sent.
        EXPECT_TRUE(RunUntilReal([this] { return !InStack(PopupType::PopupLoading); }, 20s));
        Frames(1);
    }
    // Runs the closing animation to its end.
    void Settle() { Frames(30); }
    static std::string Text(const engine::Handle<engine::Text>& text) {
        return text ? text->text() : "<none>";
    }

    std::string savedUrl_, savedDebugUrl_;
    bool savedDebug_, savedLocal_;
    float savedLimit_;
    standin::StandIn backendStandIn;
    testsupport::GoldLedger ledger;
    platform::FakeConnectivityProbe* network = nullptr;
    Popups* manager = nullptr;
};

TEST_F(BoosterPopupsTest, BothPopupsShowEachBoostersNameTextPictureAndPrice) {
    struct Case {
        const char* name;
        const char* title;
        const char* info;
        int32_t price;
        float pictureSide;
    };
    // Boosters 1 to 3 are used within a level and have pictures of 128, while 4 to 6 are chosen
    // before it and have pictures of 200.
    const Case cases[] = {
        {"booster1", "Superstorm", "Sweeps back", 49, 128},
        {"booster2", "Thunderbolt", "Bursts a line", 25, 128},
        {"booster3", "Shockwave", "Bursts around", 25, 128},
        {"booster4", "Chakra charge", "Half charged", 39, 200},
        {"booster5", "Mine field", "Lays mines", 19, 200},
        {"booster6", "Rainbow rush", "Any colour", 24, 200},
    };
    // The pointers are kept to compare identity only, first between the two popups and then across
    // all six boosters.
    std::vector<const engine::Texture2D*> pictures;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KPopupBuyBoosters* buy = OpenPurchase(c.name);
        ASSERT_NE(buy, nullptr);
        EXPECT_EQ(Text(buy->boosterNameText), c.title);
        EXPECT_EQ(Text(buy->infoText), c.info);
        EXPECT_EQ(buy->boostersPrice, c.price);
        EXPECT_EQ(Text(buy->buttonText), std::to_string(c.price));
        EXPECT_EQ(Text(buy->goldAmmount), "60");
        // The word booster has seven letters, so the character at index 7 is the digit: booster4
        // gives '4' - '0', which is 4.
        EXPECT_EQ(buy->currentBoosterIndex, c.name[7] - '0');
        ASSERT_TRUE(buy->boosterImage && buy->boosterImage->sprite()) << "its picture is shipped";
        pictures.push_back(buy->boosterImage->sprite()->texture().get());
        EXPECT_EQ(buy->boosterImage->sprite()->rect().width, c.pictureSide) << "drawn at its size";
        // The size on screen must equal the sprite's own width, so the picture is neither
        // stretched nor shrunk.
        EXPECT_EQ(buy->boosterImage->gameObject().GetComponent<engine::RectTransform>()->sizeDelta().x,
                  c.pictureSide);
        buy->Hide();
        Frames(1);

        // The second parameter is the pre-level button that the popup belongs to. An empty handle
        // is accepted, as here, where no such button exists.
        manager->ShowPopupNow(PopupType::PopupInfoBoosters,
                              {std::string(c.name), engine::Handle<PreLevelBoosterButton>{}});
        Frames(1);
        auto* info = Top<KPopupInfoBoosters>();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(Text(info->boosterNameTitle), c.title);
        EXPECT_EQ(Text(info->infoText), c.info);
        ASSERT_TRUE(info->boosterImage && info->boosterImage->sprite());
        EXPECT_EQ(info->boosterImage->sprite()->texture().get(), pictures.back())
            << "the same picture in both";
        info->Hide();
        Frames(1);
    }
    // Sorting brings equal pointers together, which std::unique needs, as it only drops
    // neighbours. If it returns the end, nothing was dropped and all six differ.
    std::sort(pictures.begin(), pictures.end());
    EXPECT_EQ(std::unique(pictures.begin(), pictures.end()), pictures.end()) << "six different pictures";
    EXPECT_TRUE(manager->popupStack.Count() == 0);
}

TEST_F(BoosterPopupsTest, BuyingTheSuperstormInALevelSpendsItsPriceAddsThreeAndUsesOneAtOnce) {
    OpenLevel({40});
    LetTheMarblesIn();
    // The player owns none of booster 1, so the press opens the purchase and does not arm the
    // shot.
    ASSERT_TRUE(KShooterScript::PressBooster(1));
    Frames(1);
    auto* buy = Top<KPopupBuyBoosters>();
    ASSERT_NE(buy, nullptr) << "the empty button offers the booster";
    EXPECT_EQ(buy->boosterName, "booster1");
    ASSERT_TRUE(buy->okPopupButton->Press());
    // Checked before any waiting, because the loading popup disappears once the answer has been
    // handled.
    EXPECT_TRUE(InStack(PopupType::PopupLoading)) << "the player waits for the backend";
    AwaitAnswer();

    // 60 less the price of 49 leaves 11, on the device and in the backend's ledger alike.
    EXPECT_EQ(KPlayer::gold, 11);
    EXPECT_EQ(ledger.Total(), 11);
    // The count still reads the full pack of three although one is already armed on the shot
    // checked below.
    EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(1), 3);
    EXPECT_EQ(main->coinsUsedCounter, 49);
    KBall* shot = KShooter::Instance()->currentBall();
    ASSERT_NE(shot, nullptr);
    // The armed superstorm is recognised by the child object it adds to the ball in the shooter.
    EXPECT_NE(shot->gameObject().FindChild("LightningBall"), nullptr) << "the bought booster is armed";
    Settle();
    EXPECT_FALSE(InStack(PopupType::PopupBuyBoosters)) << "its closing animation takes it out";
    EXPECT_EQ(manager->popupStack.Count(), 0);
}

TEST_F(BoosterPopupsTest, APreLevelPackIsAddedToThePreLevelBoosters) {
    KPopupBuyBoosters* buy = OpenPurchase("booster6");
    ASSERT_NE(buy, nullptr);
    // Calls the purchase directly rather than through the button, which leads to the same
    // spending: 60 less 24 is 36.
    buy->BuyBooster("booster6");
    AwaitAnswer();
    EXPECT_EQ(KPlayer::gold, 36);
    // The pack of three goes to the last pre-level slot, and the in-level list is untouched.
    EXPECT_EQ(KPlayer::preLevelboosters, (std::vector<int32_t>{0, 0, 3}));
    EXPECT_EQ(KPlayer::boosters, (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(main->coinsUsedCounter, 0) << "spent outside the level's own boosters";
    EXPECT_EQ(saves.last().description, "BoosterAdd6_PopupBuyBooster");
    Settle();
    EXPECT_EQ(manager->popupStack.Count(), 0);
}

TEST_F(BoosterPopupsTest, ABoughtPreLevelPackLetsItsToggleChooseTheBooster) {
    PreLevelBoosterAddon::RegisterTemplate();
    auto* addon = engine::Templates::Instantiate(PreLevelBoosterAddon::TemplateName)
                      ->GetComponent<PreLevelBoosterAddon>();
    // Default end times for all three pre-level boosters mean that no unlimited period is running,
    // so the toggle depends on the number owned.
    KPlayer::unlimitedPreLevelBoostersEndTimes = {{}, {}, {}};
    addon->SetupPreLevel(42);
    PreLevelBoosterButton& chakra = *addon->chakra.get();
    // With none owned, the click opens the offer and chooses nothing. The same click is repeated
    // after the purchase.
    chakra.button->onClick.Invoke();
    Frames(1);
    auto* buy = Top<KPopupBuyBoosters>();
    ASSERT_NE(buy, nullptr) << "the empty toggle offers its booster";
    EXPECT_EQ(buy->boosterName, "booster4");
    ASSERT_TRUE(buy->okPopupButton->Press());
    AwaitAnswer();
    Settle();
    // 60 less 39 is 21, and booster4 fills the first pre-level slot.
    EXPECT_EQ(KPlayer::gold, 21);
    EXPECT_EQ(KPlayer::preLevelboosters, (std::vector<int32_t>{3, 0, 0}));
    EXPECT_EQ(manager->popupStack.Count(), 0);
    // With three in stock the same click now selects the booster, which must show as a stored
    // choice and not as another popup.
    chakra.button->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(manager->popupStack.Count(), 0) << "no second offer";
    const auto chosen = KPlayerPrefs::GetPreLevelBoostersActivated();
    ASSERT_EQ(chosen.size(), 1u);
    // The level is the 42 passed to SetupPreLevel, so a choice is stored together with the level
    // it was made for.
    EXPECT_EQ(chosen[0].Level, 42);
    EXPECT_EQ(chosen[0].Type, PreLevelBoosterType::ChakraCharge);
}

TEST_F(BoosterPopupsTest, TooLittleGoldOpensTheShopAndOutsideTheLevelClosesThePopupsBeneath) {
    struct Case {
        const char* scene;
        const char* name;
        ContextualType context;
        bool popupsStay;
    };
    // The booster decides the shop's context, PLB for booster5 and Boosters for booster1, while
    // the scene decides whether the popups beneath survive.
    const Case cases[] = {
        {"SceneGame", "booster5", ContextualType::PLB, true},
        {"HomescreenScene", "booster5", ContextualType::PLB, false},
        {"SceneGame", "booster1", ContextualType::Boosters, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.name);
        engine::SceneManager::LoadScene(c.scene);
        Frames(1);
        // Ten is below both prices used here, 19 and 49. It is set again for each case because it
        // must not depend on the one before.
        KPlayer::gold = 10;
        // Lies beneath the purchase popup, to show that outside the level the whole pile is closed
        // and not just the offer.
        manager->ShowPopupNow(PopupType::PopupLevelPlay);
        KPopupBuyBoosters* buy = OpenPurchase(c.name);
        ASSERT_NE(buy, nullptr);
        ASSERT_TRUE(buy->okPopupButton->Press());
        Frames(1);
        auto* shop = Top<ShopRecorder>();
        ASSERT_NE(shop, nullptr) << "the shop opens";
        ASSERT_EQ(shop->shown.size(), 2u);
        // std::any_cast needs the exact stored type, so this also checks that the source is passed
        // as a std::string and not as a character pointer.
        EXPECT_EQ(std::any_cast<std::string>(shop->shown[0]), "PopupBuyBooster");
        EXPECT_EQ(std::any_cast<ContextualType>(shop->shown[1]), c.context);
        EXPECT_EQ(InStack(PopupType::PopupBuyBoosters), c.popupsStay);
        EXPECT_EQ(InStack(PopupType::PopupLevelPlay), c.popupsStay);
        // The shortage is found on the device itself, before any request is sent.
        EXPECT_EQ(backendStandIn.RequestCount(), 0u) << "nothing asked of the backend";
        EXPECT_EQ(KPlayer::gold, 10);
        manager->HideAllPopups();
        Frames(1);
    }
}

TEST_F(BoosterPopupsTest, OfflineOrUnansweredThePurchaseTakesNothingAndThePopupStays) {
    KDBWebService::goldSyncTimeLimit = 1;
    backendStandIn.SetHoldTime(4s);
    struct Case {
        const char* what;
        bool online;
        std::optional<Fault> fault;
        PopupType onTop;
    };
    // Without a connection or an answer the player gets an information popup. An answer that
    // cannot be read leads to the shop instead, yet in all three cases the gold stays at 60.
    const Case cases[] = {
        {"offline", false, std::nullopt, PopupType::PopupInfo},
        {"timed out", true, Fault::Timeout, PopupType::PopupInfo},
        {"garbled", true, Fault::Garbled, PopupType::ShopPopup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        network->SetOnline(c.online);
        // Set before the press, and for the gold endpoint only, so the fault meets the purchase's
        // own request.
        if (c.fault) backendStandIn.InjectFault(testsupport::GoldLedger::kEndpoint, *c.fault);
        KPopupBuyBoosters* buy = OpenPurchase("booster2");
        ASSERT_NE(buy, nullptr);
        ASSERT_TRUE(buy->okPopupButton->Press());
        AwaitAnswer();
        EXPECT_EQ(TopType(), c.onTop);
        EXPECT_TRUE(InStack(PopupType::PopupBuyBoosters)) << "the offer stays";
        EXPECT_EQ(KPlayer::gold, 60);
        EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(2), 0);
        EXPECT_EQ(main->coinsUsedCounter, 0);
        manager->HideAllPopups();
        Frames(1);
    }
    EXPECT_NE(ledger.Total().value_or(60), 11);
}

TEST_F(BoosterPopupsTest, TheBackendRefusingTheSpendOpensTheShopAndGrantsNothing) {
    // The first purchase succeeds and brings the ledger from 60 down to 11, which is too little
    // for a second pack at 49.
    OpenPurchase("booster1")->BuyBooster("booster1");
    AwaitAnswer();
    ASSERT_EQ(ledger.Total(), 11);
    Settle();
    // The device shows more than the backend holds.
    KPlayer::gold = 80;
    // The device's 80 passes the local check, so this time the refusal has to come from the
    // backend.
    KPopupBuyBoosters* buy = OpenPurchase("booster1");
    ASSERT_NE(buy, nullptr);
    buy->BuyBooster("booster1");
    AwaitAnswer();
    ASSERT_EQ(TopType(), PopupType::ShopPopup);
    const Parameters& shown = Top<ShopRecorder>()->shown;
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(std::any_cast<std::string>(shown[0]), "PopupBuyBooster");
    EXPECT_EQ(std::any_cast<ContextualType>(shown[1]), ContextualType::Boosters);
    // A refused spend must not grant first and correct later: the count is 3 and not 6.
    EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(1), 3) << "only the first pack";
    EXPECT_EQ(ledger.Total(), 11);
    EXPECT_TRUE(InStack(PopupType::PopupBuyBoosters));
}

TEST_F(BoosterPopupsTest, GoldTakenStillGrantsThePackWhenThePopupIsGoneBeforeTheAnswer) {
    KPopupBuyBoosters* buy = OpenPurchase("booster3");
    ASSERT_NE(buy, nullptr);
    buy->BuyBooster("booster3");
    // Destroyed before any frame runs, so the answer arrives with no popup to return to. The
    // pointer buy must not be used after this line.
    manager->DestroyPopup(PopupType::PopupBuyBoosters);
    AwaitAnswer();
    // 60 less 25 is 35. Once the gold is taken the grant may not depend on the popup still being
    // there.
    EXPECT_EQ(KPlayer::gold, 35);
    EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(3), 3);
    EXPECT_EQ(manager->popupStack.Count(), 0);
}

TEST_F(BoosterPopupsTest, ANameOutsideTheTableSellsNothing) {
    // Captures the log for the whole test, since names that match no booster are asked for on
    // purpose.
    engine::LogCapture quiet;
    // Covers an empty and a cut name, a missing digit, numbers just below and above 1 to 6, two
    // digits, a wrong capital and a letter in the digit's place.
    for (const char* name :
         {"", "boost", "booster", "booster0", "booster7", "booster12", "Booster1", "boosterX"}) {
        SCOPED_TRACE(std::string("\"") + name + "\"");
        KPopupBuyBoosters* buy = OpenPurchase(name);
        ASSERT_NE(buy, nullptr);
        EXPECT_EQ(buy->boostersPrice, 39) << "the initial price stays";
        EXPECT_FALSE(buy->okPopupButton->interactable());
        // Bypasses the disabled button, so BuyBooster has to refuse the name by itself.
        buy->BuyBooster(name);
        Frames(2);
        EXPECT_EQ(TopType(), PopupType::PopupBuyBoosters) << "no shop, no loading";
        EXPECT_EQ(backendStandIn.RequestCount(), 0u);
        EXPECT_EQ(KPlayer::gold, 60);
        EXPECT_EQ(KPlayer::boosters, (std::vector<int32_t>{0, 0, 0}));
        EXPECT_EQ(KPlayer::preLevelboosters, (std::vector<int32_t>{0, 0, 0}));
        buy->Hide();
        Frames(1);
    }
    struct Index {
        const char* name;
        int32_t index;
    };
    // The index comes from the single character after the word booster, so booster12 gives 1, and
    // a missing or non-digit character gives 0. The purchase above still refuses booster12, so a
    // valid index alone does not make a name sellable.
    for (Index c : {Index{"booster4", 4}, Index{"booster", 0}, Index{"booster12", 1}, Index{"boosterX", 0},
                    Index{"", 0}})
        EXPECT_EQ(BoosterPopupTable::IndexFromName(c.name), c.index) << c.name;
}

TEST_F(BoosterPopupsTest, ClosingTheInformationPostsItsBoosterNameOnce) {
    std::vector<std::string> heard;
    // The handler writes into heard by reference. Locals are destroyed in reverse order, so heard
    // outlives the subscription.
    auto subscription = CustomEventSystem::Notifier::Instance().Subscribe<PLBTutorialPopupClosedMessage>(
        [&heard](const PLBTutorialPopupClosedMessage& m) { heard.push_back(m.PlbName); });
    enum class Way { Close, Ok, BackKey };
    for (Way way : {Way::Close, Way::Ok, Way::BackKey}) {
        SCOPED_TRACE(static_cast<int>(way));
        // Emptied for each way of closing, so the single entry expected at the end belongs to this
        // round.
        heard.clear();
        manager->ShowPopupNow(PopupType::PopupInfoBoosters,
                              {std::string("booster5"), engine::Handle<PreLevelBoosterButton>{}});
        Frames(1);
        auto* info = Top<KPopupInfoBoosters>();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(Text(info->boosterNameTitle), "Mine field");
        EXPECT_EQ(Text(info->infoText), "Lays mines");
        if (way == Way::Close) {
            ASSERT_TRUE(info->closeButton->Press());
            // The second tap is still accepted by the button, but the message may be posted once
            // only, which the exact comparison below verifies.
            ASSERT_TRUE(info->closeButton->Press()) << "a second tap while it leaves";
        } else if (way == Way::Ok) {
            ASSERT_TRUE(info->okButton->Press());
        } else {
            manager->BackButtonClicked();
        }
        // The wait for the closing animation is checked for the two buttons. The back key is only
        // held to the final result.
        if (way != Way::BackKey) {
            EXPECT_TRUE(heard.empty()) << "not before its closing animation ends";
            EXPECT_TRUE(InStack(PopupType::PopupInfoBoosters));
        }
        Settle();
        // Comparing the whole list checks the name and the number of messages together: two
        // entries would fail just as none would.
        EXPECT_EQ(heard, std::vector<std::string>{"booster5"});
        EXPECT_FALSE(InStack(PopupType::PopupInfoBoosters));
    }
}

}  // namespace
