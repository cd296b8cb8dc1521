/*
 * Prepares scenes and templates as prototypes of one World and caches their roots by name.
 * Construction reads the build list and type scale, registers the engine's types and checks that
 * each listed scene has a file. Public loads run through atomically, which tracks the roots made
 * so far and discards them if anything throws. Within a load, buildScene reads blueprints, creates
 * the roots and then fills them; filling may call back through templateLookup into
 * prepareTemplate, whose new roots join the same load. The caches hold Refs, so a discarded
 * prototype reads as null and is prepared again on the next request.
 */
#include "engine/content/ContentLibrary.h"

#include "engine/components/EngineTypes.h"
#include "engine/content/BlueprintReader.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentFile.h"
#include "engine/content/ContentName.h"
#include "engine/content/PrototypeBuilder.h"
#include "engine/core/World.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace engine {

namespace {

// Checks shape only: names come back in file order, and whether they are valid, unique and backed
// by a file is left to checkBuildList.
std::vector<std::string> readBuildList(const std::filesystem::path& dir) {
    const std::string file = "build.json";
    const auto document = ContentFile::parse(ContentFile::read(dir / file, file), file);
    if (!document.is_object() || !document.contains("scenes"))
        throw ContentError(file + ": the build list is an object {\"scenes\": [names...]}");
    for (const auto& [key, value] : document.items())
        if (key != "scenes") throw ContentError(file + ": unknown key \"" + key + "\" (the build list has \"scenes\")");
    const auto& scenes = document["scenes"];
    if (!scenes.is_array() || scenes.empty())
        throw ContentError(file + ": \"scenes\" is a non-empty list of scene names, position 0 the loading scene");
    std::vector<std::string> names;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (!scenes[i].is_string())
            throw ContentError(file + ": \"scenes\" item " + std::to_string(i) + ": expected a scene name, got " +
                               scenes[i].dump());
        names.push_back(scenes[i].get<std::string>());
    }
    return names;
}

/// {"source text": {"en": "...", "zh": "...", ...}, ...}: every entry gives every language of the game.
Translations readTranslations(const std::filesystem::path& dir) {
    const std::string file = "translations.json";
    std::error_code ignored;
    if (!std::filesystem::exists(dir / file, ignored)) return {};
    const auto document = ContentFile::parse(ContentFile::read(dir / file, file), file);
    if (!document.is_object())
        throw ContentError(file + ": the translations are an object {\"source text\": {\"en\": \"...\", ...}}");
    Translations table;
    for (const auto& [source, texts] : document.items()) {
        const std::string where = file + ": \"" + source + "\": ";
        if (source.empty()) throw ContentError(file + ": an entry has an empty source text");
        if (!texts.is_object())
            throw ContentError(where + "expected an object of texts by language, got " + texts.dump());
        Translations::Entry entry;
        for (const auto& [language, text] : texts.items()) {
            const int index = Translations::indexOf(language);
            if (index < 0) throw ContentError(where + "\"" + language + "\" is not a language of the game");
            if (!text.is_string() || text.get<std::string>().empty())
                throw ContentError(where + "\"" + language + "\": expected a text, got " + text.dump());
            entry[static_cast<std::size_t>(index)] = text.get<std::string>();
        }
        // An entry starts with empty texts and empty ones were refused above, so a slot still
        // empty here means the language was not written.
        for (std::size_t i = 0; i < entry.size(); ++i)
            if (entry[i].empty())
                throw ContentError(where + "no text for \"" + std::string(Translations::kLanguages[i]) + "\"");
        // The place for a value must be in the source and all its translations, or in none of
        // them. With "Level {}" as the source, a translation without "{}" is refused, because the
        // value would have nowhere to go.
        const bool takesValue = source.find(Translations::kValue) != std::string::npos;
        for (std::size_t i = 0; i < entry.size(); ++i)
            if ((entry[i].find(Translations::kValue) != std::string::npos) != takesValue)
                throw ContentError(where + "the \"" + std::string(Translations::kLanguages[i]) + "\" text " +
                                   (takesValue ? "lacks" : "has") + " the place \"{}\" of the value");
        table.add(source, std::move(entry));
    }
    return table;
}

