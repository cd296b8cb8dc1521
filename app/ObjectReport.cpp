/*
 * Builds the JSON answer about one scene object without changing it. The transform gives its place
 * and family, the component list gives the types and their enabled flags, and text, color and
 * interactable are added last, only when a component that carries them is found.
 */
#include "app/ObjectReport.h"

#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "engine/components/InputField.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/Text3D.h"
#include "engine/components/TextLabel.h"
#include "engine/physics/Layers.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/TypeInfo.h"

namespace app {

using nlohmann::json;

namespace {

// The value is a string for a named layer and a number for an unnamed one, so a reader must accept
// both.
json layerOf(const engine::GameObject& o) {
    std::string name = engine::Layers::name(o.layer());
    if (name.empty()) return o.layer();
    return name;
}

} // namespace

json ObjectReport::describe(const engine::GameObject& o) {
    const engine::Transform& t = o.transform();
    json children = json::array();
    for (const engine::GameObject* c : t.children()) children.push_back(c->name());
    json components = json::array();
    json enabled = json::object();
    for (const auto& c : o.components()) {
        // A component waiting to be destroyed is still in the list; it is skipped so that the
        // answer shows it as gone.
        if (c->destroyPending()) continue;
        components.push_back(c->type().name);
        // Two images on one object are listed twice above but share one key here, and the second
        // must not overwrite the first.
        if (!enabled.contains(c->type().name)) enabled[c->type().name] = c->enabled();
    }
    json report = {
        {"exists", true},
        {"active", o.activeInHierarchy()},
        {"tag", o.tag()},
        {"layer", layerOf(o)},
        {"position", engine::Codec<engine::Vec3>::write(t.position())},
        {"local_position", engine::Codec<engine::Vec3>::write(t.localPosition())},
        {"local_scale", engine::Codec<engine::Vec3>::write(t.localScale())},
        {"euler", engine::Codec<engine::Vec3>::write(t.eulerAngles())},
        {"parent", t.parent() ? json(t.parent()->name()) : json(nullptr)},
        {"children", std::move(children)},
        {"components", std::move(components)},
        {"enabled", std::move(enabled)},
    };
    // The first kind found wins, so an object with both a label and an input field reports the
    // label's text.
    if (const auto* label = o.getComponent<engine::TextLabel>()) report["text"] = label->text;
    else if (const auto* text3d = o.getComponent<engine::Text3D>()) report["text"] = text3d->text;
    else if (const auto* field = o.getComponent<engine::InputField>()) report["text"] = field->text;
    if (const auto* image = o.getComponent<engine::Image>())
        report["color"] = engine::Codec<engine::Color>::write(image->color);
    else if (const auto* sprite = o.getComponent<engine::SpriteRenderer>())
        report["color"] = engine::Codec<engine::Color>::write(sprite->color);
    if (const auto* button = o.getComponent<engine::Button>()) report["interactable"] = button->interactable;
    return report;
}

// No other key is present, so a reader has to check "exists" first.
json ObjectReport::missing() { return {{"exists", false}}; }

} // namespace app
