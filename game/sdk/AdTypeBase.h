#pragma once
// Base of the SDK's ad objects: one ad unit each, made and owned by the ads facade.
// Dispose unhooks everything the object hooked and cancels its waits; the facade disposes an
// object before it lets it go, and a handler a platform copied before the unhooking finds the
// object gone and does nothing.
#include <memory>
#include <utility>

namespace Lumbrook {

class AdTypeBase {
public:
    virtual ~AdTypeBase() = default;
    AdTypeBase(const AdTypeBase&) = delete;
    AdTypeBase& operator=(const AdTypeBase&) = delete;

    virtual bool IsReady() = 0;
    virtual bool Show() = 0;
    virtual void Dispose() = 0;

protected:
    AdTypeBase() = default;

    // `fn` wrapped to run only while this object is not disposed.
    template <class F> auto WhileAlive(F fn) {
        return [life = std::weak_ptr<char>(_life), fn = std::move(fn)](auto&&... args) {
            if (!life.expired()) fn(std::forward<decltype(args)>(args)...);
        };
    }
    // Ends every WhileAlive wrapper of this object; true the first time.
    bool EndLife() {
        bool first = _life != nullptr;
        _life.reset();
        return first;
    }
    bool IsDisposed() const { return _life == nullptr; }
    // Taken before running outside handlers: one of them may dispose (and so delete) this
    // object, after which nothing of it may be touched.
    std::weak_ptr<char> Life() const { return _life; }
    // Identities for the callbacks an object hooks (never dereferenced).
    const void* HookId(int n) const { return static_cast<const char*>(static_cast<const void*>(this)) + n; }

private:
    std::shared_ptr<char> _life = std::make_shared<char>();
};

}  // namespace Lumbrook
