/*
 * Turns a requested buzz length into whole milliseconds and hands it to the browser; in a build
 * without Emscripten, vibrate() returns false.
 */
#include "platform/feedback/PhoneVibration.hpp"

#include <algorithm>
#include <cmath>

#ifdef __EMSCRIPTEN__
// WebLibrary.js: navigator.vibrate where it exists.
extern "C" int rs_web_vibrate(int milliseconds);
#endif

namespace rs {

int PhoneVibration::millisecondsFor(float seconds) {
    // Written as a negation so that NaN, too, gives 0 and never reaches lround.
    if (!(seconds > 0)) return 0;
    return static_cast<int>(std::lround(std::min(seconds, 0.4f) * 1000.0f));
}

bool PhoneVibration::vibrate(float seconds) {
    int ms = millisecondsFor(seconds);
    if (ms <= 0) return false;
#ifdef __EMSCRIPTEN__
    return rs_web_vibrate(ms) != 0;
#else
    return false;
#endif
}

}  // namespace rs
