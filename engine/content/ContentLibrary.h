#pragma once

#include "engine/content/ContentRefResolver.h"
#include "engine/content/TemplateCatalog.h"
#include "engine/content/TypeScale.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSource.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

/// The scenes and templates of a content folder, as the world's scene source:
///
///     <contentDir>/build.json              {"scenes": ["loading", "firstStart", "MainMenu", ...]}
///     <contentDir>/scenes/<name>.json      a scene of the build list
///     <contentDir>/templates/<name>.json   a template; the name may have folders: "fighters/base"
///     <contentDir>/translations.json       the texts in every language (optional: without it every
///                                          text shows as written)
///
/// The file format is described in docs/content.md. Each scene and template is prepared once, as
/// prototypes of the one world the library serves; loading a scene again copies the same prototypes,
/// and templates are shared by every scene that uses them. A load that fails throws ContentError and
/// leaves no prototype behind: everything it made is discarded, templates it prepared included.
/// A library serves the first world it is used with (normally the world that owns it as its scene
/// source); asking it for prototypes of another world is a logic error.
class ContentLibrary : public SceneSource {
public:
    /// What a game asks of a scene before it may play: what is wrong with the scene whose freshly prepared
    /// prototype roots these are, one text each; nothing when it can play.
    using SceneCheck = std::function<std::vector<std::string>(const std::vector<GameObject*>& roots)>;

    /// Reads `<contentDir>/build.json` and `<contentDir>/translations.json`; throws ContentError when the
    /// build list is missing or bad, names a scene whose file is missing, or when the translations are bad.
    /// Registers the engine's component types.
    explicit ContentLibrary(std::filesystem::path contentDir);
    /// A library whose build list is given instead of read (tools, tests, the fuzzer); the folder need
    /// not exist when nothing is read from it.
    ContentLibrary(std::filesystem::path contentDir, std::vector<std::string> buildList);

    const std::vector<std::string>& buildList() const override { return buildList_; }
    bool hasScene(const std::string& name) const override;
    /// The scene's prototype roots in file order, prepared on first use. Throws ContentError for a bad
    /// scene or a bad template it uses, and for a name not in the build list.
    std::vector<GameObject*> sceneRoots(World& world, const std::string& name) override;
    /// The template's prototype root, prepared on first use; nullptr when there is no such template.
    /// Throws ContentError for a bad template or a name that would leave the templates folder.
    GameObject* templateRoot(World& world, const std::string& name) override;
    const Translations& translations() const override { return translations_; }
    /// Prepares a scene from its text alone; `fileName` names it in errors. Each call makes new
    /// prototype roots, which the caller may discard; the templates it uses are shared as usual.
    std::vector<GameObject*> parseScene(World& world, const std::string& text, const std::string& fileName);
    /// Every scene prepared from now on must pass `check` too; a scene that does not is a ContentError
    /// naming the file and each problem, and leaves nothing behind.
    void setSceneCheck(SceneCheck check) { sceneCheck_ = std::move(check); }

private:
    void checkBuildList(const std::string& source) const;
    /// Runs `work` as one load: on failure, every prototype it made is discarded again.
    template <class Work> auto atomically(World& world, Work work);
    std::vector<GameObject*> buildScene(const std::string& text, const std::string& fileName);
    GameObject* prepareTemplate(const std::string& name);
    /// Template references met while setting fields prepare the template within the same load.
    TemplateLookup templateLookup();

    std::filesystem::path dir_;
    std::vector<std::string> buildList_;
    Translations translations_;
    TypeScale typeScale_;
    TemplateCatalog templates_;
    SceneCheck sceneCheck_;
    World* world_ = nullptr;
    std::map<std::string, Ref<GameObject>> templateRoots_;
    std::map<std::string, std::vector<Ref<GameObject>>> sceneRoots_;
    // The load under way and what it has made so far.
    bool loading_ = false;
    std::vector<GameObject*> made_;
};

} // namespace engine
