#pragma once

#include "engine/core/EngineObject.h"

namespace engine {

class GameObject;
class Transform;
class World;
struct TypeInfo;

/// State attached to a scene object. Plain components hold data the front ends draw and play;
/// behaviours (Behaviour) add the lifecycle steps.
class Component : public EngineObject {
public:
    Component() = default;
    Component(const Component& other) : EngineObject(other), enabled_(other.enabled_) {}
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// The registered type (set when the component is added to an object).
    const TypeInfo& type() const { return *type_; }

    /// Puts the texts it shows into the world's language (World::translate); run on a copy made from a
    /// prototype (a scene loaded, a template spawned), before its creation steps. Most components show none.
    virtual void translateTexts(const World& world) { (void)world; }

protected:
    virtual void onEnabledChanged() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
};

} // namespace engine