std::string sceneFile(const std::string& name) { return "scenes/" + name + ".json"; }

} // namespace

// Members are initialised in the order they are declared, and this relies on it: dir_ is used by
// the reads that follow, and typeScale_ is passed on to templates_.
ContentLibrary::ContentLibrary(std::filesystem::path contentDir)
    : dir_(std::move(contentDir)), buildList_(readBuildList(dir_)), translations_(readTranslations(dir_)),
      typeScale_(TypeScale::read(dir_)), templates_(dir_ / "templates", typeScale_) {
    // BlueprintReader looks component types up in the global registry, so this must happen before
    // the first scene or template is read.
    registerEngineTypes();
    checkBuildList("build.json");
}

// Leaves the translations table empty and does not look for its file. The type scale is still read
// from the folder, and the given names go through the same checks as a build.json list.
ContentLibrary::ContentLibrary(std::filesystem::path contentDir, std::vector<std::string> buildList)
    : dir_(std::move(contentDir)), buildList_(std::move(buildList)), typeScale_(TypeScale::read(dir_)),
      templates_(dir_ / "templates", typeScale_) {
    registerEngineTypes();
    checkBuildList("build list");
}

void ContentLibrary::checkBuildList(const std::string& source) const {
    std::set<std::string> seen;
    for (const std::string& name : buildList_) {
        // The name is checked before it becomes part of a path.
        if (const std::string bad = ContentName::problem(name); !bad.empty())
            throw ContentError(source + ": \"" + name + "\" is not a scene name: " + bad);
        if (!seen.insert(name).second) throw ContentError(source + ": scene \"" + name + "\" is listed twice");
        const std::filesystem::path file = dir_ / sceneFile(name);
        // A link that leads nowhere counts as present, so it passes this test and gets its more
        // exact message from notAFile below.
        if (!ContentFile::present(file))
            throw ContentError(source + ": scene \"" + name + "\" has no file " + sceneFile(name));
        if (const std::string problem = ContentFile::notAFile(file); !problem.empty())
            throw ContentError(source + ": scene \"" + name + "\": " + sceneFile(name) + " " + problem);
    }
}

bool ContentLibrary::hasScene(const std::string& name) const {
    return std::find(buildList_.begin(), buildList_.end(), name) != buildList_.end();
}

// The first call binds the library to its world, even if that load then fails. `work` must record
// each root it makes in made_, as buildScene and prepareTemplate do, or a failure cannot undo it.
template <class Work> auto ContentLibrary::atomically(World& world, Work work) {
    if (world_ && world_ != &world) throw std::logic_error("a content library prepares prototypes for one world");
    world_ = &world;
    // A load started from inside another (a field setter asking for a template) belongs to the outer one.
    if (loading_) return work();
    loading_ = true;
    try {
        auto result = work();
        // Success ends the tracking: the roots now belong to the caches or the caller, and a later
        // failed load must not discard them.
        made_.clear();
        loading_ = false;
        return result;
    } catch (...) {
        // Cached roots among them read as gone from now on and are prepared again when next asked for.
        for (auto it = made_.rbegin(); it != made_.rend(); ++it) world.discardPrototype(*it);
        made_.clear();
        loading_ = false;
        throw;
    }
}

std::vector<GameObject*> ContentLibrary::sceneRoots(World& world, const std::string& name) {
    return atomically(world, [&] {
        if (!hasScene(name)) throw ContentError("no scene \"" + name + "\" in the build list");
        // A cached scene is reused only if all its roots are still alive. If 2 of 3 remain, those
        // 2 are discarded and the scene is built anew, so a caller gets neither a partial scene
        // nor a mix of old and new roots.
        if (auto cached = sceneRoots_.find(name); cached != sceneRoots_.end()) {
            std::vector<GameObject*> roots;
            for (const Ref<GameObject>& root : cached->second)
                if (GameObject* live = root.get()) roots.push_back(live);
            if (roots.size() == cached->second.size()) return roots;
            // Someone discarded part of the scene: prepare it whole again.
            for (GameObject* root : roots) world.discardPrototype(root);
            sceneRoots_.erase(cached);
        }
        const std::string file = sceneFile(name);
        std::vector<GameObject*> roots = buildScene(ContentFile::read(dir_ / file, file), file);
        // Stored only once buildScene has returned, so a scene that failed to build or did not
        // pass the scene check is not cached.
        sceneRoots_[name] = std::vector<Ref<GameObject>>(roots.begin(), roots.end());
        return roots;
    });
}

