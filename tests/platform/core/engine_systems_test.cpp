#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.hpp"
#include "platform/core/System.hpp"

using namespace rs;

namespace {

struct Audio : System {
    using System::System;
};
struct Loud : Audio {
    using Audio::Audio;
};
struct Video : System {
    using System::System;
};

}  // namespace

// The engine keeps each type's answer from one question to the next: a system added since,
// or another engine asked in between (even one built where a freed one stood), gets the
// answer of its own list.
TEST(EngineSystems, TheAnswerFollowsTheSystemsOfTheEngineAsked) {
    Engine a;
    EXPECT_EQ(a.system<Audio>(), nullptr);
    Loud& loud = a.addSystem<Loud>();
    EXPECT_EQ(a.system<Audio>(), &loud);
    Audio& plain = a.addSystem<Audio>();
    EXPECT_EQ(a.system<Audio>(), &loud) << "the first one added is the answer";
    EXPECT_EQ(a.system<Loud>(), &loud);
    EXPECT_EQ(a.system<Video>(), nullptr);
    {
        Engine b;
        EXPECT_EQ(b.system<Audio>(), nullptr);
        Video& video = b.addSystem<Video>();
        EXPECT_EQ(b.system<Video>(), &video);
        EXPECT_EQ(a.system<Video>(), nullptr);
        EXPECT_EQ(a.system<Audio>(), &loud);
    }
    for (int i = 0; i < 3; ++i) {
        // Engines made in turn in the same place: none may take its forerunner's answer.
        auto c = std::make_unique<Engine>();
        Video& video = c->addSystem<Video>();
        EXPECT_EQ(c->system<Video>(), &video);
    }
    EXPECT_NE(&plain, nullptr);
}
