// JavaScript side of the browser build, linked with --js-library.
mergeInto(LibraryManager.library, {
  // SDL's browser audio and timers call these helpers of emscripten's without declaring
  // them: naming them here keeps them in the build.
  // (stringToUTF8 and UTF8ToString are always there.)
  rs_web_keep_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  // Also hands the page the running game (WebMain.cpp): rsLocate(name) is where a UI object
  // is drawn ({x, y, width, height} in the screen's pixels, or null), rsTime() the game's
  // clock in seconds, rsStop() ends the run as a quit would, rsTapTargets() the controls on
  // screen ([{name, x, y, w, h}] in the screen's pixels).
  // A short buzz of the phone (PhoneVibration.cpp) where the browser has the Vibration API;
  // 1 when the browser took it.
  // Browsers refuse (and log an error for) a buzz before the player has touched the page.
  rs_web_vibrate: function (milliseconds) {
    if (typeof navigator === 'undefined' || typeof navigator.vibrate !== 'function') return 0;
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return 0;
    try {
      return navigator.vibrate(milliseconds) ? 1 : 0;
    } catch (e) {
      return 0;
    }
  },
  rs_web_keep_helpers: function () {
    Module.rsLocate = function (name) {
      stringToUTF8(String(name), Module['_rs_web_name_buffer'](), 128);
      return JSON.parse(UTF8ToString(Module['_rs_web_locate']()));
    };
    Module.rsTime = function () { return Module['_rs_web_time'](); };
    Module.rsStop = function () { Module['_rs_web_stop'](); };
    Module.rsTapTargets = function () { return JSON.parse(UTF8ToString(Module['_rs_web_tap_targets']())); };
  },
});
