#pragma once

namespace rs {

// A short buzz of the device itself where the platform offers one: in a browser the
// Vibration API (navigator.vibrate, phones' browsers mostly), nowhere else yet.
class PhoneVibration {
public:
    // The buzz length asked for: seconds in whole milliseconds, 0 to 400 (a longer buzz
    // would be a nuisance, not feedback).
    static int millisecondsFor(float seconds);
    // Starts a buzz of that length; false where there is no vibration to ask for or the
    // browser refused it (no user gesture yet, vibration off).
    static bool vibrate(float seconds);
};

}  // namespace rs
