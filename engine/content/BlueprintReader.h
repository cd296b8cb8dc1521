#pragma once

#include "engine/content/Blueprint.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class TemplateCatalog;

/// Reads one scene or template file into expanded object trees: templates placed in it are copied in
/// and patched, component and field names are checked against the registry, and every field value keeps
/// the file and scope it was written in. Nothing is made in a world here; errors (ContentError) name
/// the file and the object path.
class BlueprintReader {
public:
    using Json = nlohmann::ordered_json;
    /// Scene files address references from the scene's root objects, templates from their root.
    enum class Kind { Scene, Template };

    BlueprintReader(TemplateCatalog& templates, std::string file, Kind kind);

    /// A scene file: {"objects": [...]}.
    std::vector<Blueprint> scene(const Json& document);
    /// A template file: {"extends": name} or {"object": {...}}, either with "overrides".
    Blueprint templateTree(const Json& document);

private:
    /// An object, plain or placing a template; `item` names it in errors until its path is known.
    Blueprint object(const Json& j, const std::string& parentPath, int depth, const std::string& item);
    /// Applies the keys of an object, of a template's placement or of an override to `target`.
    void patch(Blueprint& target, const Json& j, const std::string& path, int depth, bool placement);
    void components(Blueprint& target, const Json& list, const std::string& path, int depth);
    void overrides(Blueprint& root, const Json& j, const std::string& rootPath, int depth);
    /// A copy-ready expanded template; `where` names the place that asks for it.
    const Blueprint& templateBlueprint(const Json& name, const std::string& where);
    [[noreturn]] void fail(const std::string& where, const std::string& what) const;

    TemplateCatalog& templates_;
    std::string file_;
    Kind kind_;
};

} // namespace engine
