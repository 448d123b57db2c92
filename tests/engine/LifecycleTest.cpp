/*
 * Checks the order in which the engine calls component callbacks, by comparing exact lists of
 * recorded events. Recorder components append to one global list, the tests advance time with
 * Step, and Take hands over the events since the last look. Later tests cover an exception thrown
 * in Update, finding objects, and positions under a transformed parent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Global so that events recorded during destruction can still be read once the components are
// gone.
std::vector<std::string> g_events;

// Records every callback as "<name>.<callback>".
class Recorder : public Component {
public:
    explicit Recorder(std::string name) : name_(std::move(name)) {}
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void FixedUpdate() override { Add("FixedUpdate"); }
    // Records before running the hook, so whatever the hook causes appears after this component's
    // own Update entry.
    void Update() override {
        Add("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    void OnApplicationPause(bool p) override { Add(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Add("Quit"); }
    // Optional; lets a test create or destroy objects in the middle of a frame.
    std::function<void()> onUpdate;

private:
    void Add(const char* what) { g_events.push_back(name_ + "." + what); }
    std::string name_;
};

class Lifecycle : public testsupport::EngineTest {
protected:
    // A long fixed step keeps FixedUpdate out of the tests that are not about it.
    Lifecycle() {
        // The list outlives each test, so leftovers from the previous one are dropped here.
        g_events.clear();
        Time::SetFixedDeltaTime(10);
    }
    // Empties the list as it returns it, so a bare Take() discards setup events. The explicit
    // clear is needed because a moved-from vector has no guaranteed contents.
    std::vector<std::string> Take() {
        auto e = std::move(g_events);
        g_events.clear();
        return e;
    }
};

using Events = std::vector<std::string>;

TEST_F(Lifecycle, SceneObjectRunsCallbacksInOrder) {
    SceneManager::Register("S", [](Scene&) { GameObject::Create("a")->AddComponent<Recorder>("a"); });
    SceneManager::LoadScene("S");
    // Replaces the fixture's 10-second step. A frame of 0.02 then owes one fixed update, while the
    // following 0.01 is too short for another.
    Time::SetFixedDeltaTime(0.02f);
    app->Step(0.02);  // exactly one fixed step
    EXPECT_EQ(Take(), (Events{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    app->Step(0.01);  // no fixed step owed
    EXPECT_EQ(Take(), (Events{"a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
    auto* a = GameObject::Create("a")->AddComponent<Recorder>("a");
    bool made = false;
    a->onUpdate = [&] {
        // Limits the hook to one creation; otherwise every frame would add another b.
        if (made) return;
        made = true;
        GameObject::Create("b")->AddComponent<Recorder>("b");
    };
    app->Step(0.01);
    // Awake and OnEnable run at once inside AddComponent, hence their place between a's Update and
    // LateUpdate. b gets neither Start nor LateUpdate in this frame.
    EXPECT_EQ(Take(), (Events{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
    app->Step(0.01);
    // The waiting Start runs before the frame's first Update, even that of the older a.
    EXPECT_EQ(Take(), (Events{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(Lifecycle, DisableAndEnable) {
    auto* go = GameObject::Create("a");
    auto* child = GameObject::Create("c", go);
    go->AddComponent<Recorder>("a");
    auto* c = child->AddComponent<Recorder>("c");
    app->Step(0.01);
    Take();

    go->SetActive(false);  // the child goes inactive with its parent
    // The callbacks come from SetActive itself, parent first, without waiting for a Step.
    EXPECT_EQ(Take(), (Events{"a.OnDisable", "c.OnDisable"}));
    app->Step(0.01);
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    EXPECT_EQ(Take(), (Events{"a.OnEnable", "c.OnEnable"}));

    c->SetEnabled(false);
    app->Step(0.01);
    // Disabling the component leaves its object and the parent active, so a goes on. It has no
    // second Start after being enabled again.
    EXPECT_EQ(Take(), (Events{"c.OnDisable", "a.Update", "a.LateUpdate"}));

    // An object made inactive gets Awake only when it first becomes active.
    auto* late = GameObject::Create("late");
    // Must precede AddComponent; on an active object Awake would run as soon as the component was
    // added.
    late->SetActive(false);
    late->AddComponent<Recorder>("late");
    EXPECT_TRUE(Take().empty());
    late->SetActive(true);
    EXPECT_EQ(Take(), (Events{"late.Awake", "late.OnEnable"}));
}

TEST_F(Lifecycle, DestroyDuringUpdateTakesEffectAtEndOfFrame) {
    auto* a = GameObject::Create("a")->AddComponent<Recorder>("a");
    auto* bObj = GameObject::Create("b");
    bObj->AddComponent<Recorder>("b");
    // The handle can be asked after the destruction whether the object still exists, which a raw
    // pointer could not tell.
    Handle<GameObject> bHandle = bObj->handle();
    app->Step(0.01);
    Take();

    a->onUpdate = [&] { GameObject::Destroy(bHandle.get()); };
    app->Step(0.01);
    // b still updates in the frame it was destroyed in; it goes after LateUpdate.
    EXPECT_EQ(Take(), (Events{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_FALSE(bHandle);
    // Without this the next frame would call Destroy again through a handle whose object is gone.
    a->onUpdate = nullptr;
    app->Step(0.01);
    EXPECT_EQ(Take(), (Events{"a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, ApplicationEventsAndShutdown) {
    GameObject::Create("a")->AddComponent<Recorder>("a");
    app->Step(0.01);
    Take();
    app->SetPaused(true);
    app->SetPaused(false);
    app->Shutdown();
    // Quit reaches the component while it is still enabled; disabling and destruction follow.
    EXPECT_EQ(Take(), (Events{"a.Pause", "a.Resume", "a.Quit", "a.OnDisable", "a.OnDestroy"}));
}

// Throws whenever it is updated.
class Thrower : public Component {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(Lifecycle, ThrowingUpdateIsLoggedOnceAndFrameGoesOn) {
    GameObject::Create("bad")->AddComponent<Thrower>();
    GameObject::Create("good")->AddComponent<Recorder>("good");
    app->Step(0.01);
    app->Step(0.01);
    // Two frames give one message. The check does not tell whether the component stops being
    // updated or only the repeated message is dropped.
    EXPECT_EQ(log.CountContaining("boom", LogLevel::Error), 1);
    // Reads the list directly instead of through Take, because the next line counts in the same
    // events. Two updates show that the exception ended neither frame.
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "good.Update"), 2);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "good.LateUpdate"), 2);
}

TEST_F(Lifecycle, FindByNamePathAndType) {
    auto* canvas = GameObject::Create("Canvas");
    auto* popup = GameObject::Create("Popup", canvas);
    auto* button = GameObject::Create("ButtonPlay", popup);
    button->AddComponent<Recorder>("x");
    auto* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<Recorder>("y");
    hidden->SetActive(false);

    EXPECT_EQ(GameObject::FindPath("Canvas/Popup/ButtonPlay"), button);
    EXPECT_EQ(GameObject::FindPath("Canvas/Nope"), nullptr);
    EXPECT_EQ(GameObject::Find("ButtonPlay"), button);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);          // inactive objects are not found by name
    EXPECT_EQ(GameObject::FindPath("Hidden"), hidden);       // but are by path
    EXPECT_EQ(button->Path(), "Canvas/Popup/ButtonPlay");
    // Inactive objects are left out unless true is passed, which brings the count from 1 to 2.
    EXPECT_EQ(app->world().FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(app->world().FindObjectsOfType<Recorder>(true).size(), 2u);
}

TEST_F(Lifecycle, TransformComposesWithParent) {
    auto* parent = GameObject::Create("p");
    parent->transform().SetLocalPosition({1, 2, 0});
    parent->transform().SetLocalRotation(90);
    parent->transform().SetLocalScale({2, 2, 1});
    auto* child = GameObject::Create("c", parent);
    child->transform().SetLocalPosition({1, 0, 5});
    // Scale applies first, then rotation, then the parent's position: (1, 0) becomes (2, 0), turns
    // by 90 degrees to (0, 2) and lands at (1, 4). Depth stays 5, as the parent has z scale 1 and
    // z position 0.
    Vector3 p = child->transform().position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 4, 1e-5);
    EXPECT_NEAR(p.z, 5, 1e-5);

    // Reparenting keeps the world position.
    child->SetParent(nullptr);
    EXPECT_NEAR(child->transform().localPosition().y, 4, 1e-5);
    child->SetParent(parent);
    // Attaching again runs the steps backwards: (1, 4) less (1, 2) is (0, 2), turned back (2, 0),
    // halved (1, 0).
    EXPECT_NEAR(child->transform().localPosition().x, 1, 1e-5);
}

}  // namespace
