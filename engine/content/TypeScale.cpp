/*
 * Loads named sizes from an optional JSON file into a list of pairs, which size() scans from the
 * front. A missing file gives an empty scale, but a file that is present must hold at least one
 * entry.
 */
#include "engine/content/TypeScale.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentFile.h"

namespace engine {

TypeScale TypeScale::read(const std::filesystem::path& contentDir) {
    const std::string file = "type-scale.json";
    TypeScale scale;
    if (!ContentFile::present(contentDir / file)) return scale;
    const auto document = ContentFile::parse(ContentFile::read(contentDir / file, file), file);
    if (!document.is_object() || document.empty())
        throw ContentError(file + ": the type scale is an object of names and sizes {\"body\": 24, ...}");
    for (const auto& [name, value] : document.items()) {
        // The type is tested first because get<double>() on a text would throw nlohmann's own
        // error instead of one naming the entry. A size of 1000 passes, 0 and 1000.5 do not.
        if (!value.is_number() || value.get<double>() <= 0.0 || value.get<double>() > 1000.0)
            throw ContentError(file + ": \"" + name +
                               "\": expected a size in canvas pixels above 0 and up to 1000, got " + value.dump());
        scale.sizes_.emplace_back(name, value.get<float>());
    }
    return scale;
}

std::optional<float> TypeScale::size(std::string_view name) const {
    for (const auto& [known, size] : sizes_)
        if (known == name) return size;
    return std::nullopt;
}

std::string TypeScale::names() const {
    std::string all;
    for (const auto& [name, size] : sizes_) all += (all.empty() ? "" : ", ") + name;
    return all.empty() ? "none: the content has no type-scale.json" : all;
}

} // namespace engine
