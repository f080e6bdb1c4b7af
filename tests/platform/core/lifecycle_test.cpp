#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"

using namespace rs;

namespace {

// Records every lifecycle call of every recorder into one shared journal.
struct Journal {
    std::vector<std::string> lines;
    void add(const std::string& who, const char* what) { lines.push_back(who + "." + what); }
};

struct Recorder : Component {
    Recorder(Journal& j, std::string n) : journal(j), name(std::move(n)) {}
    Journal& journal;
    std::string name;
    Recorder* partner = nullptr;
    void awake() override {
        journal.add(name, "awake");
        // Partners made later in the same scene already exist here.
        if (auto* o = scene().find(name == "a" ? "B" : "A")) partner = o->getComponent<Recorder>();
    }
    void start() override { journal.add(name, "start"); }
    void fixedUpdate() override { journal.add(name, "fixed"); }
    void update() override { journal.add(name, "update"); }
    void lateUpdate() override { journal.add(name, "late"); }
    void onDestroy() override { journal.add(name, "destroy"); }
};

}  // namespace

TEST(Lifecycle, AwakeWholeSceneFirstThenStartBeforeFirstUpdate) {
    Journal j;  // outlives the engine, whose objects write to it on the way out
    Engine e;
    e.scenes().add("one", [&](Scene& s) {
        s.createObject("A").addComponent<Recorder>(j, "a");
        s.createObject("B").addComponent<Recorder>(j, "b");
    });
    e.scenes().add("two", [&](Scene& s) { s.createObject("C").addComponent<Recorder>(j, "c"); });
    ASSERT_TRUE(e.scenes().loadNow("one"));
    auto* a = e.scene().find("A")->getComponent<Recorder>();
    EXPECT_NE(a->partner, nullptr);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.awake", "b.awake"}));

    j.lines.clear();
    e.time().fixedDeltaTime = 1.0f / 60.0f;
    e.frame(1.0 / 60.0);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.start", "b.start", "a.fixed", "b.fixed",
                                                 "a.update", "b.update", "a.late", "b.late"}));

    // A load is deferred to the end of the frame; the old scene is destroyed first.
    j.lines.clear();
    e.scenes().load("two");
    EXPECT_EQ(e.scenes().activeSceneName(), "one");
    e.time().fixedDeltaTime = 0;
    e.frame(1.0 / 60.0);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.update", "b.update", "a.late", "b.late",
                                                 "a.destroy", "b.destroy", "c.awake"}));
    EXPECT_EQ(e.scenes().activeSceneName(), "two");
    EXPECT_EQ(e.scene().find("A"), nullptr);
}

TEST(Lifecycle, UnknownSceneLogsAndKeepsCurrent) {
    Engine e;
    e.scenes().add("one", [](Scene& s) { s.createObject("X"); });
    e.scenes().loadNow("one");
    LogCapture log;
    e.scenes().load("nope");
    e.scenes().load(7);
    e.frame(1.0 / 60);
    EXPECT_EQ(log.count(LogLevel::Error), 2);
    EXPECT_EQ(e.scenes().activeSceneName(), "one");
    EXPECT_NE(e.scene().find("X"), nullptr);
}

// A builder that gives up leaves one error line naming its scene, nothing of what it made,
// and the scene that was there built again; a second try fails the same way.
TEST(Lifecycle, SceneWhoseBuilderGivesUpLogsOnceAndKeepsCurrent) {
    Journal j;  // outlives the engine, whose objects write to it on the way out
    Engine e;
    e.scenes().add("one", [&](Scene& s) { s.createObject("X").addComponent<Recorder>(j, "x"); });
    e.scenes().add("broken", [&](Scene& s) {
        s.createObject("Half").addComponent<Recorder>(j, "half");
        throw SceneBuildError("Thing.link is not set");
    });
    ASSERT_TRUE(e.scenes().loadNow("one"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        LogCapture log;
        j.lines.clear();
        e.scenes().load("broken");
        e.frame(1.0 / 60);
        ASSERT_EQ(log.count(LogLevel::Error), 1);
        EXPECT_EQ(log.count("Scene 'broken' couldn't be built: Thing.link is not set"), 1);
        EXPECT_EQ(e.scenes().activeSceneName(), "one");
        EXPECT_EQ(e.scene().find("Half"), nullptr);
        EXPECT_NE(e.scene().find("X"), nullptr);
        EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "half.awake"), 0);
        EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "x.awake"), 1);
    }
}

