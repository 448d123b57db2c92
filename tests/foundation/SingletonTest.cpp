/*
 * Checks which copy a singleton lookup returns, and when copies are created, replaced or refused,
 * for scene-bound, persistent, self-creating, asset-backed and plain singletons. The component
 * scenarios sit in a table of lambdas run by one parameterised test, and they place copies, load
 * scenes and step frames. Shared counters record what the copies did, since a destroyed copy can
 * no longer be asked. Instance() itself affects the outcome: whether it was called before a second
 * copy appears decides how that copy is treated.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/IMonoSingletonPreferNewInstance.h"
#include "foundation/ISelfInstantiatingMonoSingleton.h"
#include "foundation/MonoSingleton.h"
#include "foundation/PersistentMonoSingleton.h"
#include "foundation/ScriptableSingletonObject.h"
#include "foundation/Singleton.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::SceneManager;

namespace {

// Shared by several classes and never reduced, so SingletonCases zeroes it before each case.
int g_awakes = 0;  // OnAwake calls of every test singleton

// Lives and dies with its scene; never created on demand.
class SceneSingleton : public MonoSingleton<SceneSingleton> {
protected:
    void OnAwake() override { ++g_awakes; }
};

// Kept across scenes; must be placed in a scene.
class PlacedManager : public PersistentMonoSingleton<PlacedManager> {
protected:
    void OnAwake() override { ++g_awakes; }
};

// A second copy replaces the first.
class NewestWins : public MonoSingleton<NewestWins>, public IMonoSingletonPreferNewInstance {
public:
    // Tells whether this particular copy ran OnAwake, which the shared counter cannot show.
    bool awoken = false;

protected:
    void OnAwake() override {
        ++g_awakes;
        awoken = true;
    }
};

namespace tools {
// Created on demand, kept across scenes; its OnAwake asks for the instance again.
class SelfMadeManager : public PersistentMonoSingleton<SelfMadeManager>,
                        public ISelfInstantiatingMonoSingleton {
public:
    // What Instance() returned during this copy's own OnAwake.
    SelfMadeManager* seenInAwake = nullptr;

protected:
    void OnAwake() override {
        ++g_awakes;
        // Asks again while creation is still under way. The lookup has to find the copy being
        // woken, otherwise it would create another one, which would ask again in turn.
        seenInAwake = Instance();
    }
};
}  // namespace tools
using tools::SelfMadeManager;

namespace journey {
// A settings asset.
class JourneySettings : public ScriptableSingletonObject<JourneySettings> {
public:
    int32_t firstStep = 0;
    template <class F>
    void JsonFields(F& f) {
        f.field("firstStep", firstStep);
    }
};
}  // namespace journey
using journey::JourneySettings;

// A shipped assets folder of the test's own, with `copies` assets of JourneySettings.
class AssetFolder {
public:
    // Always writes an asset of another type, which the search must ignore. With 1 copy there is
    // Journey.json holding firstStep 4, and with 2 there is also Map/Journey.json holding 5, so
    // the search has to enter subfolders to notice it. Counts above 2 would only overwrite the
    // second file.
    explicit AssetFolder(int copies) : previous_(engine::Paths::AssetsFolder()) {
        auto folder = dir_.path() / "Resources" / "ScriptableObjects";
        std::filesystem::create_directories(folder / "Map");
        std::ofstream(folder / "Other.json") << R"({"$type": "OtherSettings", "firstStep": 9})";
        for (int i = 0; i < copies; ++i)
            std::ofstream(folder / (i ? "Map/Journey.json" : "Journey.json"))
                << R"({"$type": "JourneySettings", "firstStep": )" << 4 + i << "}";
        engine::Paths::SetAssetsFolder(dir_.str());
        // Follows the folder change so that no instance cached from the earlier folder answers the
        // next lookup.
        JourneySettings::ResetForTests();
    }
    // The body runs before the members are destroyed, so the old path is back before the temporary
    // folder is removed.
    ~AssetFolder() {
        JourneySettings::ResetForTests();
        engine::Paths::SetAssetsFolder(previous_);
    }

private:
    testsupport::TempDir dir_;
    std::string previous_;
};

template <class T>
T* Place(const std::string& name) {
    // AddComponent wakes the component, so a duplicate may already have been turned away when this
    // returns. Such a pointer must not be used after the next frame.
    return GameObject::Create(name)->AddComponent<T>();
}

// Looks at the roots of the persistent scene as well, because kept objects are not among those of
// the active one. Objects already marked as destroyed are skipped.
int CountObjects(const std::string& name) {
    int n = 0;
    for (auto* s : {&engine::World::Current().activeScene(), &engine::World::Current().persistentScene()})
        for (auto& root : s->roots())
            if (root->name() == name && !root->IsDestroyed()) ++n;
    return n;
}

// The app is passed as a reference to its owning pointer, so a scenario can shut it down and put a
// new one in its place.
struct SingletonCase {
    const char* name;
    std::function<void(std::unique_ptr<engine::App>& app)> run;
};
[[maybe_unused]] void PrintTo(const SingletonCase& c, std::ostream* os) {
    *os << c.name;
}

class SingletonCases : public testsupport::EngineTest, public ::testing::WithParamInterface<SingletonCase> {
protected:
    void SetUp() override { g_awakes = 0; }
    void RunCase(const SingletonCase& c) { c.run(app); }
};

// Scene loads and object destruction take effect during a step, so the scenarios call this before
// checking what is left.
void Frame(std::unique_ptr<engine::App>& app) {
    app->Step(1.0 / 60.0);
}

// Each name becomes part of a gtest test name, so it must be unique and use only letters, digits
// and underscores.
const SingletonCase kCases[] = {
    {"TwoCopiesAtFirstInstanceKeepTheFirst",
     [](std::unique_ptr<engine::App>& app) {
         auto* first = Place<SceneSingleton>("First");
         auto* second = Place<SceneSingleton>("Second");
         // The handle turns false once the object is gone, whereas the raw pointer would dangle.
         auto secondObject = second->gameObject().handle();
         EXPECT_EQ(SceneSingleton::Instance(), first);
         Frame(app);
         EXPECT_FALSE(secondObject) << "the second copy's whole object goes";
         EXPECT_EQ(SceneSingleton::Instance(), first);
         EXPECT_EQ(g_awakes, 2) << "both woke before anyone asked";
     }},
    {"CachedPersistentCopyStaysAcrossASceneWithAnotherCopy",
     [](std::unique_ptr<engine::App>& app) {
         SceneManager::Register("Level", [](engine::Scene&) { Place<PlacedManager>("SceneCopy"); });
         // Asking for the instance before the scene loads makes this the known copy, and that is
         // what lets the later one recognise itself as a duplicate. The next case leaves the
         // question out.
         auto* kept = Place<PlacedManager>("Kept");
         ASSERT_EQ(PlacedManager::Instance(), kept);
         EXPECT_TRUE(kept->gameObject().IsPersistent());
         SceneManager::LoadScene("Level");
         Frame(app);
         Frame(app);
         EXPECT_EQ(CountObjects("SceneCopy"), 0) << "the scene's copy destroyed itself on creation";
         EXPECT_EQ(PlacedManager::Instance(), kept);
         EXPECT_EQ(g_awakes, 1) << "the duplicate ran no OnAwake";
     }},
    {"UncachedPersistentCopiesLiveUntilTheFirstInstance",
     [](std::unique_ptr<engine::App>& app) {
         SceneManager::Register("Level", [](engine::Scene&) { Place<PlacedManager>("SceneCopy"); });
         // No lookup has happened yet, so the scene's copy has nothing to lose against. The first
         // Instance() call settles it and removes the other copy by the next frame.
         auto* older = Place<PlacedManager>("Older");
         SceneManager::LoadScene("Level");
         Frame(app);
         EXPECT_EQ(CountObjects("SceneCopy"), 1) << "nobody asked yet: both live";
         EXPECT_EQ(PlacedManager::Instance(), older) << "the first copy found is kept";
         Frame(app);
         EXPECT_EQ(CountObjects("SceneCopy"), 0);
     }},
    {"PreferNewInstanceReplacesTheOldCopy",
     [](std::unique_ptr<engine::App>& app) {
         auto* old = Place<NewestWins>("Old");
         ASSERT_EQ(NewestWins::Instance(), old);
         auto oldObject = old->gameObject().handle();
         // Here the rule is reversed: although Old is already the known instance, it is the one
         // destroyed, and lookups give Fresh after the frame.
         auto* fresh = Place<NewestWins>("Fresh");
         EXPECT_TRUE(fresh->awoken) << "the new copy runs its OnAwake";
         Frame(app);
         EXPECT_FALSE(oldObject);
         EXPECT_EQ(NewestWins::Instance(), fresh) << "found once the old one is gone";
     }},
    {"SelfInstantiatingIsCreatedNamedAfterItsClassAndSurvivesScenes",
     [](std::unique_ptr<engine::App>& app) {
         SceneManager::Register("Map", [](engine::Scene&) {});
         SceneManager::Register("Level", [](engine::Scene&) {});
         SelfMadeManager* made = SelfMadeManager::Instance();
         ASSERT_NE(made, nullptr);
         EXPECT_EQ(made->gameObject().name(), "SelfMadeManager") << "no namespace in the name";
         EXPECT_EQ(made->seenInAwake, made) << "OnAwake asking for the instance finds the new copy";
         EXPECT_EQ(g_awakes, 1);
         for (const char* scene : {"Map", "Level"}) {
             SceneManager::LoadScene(scene);
             Frame(app);
             EXPECT_EQ(SelfMadeManager::Instance(), made) << scene;
         }
         EXPECT_EQ(CountObjects("SelfMadeManager"), 1);
     }},
    {"SceneSingletonOutsideItsSceneIsNoneAndCreatesNothing",
     [](std::unique_ptr<engine::App>& app) {
         SceneManager::Register("Game", [](engine::Scene&) { Place<SceneSingleton>("KMain"); });
         SceneManager::Register("Map", [](engine::Scene&) {});
         SceneManager::LoadScene("Game");
         Frame(app);
         ASSERT_NE(SceneSingleton::Instance(), nullptr);
         SceneManager::LoadScene("Map");
         Frame(app);
         // The count before and after shows that a failed lookup adds no hidden object: only
         // self-instantiating types may create themselves.
         size_t before = engine::World::Current().componentCount();
         EXPECT_EQ(SceneSingleton::Instance(), nullptr);
         EXPECT_EQ(engine::World::Current().componentCount(), before);
         EXPECT_EQ(engine::World::Current().activeScene().rootCount(), 0);
     }},
    {"InstanceAfterTheQuitCallbackIsNoneWhileTheObjectStillExists",
     [](std::unique_ptr<engine::App>& app) {
         auto* copy = Place<PlacedManager>("Manager");
         ASSERT_EQ(PlacedManager::Instance(), copy);
         auto handle = copy->handle<PlacedManager>();
         bool asked = false;
         // Quit handlers run inside Shutdown while objects still exist. Instance() already returns
         // none there, so code running at quit cannot pick up an object that is about to go.
         engine::App::Current().AddQuitHandler([&] {
             asked = true;
             EXPECT_TRUE(handle) << "still alive during the quit handlers";
             EXPECT_EQ(PlacedManager::Instance(), nullptr);
             EXPECT_EQ(SelfMadeManager::Instance(), SelfMadeManager::Instance())
                 << "other types are unaffected";
         });
         app->Shutdown();
         EXPECT_TRUE(asked);
         EXPECT_EQ(PlacedManager::Instance(), nullptr) << "never cleared within the run";
         // The next run starts afresh.
         app.reset();
         app = std::make_unique<engine::App>();
         auto* next = Place<PlacedManager>("Manager");
         EXPECT_EQ(PlacedManager::Instance(), next);
     }},
    {"SettingsAssetFoundOnceIsLoadedAndKept",
     [](std::unique_ptr<engine::App>&) {
         AssetFolder assets(1);
         JourneySettings* settings = JourneySettings::Instance();
         ASSERT_NE(settings, nullptr);
         EXPECT_EQ(settings->firstStep, 4);
         EXPECT_EQ(JourneySettings::Instance(), settings);
     }},
    {"SettingsAssetMissingRaisesAnError",
     [](std::unique_ptr<engine::App>&) {
         AssetFolder assets(0);
         // The message is checked at its start and for its ending, and the part between is left
         // open, since compilers spell the anonymous namespace in a type name differently.
         try {
             JourneySettings::Instance();
             ADD_FAILURE() << "a missing asset raises an error";
         } catch (const std::runtime_error& e) {
             std::string message = e.what();
             EXPECT_EQ(message.rfind("ScriptableSingleton<", 0), 0u) << message;
             EXPECT_NE(message.find("journey::JourneySettings> - No asset found in Resources folder."),
                       std::string::npos)
                 << message;
         }
     }},
    {"SettingsAssetFoundTwiceIsNoneOnEveryCall",
     [](std::unique_ptr<engine::App>&) {
         // Two matching assets are ambiguous, so neither is chosen. The failure is not remembered
         // as a result: both calls return none and each logs its own error.
         AssetFolder assets(2);
         engine::LogCapture log;
         EXPECT_EQ(JourneySettings::Instance(), nullptr);
         EXPECT_EQ(JourneySettings::Instance(), nullptr);
         EXPECT_EQ(log.CountContaining("Multiple assets found in Resources folder.", engine::LogLevel::Error),
                   2);
     }},
};

TEST_P(SingletonCases, Behaves) {
    RunCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(MonoSingleton, SingletonCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A duplicate that loses must not run as a live copy before it goes.
class CountsItsFrames : public PersistentMonoSingleton<CountsItsFrames> {
public:
    // Static, so the counts outlive the duplicate, and shared by both copies, so the test has to
    // separate the kept copy's share.
    static inline int enables = 0, starts = 0, updates = 0;
    void OnEnable() override { ++enables; }
    void Start() override { ++starts; }
    void Update() override { ++updates; }
};

class MonoSingletonDuplicate : public testsupport::EngineTest {};

TEST_F(MonoSingletonDuplicate, LosingNeverEnablesStartsOrUpdates) {
    auto* kept = Place<CountsItsFrames>("Kept");
    ASSERT_EQ(CountsItsFrames::Instance(), kept);
    // Lets the kept copy finish its own enable and start before the counters are zeroed. After
    // that, two frames must give exactly 2 updates, and a third would come from the duplicate.
    Frames(1);
    CountsItsFrames::enables = CountsItsFrames::starts = CountsItsFrames::updates = 0;
    Place<CountsItsFrames>("Duplicate");
    Frames(2);
    EXPECT_EQ(CountsItsFrames::enables, 0);
    EXPECT_EQ(CountsItsFrames::starts, 0);
    EXPECT_EQ(CountsItsFrames::updates, 2) << "only the kept copy updates";
    EXPECT_EQ(CountObjects("Duplicate"), 0);
}

// The quit flag goes up only for a copy live at the quit, found whether or not it was asked for.
class MonoSingletonQuit : public testsupport::EngineTest {};

// Handlers switch the copy back on during the quit, so what Instance() returns depends on its
// state when the quit began. A disabled component or an inactive object does not raise the flag,
// and the copy is found again.
TEST_F(MonoSingletonQuit, CountsOnlyACopyLiveWhenTheAppQuits) {
    struct Case {
        const char* name;
        std::function<void(PlacedManager&)> before;
        bool quitting;
    };
    const Case cases[] = {
        {"live, never asked for", [](PlacedManager&) {}, true},
        {"disabled", [](PlacedManager& copy) { copy.SetEnabled(false); }, false},
        {"its object switched off", [](PlacedManager& copy) { copy.gameObject().SetActive(false); }, false},
    };
    for (const Case& c : cases) {
        app.reset();
        app = std::make_unique<engine::App>();
        auto* copy = Place<PlacedManager>("Manager");
        c.before(*copy);
        // Starts as the copy, so the null expected in the first case can only come from the lookup
        // in the handler.
        PlacedManager* seen = copy;
        engine::App::Current().AddQuitHandler([&] {
            // Switched back on, the copy is found again unless the type is quitting.
            copy->gameObject().SetActive(true);
            copy->SetEnabled(true);
            seen = PlacedManager::Instance();
        });
        app->Shutdown();
        EXPECT_EQ(seen, c.quitting ? nullptr : copy) << c.name;
    }
}

// A plain TEST has no fixture and so no app. Even the self-instantiating type must return none
// here, as there is no world to create an object in.
TEST(MonoSingletonWithoutAWorld, IsNone) {
    EXPECT_EQ(SceneSingleton::Instance(), nullptr);
    EXPECT_EQ(SelfMadeManager::Instance(), nullptr);
}

struct Counted {
    static inline std::atomic<int> made{0};
    // The pause keeps the constructor running while other threads arrive, so a lookup without
    // proper locking would very likely build more than one object.
    Counted() {
        ++made;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
};

TEST(Singleton, ManyThreadsCreateOneObject) {
    std::vector<std::thread> threads;
    std::vector<Counted*> seen(8);
    // Each thread writes only its own slot, so the vector needs no lock. The index is captured by
    // value because the loop goes on changing it.
    for (int i = 0; i < 8; ++i) threads.emplace_back([&, i] { seen[i] = &Singleton<Counted>::Instance(); });
    // All threads must have finished before the slots are read.
    for (auto& th : threads) th.join();
    EXPECT_EQ(Counted::made.load(), 1);
    for (auto* p : seen) EXPECT_EQ(p, seen[0]);
}

}  // namespace
