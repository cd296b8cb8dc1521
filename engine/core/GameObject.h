#pragma once

#include "engine/core/EngineObject.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;

/// A scene object: name, tag, layer, active flag, transform and components.
/// Created, found, spawned and destroyed through its World.
class GameObject : public EngineObject {
public:
    explicit GameObject(std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and under active parents (a flag kept up as activity and parents change).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    /// Template objects are held for spawning: never updated, found or shown.
    bool isPrototype() const { return prototype_; }
    bool isPersistent() const { return persistent_; }

    template <class T> T* addComponent();
    /// Adds a component made elsewhere (the loader and spawning build them from their type names).
    Component& addComponent(std::unique_ptr<Component> component);
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    /// First component of type T on this object or its descendants, depth first.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    /// First component of type T on this object or its ancestors.
    template <class T> T* getComponentInParent() const;
    Component* getComponentByTypeName(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Path of child names from the root object, '/'-separated.
    std::string path() const;
    std::uint64_t creationSeq() const { return creationSeq_; }

private:
    friend class World;
    friend class Transform;
    void hierarchyActivationChanged(bool wasActive);
    /// Derives the hierarchy flags from this object's own state and its parent's, and passes a change on
    /// to the subtree; called whenever its activity, its parent or its destruction mark changes.
    void refreshHierarchyFlags();
    /// After a move to another parent: the hierarchy flags and the world's structure revision.
    void parentChanged();
    /// Active in the hierarchy, with neither it nor a parent marked for destruction.
    bool liveInHierarchy() const { return liveInHierarchy_; }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool prototype_ = false;
    bool persistent_ = false;
    bool tearingDown_ = false; ///< in a subtree whose destruction has begun
    bool activeInHierarchy_ = true;
    bool liveInHierarchy_ = true;
    std::uint64_t creationSeq_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace engine

#include "engine/core/GameObject.inl"
