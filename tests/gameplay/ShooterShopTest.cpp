#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/economy/EconomyWrapper.h"
#include "engine/Templates.h"
#include "engine/media/VideoClip.h"
#include "engine/render/Texture2D.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/DefaultControls.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "gameplay/specials/shooters/CustomScroll.h"
#include "gameplay/specials/shooters/PopupNoCoinsShooter.h"
#include "gameplay/specials/shooters/PopupShooterDescription.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "gameplay/specials/shooters/ShooterShopIcon.h"
#include "gameplay/specials/shooters/ShooterTemplates.h"
#include "levelflow/popups/KPopupLevelPlay.h"
#include "platform/ConnectivityProbe.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayer.h"
#include "player/LevelStats.h"
#include "player/KPlayerPrefs.h"
#include "shell/messages/ScreenMessages.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shop/ShooterShopActivator.h"
#include "shop/ShooterShopModule.h"
#include "support/AnalyticsFixture.h"
#include "support/EconomyFixture.h"
#include "support/PresentationFixture.h"
#include "support/TempStore.h"

namespace {

using Popups = KSingletonePopupController;
using PopupType = Popups::PopupType;
using State = ShooterShopIcon::State;

// Gun's display name differs from its id on purpose of the checks: a label reading "Gun" would
// mean the id was shown instead of the text. The keys are the shooter's name in lower case plus a
// suffix. "[ITEM]" and the "2" in try_me_2 are filled in by the popup and the card.
const std::vector<std::pair<std::string, std::string>> kTexts = {
    {"try_me_1", "Try me!"},          {"try_me_2", "2 free levels"},    {"choose", "Choose"},
    {"gun_shooter_name", "Blaster"}, {"gun_shooter_description", "Fires a volley."},
    {"but_you_can_play_with", "Collect gems and you can play with [ITEM] for good!"},
    {"defrost_shooter_name", "Frost"}, {"ricochet_shooter_name", "Ricochet"}, {"shooter_owned", "Owned"},
    {"coming_soon", "More soon!"},
};

// The shop's roster: Default (free), Gun (12 gems, 12 try-out levels) and Defrost, with the
// popup manager, the game's shooter templates and the economy service's stand-in up with 10 gems.
class ShooterShopTest : public testsupport::AnalyticsTest {
protected:
    ShooterShopTest() {
        // The roster lives in a singleton, so the whole list is kept here and put back by the
        // destructor.
        saved_ = manager().shooters;
        manager().shooters = {
            {"Default", ShooterData{.name = "Default", .availableAtStartup = true}},
            {"Gun", ShooterData{.name = "Gun", .price = 12, .tryoutAttempts = 12, .tier = ShooterData::ShooterTier::Silver}},
            {"Defrost", ShooterData{.name = "Defrost", .price = 30, .tryoutAttempts = 3}},
        };
        KLocalization::SetTexts("EN", {kTexts.begin(), kTexts.end()});
        // The probe goes in online before StartEconomy, because starting the economy needs the
        // network. The gems are set before it for the same reason of order: the start brings the
        // balance to the device.
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        probe->SetOnline(true);
        platform::InstallConnectivityProbe(std::move(probe));
        service.SetGems(10);
        StartEconomy({});
        // With 45 levels scored the player is past the minimum for shooters, so the shop opens
        // unlocked unless a case takes the scores away.
        CompleteLevels(45);
        KPopupPlaceholder::Install();
        KPopupLevelPlay::RegisterTemplate();
        ShooterTemplates::Register();
        popups = engine::GameObject::Create("PopupController")->AddComponent<Popups>();
        canvas = engine::DefaultControls::CreateCanvas("Canvas", {540, 960});
        bought_ = CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::ShooterBoughtMessage>(
            [this](const auto& m) { boughtNames.push_back(m.shooterData.name); });
    }
    ~ShooterShopTest() override {
        manager().shooters = saved_;
        manager().ShooterName = ShooterManager::NameDefaultShooter;
        economy().ResetForTests();
        platform::InstallConnectivityProbe(nullptr);
        KPopupPlaceholder::Uninstall();
        // Other suites show these popups as placeholders.
        for (const char* name : {"PopupShooterDescription", "PopupNoCoinsShooter", "PopupShooterShop", "PopupLevelPlay"})
            engine::Templates::Unregister(name);
        KLocalization::ResetForTests();
    }

