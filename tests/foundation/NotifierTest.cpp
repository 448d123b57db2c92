#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "analytics/CrashlyticsWrapper.h"
#include "foundation/Notifier.h"
#include "support/EngineFixture.h"

using CustomEventSystem::Notifier;
using CustomEventSystem::Subscription;

namespace {

struct Ping {
    int n;
};
struct Base {
    int n;
};
struct Derived : Base {};
struct SamePayload {
    int n;
};

// A plain object owned by a shared_ptr; records what it got, in one shared journal.
struct Listener : std::enable_shared_from_this<Listener> {
    explicit Listener(std::string name, std::vector<std::string>* journal = nullptr)
        : name(std::move(name)), journal(journal) {}
    void OnPing(const Ping& p) {
        got.push_back(p.n);
        if (journal) journal->push_back(name + std::to_string(p.n));
        if (onPing) onPing();
    }
    void OnBase(const Base& b) { got.push_back(100 + b.n); }
    void OnDerived(const Derived& d) { got.push_back(200 + d.n); }
    void OnSame(const SamePayload& s) { got.push_back(300 + s.n); }
    void Throw(const Ping&) { throw std::runtime_error("handler broke"); }

    std::string name;
    std::vector<std::string>* journal;
    std::vector<int> got;
    std::function<void()> onPing;
};

// The component pattern: subscribed while enabled.
class PingView : public engine::Component {
public:
    void OnEnable() override { Notifier::Instance().Subscribe(this, &PingView::OnPing); }
    void OnDisable() override { Notifier::Instance().Unsubscribe(this, &PingView::OnPing); }
    void OnPing(const Ping& p) { got.push_back(p.n); }
    std::vector<int> got;
};

// Forgets to leave: the bus must still never call it once it is destroyed.
class CarelessView : public engine::Component {
public:
    static inline int calls = 0;
    void Awake() override { Notifier::Instance().Subscribe(this, &CarelessView::OnPing); }
    void OnPing(const Ping&) { ++calls; }
};

// Tries to subscribe before it is owned by its object.
class EagerView : public engine::Component {
public:
    EagerView() { Notifier::Instance().Subscribe(this, &EagerView::OnPing); }
    void OnPing(const Ping&) { ++calls; }
    int calls = 0;
};

class NotifierTest : public testsupport::EngineTest {
protected:
    Notifier& bus = Notifier::Instance();
};

TEST_F(NotifierTest, BoundMethodIsOneHandlerPerTargetAndMethod) {
    auto a = std::make_shared<Listener>("a");
    bus.Subscribe(a.get(), &Listener::OnPing);
    bus.Subscribe(a.get(), &Listener::OnPing);
    bus.Notify(Ping{1});
    EXPECT_EQ(a->got, std::vector<int>{1}) << "a second subscribe is delivered once";

    bus.Unsubscribe(a.get(), &Listener::OnPing);  // a newly made, equal handler
    bus.Notify(Ping{2});
    EXPECT_EQ(a->got, std::vector<int>{1});

    auto b = std::make_shared<Listener>("b");
    bus.Subscribe(a.get(), &Listener::OnPing);
    bus.Subscribe(b.get(), &Listener::OnPing);
    bus.Unsubscribe(b.get(), &Listener::OnPing);
    bus.Notify(Ping{3});
    EXPECT_EQ(a->got, (std::vector<int>{1, 3})) << "another target's unsubscribe leaves this one";
    EXPECT_TRUE(b->got.empty());
    bus.Unsubscribe(a.get(), &Listener::OnPing);
}

TEST_F(NotifierTest, DeliveryIsByTheExactStaticType) {
    auto a = std::make_shared<Listener>("a");
    bus.Subscribe(a.get(), &Listener::OnBase);
    bus.Subscribe(a.get(), &Listener::OnDerived);
    Derived d;
    d.n = 1;
    bus.Notify(d);                            // as Derived
    bus.Notify<Base>(d);                      // as Base
    bus.Notify(SamePayload{2});               // nobody: same payload, other class
    bus.Notify(static_cast<Ping*>(nullptr));  // a missing message
    EXPECT_EQ(a->got, (std::vector<int>{201, 101}));
}

TEST_F(NotifierTest, DeliveryWalksACopyTakenBeforeTheFirstCall) {
    std::vector<std::string> journal;
    auto first = std::make_shared<Listener>("first", &journal);
    auto second = std::make_shared<Listener>("second", &journal);
    auto late = std::make_shared<Listener>("late", &journal);
    first->onPing = [&] {
        bus.Unsubscribe(second.get(), &Listener::OnPing);
        bus.Subscribe(late.get(), &Listener::OnPing);
    };
    bus.Subscribe(first.get(), &Listener::OnPing);
    bus.Subscribe(second.get(), &Listener::OnPing);
    bus.Notify(Ping{1});
    first->onPing = nullptr;
    bus.Notify(Ping{2});
    EXPECT_EQ(journal, (std::vector<std::string>{"first1", "second1", "first2", "late2"}));
    bus.Unsubscribe(first.get(), &Listener::OnPing);
    bus.Unsubscribe(late.get(), &Listener::OnPing);
}

TEST_F(NotifierTest, AThrowingHandlerIsReportedOnceAndTheOthersStillRun) {
    auto bad = std::make_shared<Listener>("bad");
    auto good = std::make_shared<Listener>("good");
    bus.Subscribe(bad.get(), &Listener::Throw);
    bus.Subscribe(good.get(), &Listener::OnPing);
    Subscription lambda = bus.Subscribe<Ping>([](const Ping&) { throw 42; });  // not even an exception
    EXPECT_NO_THROW(bus.Notify(Ping{7}));
    EXPECT_EQ(good->got, std::vector<int>{7});
    EXPECT_EQ(log.CountContaining(CrashlyticsWrapper::kReporterPrefix), 2);
    EXPECT_EQ(log.CountContaining("handler broke", engine::LogLevel::Error), 1);
    bus.Unsubscribe(bad.get(), &Listener::Throw);
    bus.Unsubscribe(good.get(), &Listener::OnPing);
}

TEST_F(NotifierTest, DestroyedTargetsAreNeverCalled) {
    auto plain = std::make_shared<Listener>("plain");
    bus.Subscribe(plain.get(), &Listener::OnPing);
    plain.reset();  // freed without leaving

    CarelessView::calls = 0;
    auto* object = engine::GameObject::Create("Careless");
    object->AddComponent<CarelessView>();
    bus.Notify(Ping{1});
    EXPECT_EQ(CarelessView::calls, 1);
    engine::GameObject::Destroy(object);
    Frames(1);
    bus.Notify(Ping{2});  // under ASan a call through a stale pointer would fail here
    EXPECT_EQ(CarelessView::calls, 1);
    EXPECT_EQ(bus.SubscriberCount<Ping>(), 0u);
}

TEST_F(NotifierTest, ComponentsHearWhileEnabled) {
    auto* object = engine::GameObject::Create("View");
    auto* view = object->AddComponent<PingView>();
    bus.Notify(Ping{1});
    object->SetActive(false);
    bus.Notify(Ping{2});
    object->SetActive(true);
    bus.Notify(Ping{3});
    EXPECT_EQ(view->got, (std::vector<int>{1, 3}));
}

TEST_F(NotifierTest, SubscribingBeforeTheTargetIsOwnedIsRefused) {
    auto* view = engine::GameObject::Create("Eager")->AddComponent<EagerView>();
    bus.Notify(Ping{1});
    EXPECT_EQ(view->calls, 0);
    EXPECT_EQ(log.CountContaining("cannot subscribe", engine::LogLevel::Error), 1);
}

TEST_F(NotifierTest, SubscriptionTokenEndsWithItsOwner) {
    std::vector<int> got;
    {
        Subscription s = bus.Subscribe<Ping>([&](const Ping& p) { got.push_back(p.n); });
        bus.Notify(Ping{1});
        Subscription moved = std::move(s);
        EXPECT_FALSE(s.active());
        bus.Notify(Ping{2});
    }
    bus.Notify(Ping{3});
    EXPECT_EQ(got, (std::vector<int>{1, 2}));
}

TEST_F(NotifierTest, ACallableReleasedDuringADeliveryIsNotCalledByIt) {
    // The owner of the second lambda goes away in the first handler: its captures are gone too.
    auto owner = std::make_unique<std::vector<int>>();
    Subscription second;
    Subscription first = bus.Subscribe<Ping>([&](const Ping&) {
        second.Reset();
        owner.reset();
    });
    second = bus.Subscribe<Ping>([&owner](const Ping& p) { owner->push_back(p.n); });
    bus.Notify(Ping{1});
    EXPECT_EQ(owner, nullptr);
}

}  // namespace
