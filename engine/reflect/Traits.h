#pragma once
// Compile-time sorting of field types, shared by the archives.
#include <concepts>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {

class JsonReader;
class JsonWriter;

namespace reflect_detail {
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsStringMap : std::false_type {};
template <class T, class C, class A> struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using type = T; };
template <class T> struct IsEvent : std::false_type {};
template <class... A> struct IsEvent<Event<A...>> : std::true_type {};
}  // namespace reflect_detail

// A record (component, asset or nested struct) that lists its fields.
template <class T>
concept HasFields = requires(T& t, JsonReader& r, JsonWriter& w) {
    t.Fields(r);
    t.Fields(w);
};

// The registered name of a type for messages ("an Item"), or a plain word when unregistered.
std::string DescribeType(const std::type_info& type);

}  // namespace engine
