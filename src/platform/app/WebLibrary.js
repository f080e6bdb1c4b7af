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
