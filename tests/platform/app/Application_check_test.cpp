/*
 * Runs the whole application headless on a scene with one falling ball and looks at what its
 * per-frame check does. One test breaks the ball's velocity on a chosen frame and compares exit
 * code and log lines with the check on and off. The other leaves the ball alone and counts the
 * lines of the figures file. Spoiler::onFrame is static and outlives each run, so every run sets
 * it beforehand.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <fstream>

#include <filesystem>
#include <limits>

#include "platform/app/Application.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"

using namespace rs;
namespace fs = std::filesystem;

namespace {

// Breaks its body on the given frame, as a blown-up simulation would.
struct Spoiler : Component {
    // Static because the scene function creates the component during the application's own
    // loading, where the test has no pointer to it.
    static inline int64_t onFrame = 0;
    void update() override {
        if (time().frameCount == onFrame)
            getComponent<Rigidbody>()->setVelocity({0, std::numeric_limits<float>::infinity(), 0});
    }
};

// The floor is 1 high and centred at -0.5, so its top lies at y = 0 and the ball falls onto it
// from 2.
void ballOnAFloor(Scene& s) {
    s.createObject("Floor").addComponent<BoxCollider>().size = {20, 1, 20};
    s.find("Floor")->transform().setPosition({0, -0.5f, 0});
    GameObject& ball = s.createObject("Ball");
    ball.transform().setPosition({0, 2, 0});
    ball.addComponent<Rigidbody>();
    ball.addComponent<SphereCollider>();
    ball.addComponent<Spoiler>();
}

}  // namespace

TEST(AppCheck, AFaultFoundByTheCheckIsAnErrorLineAndExitOne) {
    std::string tmpl = (fs::temp_directory_path() / "rs_appcheck_XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so from here on tmpl holds the real folder
    // name.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    struct Case {
        bool check;
        int64_t spoilOn;  // 0: never
        int code;
        int lines;
    };
    // The clean run shows that the check raises no false alarm. The last row has the same fault
    // with the check off, so the exit code of 1 comes from the check and not from the broken body.
    for (const Case& c : {Case{true, 0, 0, 0}, Case{true, 30, 1, 1}, Case{false, 30, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.check) + " " + std::to_string(c.spoilOn));
        Spoiler::onFrame = c.spoilOn;
        Application app;
        app.engine().scenes().add("ball", ballOnAFloor);
        AppOptions o;
        o.headless = true;
        o.frames = 120;
        o.check = c.check;
        o.settingsPath = tmpl + "/settings.txt";
        std::string err;
        ASSERT_TRUE(app.init(o, err)) << err;
        // Captures from after init, so only lines logged by the run are counted.
        LogCapture log;
        EXPECT_EQ(app.run(), c.code);
        // The counts are exact: a fault on frame 30 of 120 gives one line, not one for each frame
        // left.
        EXPECT_EQ(log.count("check: frame"), c.lines);
        EXPECT_EQ(log.count("body 'Ball'"), c.lines);
    }
    fs::remove_all(tmpl);
}

TEST(AppCheck, CheckFiguresWriteALineForEveryFrameChecked) {
    std::string tmpl = (fs::temp_directory_path() / "rs_appfigures_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    Spoiler::onFrame = 0;
    std::string figures = tmpl + "/figures.txt";
    {
        // The inner block destroys the application before the file is read, so the test does not
        // depend on when the figures are flushed.
        Application app;
        app.engine().scenes().add("ball", ballOnAFloor);
        AppOptions o;
        o.headless = true;
        o.frames = 120;
        o.check = true;
        o.checkFigures = figures;
        o.settingsPath = tmpl + "/settings.txt";
        std::string err;
        ASSERT_TRUE(app.init(o, err)) << err;
        EXPECT_EQ(app.run(), 0);
    }
    std::ifstream in(figures);
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        // No joints in the scene: nothing apart, nothing past a limit.
        EXPECT_EQ(line, "0.0000 0.00");
    }
    // Without this count a missing or empty file would pass, as the loop above would compare
    // nothing.
    EXPECT_EQ(lines, 120);
    fs::remove_all(tmpl);
}
