#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

#include <string>

/// What an item shows of itself, on the item template's root: its name for the player and its picture,
/// drawn above it in the arena and used by its minimap marker and the pick-up panel. It does nothing on
/// its own.
class ItemBadge : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "ItemBadge";
    static void describe(engine::ClassBuilder<ItemBadge>& b);

    /// The item's name as the player reads it when taking it (a text of the translation table).
    std::string title;
    /// The child whose sprite is the item's picture, shown above the item.
    engine::Ref<engine::GameObject> icon;

    /// The picture's sprite name; empty without one.
    const std::string& iconSprite() const;
};
