// Opening the sound card on a machine without one: the game's single line, not the sound
// library's flood on standard error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/audio/Mixer.hpp"
#include "platform/audio/SdlAudioDevice.hpp"
#include "support/EngineFixture.hpp"

namespace rs {
namespace {

TEST(SoundDevice, NoCardOpensQuietly) {
    // ALSA is the back end that floods; dummy (what the tests run with) never fails.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    test::TempFolder dir;
    std::string errFile = dir.file("stderr.txt");
    std::fflush(stderr);
    int saved = dup(STDERR_FILENO);
    int file = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    dup2(file, STDERR_FILENO);
    close(file);
    bool opened;
    std::string error;
    {
        Mixer mixer(44100, 2);
        SdlAudioDevice device(mixer);
        opened = device.open();
        error = device.error();
    }
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    if (opened) GTEST_SKIP() << "this machine has a sound card";
    EXPECT_FALSE(error.empty());
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "");
}

}  // namespace
}  // namespace rs