    // The game's own start of the economy against the stand-in holding these items.
    void StartEconomy(const std::vector<PlayerInventoryItem>& items) {
        // The inventory must be with the service before InitAsync, and the reset discards the
        // state of an earlier start. Gems are not touched, so what a case spent stays spent across
        // a restart.
        service.SetInventory(items);
        KPlayerPrefs::SetString(KPlayerPrefs::ANALYTICS_ID, testsupport::EconomyStandIn::kUser);
        economy().ResetForTests();
        auto started = economy().InitAsync();
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(economy().InitSuccesfull());
    }
    bool Settle() { return testsupport::EconomyStandIn::Settle(*app); }
    static ShooterManager& manager() { return ShooterManager::Instance(); }
    static EconomyWrapper& economy() { return EconomyWrapper::Instance(); }
    static const ShooterData& Gun() { return *manager().FindShooter("Gun"); }
    // The item the manager would make, with a full set of try-out levels. The flag decides whether
    // a card reads it as owned or as tried.
    static PlayerInventoryItem Item(const std::string& id, bool unlimited) {
        PlayerInventoryItem item = ShooterManager::NewItem(*manager().FindShooter(id));
        item.Unlimited = unlimited;
        return item;
    }
    // Puts a fresh card on the canvas. Init is what reads the inventory, so the economy must hold
    // the wanted items before this is called.
    ShooterShopIcon* Card(const ShooterData& shooter) {
        engine::GameObject* object = engine::Templates::Instantiate(ShooterShopIcon::TemplateName, canvas);
        auto* card = object->GetComponent<ShooterShopIcon>();
        card->Init(shooter);
        return card;
    }
    std::vector<PopupType> Stack() const {
        std::vector<PopupType> types;
        for (const auto& e : popups->popupStack.elements()) types.push_back(e->type);
        return types;
    }
    bool Opened(PopupType type) const {
        const auto stack = Stack();
        return std::find(stack.begin(), stack.end(), type) != stack.end();
    }
    template <class P>
    P* Top() const {
        // Gives null when the stack is empty, when its top has no object, or when the top popup
        // has no component of this type. Callers can therefore assert on the result to learn which
        // popup is on top.
        auto top = popups->popupStack.Top();
        engine::GameObject* object = top ? top->popupObject.get() : nullptr;
        return object ? object->GetComponent<P>() : nullptr;
    }
    std::vector<std::string> FunnelSteps() const {
        std::vector<std::string> steps;
        // Keeps the steps of this one funnel in the order they were sent. Nothing is cleared in
        // between, so a case that logs several times has to look at the last entry.
        for (const auto& r : SentRecords("funnel"))
            if (r.data.value("funnel", "") == "shooter_shop") steps.push_back(r.data.value("step", ""));
        return steps;
    }
    static bool Shown(const engine::Handle<engine::GameObject>& o) { return o->activeSelf(); }
    static bool Shown(const engine::Handle<engine::Button>& b) { return b->gameObject().activeSelf(); }

