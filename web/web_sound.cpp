#include "web/web_sound.h"

#include <emscripten.h>

#include "app/sound_output.h"

extern "C" void stickfling_keep_sdl_audio_helpers();

namespace web {

namespace {

// [Units: ms] on, off, on...: a buzz per kind that a thumb can tell apart.
EM_JS(void, Vibrate, (int a, int b, int c), {
  if (!navigator.vibrate) return;
  const pattern = [ a, b, c ].filter(function(ms) { return ms > 0; });
  try {
    navigator.vibrate(pattern.length == 1 ? pattern[0] : pattern);
  } catch (e) {
  }
});

// An audio context made before the first gesture starts suspended on some browsers; resuming it
// from inside the gesture's own handler is the one way they all accept.
EM_JS(void, ResumeAudioOnGestures, (), {
  const resume = function() {
    const ctx = (typeof SDL2 != 'undefined' && SDL2.audioContext) ? SDL2.audioContext : null;
    if (ctx && ctx.state == 'suspended') ctx.resume();
  };
  [ 'touchend', 'mousedown', 'keydown' ].forEach(
      function(type) { document.addEventListener(type, resume, {capture : true}); });
});

}  // namespace

void BrowserHaptics::Play(game::HapticKind kind) {
  switch (kind) {
    case game::HapticKind::Selection:
      Vibrate(5, 0, 0);
      break;
    case game::HapticKind::LightImpact:
      Vibrate(12, 0, 0);
      break;
    case game::HapticKind::MediumImpact:
      Vibrate(22, 0, 0);
      break;
    case game::HapticKind::HeavyImpact:
      Vibrate(40, 0, 0);
      break;
    case game::HapticKind::Success:
      Vibrate(30, 60, 30);
      break;
    case game::HapticKind::Failure:
      Vibrate(70, 50, 70);
      break;
  }
}

SoundStarter::SoundStarter() {
  stickfling_keep_sdl_audio_helpers();
  ResumeAudioOnGestures();
}

bool SoundStarter::Step(engine::Scene& scene) {
  if (started_ || !touched_) return started_;
  started_ = app::OpenSoundDevice(scene);
  touched_ = started_;  // a failed start tries again at the next touch
  return started_;
}

}  // namespace web
