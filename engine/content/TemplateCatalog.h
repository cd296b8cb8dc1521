#pragma once

#include "engine/content/Blueprint.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

class TypeScale;

/// The templates of a content folder (`templates/<name>.json`), each read and expanded once: its base
/// (`extends`), the templates it places and its overrides applied. Worlds build prototypes from these.
class TemplateCatalog {
public:
    /// The templates' text sizes may name sizes of `typeScale`, which outlives the catalog.
    TemplateCatalog(std::filesystem::path templatesDir, const TypeScale& typeScale);
    const TypeScale& typeScale() const { return *typeScale_; }

    /// How errors name the template's file: "templates/<name>.json".
    static std::string fileName(const std::string& name);
    bool exists(const std::string& name) const;
    /// Empty when the template can be expanded now; otherwise why not: a bad name, no such file, or a
    /// cycle through templates being expanded ("a -> b -> a").
    std::string problem(const std::string& name) const;
    /// The expanded tree. Throws ContentError for a bad file; call only when problem() is empty.
    const Blueprint& expanded(const std::string& name);

private:
    std::filesystem::path dir_;
    const TypeScale* typeScale_;
    std::map<std::string, Blueprint> expanded_;
    /// Templates whose expansion is under way, outermost first.
    std::vector<std::string> expanding_;
};

} // namespace engine
