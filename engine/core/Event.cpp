/*
 * Carries out one editor binding: a scene object is switched on or off or sent a message, while
 * another target has its method looked up by dynamic type and run with exceptions caught and
 * logged.
 */
#include "engine/core/Event.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace detail {

void InvokeBinding(const EventBinding& b) {
    Object* target = b.target.Get();
    if (!target) {
        // A binding with an unset target is skipped silently.
        if (!b.target.IsUnset()) Log::Warning("event binding '{}': its target is gone", b.method);
        return;
    }
    const std::string* arg = b.argument ? &*b.argument : nullptr;
    if (auto* so = dynamic_cast<SceneObject*>(target)) {
        if (b.method == "SetActive") {
            // A missing argument or another spelling, such as "TRUE", switches the object off.
            so->SetActive(arg && (*arg == "true" || *arg == "True" || *arg == "1"));
        } else if (arg) {
            so->SendMessage(b.method, *arg);
        } else {
            so->SendMessage(b.method);
        }
        return;
    }
    const MessageHandler* h = TypeRegistry::Get().FindMessage(typeid(*target), b.method);
    if (!h) {
        Log::Error("event binding: '{}' has no method '{}'", target->GetName(), b.method);
        return;
    }
    try {
        (*h)(*target, arg);
    } catch (const std::exception& e) {
        Log::Exception("event binding " + b.method, e);
    } catch (...) {
        Log::Exception("event binding " + b.method);
    }
}

}  // namespace detail
}  // namespace engine
