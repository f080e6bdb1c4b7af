#include "platform/audio/SdlAudioDevice.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/audio/Mixer.hpp"

namespace rs {
namespace {

// The sound library below SDL (ALSA) prints a screenful of its own lines when there is no
// card; the caller says it in one. Standard error goes to /dev/null while the device opens.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystemUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::open() {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    subsystemUp_ = true;
    SDL_AudioSpec want{};
    want.freq = mixer().sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(mixer().channels());
    // About 23 ms per callback: short enough for punches to land on time.
    want.samples = 1024;
    want.callback = &SdlAudioDevice::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware runs at.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        error_ = SDL_GetError();
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::callback(void* self, uint8_t* stream, int len) {
    auto* dev = static_cast<SdlAudioDevice*>(self);
    Mixer& m = dev->mixer();
    // SDL holds the device lock while the callback runs.
    int frames = len / static_cast<int>(sizeof(float) * static_cast<size_t>(m.channels()));
    m.mix(reinterpret_cast<float*>(stream), frames);
    dev->peak_ = m.lastPeak();
}

void SdlAudioDevice::lock() {
    if (device_ != 0) SDL_LockAudioDevice(device_);
}

void SdlAudioDevice::unlock() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::setPaused(bool paused) {
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

float SdlAudioDevice::lastPeak() const {
    return peak_;
}

}  // namespace rs
