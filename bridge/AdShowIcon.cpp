#include "bridge/AdShowIcon.h"

#include "bridge/AdAndroidMessage.h"
#include "engine/core/World.h"

void AdShowIcon::describe(engine::ClassBuilder<AdShowIcon>& b) { b.op("ChengeShow", &AdShowIcon::ChengeShow); }

void AdShowIcon::start() {
    // Without a receiver there are no settings to follow; the icon keeps its scene state.
    if (const AdAndroidMessage* receiver = AdAndroidMessage::activeIn(world())) ChengeShow(receiver->showAdIcon);
}

void AdShowIcon::ChengeShow(bool show) { gameObject().setActive(show); }
