/*
 * Carries a content load's error reports and its delayed references. Reading code passes a
 * JsonPath, which becomes pointer text when an error is reported or a reference is queued. Once
 * the targets exist, ResolveRefs looks up each queued id and binds it, reporting failures through
 * the same Error.
 */
#include "engine/reflect/ReadContext.h"

#include "engine/core/Log.h"

namespace engine {

// Escaping goes character by character, so the "~" of an escape is not escaped again: "a/b~"
// becomes "/a~1b~0".
void AppendPointerToken(std::string& out, std::string_view token) {
    out += '/';
    for (char c : token) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
}

// Links lead from the leaf to the root, so they are collected first and written in reverse. A root
// prefix "/root" with child "items" and index 2 gives "/root/items/2". A root without prefix and
// key adds nothing, while an empty key below a parent still counts as a token.
std::string JsonPath::ToPointer() const {
    std::vector<const JsonPath*> chain;
    for (const JsonPath* p = this; p; p = p->parent) chain.push_back(p);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const JsonPath* p = *it;
        if (!p->prefix.empty()) out += p->prefix;
        if (p->isIndex) {
            out += '/';
            out += std::to_string(p->index);
        } else if (!p->key.empty() || p->parent) {
            AppendPointerToken(out, p->key);
        }
    }
    return out;
}

void ReadContext::Error(const JsonPath& at, std::string_view message) { Error(at.ToPointer(), message); }

void ReadContext::Error(std::string_view pointer, std::string_view message) {
    if (failed) return;
    failed = true;
    if (pointer.empty()) {
        Log::Error("{}: {}", file, message);
    } else {
        Log::Error("{}: {}: {}", file, pointer, message);
    }
}

void ReadContext::AddPendingRef(std::string id, const JsonPath& at, std::function<bool(const RefTarget&)> bind,
                                std::string expected) {
    // The path is turned into text now because its chain lives on the reader's stack and is gone
    // when references are resolved.
    pending.push_back({std::move(id), at.ToPointer(), std::move(bind), std::move(expected)});
}

void ReadContext::ResolveRefs(const std::function<const RefTarget*(std::string_view)>& lookup) {
    std::vector<PendingRef> batch;
    // Swapping first leaves `pending` empty, so a reference added during the loop waits for the
    // next call and does not disturb this iteration.
    batch.swap(pending);
    for (auto& p : batch) {
        const RefTarget* t = lookup(p.id);
        if (!t) {
            Error(p.pointer, "no object or component has the id '" + p.id + "'");
            continue;
        }
        if (!p.bind(*t)) Error(p.pointer, "'" + p.id + "' is not " + p.expected);
    }
}

}  // namespace engine
