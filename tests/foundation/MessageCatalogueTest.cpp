/*
 * Checks the message classes that are posted through Notifier, at two levels. The static
 * assertions name the classes with their namespaces and fix which of them carry data, so a
 * mismatch stops the build. The tests then build a number of messages, post them and read the
 * fields on the receiving side, mostly through ExpectDelivered. The bus is one shared instance
 * that delivers by exact type, passes the posted object itself and has finished delivering when
 * Notify returns; the tests depend on all three.
 */
#include <gtest/gtest.h>

#include <type_traits>
#include <typeindex>

#include "foundation/Notifier.h"
#include "foundation/messages/ActivateColorChaseCounterMessage.h"
#include "foundation/messages/AlchemistSceneLoaded.h"
#include "foundation/messages/AllDecoyOffersPurchasedMessage.h"
#include "foundation/messages/BallSwapMessage.h"
#include "foundation/messages/BallsDestroyedTutorialMessage.h"
#include "foundation/messages/BallsEnterTutorialMessage.h"
#include "foundation/messages/BoosterActivatedTutorialMessage.h"
#include "foundation/messages/ChainOfferPopupAnimationEndedMessage.h"
#include "foundation/messages/ChakraBallStartGoingToShooterMessage.h"
#include "foundation/messages/ChakraChargeActivatedInTutorialMessage.h"
#include "foundation/messages/ChakraChargeActivatedMessage.h"
#include "foundation/messages/ChakraEndMessage.h"
#include "foundation/messages/ChakraFillUpMessage.h"
#include "foundation/messages/ChakraFillUpToMessage.h"
#include "foundation/messages/ChakraGiveChargeEffectMessage.h"
#include "foundation/messages/ChakraShootHappenedMessage.h"
#include "foundation/messages/ChakraSpawnFlyInParticlesMessage.h"
#include "foundation/messages/ColorBombCreatedMessage.h"
#include "foundation/messages/ColorChaseStreakMessage.h"
#include "foundation/messages/ComboMadeMessage.h"
#include "foundation/messages/ContentEndMessage.h"
#include "foundation/messages/DeactivateColorChaseCounterMessage.h"
#include "foundation/messages/DebugDisplaySpeedBarMessage.h"
#include "foundation/messages/DecoyRewardsCollectedMessage.h"
#include "foundation/messages/DeepLinkShowAlchemistMessage.h"
#include "foundation/messages/DeepLinkShowArcaneOfferMessage.h"
#include "foundation/messages/DeepLinkShowChainOfferMessage.h"
#include "foundation/messages/DeepLinkShowDecoyOfferMessage.h"
#include "foundation/messages/DeepLinkShowLimitedOfferMessage.h"
#include "foundation/messages/DeepLinkShowPickYourOfferMessage.h"
#include "foundation/messages/DeepLinkShowSuperSaleOfferMessage.h"
#include "foundation/messages/DragonflyBallDestroyMessage.h"
#include "foundation/messages/EventEndMessage.h"
#include "foundation/messages/EventSidebarIconMessage.h"
#include "foundation/messages/EventStartMessage.h"
#include "foundation/messages/ExceptionHappenedMessage.h"
#include "foundation/messages/FacebookSignInMessage.h"
#include "foundation/messages/FireballComboMessage.h"
#include "foundation/messages/FirstEnteredInMapMessage.h"
#include "foundation/messages/FullChakraMessage.h"
#include "foundation/messages/GemsCollectedMessage.h"
#include "foundation/messages/GoToHomescreenMessage.h"
#include "foundation/messages/GoToTribesMessage.h"
#include "foundation/messages/GoldSpentMessage.h"
#include "foundation/messages/HomescreenActivatePlayButtonTutorialMessage.h"
#include "foundation/messages/HomescreenDialogueBackgroundChangeParentMessage.h"
#include "foundation/messages/HomescreenLoadedMessage.h"
#include "foundation/messages/HomescreenPlayButtonClickedInTutorialMessage.h"
#include "foundation/messages/LastLevelCompletedMessage.h"
#include "foundation/messages/LevelFailedMessage.h"
#include "foundation/messages/LevelPassedMessage.h"
#include "foundation/messages/LevelRewindOfferShownMessage.h"
#include "foundation/messages/LevelRewindUsedMessage.h"
#include "foundation/messages/LevelStartedMessage.h"
#include "foundation/messages/MainScreenBannerRootReadyMessage.h"
#include "foundation/messages/MarbleDestroyedMessage.h"
#include "foundation/messages/MineFieldActivatedInTutorialMessage.h"
#include "foundation/messages/MineFieldActivatedMessage.h"
#include "foundation/messages/MinesLuckyStreakSaveProgressBoughtMessage.h"
#include "foundation/messages/MinesLuckyStreakSaveProgressTimeoutMessage.h"
#include "foundation/messages/MinesLuckyStreakWinPopupShowMessage.h"
#include "foundation/messages/NewOfferActivatedMessage.h"
#include "foundation/messages/NewOfferGroupActivatedMessage.h"
#include "foundation/messages/OfferEndMessage.h"
#include "foundation/messages/OpenBubbleMessage.h"
#include "foundation/messages/PLBActivatedMessage.h"
#include "foundation/messages/PLBTutorialPopupClosedMessage.h"
#include "foundation/messages/PickYourPackCompletedMessage.h"
#include "foundation/messages/PickYourPackRefreshMessage.h"
#include "foundation/messages/PlayButtonPressedMessage.h"
#include "foundation/messages/PlayerSetNameMessage.h"
#include "foundation/messages/PopupLevelPlayOpenedMessage.h"
#include "foundation/messages/PopupShopPurchaseClosedMessage.h"
#include "foundation/messages/PotionsUpdateMessage.h"
#include "foundation/messages/PreLevelLoadMessage.h"
#include "foundation/messages/QuestSidebarLoadedMessage.h"
#include "foundation/messages/RainbowClickedMessage.h"
#include "foundation/messages/RainbowRushActivatedInTutorialMessage.h"
#include "foundation/messages/RainbowRushActivatedMessage.h"
#include "foundation/messages/RainbowRushShotMessage.h"
#include "foundation/messages/ReversePowerUpActivatedMessage.h"
#include "foundation/messages/SceneGameLoadedMessage.h"
#include "foundation/messages/SceneMapEventIconMessage.h"
#include "foundation/messages/SceneMapHUDEventIconMessage.h"
#include "foundation/messages/SceneMapLoadedMessage.h"
#include "foundation/messages/SceneMapOfferIconMessage.h"
#include "foundation/messages/SecondLevelInSessionStartedMessage.h"
#include "foundation/messages/SeeLogsPopupOpenedMessage.h"
#include "foundation/messages/SegmentationUpdatedMessage.h"
#include "foundation/messages/ShockwaveShotMessage.h"
#include "foundation/messages/ShooterAndChakraReadMessage.h"
#include "foundation/messages/ShooterSelectedMessage.h"
#include "foundation/messages/SidebarContentEndMessage.h"
#include "foundation/messages/SlowPowerUpActivatedMessage.h"
#include "foundation/messages/StopPowerUpActivatedMessage.h"
#include "foundation/messages/SuperstormShotMessage.h"
#include "foundation/messages/ThunderboltShotMessage.h"
#include "foundation/messages/UpdateColorChaseCounterMessage.h"
#include "foundation/messages/VizozudMovedMessage.h"
#include "foundation/messages/WelcomePackClaimedMessage.h"
#include "support/EngineFixture.h"