TEST(Lifecycle, PersistentObjectsSurviveLoadsAndFindSeesThem) {
    Journal j;  // outlives the engine, whose objects write to it on the way out
    Engine e;
    e.scenes().add("one", [&](Scene& s) {
        auto& keeper = s.createObject("Keeper");
        keeper.addComponent<Recorder>(j, "k");
        s.createObject("Child", &keeper.transform());
        s.dontDestroyOnLoad(keeper);
    });
    e.scenes().add("two", [](Scene& s) { s.createObject("Other"); });
    e.scenes().loadNow("one");
    e.scenes().loadNow("two");
    EXPECT_NE(e.scene().find("Keeper"), nullptr);
    EXPECT_NE(e.scene().find("Child"), nullptr);
    EXPECT_NE(e.scene().findObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "k.destroy"), 0);
}

TEST(Lifecycle, DestroyIsDeferredAndDelayedDestroyCountsGameTime) {
    Journal j;  // outlives the engine, whose objects write to it on the way out
    Engine e;
    auto& a = e.scene().createObject("A");
    a.addComponent<Recorder>(j, "a");
    auto& b = e.scene().createObject("B");
    b.addComponent<Recorder>(j, "b");
    e.scene().destroy(a);
    EXPECT_NE(e.scene().find("A"), nullptr) << "still there until the end of the frame";
    e.frame(1.0 / 60);
    EXPECT_EQ(e.scene().find("A"), nullptr);

    e.scene().destroy(b, 0.5);
    e.time().timeScale = 0;
    e.runFrames(120);
    EXPECT_NE(e.scene().find("B"), nullptr) << "paused game time holds a delayed destroy";
    e.time().timeScale = 1;
    e.runFrames(29);
    EXPECT_NE(e.scene().find("B"), nullptr);
    e.runFrames(2);
    EXPECT_EQ(e.scene().find("B"), nullptr);
}

TEST(Lifecycle, InstantiateWakesCopyAndInactiveObjectsAreSkipped) {
    Journal j;  // outlives the engine, whose objects write to it on the way out
    Engine e;
    Prefab prefab = [&](Scene& s) -> GameObject& {
        auto& root = s.createObject("Effect");
        root.addComponent<Recorder>(j, "fx");
        return root;
    };
    auto& fx = e.scene().instantiate(prefab, {1, 2, 3}, Quaternion::euler(0, 90, 0));
    EXPECT_EQ(j.lines, (std::vector<std::string>{"fx.awake"}));
    EXPECT_FLOAT_EQ(fx.transform().position().y, 2);
    fx.setActive(false);
    EXPECT_EQ(e.scene().find("Effect"), nullptr);
    EXPECT_EQ(e.scene().findObjectOfType<Recorder>(), nullptr);
    e.frame(1.0 / 60);
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "fx.update"), 0);
    fx.setActive(true);
    e.frame(1.0 / 60);
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "fx.update"), 1);
}

// The scene skips its start pass while nothing could have become ready to start; each way a
// waiting component becomes ready still starts it before its first update, however many
// frames went by without a start.
TEST(Lifecycle, AComponentReadyLateStartsBeforeItsFirstUpdate) {
    struct Case {
        const char* how;
        std::function<Recorder*(Scene&, Journal&)> make;  // waiting, not yet startable
        std::function<void(Recorder&)> ready;
    };
    std::vector<Case> cases = {
        {"enabled later",
         [](Scene& s, Journal& j) {
             auto& r = s.createObject("X").addComponent<Recorder>(j, "x");
             r.setEnabled(false);
             return &r;
         },
         [](Recorder& r) { r.setEnabled(true); }},
        {"its object activated later",
         [](Scene& s, Journal& j) {
             auto& o = s.createObject("X");
             o.setActive(false);
             return &o.addComponent<Recorder>(j, "x");
         },
         [](Recorder& r) { r.gameObject().setActive(true); }},
        {"added to a running object",
         [](Scene& s, Journal& j) {
             return &s.createObject("X").addComponent<Recorder>(j, "idle");
         },
         [](Recorder& r) { r.gameObject().addComponent<Recorder>(r.journal, "x"); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.how);
        Journal j;
        Engine e;
        e.time().fixedDeltaTime = 1.0f / 60.0f;
        Recorder* r = c.make(e.scene(), j);
        for (int i = 0; i < 3; ++i) e.frame(1.0 / 60.0);
        EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "x.start"), 0);
        c.ready(*r);
        auto from = j.lines.size();
        e.frame(1.0 / 60.0);
        std::vector<std::string> frame(j.lines.begin() + from, j.lines.end());
        ASSERT_FALSE(frame.empty());
        EXPECT_EQ(frame.front(), "x.start");
        EXPECT_EQ(std::count(frame.begin(), frame.end(), "x.update"), 1);
    }
}