    testsupport::EconomyStandIn service;
    Popups* popups = nullptr;
    engine::GameObject* canvas = nullptr;
    std::vector<std::string> boughtNames;

private:
    std::vector<std::pair<std::string, ShooterData>> saved_;
    CustomEventSystem::Subscription bought_;
};

TEST_F(ShooterShopTest, TheCardTakesItsStateFromThePlayersItem) {
    // The three visible parts exclude one another: a new shooter shows the try-out, a tried one
    // the buy button and an owned one its label. The last row holds an owned Defrost, so a card
    // that looked at any item instead of its own would wrongly turn out owned.
    const struct {
        const char* name;
        std::vector<PlayerInventoryItem> items;
        State state;
        bool buy, tryOut, owned;
    } cases[] = {
        {"no item", {}, State::New, false, true, false},
        {"a try-out", {Item("Gun", false)}, State::Tried, true, false, false},
        {"owned", {Item("Gun", true)}, State::Owned, false, false, true},
        // Another shooter's item says nothing about this one.
        {"another's item", {Item("Defrost", true)}, State::New, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartEconomy(c.items);
        ShooterShopIcon* card = Card(Gun());
        EXPECT_EQ(card->state(), c.state);
        EXPECT_EQ(Shown(card->buyButton), c.buy);
        EXPECT_EQ(Shown(card->tryOut), c.tryOut);
        EXPECT_EQ(Shown(card->ownedLabel), c.owned);
        EXPECT_EQ(card->shooterName->text(), "Blaster");
        // Gun is silver, and the second entry of tiers is the colour for that tier.
        EXPECT_EQ(card->cardTierImage->color(), card->tiers[1]);
        if (c.state == State::Tried) {
            EXPECT_EQ(card->price->text(), "12");
        }
        // Every "2" of the second line is the number of try-out levels.
        if (c.state == State::New) {
            // Twelve levels are a telling number because "12" contains a "2" itself. "2 free
            // levels" must become "12 free levels", and a replacement that went over its own
            // result again would spoil the number.
            EXPECT_EQ(card->tryOutText->text(), "Try me!\n12 free levels");
        }
    }
}

TEST_F(ShooterShopTest, AnOwnedShooterIsChosenAndPickedForTheNextLevel) {
    StartEconomy({Item("Gun", true)});
    ShooterShopIcon* card = Card(Gun());
    card->descriptionButton->onClick.Invoke();
    Frames(5);
    auto* description = Top<PopupShooterDescription>();
    ASSERT_NE(description, nullptr);
    EXPECT_TRUE(Shown(description->chooseButton));
    EXPECT_FALSE(Shown(description->buyButton));
    EXPECT_EQ(description->chooseButtonText->text(), "Choose");
    EXPECT_EQ(description->titleText->text(), "Blaster");
    EXPECT_EQ(description->description->text(), "Fires a volley.");
    // The step is already logged by opening the description of an owned shooter, before the choose
    // button is pressed.
    EXPECT_EQ(FunnelSteps(), std::vector<std::string>{"choose_shooter"});

    description->chooseButton->onClick.Invoke();
    // Choosing closes one popup and opens another, and these frames give both time to finish
    // before the stack is checked.
    Frames(30);
    EXPECT_EQ(KPlayerPrefs::GetLastUsedShooter(), "Gun");
    EXPECT_FALSE(Opened(PopupType::PopupShooterDescription));
    // The bought message also goes out when an owned shooter is merely picked. Listeners must not
    // take it as proof that gems were paid.
    EXPECT_EQ(boughtNames, std::vector<std::string>{"Gun"});
    ASSERT_TRUE(Opened(PopupType::PopupLevelPlay));
    // The level-start popup's carousel opens on the picked shooter, which the level will load.
    auto* levelPlay = Top<KPopupLevelPlay>();
    ASSERT_NE(levelPlay, nullptr);
    auto* carousel = levelPlay->gameObject().GetComponentInChildren<CustomScroll>();
    ASSERT_NE(carousel, nullptr);
    // The pick travels from the stored last used shooter to the carousel's middle entry and on to
    // ShooterName, which LoadCurrentShooter reads when the level starts.
    EXPECT_EQ(carousel->MiddleShooter()->name, "Gun");
    EXPECT_EQ(manager().ShooterName, "Gun");
}

TEST_F(ShooterShopTest, ANewShootersTryGrantsTheTrialAndPicksItInOneGo) {
    ShooterShopIcon* card = Card(Gun());
    card->tryButton->onClick.Invoke();
    Frames(5);
    auto* description = Top<PopupShooterDescription>();
    ASSERT_NE(description, nullptr);
    EXPECT_TRUE(Shown(description->chooseButton));
    // The same choose button serves both uses, and only its text tells a free try from picking an
    // owned shooter.
    EXPECT_EQ(description->chooseButtonText->text(), "Try me!");
    description->chooseButton->onClick.Invoke();
    // The grant writes an item to the service, so its answer has to be in before the frames that
    // bring up the level-start popup and before the item is read.
    ASSERT_TRUE(Settle());
    Frames(30);
    const auto item = Gun().Item();
    ASSERT_TRUE(item.has_value());
    EXPECT_FALSE(item->Unlimited);
    // All 12 levels are still there: granting and picking the shooter spends none of them.
    EXPECT_EQ(item->Uses, 12);
    EXPECT_EQ(KPlayerPrefs::GetLastUsedShooter(), "Gun");
    EXPECT_EQ(boughtNames, std::vector<std::string>{"Gun"});
    EXPECT_TRUE(Opened(PopupType::PopupLevelPlay));
    EXPECT_TRUE(FunnelSteps().empty()) << "no choose_shooter for a free try";
}

TEST_F(ShooterShopTest, BothBuyButtonsOfATriedShooterBuyAndLogTheirOwnStep) {
    // Enough for both rows at 12 gems each: the balance goes from 30 to 18 and then to 6. The
    // device learns of the 30 at the restart inside the loop.
    service.SetGems(30);
    const struct {
        const char* name;
        bool fromDescription;
        const char* step;
    } cases[] = {{"card", false, "direct_buy"}, {"description", true, "chose_buy"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        popups->HideAllPopups();
        Frames(2);
        // The first row leaves Gun owned, which would take the buy button away. Restarting with a
        // try-out item makes it buyable again for the second row.
        StartEconomy({Item("Gun", false)});
        // Read anew in each row, since the gems spent by the first are not given back.
        const int32_t before = economy().GetBalance(EconomyWrapper::Gem);
        ShooterShopIcon* card = Card(Gun());
        if (c.fromDescription) {
            card->descriptionButton->onClick.Invoke();
            Frames(5);
            auto* description = Top<PopupShooterDescription>();
            ASSERT_NE(description, nullptr);
            EXPECT_TRUE(Shown(description->buyButton));
            EXPECT_EQ(description->price->text(), "12");
            description->buyButton->onClick.Invoke();
        } else {
            card->BuyButton()->onClick.Invoke();
        }
        ASSERT_TRUE(Settle());
        Frames(5);
        EXPECT_EQ(economy().GetBalance(EconomyWrapper::Gem), before - 12);
        EXPECT_EQ(service.Gems(), before - 12);
        ASSERT_TRUE(Gun().Item().has_value());
        EXPECT_TRUE(Gun().Item()->Unlimited);
        ASSERT_FALSE(FunnelSteps().empty());
        // The log still contains the first row's step, so only the newest entry tells which button
        // was pressed.
        EXPECT_EQ(FunnelSteps().back(), c.step);
    }
}

TEST_F(ShooterShopTest, TooFewGemsOpenTheNotEnoughGemsPopupNamingTheShooter) {
    // The try-out item is what makes the card show a buy button; the price of 12 against 10 gems
    // then causes the refusal.
    StartEconomy({Item("Gun", false)});
    Card(Gun())->BuyButton()->onClick.Invoke();
    ASSERT_TRUE(Settle());
    Frames(5);
    auto* noCoins = Top<PopupNoCoinsShooter>();
    ASSERT_NE(noCoins, nullptr);
    // "[ITEM]" is replaced by the localised name, not by the id.
    EXPECT_EQ(noCoins->infoText->text(), "Collect gems and you can play with Blaster for good!");
    // A refused purchase logs this step alone, without the direct_buy that a successful one from
    // the card leaves.
    EXPECT_EQ(FunnelSteps(), std::vector<std::string>{"open_no_coins"});
    EXPECT_EQ(economy().GetBalance(EconomyWrapper::Gem), 10);
    EXPECT_EQ(service.Gems(), 10);
    EXPECT_FALSE(Gun().Item()->Unlimited);
    EXPECT_TRUE(boughtNames.empty());
}

TEST_F(ShooterShopTest, TheDescriptionTakesItsModeFromEachOpeningAndFadesItsVideoInOverASecond) {
    auto frame = engine::Texture2D::Create(8, 8, "frame");
    auto clip = engine::VideoClip::FromFrames("preview", {frame}, 10);
    int actions = 0;
    std::function<void()> action = [&] { ++actions; };
    // The parameters go by position: title, text, price, action, a flag and the video clip. A
    // price of 0 selects choose mode and 12 selects buy mode. Leaving the price out also gives buy
    // mode, so a missing price must not be treated as 0.
    const struct {
        const char* name;
        Popups::Parameters params;
        bool buy;
        const char* price;
    } cases[] = {
        {"choose", {std::string("A"), std::string("a"), 0, action, false}, false, ""},
        // After the choose mode, the buy mode shows the buy button.
        {"buy", {std::string("B"), std::string("b"), 12, action, false, clip}, true, "12"},
        // No price: buy mode, with no price written.
        {"no price", {std::string("C")}, true, ""},
    };
    // The rows run in this order against one popup manager, so a mode or price left over from the
    // opening before would show up as a failure in the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        popups->HideAllPopups();
        Frames(30);
        popups->ShowPopupNow(PopupType::PopupShooterDescription, c.params);
        Frames(1);
        auto* description = Top<PopupShooterDescription>();
        ASSERT_NE(description, nullptr);
        EXPECT_EQ(Shown(description->buyButton), c.buy);
        EXPECT_EQ(Shown(description->chooseButton), !c.buy);
        if (c.buy) {
            EXPECT_EQ(description->price->text(), c.price);
        }
    }
    // The clip of the "buy" opening.
    popups->HideAllPopups();
    // Thirty frames let the popup close fully, so the checks that follow see a new opening with
    // its video starting over.
    Frames(30);
    popups->ShowPopupNow(PopupType::PopupShooterDescription, {std::string("B"), std::string("b"), 12, action, false, clip});
    auto* description = Top<PopupShooterDescription>();
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->videoPlayer->clip(), clip);
    EXPECT_TRUE(description->videoPlayer->isPlaying());
    // No frame has run since the opening, so the picture must start fully transparent and not
    // flash up before the fade begins.
    EXPECT_FLOAT_EQ(description->image->color().a, 0);
    Frames(30);
    EXPECT_LT(description->image->color().a, 0.1f) << "an exponential ease-in is still low halfway";
    // Together with the 30 frames above this makes 65, a little beyond the 60 the fade takes, so
    // the alpha has reached its end value.
    Frames(35);
    EXPECT_FLOAT_EQ(description->image->color().a, 1);
    description->buyButton->onClick.Invoke();
    // Still 1 after all the openings in this case: showing the popup never runs the action,
    // pressing the button does.
    EXPECT_EQ(actions, 1);
}

TEST_F(ShooterShopTest, TheModuleHoldsACardPerShooterToBuyAndRefreshesTheOneBought) {
    engine::GameObject* object = engine::Templates::Instantiate(ShooterShopModule::TemplateName, canvas);
    auto* module = object->GetComponent<ShooterShopModule>();
    auto* activator = canvas->AddComponent<ShooterShopActivator>();
    // The activator is what connects the shop screen's opening to the module, so it needs its
    // handle before the first call below.
    activator->module = module->handle<ShooterShopModule>();
    int opened = 0;
    auto screen = CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::OpenShooterShopScreenMessage>(
        [&](const auto&) { ++opened; });

    // The home screen's way in, twice: one card each for Gun and Defrost, not Default.
    manager().OpenShooterShopScreen(false);
    // Opening a second time must rebuild or keep the cards, not append to them: two cards are
    // expected afterwards, where appending would give four.
    manager().OpenShooterShopScreen(false);
    EXPECT_EQ(opened, 2);
    ASSERT_EQ(module->cards.size(), 2u);
    EXPECT_EQ(module->cards[0]->_shooterData.name, "Gun");
    EXPECT_EQ(module->cards[1]->_shooterData.name, "Defrost");
    EXPECT_EQ(module->content->children().size(), 3u) << "two cards and the coming-soon card";
    EXPECT_EQ(module->content->children().back()->name(), "ComingSoon");
    EXPECT_TRUE(Shown(module->adButtonRoot));
    EXPECT_FALSE(Shown(module->lockedScreen));

    module->CardOf("Gun")->tryButton->onClick.Invoke();
    Frames(5);
    Top<PopupShooterDescription>()->chooseButton->onClick.Invoke();
    ASSERT_TRUE(Settle());
    Frames(5);
    // The module was not opened again. The card changed from new to tried by itself after the
    // grant, while Defrost, which was not touched, stays new.
    EXPECT_EQ(module->CardOf("Gun")->state(), State::Tried);
    EXPECT_EQ(module->CardOf("Defrost")->state(), State::New);

    // Below the shooters' level the shop is locked and offers no advertisement.
    KPlayer::SetLevelScores({});
    // The lock is asked for explicitly after the scores change. With no level scored the locked
    // screen takes the place of both the cards and the advertisement button.
    module->RefreshLock();
    EXPECT_TRUE(Shown(module->lockedScreen));
    EXPECT_FALSE(Shown(module->adButtonRoot));
    EXPECT_FALSE(Shown(module->content));

    // Elsewhere the popup holds the shop.
    engine::GameObject::Destroy(canvas);
    Frames(1);
    manager().OpenShooterShop(true);
    Frames(5);
    EXPECT_TRUE(Opened(PopupType::PopupShooterShop));
}

}  // namespace

