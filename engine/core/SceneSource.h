#pragma once

#include "engine/core/Translations.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

/// Where scenes and templates come from. A source prepares each scene and template once as prototype
/// objects of the world (never updated, found or shown); loading a scene copies the scene's prototypes.
/// Errors (ContentError) are thrown before anything of the scene is made.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    /// Scene names by build position.
    virtual const std::vector<std::string>& buildList() const = 0;
    virtual bool hasScene(const std::string& name) const = 0;
    /// The scene's prototype root objects, in file order.
    virtual std::vector<GameObject*> sceneRoots(World& world, const std::string& name) = 0;
    /// A template's prototype root, or nullptr when there is no template of that name.
    virtual GameObject* templateRoot(World& world, const std::string& name) = 0;
    /// The table of the texts the scenes and behaviours show, in every language the game speaks.
    virtual const Translations& translations() const = 0;
};

} // namespace engine
