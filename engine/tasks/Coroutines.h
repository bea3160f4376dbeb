#pragma once
// Routines owned by a behaviour: they end (without resuming) when the owner's scene object
// is deactivated or destroyed, or the behaviour itself is destroyed, at the next update
// phase. Disabling only the behaviour does not stop them.
//
//   class Lamp : public Behaviour {
//       void Start() override { blink = StartCoroutine(this, Blink()); }
//       Task Blink() { for (;;) { co_await Wait::Delay(0.5f); Toggle(); } }
//       Task blink;
//   };
//
// The routine has already run up to its first wait when it is handed over (routines start
// eagerly). An owner that is inactive or being destroyed refuses it with a warning and the
// routine is stopped.
#include "engine/tasks/Task.h"

namespace engine {

class Behaviour;

Task StartCoroutine(Behaviour* owner, Task routine);
void StopCoroutine(Behaviour* owner, const Task& routine);
void StopAllCoroutines(Behaviour* owner);

}  // namespace engine
