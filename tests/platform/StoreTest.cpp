// The store seam: the sandbox's confirmation on the canvas and the scripted fake's answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UIDriver.h"
#include "platform/Store.h"
#include "support/EngineFixture.h"

namespace {

using platform::PurchaseResult;
using platform::PurchaseStatus;
using platform::SandboxStore;

class StoreTest : public testsupport::EngineTest {
protected:
    // Belongs to the fixture and not to a test body, so it outlives the stores made there and can
    // still take an answer given by a store's destructor.
    std::vector<PurchaseResult> results;
    // Appends instead of overwriting, so an answer given twice shows up as a second entry.
    platform::IStore::OnResult Record() {
        return [this](const PurchaseResult& r) { results.push_back(r); };
    }
};

TEST_F(StoreTest, TheSandboxAsksOnTheCanvasAndAnswersOnceByTheButtonPressed) {
    struct Case {
        const char* button;
        PurchaseStatus status;
    } cases[] = {{SandboxStore::kConfirmPath, PurchaseStatus::Completed},
                 {SandboxStore::kCancelPath, PurchaseStatus::Cancelled}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        results.clear();
        // A fresh store for each button, so the second case does not inherit an open confirmation
        // or an earlier answer.
        SandboxStore store;
        engine::UIDriver ui(*app);
        store.Purchase("monthly_pass_premium", Record());
        Frames(2);
        // An ASSERT and not an EXPECT, because the lines below read and press things that exist
        // only while the store is asking.
        ASSERT_TRUE(store.IsAsking());
        EXPECT_TRUE(results.empty()) << "nothing is decided before the player answers";
        EXPECT_EQ(ui.Text(SandboxStore::kPricePath), "$4.99");
        EXPECT_EQ(ui.Text(SandboxStore::kProductPath), "Monthly pass premium");
        ASSERT_TRUE(ui.Click(c.button)) << ui.lastError();
        Frames(2);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].status, c.status);
        EXPECT_EQ(results[0].productId, "monthly_pass_premium");
        EXPECT_FALSE(store.IsAsking());
        EXPECT_EQ(ui.Find(SandboxStore::kCanvasName), nullptr) << "the confirmation closes";
        EXPECT_EQ(log.CountContaining(std::string("purchase of \"monthly_pass_premium\" ") +
                                      platform::PurchaseStatusName(c.status)),
                  1);
    }
}

TEST_F(StoreTest, TheSandboxSellsAnyProductButOnlyOneAtATime) {
    auto store = std::make_unique<SandboxStore>();
    // The price of an unlisted product is a fallback: adding the same id below replaces $0.99 by
    // $2.99. An empty id gets no price at all.
    EXPECT_EQ(store->GetPrice("stickeroffer_2"), "$0.99") << "unlisted products get the default price";
    EXPECT_EQ(store->GetPrice(""), "");
    store->AddProduct({"stickeroffer_2", "Stickers", "$2.99", 2.99});
    EXPECT_EQ(store->GetPrice("stickeroffer_2"), "$2.99");

    store->Purchase("stickeroffer_2", Record());
    // The refusal comes inside the call, without a frame passing, and leaves the first
    // confirmation open. That is why the second product's result is the first entry.
    store->Purchase("monthly_pass_premium", Record());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].status, PurchaseStatus::Failed) << "a second purchase while one asks";
    EXPECT_EQ(results[0].productId, "monthly_pass_premium");
    EXPECT_TRUE(store->IsAsking());

    // The destructor settles the purchase still open, so a caller that waits for its callback is
    // not left hanging. The answer is Cancelled, since no button was pressed.
    store.reset();
    ASSERT_EQ(results.size(), 2u) << "a store that goes away answers what it was asked";
    EXPECT_EQ(results[1].status, PurchaseStatus::Cancelled);
    EXPECT_EQ(results[1].productId, "stickeroffer_2");
}

