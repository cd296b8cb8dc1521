/*
 * Builds a prototype tree from a Blueprint and then sets its fields, both passes walking the plan
 * in the same order. fill() pairs plan entries with components and children by index, so none may
 * be added, removed or reordered between the two calls.
 */
#include "engine/content/PrototypeBuilder.h"

#include "engine/content/ContentError.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

PrototypeBuilder::PrototypeBuilder(World& world, std::string file, TemplateLookup templates)
    : world_(world), file_(std::move(file)), templates_(std::move(templates)) {}

GameObject* PrototypeBuilder::create(const Blueprint& plan, GameObject* parent) {
    GameObject* object = world_.createPrototype(plan.name, parent);
    object->setTag(plan.tag);
    object->setLayer(plan.layer);
    object->setActive(plan.active);
    Transform& t = object->transform();
    t.setLocalPosition(plan.position);
    t.setLocalEulerAngles(plan.rotation);
    t.setLocalScale(plan.scale);
    for (const Blueprint::Component& c : plan.components) object->addComponent(c.type->create());
    for (const Blueprint& child : plan.children) create(child, object);
    return object;
}

void PrototypeBuilder::fill(GameObject& object, const Blueprint& plan, const std::vector<GameObject*>& sceneRoots) {
    for (std::size_t i = 0; i < plan.components.size(); ++i) {
        const Blueprint::Component& c = plan.components[i];
        Component& component = *object.components()[i];
        for (const Blueprint::Field& field : c.fields) {
            GameObject* scopeRoot = nullptr;
            // `scopeUp` counts the parents between this object and the root its paths start from:
            // 0 is the object itself, 2 its grandparent. The plan must not count past the top of
            // the tree. With kScenePaths the scope stays null and paths start at `sceneRoots`.
            if (field.scopeUp != Blueprint::kScenePaths) {
                scopeRoot = &object;
                for (int up = 0; up < field.scopeUp; ++up) scopeRoot = scopeRoot->transform().parent();
            }
            const ContentRefResolver resolver(scopeRoot, sceneRoots, templates_);
            // Setter and resolver errors know only the value, so the place is added here. The
            // field's own file is named too when it differs from the one being loaded.
            try {
                field.info->set(component, field.value, resolver);
            } catch (const std::exception& e) {
                throw ContentError(file_ + ": object \"" + object.path() + "\", component " + c.type->name +
                                   ", field \"" + field.info->name + "\"" +
                                   (field.file == file_ ? "" : " (from " + field.file + ")") + ": " + e.what());
            }
        }
        // Comes after the fields, so that onEnabledChanged() finds them filled in.
        if (c.enabled) component.setEnabled(*c.enabled);
    }
    for (std::size_t i = 0; i < plan.children.size(); ++i)
        fill(*object.transform().children()[i], plan.children[i], sceneRoots);
}

} // namespace engine