namespace {

using namespace CustomEventSystem;

// Every class of the catalogue, in its namespace; those without payload are empty.
static_assert(!std::is_empty_v<CustomEventSystem::ActivateColorChaseCounterMessage>);
// std::is_empty_v is false as soon as a class has a non-static data member or a virtual function.
// Giving a field to a class listed as empty therefore fails to compile here until its line is
// changed, and so does taking the last field away from one listed with data.
static_assert(!std::is_empty_v<CustomEventSystem::AlchemistSceneLoaded>);
// A message without data tells its subscribers everything by its type. It still occupies at least
// one byte, so it has an address, which is what ExpectDelivered compares.
static_assert(std::is_empty_v<CustomEventSystem::AllDecoyOffersPurchasedMessage>);
// The leading :: starts the lookup at global scope, where a class declared there is taken ahead of
// one made visible by the using directive above. The catalogue is split between that scope and
// CustomEventSystem, so check which one a class belongs to before naming it.
static_assert(std::is_empty_v<::BallSwapMessage>);
static_assert(std::is_empty_v<::BallsDestroyedTutorialMessage>);
static_assert(std::is_empty_v<::BallsEnterTutorialMessage>);
static_assert(std::is_empty_v<::BoosterActivatedTutorialMessage>);
static_assert(std::is_empty_v<::ChainOfferPopupAnimationEndedMessage>);
static_assert(std::is_empty_v<::ChakraBallStartGoingToShooterMessage>);
// The tutorial variant is a class of its own and not a flag on the next one. Because delivery goes
// by exact type, code that wants both has to subscribe to both.
static_assert(std::is_empty_v<CustomEventSystem::ChakraChargeActivatedInTutorialMessage>);
static_assert(std::is_empty_v<CustomEventSystem::ChakraChargeActivatedMessage>);
// This only says that there is a payload. The fields of ChakraEndMessage, ChakraFillUpToMessage
// and ChakraSpawnFlyInParticlesMessage are read in the tests further down.
static_assert(!std::is_empty_v<CustomEventSystem::ChakraEndMessage>);
static_assert(!std::is_empty_v<CustomEventSystem::ChakraFillUpMessage>);
static_assert(!std::is_empty_v<CustomEventSystem::ChakraFillUpToMessage>);
static_assert(!std::is_empty_v<CustomEventSystem::ChakraGiveChargeEffectMessage>);
static_assert(std::is_empty_v<::ChakraShootHappenedMessage>);
static_assert(!std::is_empty_v<CustomEventSystem::ChakraSpawnFlyInParticlesMessage>);
static_assert(std::is_empty_v<::ColorBombCreatedMessage>);
// In the colour chase family the activate, update and streak messages carry data, while the
// deactivate message carries none.
static_assert(!std::is_empty_v<CustomEventSystem::ColorChaseStreakMessage>);
static_assert(!std::is_empty_v<CustomEventSystem::ComboMadeMessage>);
// Its payload is the type of the content that ended, held as a std::type_index, so one class can
// serve many kinds of content. The timed events test reads it.
static_assert(!std::is_empty_v<::ContentEndMessage>);
static_assert(std::is_empty_v<CustomEventSystem::DeactivateColorChaseCounterMessage>);
static_assert(!std::is_empty_v<CustomEventSystem::DebugDisplaySpeedBarMessage>);
static_assert(std::is_empty_v<CustomEventSystem::DecoyRewardsCollectedMessage>);
// The seven deep link messages have no fields, so the class alone says what to open. Merging two
// of them would need a field to tell the targets apart.
static_assert(std::is_empty_v<CustomEventSystem::DeepLinkShowAlchemistMessage>);
static_assert(std::is_empty_v<CustomEventSystem::DeepLinkShowArcaneOfferMessage>);
static_assert(std::is_empty_v<CustomEventSystem::DeepLinkShowChainOfferMessage>);
static_assert(std::is_empty_v<CustomEventSystem::DeepLinkShowDecoyOfferMessage>);
static_assert(std::is_empty_v<CustomEventSystem::DeepLinkShowLimitedOfferMessage>);
static_assert(std::is_empty_v<CustomEventSystem::DeepLinkShowPickYourOfferMessage>);
static_assert(std::is_empty_v<CustomEventSystem::DeepLinkShowSuperSaleOfferMessage>);
static_assert(std::is_empty_v<::DragonflyBallDestroyMessage>);
// The end message carries data and EventStartMessage does not, so a handler for the start has to
// get any details from elsewhere.
static_assert(!std::is_empty_v<::EventEndMessage>);
static_assert(!std::is_empty_v<::EventSidebarIconMessage>);
static_assert(std::is_empty_v<::EventStartMessage>);
static_assert(std::is_empty_v<::ExceptionHappenedMessage>);
static_assert(std::is_empty_v<CustomEventSystem::FacebookSignInMessage>);
static_assert(std::is_empty_v<::FireballComboMessage>);
static_assert(std::is_empty_v<CustomEventSystem::FirstEnteredInMapMessage>);
static_assert(std::is_empty_v<::FullChakraMessage>);
static_assert(!std::is_empty_v<CustomEventSystem::GemsCollectedMessage>);
static_assert(std::is_empty_v<CustomEventSystem::GoToHomescreenMessage>);
static_assert(std::is_empty_v<CustomEventSystem::GoToTribesMessage>);
static_assert(!std::is_empty_v<CustomEventSystem::GoldSpentMessage>);
static_assert(std::is_empty_v<CustomEventSystem::HomescreenActivatePlayButtonTutorialMessage>);
// The one homescreen message in this list that carries data: a handle to the background object,
// which is read through a method and not a field.
static_assert(!std::is_empty_v<CustomEventSystem::HomescreenDialogueBackgroundChangeParentMessage>);
static_assert(std::is_empty_v<CustomEventSystem::HomescreenLoadedMessage>);
static_assert(std::is_empty_v<CustomEventSystem::HomescreenPlayButtonClickedInTutorialMessage>);
static_assert(std::is_empty_v<CustomEventSystem::LastLevelCompletedMessage>);
// Failing, passing and starting a level each carry data of their own, whereas
// LastLevelCompletedMessage is a bare signal.
static_assert(!std::is_empty_v<CustomEventSystem::LevelFailedMessage>);
static_assert(!std::is_empty_v<CustomEventSystem::LevelPassedMessage>);
// The offer message has a payload and the one for the used rewind has none, so the two handlers
// cannot share one body that reads fields.
static_assert(!std::is_empty_v<CustomEventSystem::LevelRewindOfferShownMessage>);
static_assert(std::is_empty_v<CustomEventSystem::LevelRewindUsedMessage>);
static_assert(!std::is_empty_v<CustomEventSystem::LevelStartedMessage>);
static_assert(!std::is_empty_v<CustomEventSystem::MainScreenBannerRootReadyMessage>);
static_assert(!std::is_empty_v<CustomEventSystem::MarbleDestroyedMessage>);
// The two mine field messages are written at global scope and the lucky streak ones after them in
// CustomEventSystem. A forward declaration in the wrong namespace would introduce a different,
// incomplete type, not the message meant.
static_assert(std::is_empty_v<::MineFieldActivatedInTutorialMessage>);
static_assert(std::is_empty_v<::MineFieldActivatedMessage>);
static_assert(std::is_empty_v<CustomEventSystem::MinesLuckyStreakSaveProgressBoughtMessage>);
static_assert(std::is_empty_v<CustomEventSystem::MinesLuckyStreakSaveProgressTimeoutMessage>);
static_assert(std::is_empty_v<CustomEventSystem::MinesLuckyStreakWinPopupShowMessage>);
// The offer messages with data. For NewOfferActivatedMessage and OfferEndMessage the offers test
// below reads the field.
static_assert(!std::is_empty_v<CustomEventSystem::NewOfferActivatedMessage>);
static_assert(!std::is_empty_v<CustomEventSystem::NewOfferGroupActivatedMessage>);
static_assert(!std::is_empty_v<CustomEventSystem::OfferEndMessage>);
static_assert(!std::is_empty_v<::OpenBubbleMessage>);
static_assert(std::is_empty_v<::PLBActivatedMessage>);
// Carries a name as text, unlike PLBActivatedMessage, which has no fields.
static_assert(!std::is_empty_v<::PLBTutorialPopupClosedMessage>);
static_assert(std::is_empty_v<CustomEventSystem::PickYourPackCompletedMessage>);
static_assert(std::is_empty_v<CustomEventSystem::PickYourPackRefreshMessage>);
static_assert(std::is_empty_v<::PlayButtonPressedMessage>);
static_assert(std::is_empty_v<CustomEventSystem::PlayerSetNameMessage>);
static_assert(std::is_empty_v<CustomEventSystem::PopupLevelPlayOpenedMessage>);
static_assert(std::is_empty_v<::PopupShopPurchaseClosedMessage>);
static_assert(!std::is_empty_v<CustomEventSystem::PotionsUpdateMessage>);
// Holds the number of the level about to load, which the map and level entry test reads back.
static_assert(!std::is_empty_v<CustomEventSystem::PreLevelLoadMessage>);
static_assert(!std::is_empty_v<CustomEventSystem::QuestSidebarLoadedMessage>);
static_assert(std::is_empty_v<CustomEventSystem::RainbowClickedMessage>);
// The activation messages of this booster are written at global scope, but RainbowRushShotMessage
// just below is in CustomEventSystem; the shared prefix does not mean a shared namespace.
static_assert(std::is_empty_v<::RainbowRushActivatedInTutorialMessage>);
static_assert(std::is_empty_v<::RainbowRushActivatedMessage>);
static_assert(std::is_empty_v<CustomEventSystem::RainbowRushShotMessage>);
static_assert(std::is_empty_v<CustomEventSystem::ReversePowerUpActivatedMessage>);
static_assert(std::is_empty_v<CustomEventSystem::SceneGameLoadedMessage>);
// The four map messages from here on carry data, in contrast to SceneGameLoadedMessage above them.
static_assert(!std::is_empty_v<CustomEventSystem::SceneMapEventIconMessage>);
static_assert(!std::is_empty_v<CustomEventSystem::SceneMapHUDEventIconMessage>);
static_assert(!std::is_empty_v<CustomEventSystem::SceneMapLoadedMessage>);
static_assert(!std::is_empty_v<CustomEventSystem::SceneMapOfferIconMessage>);
static_assert(std::is_empty_v<CustomEventSystem::SecondLevelInSessionStartedMessage>);
static_assert(std::is_empty_v<::SeeLogsPopupOpenedMessage>);
static_assert(std::is_empty_v<::SegmentationUpdatedMessage>);
static_assert(std::is_empty_v<CustomEventSystem::ShockwaveShotMessage>);
static_assert(std::is_empty_v<::ShooterAndChakraReadMessage>);
static_assert(!std::is_empty_v<CustomEventSystem::ShooterSelectedMessage>);
static_assert(!std::is_empty_v<::SidebarContentEndMessage>);
// Slow and stop, like reverse further up, are separate classes without fields, so the kind of
// power-up is known from the subscription and cannot be read from the message.
static_assert(std::is_empty_v<CustomEventSystem::SlowPowerUpActivatedMessage>);
static_assert(std::is_empty_v<CustomEventSystem::StopPowerUpActivatedMessage>);
static_assert(std::is_empty_v<CustomEventSystem::SuperstormShotMessage>);
static_assert(std::is_empty_v<CustomEventSystem::ThunderboltShotMessage>);
static_assert(!std::is_empty_v<CustomEventSystem::UpdateColorChaseCounterMessage>);
static_assert(std::is_empty_v<::VizozudMovedMessage>);
static_assert(std::is_empty_v<CustomEventSystem::WelcomePackClaimedMessage>);

// Posts `message` on the bus and hands what arrives to `check`; exactly one delivery.
template <class M, class Check>
void ExpectDelivered(const M& message, Check check) {
    // Both the counter and check are captured by reference, so the callback must not run after
    // this function has returned. Holding the subscription in a local keeps it in scope across the
    // Notify call and ends it with the function. The message may be a temporary of the caller,
    // since it lives until the caller's full statement is done.
    int deliveries = 0;
    auto subscription = Notifier::Instance().Subscribe<M>([&](const M& received) {
        ++deliveries;
        EXPECT_EQ(&received, &message);  // the posted object itself, not a copy
        check(received);
    });
    Notifier::Instance().Notify(message);
    // Without this count a message that reached nobody would pass, because none of the checks
    // inside the callback would have run. Reading the counter straight after Notify also requires
    // delivery to be immediate and not queued for a later frame.
    EXPECT_EQ(deliveries, 1) << typeid(M).name();
}

// Adds nothing to EngineTest but the suite's name; the engine has to be up because some payloads
// refer to game objects.
class MessageCatalogueTest : public testsupport::EngineTest {};

// Two distinct types that exist for their typeid alone, standing in for a kind of event and a kind
// of offer.
struct SomeEvent {};
struct SomeOffer {};

TEST_F(MessageCatalogueTest, LevelAndMarblePlay) {
    std::vector<KBallType> colours{KBallType::red, KBallType::blue_slow};
    // The message refers to the caller's vector, so the publisher has to keep the list alive for
    // as long as the message is in use, and a receiver that wants it for longer must copy it.
    ExpectDelivered(LevelStartedMessage(colours), [&colours](const LevelStartedMessage& m) {
        EXPECT_EQ(&m.ballTypes, &colours) << "the level's own list, not a copy";
    });
    // The three flags at the end are, in order, IsArena, FirstTime and IsMasterLevel. The middle
    // one differs from its neighbours, so swapping it with either of them in the constructor would
    // be noticed. Null statistics are carried as they are, so a receiver has to test Stats before
    // using it.
    ExpectDelivered(LevelPassedMessage(nullptr, 57, static_cast<LevelType>(2), true, false, true),
                    [](const LevelPassedMessage& m) {
                        EXPECT_EQ(m.Stats, nullptr);
                        EXPECT_EQ(m.LevelNumber, 57);
                        // The field has the same name as its enum type, and the value is compared
                        // as a number because the test built it from one.
                        EXPECT_EQ(static_cast<int32_t>(m.LevelType), 2);
                        EXPECT_TRUE(m.IsArena);
                        EXPECT_FALSE(m.FirstTime);
                        EXPECT_TRUE(m.IsMasterLevel);
                    });
    // Score comes before stars. Both are numbers, so swapped arguments would compile; the values
    // 1200 and 1 are far enough apart to show it.
    ExpectDelivered(LevelFailedMessage(1200, 1, false), [](const LevelFailedMessage& m) {
        EXPECT_EQ(m.score, 1200);
        EXPECT_EQ(m.stars, 1);
        EXPECT_FALSE(m.isMasterLevel);
    });
    ExpectDelivered(MarbleDestroyedMessage(KBallType::ball_gem),
                    [](const MarbleDestroyedMessage& m) { EXPECT_EQ(m.MarbleType, KBallType::ball_gem); });
    // There is no field to read, so the callback is empty and the test rests on the address and
    // the delivery count checked inside ExpectDelivered.
    ExpectDelivered(::FireballComboMessage(), [](const ::FireballComboMessage&) {});
}

TEST_F(MessageCatalogueTest, BoostersShotsAndChakra) {
    // The amount is set together with a flag for the initial fill. The second argument is a bool,
    // so a number passed there by mistake would convert without an error.
    ExpectDelivered(ChakraFillUpToMessage(0.5f, true), [](const ChakraFillUpToMessage& m) {
        EXPECT_FLOAT_EQ(m.toAmount, 0.5f);
        EXPECT_TRUE(m.isInitialFill);
    });
    // The braces build the vector in place. The three values differ, which would reveal mixed up
    // axes, and each is exact in binary, so comparing with == is sound.
    ExpectDelivered(ChakraSpawnFlyInParticlesMessage({1.5f, -2, 0.25f}),
                    [](const ChakraSpawnFlyInParticlesMessage& m) {
                        EXPECT_EQ(m.position, engine::Vector3(1.5f, -2, 0.25f));
                    });
    ExpectDelivered(ChakraEndMessage(true), [](const ChakraEndMessage& m) { EXPECT_TRUE(m.reuseOldBall); });
}

TEST_F(MessageCatalogueTest, Tutorials) {
    // The name is carried as text, so a receiver compares strings and a misspelt name would not be
    // caught by the compiler.
    ExpectDelivered(::PLBTutorialPopupClosedMessage("MineField"),
                    [](const ::PLBTutorialPopupClosedMessage& m) { EXPECT_EQ(m.PlbName, "MineField"); });
}

TEST_F(MessageCatalogueTest, HomescreenMapAndLevelEntry) {
    // The raw pointers are kept for comparison; the messages are given handles. A handle leads
    // back to the same object through get() for as long as that object exists.
    auto* background = engine::GameObject::Create("DialogueBackground");
    auto* root = engine::GameObject::Create("SidebarRoot");
    auto* toggle = engine::GameObject::Create("EventsToggle");
    // The payload is reached by calling Background(), whereas the other messages in this test
    // expose plain fields.
    ExpectDelivered(HomescreenDialogueBackgroundChangeParentMessage(background->handle()),
                    [&](const HomescreenDialogueBackgroundChangeParentMessage& m) {
                        EXPECT_EQ(m.Background().get(), background);
                    });
    // The same root is passed twice, as parent of the element and of the icon, which the message
    // allows. The template names differ from each other, so an exchange of the element and icon
    // names would show.
    ExpectDelivered(QuestSidebarLoadedMessage("QuestSidebarElement", root->handle(), "QuestsSidebarIcon",
                                              root->handle(), toggle->handle()),
                    [&](const QuestSidebarLoadedMessage& m) {
                        EXPECT_EQ(m.ElementTemplate, "QuestSidebarElement");
                        EXPECT_EQ(m.ElementRoot.get(), root);
                        EXPECT_EQ(m.IconTemplate, "QuestsSidebarIcon");
                        EXPECT_EQ(m.IconRoot.get(), root);
                        EXPECT_EQ(m.Toggle.get(), toggle);
                    });
    // Carries the bare level number, so a receiver has to look up anything else about the level
    // itself.
    ExpectDelivered(PreLevelLoadMessage(81),
                    [](const PreLevelLoadMessage& m) { EXPECT_EQ(m.numberOfLevel, 81); });
    ExpectDelivered(SceneMapLoadedMessage(3),
                    [](const SceneMapLoadedMessage& m) { EXPECT_EQ(m.timesOpened, 3); });

    // A handle in a payload reads empty once its object is gone.
    const SceneMapOfferIconMessage late(root->handle());
    // The message was made while the object was alive and holds just its handle, so it does not
    // keep the object in existence. A frame is stepped before the handle is read, so what is
    // required is that it reads empty by then, not directly after Destroy. From here on root is a
    // dangling pointer and must not be used.
    engine::GameObject::Destroy(root);
    Frames(1);
    EXPECT_EQ(late.Root.get(), nullptr);
}

TEST_F(MessageCatalogueTest, TimedEvents) {
    ExpectDelivered(::ContentEndMessage(typeid(SomeEvent)), [](const ::ContentEndMessage& m) {
        EXPECT_EQ(m.ContentType, std::type_index(typeid(SomeEvent)));
        EXPECT_NE(m.ContentType, std::type_index(typeid(SomeOffer)));
    });
    // Starts the counter for one colour; purple is read back as the colour to collect.
    ExpectDelivered(
        ActivateColorChaseCounterMessage(KBallType::purple),
        [](const ActivateColorChaseCounterMessage& m) { EXPECT_EQ(m.colorToCollect, KBallType::purple); });
    // The one message that answers: the handler fills the list and the publisher reads it back.
    const AlchemistSceneLoaded loaded({}, "BottleBase", "BottleMid", "BottleTop");
    // Written out without ExpectDelivered because here the interest lies in the message after
    // delivery, not in what the handler receives.
    auto subscription =
        Notifier::Instance().Subscribe<AlchemistSceneLoaded>([](const AlchemistSceneLoaded& m) {
            EXPECT_EQ(m.bottleMid, "BottleMid");
            // The handler gets a const reference and can still resize the list, so bottles is
            // deliberately open to change while the other fields are read. Any subscriber may
            // alter it, and a later one sees what an earlier one left.
            m.bottles.resize(3);
        });
    Notifier::Instance().Notify(loaded);
    // The answer can be read at once because Notify has run the handler by now and passed on the
    // publisher's own object. With a copy the three elements would have gone into the copy and
    // been lost.
    EXPECT_EQ(loaded.bottles.size(), 3u);
}

TEST_F(MessageCatalogueTest, OffersShopAndDeepLinks) {
    // The type of the offer is carried rather than the offer, so a receiver can tell which kind
    // ended but gets no data about it from this message.
    ExpectDelivered(OfferEndMessage(typeid(SomeOffer)), [](const OfferEndMessage& m) {
        EXPECT_EQ(m.OfferType, std::type_index(typeid(SomeOffer)));
    });
    // A null offer is delivered like any other, so receivers have to check OfferInfo before they
    // follow it.
    ExpectDelivered(NewOfferActivatedMessage(nullptr),
                    [](const NewOfferActivatedMessage& m) { EXPECT_EQ(m.OfferInfo, nullptr); });
    // Delivery is by exact type: a sibling message without payload reaches no one else.
    int chain = 0;
    // Subscribes to one of the deep link classes and then posts two. The decoy message comes first
    // and has no subscriber, which the bus must accept quietly; a bus that mixed up classes
    // without fields would bring the count to 2.
    auto subscription = Notifier::Instance().Subscribe<DeepLinkShowChainOfferMessage>(
        [&](const DeepLinkShowChainOfferMessage&) { ++chain; });
    Notifier::Instance().Notify(DeepLinkShowDecoyOfferMessage());
    Notifier::Instance().Notify(DeepLinkShowChainOfferMessage());
    EXPECT_EQ(chain, 1);
}

TEST_F(MessageCatalogueTest, DeveloperTools) {
    // One message serves for showing and hiding: the flag says which, so a receiver must read it
    // and not take the arrival itself as a request to show.
    ExpectDelivered(DebugDisplaySpeedBarMessage(true),
                    [](const DebugDisplaySpeedBarMessage& m) { EXPECT_TRUE(m.shouldShow); });
    // Says that an exception happened but not which one, as the class has no fields.
    ExpectDelivered(::ExceptionHappenedMessage(), [](const ::ExceptionHappenedMessage&) {});
}

}  // namespace