// A pass skips an object once every component on it has shown it has nothing to do there;
// one that still has work keeps its object in every pass, whether it sits beside idle ones
// from the start or comes later to an object the passes had given up on.
TEST(Lifecycle, APassKeepsEveryObjectWithAComponentThatRunsIt) {
    struct Case {
        const char* how;
        std::function<void(GameObject&, Journal&)> before, after;  // before and after 2 frames
    };
    auto idle = [](GameObject& o, Journal&) { o.addComponent<Component>(); };
    auto recorder = [](GameObject& o, Journal& j) { o.addComponent<Recorder>(j, "x"); };
    std::vector<Case> cases = {
        {"beside an idle one",
         [&](GameObject& o, Journal& j) {
             idle(o, j);
             recorder(o, j);
         },
         nullptr},
        {"before an idle one",
         [&](GameObject& o, Journal& j) {
             recorder(o, j);
             idle(o, j);
         },
         nullptr},
        {"added after the idle one was skipped", idle, recorder},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.how);
        Journal j;
        Engine e;
        e.time().fixedDeltaTime = 1.0f / 60.0f;
        auto& o = e.scene().createObject("X");
        c.before(o, j);
        for (int i = 0; i < 2; ++i) e.frame(1.0 / 60.0);
        if (c.after) c.after(o, j);
        auto from = j.lines.size();
        for (int i = 0; i < 2; ++i) e.frame(1.0 / 60.0);
        std::vector<std::string> last(j.lines.begin() + from, j.lines.end());
        for (const char* pass : {"x.fixed", "x.update", "x.late"})
            EXPECT_EQ(std::count(last.begin(), last.end(), pass), 2) << pass;
    }
}

// The objects the update pass walks: those with a component that still runs it, in scene
// order. An object whose components all keep the base update leaves after its first frame,
// a freed one goes at once, one given a runner joins.
TEST(Lifecycle, TheUpdatePassListFollowsTheScene) {
    Journal j;
    Engine e;
    auto& a = e.scene().createObject("A");
    a.addComponent<Recorder>(j, "a");
    auto& idle = e.scene().createObject("Idle");
    idle.addComponent<Component>();
    auto& b = e.scene().createObject("B");
    b.addComponent<Recorder>(j, "b");
    auto list = [&] { return e.scene().runners(Component::kUpdate); };
    for (int i = 0; i < 3; ++i) e.frame(1.0 / 60);
    EXPECT_EQ(list(), (std::vector<GameObject*>{&a, &b}));
    e.scene().destroy(a);
    e.frame(1.0 / 60);
    EXPECT_EQ(list(), (std::vector<GameObject*>{&b}));
    idle.addComponent<Recorder>(j, "late");
    EXPECT_EQ(list(), (std::vector<GameObject*>{&idle, &b}));
    auto from = j.lines.size();
    e.frame(1.0 / 60);
    std::vector<std::string> last(j.lines.begin() + from, j.lines.end());
    EXPECT_EQ(std::count(last.begin(), last.end(), "late.update"), 1);
}

// Whether an object is active in its hierarchy follows every flag and every new parent at
// once, however often it was asked before: moved under an inactive object, a running child
// stops updating; moved out again, it runs on.
TEST(Lifecycle, ActiveInHierarchyFollowsNewParentsAndFlags) {
    Journal j;
    Engine e;
    auto& off = e.scene().createObject("Off");
    auto& mid = e.scene().createObject("Mid", &off.transform());
    off.setActive(false);
    auto& c = e.scene().createObject("C");
    c.addComponent<Recorder>(j, "c");
    auto updates = [&] { return std::count(j.lines.begin(), j.lines.end(), "c.update"); };
    e.frame(1.0 / 60);
    ASSERT_EQ(updates(), 1);
    EXPECT_FALSE(mid.activeInHierarchy());
    c.transform().setParent(&mid.transform());
    EXPECT_FALSE(c.activeInHierarchy());
    e.frame(1.0 / 60);
    EXPECT_EQ(updates(), 1) << "under an inactive grandparent";
    off.setActive(true);
    EXPECT_TRUE(c.activeInHierarchy());
    mid.setActive(false);
    EXPECT_FALSE(c.activeInHierarchy());
    c.transform().setParent(nullptr);
    EXPECT_TRUE(c.activeInHierarchy());
    e.frame(1.0 / 60);
    EXPECT_EQ(updates(), 2);
}

