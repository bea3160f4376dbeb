#include "services/nativebridge/NativeBridge.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace services {

namespace {
std::shared_ptr<INativeBridge>& Slot() {
    static std::shared_ptr<INativeBridge> s;
    return s;
}
}  // namespace

INativeBridge& INativeBridge::Current() {
    if (!Slot()) Slot() = std::make_shared<EmbeddedNativeBridge>();
    return *Slot();
}
void INativeBridge::SetCurrent(std::shared_ptr<INativeBridge> bridge) { Slot() = std::move(bridge); }

NativeHandle EmbeddedNativeBridge::FindClass(const std::string& className) {
    std::lock_guard<std::mutex> lock(mutex);
    objects[++next] = {className, 0};
    return next;
}

NativeHandle EmbeddedNativeBridge::NewInteger(int value) {
    std::lock_guard<std::mutex> lock(mutex);
    objects[++next] = {"java.lang.Integer", value};
    return next;
}

void EmbeddedNativeBridge::CallStatic(NativeHandle nativeClass, const std::string& method, NativeHandle argument) {
    std::lock_guard<std::mutex> lock(mutex);
    auto cls = objects.find(nativeClass);
    auto arg = objects.find(argument);
    if (cls == objects.end() || arg == objects.end()) throw std::invalid_argument("native bridge: released or unknown handle");
    values[cls->second.className + "." + method] = arg->second.value;
    engine::Log::Debug("native bridge: {}.{}({})", cls->second.className, method, arg->second.value);
}

void EmbeddedNativeBridge::Release(NativeHandle handle) {
    std::lock_guard<std::mutex> lock(mutex);
    objects.erase(handle);
}

std::string EmbeddedNativeBridge::Describe(NativeHandle nativeClass, const std::string& method,
                                          NativeHandle argument) const {
    std::lock_guard<std::mutex> lock(mutex);
    auto cls = objects.find(nativeClass);
    auto arg = objects.find(argument);
    return (cls == objects.end() ? std::string("?") : cls->second.className) + "." + method + " " +
           (arg == objects.end() ? std::string("?") : std::to_string(arg->second.value));
}

std::map<std::string, int> EmbeddedNativeBridge::StaticValues() const {
    std::lock_guard<std::mutex> lock(mutex);
    return values;
}

size_t EmbeddedNativeBridge::LiveHandles() const {
    std::lock_guard<std::mutex> lock(mutex);
    return objects.size();
}

void FakeNativeBridge::Record(const std::string& call) {
    {
        std::lock_guard<std::mutex> lock(callMutex);
        calls.push_back(call);
    }
    if (!throwOn.empty() && call == throwOn) throw std::runtime_error("native bridge: " + call + " failed");
}

NativeHandle FakeNativeBridge::FindClass(const std::string& className) {
    Record("FindClass " + className);
    return EmbeddedNativeBridge::FindClass(className);
}

NativeHandle FakeNativeBridge::NewInteger(int value) {
    Record("NewInteger " + std::to_string(value));
    return EmbeddedNativeBridge::NewInteger(value);
}

void FakeNativeBridge::CallStatic(NativeHandle nativeClass, const std::string& method, NativeHandle argument) {
    Record("CallStatic " + Describe(nativeClass, method, argument));
    EmbeddedNativeBridge::CallStatic(nativeClass, method, argument);
}

void FakeNativeBridge::Release(NativeHandle handle) {
    Record("Release");
    EmbeddedNativeBridge::Release(handle);
}

std::vector<std::string> FakeNativeBridge::Calls() const {
    std::lock_guard<std::mutex> lock(callMutex);
    return calls;
}

}  // namespace services
