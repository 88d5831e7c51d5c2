// SDL's web audio calls two runtime helpers that a prebuilt SDL does not pull in by itself; the
// page's sound code calls this empty function once so that they come along.
mergeInto(LibraryManager.library, {
  stickfling_keep_sdl_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  stickfling_keep_sdl_audio_helpers: function() {},
});