TEST(Transform, ParentChainAndLookAt) {
    Engine e;
    auto& p = e.scene().createObject("P");
    auto& c = e.scene().createObject("C", &p.transform());
    p.transform().setPosition({10, 0, 0});
    p.transform().setRotation(Quaternion::euler(0, 90, 0));
    c.transform().setLocalPosition({0, 0, 1});
    Vector3 w = c.transform().position();
    EXPECT_NEAR(w.x, 11, 1e-5);
    EXPECT_NEAR(w.z, 0, 1e-5);
    c.transform().setPosition({10, 5, 0});
    EXPECT_NEAR(c.transform().localPosition().y, 5, 1e-5);
    c.transform().lookAt(Vector3{10, 5, 10});
    EXPECT_NEAR(c.transform().forward().z, 1, 1e-5);
    // Re-parenting keeps the world pose.
    c.transform().setParent(nullptr);
    EXPECT_NEAR(c.transform().position().y, 5, 1e-5);
}

namespace {

// Counts its own enable, disable and destroy calls, and keeps a routine running.
struct Watcher : Component {
    int enables = 0, disables = 0, destroys = 0;
    Component* destroyOnDestroy = nullptr;
    GameObject* destroyObjectOnDestroy = nullptr;
    bool deactivateInAwake = false;
    void awake() override {
        if (deactivateInAwake) gameObject().setActive(false);
    }
    void onEnable() override { ++enables; }
    void onDisable() override { ++disables; }
    void onDestroy() override {
        ++destroys;
        if (destroyOnDestroy) scene().destroy(*destroyOnDestroy);
        if (destroyObjectOnDestroy) scene().destroy(*destroyObjectOnDestroy);
    }
    Routine ticking() {
        for (;;) co_await nextFrame();
    }
};

}  // namespace

// Destroys requested from onDestroy, and survivors parented under a dying object, are
// finished properly: onDestroy once, routines stopped, nothing left pointing at freed memory.
TEST(Lifecycle, DestroysMadeWhileDestroyingAreCarriedThrough) {
    Engine e;
    auto& victim = e.scene().createObject("victim");
    auto& v = victim.addComponent<Watcher>();
    v.startRoutine(v.ticking());
    auto& killer = e.scene().createObject("killer");
    killer.addComponent<Watcher>().destroyObjectOnDestroy = &victim;
    auto& other = e.scene().createObject("other");
    auto& partner = other.addComponent<Watcher>();
    killer.getComponent<Watcher>()->destroyOnDestroy = &partner;
    e.scene().destroy(killer);
    e.scene().destroy(other);
    e.runFrames(3);
    EXPECT_EQ(e.scene().find("victim"), nullptr);
    EXPECT_EQ(e.scene().find("other"), nullptr);
    EXPECT_EQ(e.scheduler().routineCount(), 0u);

    auto& parent = e.scene().createObject("parent");
    auto& child = e.scene().createObject("child");
    e.scene().destroy(parent);
    child.transform().setParent(&parent.transform());
    e.runFrames(2);
    EXPECT_EQ(e.scene().find("child"), nullptr) << "a child goes with its parent";
}

TEST(Lifecycle, EnableCallsStayPaired) {
    Engine e;
    e.scenes().add("one", [](Scene& s) {
        auto& keep = s.createObject("keep");
        keep.addComponent<Watcher>();
        s.dontDestroyOnLoad(keep);
        auto& shy = s.createObject("shy");
        shy.addComponent<Watcher>().deactivateInAwake = true;
        shy.addComponent<Watcher>();
    });
    e.scenes().add("two", [](Scene& s) { s.find("keep")->addComponent<Watcher>(); });
    e.scenes().loadNow("one");
    auto* shy = e.scene().objects()[1].get();
    auto shyWatchers = shy->getComponents<Watcher>();
    EXPECT_EQ(shyWatchers[0]->enables, 0) << "deactivated in its own awake";
    EXPECT_EQ(shyWatchers[1]->enables, 0);
    shy->setActive(true);
    EXPECT_EQ(shyWatchers[0]->enables, 1);
    EXPECT_EQ(shyWatchers[1]->enables, 1);

    Watcher* kept = e.scene().find("keep")->getComponent<Watcher>();
    e.scenes().loadNow("two");
    EXPECT_EQ(kept->enables, 1) << "a persistent object is not enabled again by the next load";
    EXPECT_EQ(e.scene().find("keep")->getComponents<Watcher>()[1]->enables, 1);
}

TEST(Lifecycle, DelayedDestroyOfAPersistentObjectSurvivesALoad) {
    Engine e;
    e.scenes().add("one", [](Scene& s) { s.dontDestroyOnLoad(s.createObject("keep")); });
    e.scenes().add("two", [](Scene&) {});
    e.scenes().loadNow("one");
    e.scene().destroy(*e.scene().find("keep"), 0.5);
    e.scenes().loadNow("two");
    EXPECT_NE(e.scene().find("keep"), nullptr);
    e.runGameSeconds(1);
    EXPECT_EQ(e.scene().find("keep"), nullptr);
}
