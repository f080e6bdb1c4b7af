/*
 * Turns elapsed seconds into whole output frames and moves the mixer on by that many, rendering
 * only when mixing or capture asks for it.
 */
#include "platform/audio/NullAudioDevice.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/Mixer.hpp"

namespace rs {

void NullAudioDevice::advance(double seconds) {
    // Written as a negated test so that NaN is refused too.
    if (paused_ || !(seconds > 0)) return;
    Mixer& m = mixer();
    // Fractions of a frame carry over, so 60 frames of 1/60 s render exactly one second.
    pendingFrames_ += seconds * m.sampleRate();
    // The small margin counts a sum such as 734.9999999 as 735 frames; the clamp below stops that
    // from leaving a negative remainder.
    auto frames = static_cast<long>(std::floor(pendingFrames_ + 1e-6));
    pendingFrames_ = std::max(0.0, pendingFrames_ - static_cast<double>(frames));
    if (!mixing_ && !capture_) {
        m.skip(static_cast<int>(frames));
        peak_ = 0;
        return;
    }
    constexpr long chunk = 1024;
    buffer_.resize(static_cast<size_t>(chunk * m.channels()));
    float peak = 0;
    while (frames > 0) {
        // 2500 frames go out as 1024, 1024 and 452, which keeps the buffer at a fixed size.
        long n = std::min(frames, chunk);
        m.mix(buffer_.data(), static_cast<int>(n));
        peak = std::max(peak, m.lastPeak());
        if (capture_)
            capture_->insert(capture_->end(), buffer_.begin(), buffer_.begin() + n * m.channels());
        frames -= n;
    }
    peak_ = peak;
}

}  // namespace rs