GameObject* ContentLibrary::templateRoot(World& world, const std::string& name) {
    return atomically(world, [&] {
        // A malformed name throws, while a well-formed name without a template gives nullptr from
        // prepareTemplate.
        if (const std::string bad = ContentName::problem(name); !bad.empty())
            throw ContentError("\"" + name + "\" is not a template name: " + bad);
        return prepareTemplate(name);
    });
}

std::vector<GameObject*> ContentLibrary::parseScene(World& world, const std::string& text,
                                                    const std::string& fileName) {
    return atomically(world, [&] { return buildScene(text, fileName); });
}

std::vector<GameObject*> ContentLibrary::buildScene(const std::string& text, const std::string& fileName) {
    // The whole text is read into blueprints before the first root is created, so errors in the
    // JSON, its keys or its type names appear before any root of the scene exists.
    const std::vector<Blueprint> plans =
        BlueprintReader(templates_, fileName, BlueprintReader::Kind::Scene).scene(ContentFile::parse(text, fileName));
    PrototypeBuilder builder(*world_, fileName, templateLookup());
    std::vector<GameObject*> roots;
    for (const Blueprint& plan : plans) {
        roots.push_back(builder.create(plan));
        // Recorded right after each creation, so if a later plan fails, the roots made before it
        // are discarded.
        made_.push_back(roots.back());
    }
    // A second pass, because fill receives the full list of roots: an object in the first root can
    // then refer to one in the last. roots[i] was made from plans[i], so both lists must keep the
    // same order.
    for (std::size_t i = 0; i < plans.size(); ++i) builder.fill(*roots[i], plans[i], roots);
    // Runs on filled roots, still inside the load, so the throw below makes atomically discard the
    // scene and the templates prepared for it.
    if (sceneCheck_) {
        const std::vector<std::string> problems = sceneCheck_(roots);
        if (!problems.empty()) {
            std::string list;
            for (const std::string& p : problems) list += (list.empty() ? "" : "; ") + p;
            throw ContentError(fileName + ": the scene cannot be played: " + list);
        }
    }
    return roots;
}

TemplateLookup ContentLibrary::templateLookup() {
    // Calls prepareTemplate rather than templateRoot, so it skips the name check and the load
    // handling and must run inside a load. It captures `this`, so the library must outlive any
    // copy of the function.
    return [this](const std::string& name) { return prepareTemplate(name); };
}

// Uses world_ and made_ and therefore has to run within atomically. Returns nullptr for a template
// that does not exist and leaves it to the caller to report that.
GameObject* ContentLibrary::prepareTemplate(const std::string& name) {
    if (auto cached = templateRoots_.find(name); cached != templateRoots_.end()) {
        // An empty Ref means the prototype was discarded, by a failed load or by someone else; the
        // entry is dropped and the template built again.
        if (GameObject* root = cached->second.get()) return root;
        templateRoots_.erase(cached);
    }
    if (!templates_.exists(name)) return nullptr;
    // This reference is still used by fill below, while nested lookups may expand further
    // templates, so the catalog must not move or drop an expanded template in the meantime.
    const Blueprint& plan = templates_.expanded(name);
    PrototypeBuilder builder(*world_, TemplateCatalog::fileName(name), templateLookup());
    GameObject* root = builder.create(plan);
    made_.push_back(root);
    // Known before its fields are set, so the template's references may name the template itself.
    templateRoots_[name] = root;
    // The list of scene roots is empty because references in a template start from its own root.
    builder.fill(*root, plan, {});
    return root;
}

} // namespace engine
