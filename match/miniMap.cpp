/*
 * Puts a marker on the minimap for one fighter or item per call. CreateOnMap picks a template by
 * tag, spawns it, lays it flat on the panel and hands the target to miniMapPic, which moves and
 * removes the marker from then on.
 */
#include "match/miniMap.h"

#include "engine/components/Image.h"
#include "engine/core/World.h"
#include "match/ItemBadge.h"
#include "match/SceneContract.h"
#include "match/miniMapPic.h"

void miniMap::describe(engine::ClassBuilder<miniMap>& b) {
    b.field("imposter", &miniMap::imposter).field("itm", &miniMap::itm).op("CreateOnMap", &miniMap::CreateOnMap);
}

void miniMap::CreateOnMap(engine::GameObject* obj) {
    if (!obj) return;
    // The tag counts as it stands at the call: an armed fighter carries "Enemy" and would get the
    // item marker.
    const bool fighter = obj->tag() == contract::tag::Player;
    engine::GameObject* markerTemplate = fighter ? imposter.get() : itm.get();
    if (!markerTemplate) {
        world().log().write("miniMap on \"" + gameObject().name() + "\": no marker template for \"" + obj->name() +
                            "\"");
        return;
    }
    const engine::Quat rotation = itm ? itm->transform().rotation() : markerTemplate->transform().rotation();
    engine::GameObject* marker = world().spawn(*markerTemplate, transform().position(), rotation);
    marker->transform().setParent(&gameObject(), false);
    // Set after the parenting, since these values are relative to the panel; they replace the
    // position and rotation given to the spawn.
    marker->transform().setLocalPosition(engine::Vec3(0.0f));
    marker->transform().setLocalEulerAngles(engine::Vec3(0.0f));
    marker->transform().setLocalScale(engine::Vec3(kMarkerScale));
    // An item's marker shows the item's own picture, so the map tells a shotgun from a shield.
    const auto* badge = fighter ? nullptr : obj->getComponent<ItemBadge>();
    auto* image = marker->getComponent<engine::Image>();
    if (badge && image && !badge->iconSprite().empty()) image->sprite = badge->iconSprite();
    if (auto* pic = marker->getComponent<miniMapPic>()) {
        pic->target = obj;
        // miniMapPic::update returns at once until this is set.
        pic->activate = true;
        if (fighter) pic->Impostor = true;
    }
}
