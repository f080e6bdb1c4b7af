// JavaScript side of the browser build, linked with --js-library.
mergeInto(LibraryManager.library, {
  // SDL's browser audio and timers call these helpers of emscripten's without declaring
  // them: naming them here keeps them in the build.
  rs_web_keep_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  rs_web_keep_helpers: function () {},
});
