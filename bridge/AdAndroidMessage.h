#pragma once

#include "bridge/Channel.h"
#include "bridge/NativeCallbacks.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

#include <string>

namespace engine {
class World;
}

/// The receiver of the native side's answers. Its scene object is the address the native side sends
/// "callMsg", "callFail" and "callChannel" to (engine::NativeActivity::kReceiverObject), so it sits in
/// the loading scene and persists across scene loads. It holds the pending callbacks of the bridge's
/// requests and the last reported channel settings.
class AdAndroidMessage : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "AdAndroidMessage";
    static void describe(engine::ClassBuilder<AdAndroidMessage>& b);

    /// The active receiver, one for the whole run; reads null once that receiver is gone.
    static inline engine::Ref<AdAndroidMessage> Instance;
    /// The active receiver of `world`, or nullptr.
    static AdAndroidMessage* activeIn(const engine::World& world);

    FlagCallback Action;
    ChannelCallback ActionCh;
    Channel initChannel = Channel::Null;
    std::string mail;
    bool moreGames = false;
    bool ysclBtn = false;
    bool showMail = false;
    bool showAdIcon = false;

    AdAndroidMessage() = default;
    AdAndroidMessage(const AdAndroidMessage& other) = default;
    ~AdAndroidMessage() override;

    void awake() override;
    void onDestroy() override;

    void callMsg(const std::string& text);
    void callFail(const std::string& text);
    void callChannel(const std::string& text);

private:
    void readChannelReport(const std::string& text);
    void forgetInstance();
};
