/*
 * Asks for the channel settings as soon as the behaviour awakes and applies the answer to three
 * scene objects and the mail text. Requests leave through AdvertisingSystem, and the answer
 * returns through a stored callback that ends in applyChannel.
 */
#include "bridge/ADEvent.h"

#include "bridge/AD.h"
#include "bridge/AdvertisingSystem.h"
#include "engine/components/TextLabel.h"
#include "engine/core/World.h"

namespace {

// A reference that yields null is skipped, so a missing object does not stop the others from being
// set.
void show(const engine::Ref<engine::GameObject>& element, bool visible) {
    if (engine::GameObject* o = element.get()) o->setActive(visible);
}

} // namespace

void ADEvent::describe(engine::ClassBuilder<ADEvent>& b) {
    b.field("Email", &ADEvent::Email)
        .field("MoreGame", &ADEvent::MoreGame)
        .field("YsclBtn", &ADEvent::YsclBtn)
        .op("upGrop", &ADEvent::upGrop)
        .op("More", &ADEvent::More)
        .op("yinsi", &ADEvent::yinsi);
}

void ADEvent::awake() { upGrop(); }

// The receiver has one slot for channel callbacks. If two of these behaviours ask before an answer
// comes, the later request replaces the earlier and only its objects are updated.
void ADEvent::upGrop() {
    // The answer may come after this behaviour or its scene has gone; then it has nothing to act on.
    AdvertisingSystem::Control(world(), AD::ChannelInfo, [self = engine::Ref<ADEvent>(this)](const ChannelObj& info) {
        if (ADEvent* event = self.get()) event->applyChannel(info);
    });
}

void ADEvent::More() { AdvertisingSystem::Control(world(), AD::MoreExciting); }

void ADEvent::yinsi() { AdvertisingSystem::Control(world(), AD::Yscl); }

void ADEvent::applyChannel(const ChannelObj& info) {
    show(YsclBtn, info.ysclBtn);
    show(MoreGame, info.moreGames);
    show(Email, info.showMail);
    // The text is filled in even when showMail has just hidden the object, so it is current if
    // shown later.
    if (engine::GameObject* email = Email.get())
        if (auto* label = email->getComponent<engine::TextLabel>())
            label->text = world().translate("客服邮箱:{}", info.mail);
}
