/*
 * Ties routines to a behaviour through the world's TaskScheduler: starting hands a running routine
 * over for adoption, and stopping asks the scheduler to end what that owner holds.
 */
#include "engine/tasks/Coroutines.h"

#include "engine/core/Log.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine {

Task StartCoroutine(Behaviour* owner, Task routine) {
    if (!owner || owner->IsDestroying() || !owner->GetSceneObject()->ActiveInHierarchy()) {
        Log::Warning("StartCoroutine: {} is inactive or gone; the coroutine is stopped",
                     owner ? owner->GetSceneObject()->GetName() : std::string("(no owner)"));
        routine.Stop();
        return routine;
    }
    // A routine that finished before its first wait has nothing left to adopt and is returned as
    // it is.
    if (routine.IsRunning()) owner->GetWorld().GetSystem<TaskScheduler>().Adopt(owner, routine);
    return routine;
}

void StopCoroutine(Behaviour* owner, const Task& routine) {
    if (!owner) return;
    owner->GetWorld().GetSystem<TaskScheduler>().StopOwned(owner, &routine);
}

void StopAllCoroutines(Behaviour* owner) {
    if (!owner) return;
    // A null routine selects everything the owner holds, where StopCoroutine passes one task.
    owner->GetWorld().GetSystem<TaskScheduler>().StopOwned(owner, nullptr);
}

}  // namespace engine
