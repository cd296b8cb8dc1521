/*
 * Turns a JSON value into an object pointer: null gives nullptr, and a text is tried as an object
 * path before it is tried as a template name. An object on the path therefore hides a template of
 * the same name. A text that matches neither ends in a FieldError.
 */
#include "engine/content/ContentRefResolver.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentName.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldError.h"

namespace engine {

ContentRefResolver::ContentRefResolver(GameObject* scopeRoot, const std::vector<GameObject*>& sceneRoots,
                                       const TemplateLookup& templates)
    : scopeRoot_(scopeRoot), sceneRoots_(sceneRoots), templates_(templates) {}

GameObject* ContentRefResolver::resolve(const nlohmann::json& value) const {
    if (value.is_null()) return nullptr;
    if (!value.is_string()) throw FieldError("expected an object path, a template name or null, got " + value.dump());
    const std::string text = value.get<std::string>();
    if (GameObject* object = onPath(text)) return object;
    if (ContentName::valid(text)) {
        try {
            if (GameObject* root = templates_(text)) return root;
        } catch (const ContentError& e) { throw FieldError("template \"" + text + "\": " + e.what()); }
    }
    throw FieldError("no object at \"" + text + "\" " + (scopeRoot_ ? "below the template's root" : "in this scene") +
                     " and no template of that name");
}

GameObject* ContentRefResolver::onPath(const std::string& path) const {
    if (scopeRoot_) return path.empty() || path == "." ? scopeRoot_ : scopeRoot_->transform().find(path);
    // For "Canvas/Title" the root "Canvas" is looked up and "Title" is searched below it; without
    // a slash the root itself is the answer.
    const auto slash = path.find('/');
    const std::string first = path.substr(0, slash);
    // The first root of that name decides, even when the rest of the path is not found below it.
    for (GameObject* root : sceneRoots_)
        if (root->name() == first)
            return slash == std::string::npos ? root : root->transform().find(path.substr(slash + 1));
    return nullptr;
}

} // namespace engine