namespace {

// The description popup over a dark screen, written as a picture.
class ShooterDescriptionRenderTest : public testsupport::PresentationTest {
protected:
    ShooterDescriptionRenderTest() : PresentationTest(540, 960) {
        engine::SortingLayers::Define({"Default", "Popup"});
        ShooterTemplates::Register();
        KLocalization::SetTexts("EN", {kTexts.begin(), kTexts.end()});
        manager = engine::GameObject::Create("PopupController")->AddComponent<Popups>();
        engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("Canvas", {540, 960});
        // The background's blue is 110, which stays below the 150 that the video check asks for,
        // so a missing video cannot pass as one.
        engine::DefaultControls::CreatePanel(canvas, "Background", engine::Color::FromRGBA8(36, 62, 110));
    }
    ~ShooterDescriptionRenderTest() override {
        // The template registry outlives the fixture, so the real popups are taken out again for
        // suites that expect others under these names.
        for (const char* name : {"PopupShooterDescription", "PopupNoCoinsShooter", "PopupShooterShop"})
            engine::Templates::Unregister(name);
        KLocalization::ResetForTests();
    }
    Popups* manager = nullptr;
    testsupport::TempStore temp;
};

TEST_F(ShooterDescriptionRenderTest, TheDescriptionShowsTitleVideoTextAndTheBuyButton) {
    std::vector<std::shared_ptr<engine::Texture2D>> frames;
    auto picture = engine::Texture2D::Create(96, 54, "preview");
    for (int y = 0; y < 54; ++y)
        for (int x = 0; x < 96; ++x) picture->SetPixel(x, y, engine::Color32(static_cast<uint8_t>(x * 2), 120, 200, 255));
    picture->Apply();
    auto clip = engine::VideoClip::FromFrames("preview", {picture}, 10);
    manager->ShowPopupNow(PopupType::PopupShooterDescription,
                          {std::string("Blaster"), std::string("Its charged power fires a quick volley of marbles."), 12,
                           std::function<void()>([] {}), false, clip});
    // Longer than the video's fade of about 60 frames, so the picture is drawn fully opaque.
    Frames(90);
    Draw();
    std::filesystem::create_directories("popup-render");
    EXPECT_TRUE(backend->SaveScreenshot("popup-render/shooter-description.png"));
    // The video, faded in: its blue picture in the middle of the upper half.
    const auto video = PixelAt(270, 480 + 90 + 40);
    ASSERT_TRUE(video.has_value());
    EXPECT_GT(video->b, 150);
}

}  // namespace

