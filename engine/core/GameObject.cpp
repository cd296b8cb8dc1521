/*
 * Holds a scene object's name, tag, activity and components, and tells its world about changes
 * once the new state is in place. Setting a name, tag or activity to its present value does
 * nothing. Activity in the hierarchy is cached on each object and derived from its parent's flags,
 * so a change is passed down the subtree.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setName(std::string name) {
    if (name == name_) return;
    std::string old = std::move(name_);
    name_ = std::move(name);
    if (hasWorld()) world().renamed(*this, old);
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    if (hasWorld()) world().retagged(*this, old);
}

void GameObject::setActive(bool active) {
    if (active == activeSelf_) return;
    // Taken before the refresh overwrites it. An object switched on below an inactive parent stays
    // inactive in the hierarchy, and then the world is not told.
    const bool wasActive = activeInHierarchy_;
    activeSelf_ = active;
    refreshHierarchyFlags();
    hierarchyActivationChanged(wasActive);
}

void GameObject::parentChanged() {
    refreshHierarchyFlags();
    if (hasWorld()) world().parentChanged();
}

void GameObject::refreshHierarchyFlags() {
    const GameObject* parent = transform_.parent();
    const bool active = activeSelf_ && (!parent || parent->activeInHierarchy_);
    const bool live = active && !destroyPending() && (!parent || parent->liveInHierarchy_);
    // Children depend on this object only through these two flags, so when both are unchanged the
    // walk can stop here.
    if (active == activeInHierarchy_ && live == liveInHierarchy_) return;
    activeInHierarchy_ = active;
    liveInHierarchy_ = live;
    for (GameObject* child : transform_.children()) child->refreshHierarchyFlags();
}

void GameObject::hierarchyActivationChanged(bool wasActive) {
    if (hasWorld() && !prototype_ && wasActive != activeInHierarchy()) world().activationChanged(*this, wasActive);
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
    // The reference is taken before the pointer is moved into the list. Owner and type are set
    // before the world hears of the component, so it can already use both.
    Component& c = *component;
    c.owner_ = this;
    c.type_ = &TypeRegistry::global().of(c);
    components_.push_back(std::move(component));
    if (hasWorld()) world().componentAdded(c);
    return c;
}

Component* GameObject::getComponentByTypeName(std::string_view typeName) const {
    for (const auto& c : components_)
        if (!c->destroyPending() && c->type().name == typeName) return c.get();
    return nullptr;
}

std::string GameObject::path() const {
    std::string p = name_;
    // Walks up to the root and puts each parent's name in front: "Title" below "Canvas" becomes
    // "Canvas/Title".
    for (const GameObject* o = transform_.parent(); o; o = o->transform_.parent()) p = o->name_ + "/" + p;
    return p;
}

} // namespace engine
