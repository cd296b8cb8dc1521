#pragma once

#include "engine/reflect/RefResolver.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// A template's prototype root by name; nullptr when there is no such template.
using TemplateLookup = std::function<GameObject*(const std::string& name)>;

/// Object references as content files write them. A text is first a path of object names: in a scene
/// its first segment names a root object of the scene; in a template it starts below the template's
/// root ("" or "." is the root itself). When no object lies on that path, the text names a template and
/// the reference is that template's prototype root. null is no reference.
class ContentRefResolver : public RefResolver {
public:
    /// `scopeRoot` is the root a template's paths start from, or nullptr for scene paths, which start at
    /// `sceneRoots` (the first root of a name, in file order).
    ContentRefResolver(GameObject* scopeRoot, const std::vector<GameObject*>& sceneRoots,
                       const TemplateLookup& templates);

    GameObject* resolve(const nlohmann::json& value) const override;

private:
    GameObject* onPath(const std::string& path) const;

    GameObject* scopeRoot_;
    const std::vector<GameObject*>& sceneRoots_;
    const TemplateLookup& templates_;
};

} // namespace engine
