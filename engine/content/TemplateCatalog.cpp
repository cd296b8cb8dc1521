/*
 * Reads template files on demand and keeps each expanded tree in a map, so a later request is only
 * a lookup. The reader is handed this catalog and can ask it for further templates while one is
 * being expanded. The stack of names under way lets problem() recognise a template requested
 * inside its own expansion.
 */
#include "engine/content/TemplateCatalog.h"

#include "engine/content/BlueprintReader.h"
#include "engine/content/ContentFile.h"
#include "engine/content/ContentName.h"

#include <algorithm>

namespace engine {

TemplateCatalog::TemplateCatalog(std::filesystem::path templatesDir, const TypeScale& typeScale)
    : dir_(std::move(templatesDir)), typeScale_(&typeScale) {}

std::string TemplateCatalog::fileName(const std::string& name) { return "templates/" + name + ".json"; }

bool TemplateCatalog::exists(const std::string& name) const {
    // Anything of that name counts, so a folder or a FIFO there is reported as such when it is read.
    return ContentName::valid(name) && ContentFile::present(dir_ / (name + ".json"));
}

std::string TemplateCatalog::problem(const std::string& name) const {
    if (const std::string bad = ContentName::problem(name); !bad.empty())
        return "\"" + name + "\" is not a template name: " + bad;
    if (!exists(name)) return "no template \"" + name + "\" (" + fileName(name) + " does not exist)";
    const auto at = std::find(expanding_.begin(), expanding_.end(), name);
    if (at == expanding_.end()) return {};
    // With a, b and c under way and b requested, the chain starts at b and reads "b -> c -> b".
    std::string chain;
    for (auto it = at; it != expanding_.end(); ++it) chain += *it + " -> ";
    return "template cycle " + chain + name;
}

const Blueprint& TemplateCatalog::expanded(const std::string& name) {
    if (auto known = expanded_.find(name); known != expanded_.end()) return known->second;
    const std::string file = fileName(name);
    const auto document = ContentFile::parse(ContentFile::read(dir_ / (name + ".json"), file), file);
    // Pushed after reading and parsing, so a failure there leaves nothing to take back.
    expanding_.push_back(name);
    Blueprint tree;
    try {
        tree = BlueprintReader(*this, file, BlueprintReader::Kind::Template).templateTree(document);
    } catch (...) {
        // Without this, a failed template would be reported as a cycle on the next request.
        expanding_.pop_back();
        throw;
    }
    expanding_.pop_back();
    // Adding to a std::map does not move its entries, so references returned earlier stay valid.
    return expanded_.emplace(name, std::move(tree)).first->second;
}

} // namespace engine
