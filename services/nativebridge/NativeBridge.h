#pragma once
// The platform's native bridge as far as the game uses it: find a native class, box an
// integer as a native object, call a static method of the class with that one argument, and
// release what was made. Any of these may throw (a class or method the native side lacks);
// main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace services {

using NativeHandle = uint64_t;  // 0 is none

class INativeBridge {
public:
    virtual ~INativeBridge() = default;
    virtual NativeHandle FindClass(const std::string& className) = 0;
    virtual NativeHandle NewInteger(int value) = 0;
    virtual void CallStatic(NativeHandle nativeClass, const std::string& method, NativeHandle argument) = 0;
    virtual void Release(NativeHandle handle) = 0;

    static INativeBridge& Current();
    static void SetCurrent(std::shared_ptr<INativeBridge> bridge);
};

// Releases a handle when it goes, whatever path left the scope.
class NativeRef {
public:
    NativeRef(INativeBridge& bridge, NativeHandle handle) : bridge(bridge), handle(handle) {}
    ~NativeRef() {
        if (!handle) return;
        try {
            bridge.Release(handle);
        } catch (...) {
            // A failed release leaks one native object; it must not end the caller.
        }
    }
    NativeRef(const NativeRef&) = delete;
    NativeRef& operator=(const NativeRef&) = delete;
    NativeHandle Get() const { return handle; }

private:
    INativeBridge& bridge;
    NativeHandle handle;
};

// Offline stand-in: every class exists; a static call stores its integer under
// "Class.method" so the runner can show what the native side was told.
class EmbeddedNativeBridge : public INativeBridge {
public:
    NativeHandle FindClass(const std::string& className) override;
    NativeHandle NewInteger(int value) override;
    void CallStatic(NativeHandle nativeClass, const std::string& method, NativeHandle argument) override;
    void Release(NativeHandle handle) override;
    std::map<std::string, int> StaticValues() const;
    size_t LiveHandles() const;

protected:
    // "Class.method value" of a call, for the double's record.
    std::string Describe(NativeHandle nativeClass, const std::string& method, NativeHandle argument) const;

private:
    struct Object {
        std::string className;
        int value = 0;
    };
    mutable std::mutex mutex;
    std::map<NativeHandle, Object> objects;
    std::map<std::string, int> values;
    NativeHandle next = 0;
};

// Test double: records every call in order ("FindClass C", "NewInteger 5",
// "CallStatic C.m 5", "Release <n>"); a test names a call that throws
// (`throwOn`, matched against the recorded text).
class FakeNativeBridge : public EmbeddedNativeBridge {
public:
    NativeHandle FindClass(const std::string& className) override;
    NativeHandle NewInteger(int value) override;
    void CallStatic(NativeHandle nativeClass, const std::string& method, NativeHandle argument) override;
    void Release(NativeHandle handle) override;
    std::vector<std::string> Calls() const;

    std::string throwOn;

private:
    void Record(const std::string& call);
    mutable std::mutex callMutex;
    std::vector<std::string> calls;
};

}  // namespace services
