#pragma once

#include "bridge/ChannelObj.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

/// Shows or hides the mail label, the more-games button and the privacy button by the channel settings
/// it asks for when created, and sends the two link requests.
class ADEvent : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "ADEvent";
    static void describe(engine::ClassBuilder<ADEvent>& b);

    engine::Ref<engine::GameObject> Email;
    engine::Ref<engine::GameObject> MoreGame;
    engine::Ref<engine::GameObject> YsclBtn;

    void awake() override;

    /// Asks the native side for the channel settings; the answer is applied whenever it comes.
    void upGrop();
    void More();
    void yinsi();

private:
    void applyChannel(const ChannelObj& info);
};
