#pragma once

#include "bridge/NativeCallbacks.h"

#include <concepts>
#include <string>
#include <string_view>

namespace engine {
class World;
}

/// The bridge to the native side: every request calls the native method of the request's name with one
/// text. A request that expects an answer leaves its callback in the receiver (AdAndroidMessage) first.
/// Failures of the call are dropped after the request's log line.
class AdvertisingSystem {
public:
    AdvertisingSystem() = delete;

    // The `test` flags are templates constrained to bool: a text literal or a captureless lambda would
    // otherwise convert to bool and pick the wrong overload.
    static void Control(engine::World& world, std::string_view name);
    template <std::same_as<bool> Flag> static void Control(engine::World& world, std::string_view name, Flag test) {
        IS_NATIVE_ANDROID(world, nameFor(name, test), "", {});
    }
    static void Control(engine::World& world, std::string_view name, std::string_view parameter);
    template <std::same_as<bool> Flag>
    static void Control(engine::World& world, std::string_view name, std::string_view parameter, Flag test) {
        IS_NATIVE_ANDROID(world, nameFor(name, test), parameter, {});
    }
    static void Control(engine::World& world, std::string_view name, std::string_view parameter, FlagCallback callback);
    static void Control(engine::World& world, std::string_view name, std::string_view parameter, bool test,
                        FlagCallback callback);
    static void Control(engine::World& world, std::string_view name, ChannelCallback callback);
    static void Control(engine::World& world, std::string_view name, std::string_view parameter,
                        ChannelCallback callback);

    /// A request with an optional flag callback, kept only for the two video names.
    static void IS_NATIVE_ANDROID(engine::World& world, std::string_view name, std::string_view parameter,
                                  FlagCallback callback);
    /// A request with an optional channel callback, which replaces the pending one whatever the name.
    static void IS_NATIVE_ANDROID_CHANNEL(engine::World& world, std::string_view name, std::string_view parameter,
                                          ChannelCallback callback);
    /// The platform call itself; throws what the native side throws (engine::NativeCallError).
    static void AndroidCell(engine::World& world, std::string_view name, std::string_view parameter);

private:
    static std::string nameFor(std::string_view name, bool test);
};
