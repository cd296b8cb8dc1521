/*
 * Resolves an item's picture to the sprite name its renderer holds at the moment of the call.
 */
#include "match/ItemBadge.h"

#include "engine/components/SpriteRenderer.h"
#include "engine/core/GameObject.h"

void ItemBadge::describe(engine::ClassBuilder<ItemBadge>& b) {
    b.field("title", &ItemBadge::title).field("icon", &ItemBadge::icon);
}

const std::string& ItemBadge::iconSprite() const {
    // Static, so the reference returned for a missing picture outlives the call.
    static const std::string none;
    const engine::GameObject* picture = icon.get();
    const auto* sprite = picture ? picture->getComponent<engine::SpriteRenderer>() : nullptr;
    return sprite ? sprite->sprite : none;
}
