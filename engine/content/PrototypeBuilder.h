#pragma once

#include "engine/content/Blueprint.h"
#include "engine/content/ContentRefResolver.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

/// Turns expanded object trees into prototypes of a world in two passes: create() makes every object
/// and component, and fill() then sets the field values, once everything they may point at exists.
/// The caller discards what was made when fill() fails.
class PrototypeBuilder {
public:
    /// `file` is the file being loaded, as errors name it.
    PrototypeBuilder(World& world, std::string file, TemplateLookup templates);

    GameObject* create(const Blueprint& plan, GameObject* parent = nullptr);
    /// Sets the fields of the tree create() made from `plan`. Scene paths start at `sceneRoots`.
    /// Throws ContentError naming the file, the object path, the component and the field.
    void fill(GameObject& object, const Blueprint& plan, const std::vector<GameObject*>& sceneRoots);

private:
    World& world_;
    std::string file_;
    TemplateLookup templates_;
};

} // namespace engine