namespace {

TEST_F(ShooterDescriptionRenderTest, TheShopShowsEachCardInItsState) {
    // This fixture does not look after the shooter roster, so the case keeps the old one itself
    // and puts it back at the end.
    auto saved = ShooterManager::Instance().shooters;
    ShooterManager::Instance().shooters = {
        {"Default", ShooterData{.name = "Default", .availableAtStartup = true}},
        {"Gun", ShooterData{.name = "Gun", .price = 250, .tryoutAttempts = 3, .tier = ShooterData::ShooterTier::Silver}},
        {"Defrost", ShooterData{.name = "Defrost", .price = 500, .tryoutAttempts = 3, .tier = ShooterData::ShooterTier::Gold}},
        {"Ricochet", ShooterData{.name = "Ricochet", .price = 400, .tryoutAttempts = 3}},
    };
    // Both items are made after the new roster is in place, because FindShooter looks them up
    // there.
    PlayerInventoryItem tried = ShooterManager::NewItem(*ShooterManager::Instance().FindShooter("Gun"));
    PlayerInventoryItem owned = ShooterManager::NewItem(*ShooterManager::Instance().FindShooter("Defrost"));
    owned.Unlimited = true;
    EconomyWrapper::Instance().ResetForTests();
    // The list is set directly and the service is never started. The cards need no more than this
    // to find their states.
    EconomyWrapper::Instance().SetListOfPlayerItems({tried, owned});
    std::map<int32_t, LevelStats> scores;
    // Scores for levels 1 to 45 keep the shop from opening locked, which would hide the cards this
    // case wants to draw.
    for (int32_t level = 1; level <= 45; ++level) scores[level] = LevelStats{1000, 3};
    KPlayer::SetLevelScores(scores);

    engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("Shop", {540, 960});
    engine::GameObject* object = engine::Templates::Instantiate(ShooterShopModule::TemplateName, canvas);
    auto* module = object->GetComponent<ShooterShopModule>();
    module->Initialize({ShooterManager::Instance().shooters, false});
    Frames(5);
    Draw();
    std::filesystem::create_directories("popup-render");
    EXPECT_TRUE(backend->SaveScreenshot("popup-render/shooter-shop.png"));
    // Three cards for four shooters: Default is available from the start, so there is nothing to
    // sell.
    ASSERT_EQ(module->cards.size(), 3u);
    EXPECT_EQ(module->CardOf("Gun")->state(), ShooterShopIcon::State::Tried);
    EXPECT_EQ(module->CardOf("Defrost")->state(), ShooterShopIcon::State::Owned);
    EXPECT_EQ(module->CardOf("Ricochet")->state(), ShooterShopIcon::State::New);
    // The first card (Gun, silver) fills the grid's top-left cell: its frame's left edge.
    EXPECT_TRUE(Near(PixelAt(37, 590), engine::Color32(190, 196, 210), 20));

    ShooterManager::Instance().shooters = saved;
    EconomyWrapper::Instance().ResetForTests();
    KPlayer::SetLevelScores({});
}

}  // namespace
