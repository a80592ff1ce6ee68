#pragma once

#include <utility>

namespace game {

/// Where a remote setting came from; numbered like the analytics service's value sources.
enum class FetchSource { StaticValue = 0, RemoteValue = 1, DefaultValue = 2 };

/// A remote setting with its source.
template <class T>
struct RemoteValue {
    T Value{};
    FetchSource Source = FetchSource::RemoteValue;

    RemoteValue() = default;
    RemoteValue(T value, FetchSource source) : Value(std::move(value)), Source(source) {}
};

}  // namespace game
