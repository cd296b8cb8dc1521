#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

/// The minimap panel ("map"): makes a marker, a child of the panel, for each bot and each item lying on
/// the ground. Each marker's miniMapPic follows its target.
class miniMap : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "miniMap";
    static void describe(engine::ClassBuilder<miniMap>& b);

    /// Scale of a marker on the panel.
    static constexpr float kMarkerScale = 0.063f;

    /// Marker template for fighters.
    engine::Ref<engine::GameObject> imposter;
    /// Marker template for items.
    engine::Ref<engine::GameObject> itm;

    /// Makes a marker for `obj`: the fighter marker when it is tagged "Player", else the item marker, which
    /// takes the picture of the item's `ItemBadge` when it has one.
    void CreateOnMap(engine::GameObject* obj);
};