TEST_F(StoreTest, AConfirmationThatGoesAwayUnansweredCancels) {
    SandboxStore store;
    store.Purchase("monthly_pass_premium", Record());
    Frames(1);
    // Takes the canvas away without pressing a button, as other code that clears the screen could.
    // The store notices in the frames that follow and still has to answer exactly once.
    engine::GameObject::Destroy(engine::UIDriver(*app).Find(SandboxStore::kCanvasName));
    Frames(2);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].status, PurchaseStatus::Cancelled);
    EXPECT_FALSE(store.IsAsking());
}

TEST_F(StoreTest, TheFakeCompletesCancelsFailsOrNeverAnswersAtOnceOrLater) {
    using Answer = platform::FakeStore::Answer;
    // For Never the status is not the fake's own answer but the one given by hand through Respond
    // further down, so it has to be Completed there.
    struct Case {
        Answer answer;
        float late;
        bool answeredAtOnce, answeredLater;
        PurchaseStatus status;
    } cases[] = {{Answer::Complete, 0, true, true, PurchaseStatus::Completed},
                 {Answer::Cancel, 0, true, true, PurchaseStatus::Cancelled},
                 {Answer::Fail, 0, true, true, PurchaseStatus::Failed},
                 {Answer::Complete, 0.5f, false, true, PurchaseStatus::Completed},
                 {Answer::Fail, 0.5f, false, true, PurchaseStatus::Failed},
                 {Answer::Never, 0, false, false, PurchaseStatus::Completed}};
    for (const Case& c : cases) {
        // Puts both varying inputs into one number: a delay of 0.5 adds 1 and no delay adds 0, so
        // the late and the immediate form of one answer can be told apart in a failure message.
        SCOPED_TRACE(static_cast<int>(c.answer) * 10 + static_cast<int>(c.late * 2));
        results.clear();
        platform::FakeStore store;
        store.AddProduct("p", "$1.00", 1.0);
        store.answer = c.answer;
        store.lateSeconds = c.late;
        store.Purchase("p", Record());
        EXPECT_EQ(results.size(), c.answeredAtOnce ? 1u : 0u);
        // Enough frames to pass the longest delay in the table, half a second. With fewer, a late
        // answer would look like a missing one.
        Frames(60);
        ASSERT_EQ(results.size(), c.answeredLater ? 1u : 0u);
        if (c.answeredLater) {
            EXPECT_EQ(results[0].status, c.status);
        }
        // Respond returns true only when it had something to answer. For the other rows it must
        // also add nothing, so the single result expected next holds for every row.
        EXPECT_EQ(store.Respond(PurchaseStatus::Completed), c.answer == Answer::Never)
            << "only an unanswered purchase can be answered by hand";
        EXPECT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].status, c.status);
        EXPECT_EQ(store.purchases, std::vector<std::string>{"p"});
        EXPECT_EQ(store.GetPrice("p"), "$1.00");
        EXPECT_EQ(store.GetPrice("q"), "") << "the fake sells only what it lists";
    }
}

TEST_F(StoreTest, ALateAnswerOfAStoreThatIsGoneIsDropped) {
    {
        platform::FakeStore store;
        store.lateSeconds = 0.5f;
        // The store leaves scope with its answer still due. The callback points to the fixture,
        // which lives on, so an answer that came through after all would be seen in results.
        store.Purchase("p", Record());
    }
    Frames(60);
    EXPECT_TRUE(results.empty());
}

TEST_F(StoreTest, TheGameUsesTheSandboxUntilAFakeIsInstalled) {
    // dynamic_cast on a pointer gives null when the object is of another type, so each check names
    // the kind of store in use.
    EXPECT_NE(dynamic_cast<SandboxStore*>(&platform::Store()), nullptr);
    platform::InstallStore(std::make_unique<platform::FakeStore>());
    EXPECT_NE(dynamic_cast<platform::FakeStore*>(&platform::Store()), nullptr);
    // Installing null brings the sandbox back. It also keeps the fake from staying installed after
    // this test.
    platform::InstallStore(nullptr);
    EXPECT_NE(dynamic_cast<SandboxStore*>(&platform::Store()), nullptr);
}

}  // namespace
