// Library functions for the WebAssembly build. SDL's audio code calls
// autoResumeAudioContext and dynCall from its inline scripts without declaring them, so
// nothing would link them in; this function depends on both and is called once at start.
mergeInto(LibraryManager.library, {
  tessaro_js_link_sdl_audio__deps: ['$autoResumeAudioContext', '$dynCall'],
  tessaro_js_link_sdl_audio: function () {},
});
