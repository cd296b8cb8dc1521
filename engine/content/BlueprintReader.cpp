/*
 * Turns the parsed JSON of a scene or template into Blueprint trees, refusing unknown keys,
 * component types and fields on the way. Both entry points, scene and templateTree, lead to
 * object, which starts from an empty Blueprint or a copy of an expanded template and hands the
 * JSON to patch. There the object's own properties are written, component lists go to components,
 * and children go back through object. Overrides come last: they walk to a descendant by name and
 * send their changes through the same patch. Path and depth travel down with the calls, path for
 * error texts and depth for the scope stored with template fields.
 */
#include "engine/content/BlueprintReader.h"

#include "engine/components/TextLabel.h"
#include "engine/content/TypeScale.h"

#include "engine/content/ContentError.h"
#include "engine/content/TemplateCatalog.h"
#include "engine/physics/Layers.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <map>

namespace engine {

namespace {

using Json = BlueprintReader::Json;

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

std::string objectAt(const std::string& path) { return "object " + quoted(path); }

// Object names are path segments: not empty and without '/'.
bool isObjectName(const Json& value) {
    // The type test has to come first: get<std::string>() on a non-text value throws the JSON
    // library's own error, which would lack the file and object path.
    return value.is_string() && !value.get<std::string>().empty() &&
           value.get<std::string>().find('/') == std::string::npos;
}
constexpr const char* kNameRule = "\"name\" is a non-empty text without '/', got ";

// A root has an empty parent path, so "Hero" stays "Hero", while "Arm" below it becomes
// "Hero/Arm".
std::string joinPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// Object properties hold no references; vectors are read with the fields' own codec.
class NoReferences : public RefResolver {
public:
    // Throwing FieldError makes a request for a reference look like any bad value, which patch
    // catches and reports with the object's path.
    GameObject* resolve(const nlohmann::json&) const override { throw FieldError("no references here"); }
};

std::string layerNames() {
    std::string names;
    // Layers without a name are left out, since a file can choose a layer by name only.
    for (int layer = 0; layer < Layers::kCount; ++layer)
        if (const std::string name = Layers::name(layer); !name.empty()) names += (names.empty() ? "" : ", ") + name;
    return names;
}

std::string fieldNames(const TypeInfo& type) {
    std::string names;
    for (const FieldInfo& f : type.fields) names += (names.empty() ? "" : ", ") + f.name;
    return names.empty() ? "none" : names;
}

// The object at a path of child names from `root` ("" or "." is the root), and how many levels down
// it lies; nullptr when no object is there.
Blueprint* descend(Blueprint& root, const std::string& path, int& levels) {
    // Counts the steps taken from root. When the walk fails it holds the steps that did match, so
    // use it only with a non-null result.
    levels = 0;
    if (path.empty() || path == ".") return &root;
    Blueprint* at = &root;
    std::size_t begin = 0;
    while (true) {
        const auto slash = path.find('/', begin);
        // For "arm/hand" the first pass finds the slash at 3 and takes "arm"; begin becomes 4, no
        // further slash is found, and "hand" is the last segment, two levels down. An empty
        // segment, as in "arm//hand" or "arm/", matches no child whose name passed isObjectName.
        const std::string segment = path.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin);
        Blueprint* next = nullptr;
        // Siblings with equal names are not told apart: the first in list order is taken.
        for (Blueprint& child : at->children)
            if (child.name == segment) {
                next = &child;
                break;
            }
        if (!next) return nullptr;
        at = next;
        ++levels;
        if (slash == std::string::npos) return at;
        begin = slash + 1;
    }
}

} // namespace

// The catalog is held by reference and must outlive the reader. The file name goes into error
// texts and into each field read here.
BlueprintReader::BlueprintReader(TemplateCatalog& templates, std::string file, Kind kind)
    : templates_(templates), file_(std::move(file)), kind_(kind) {}

// An empty `where` drops the middle part, which suits errors about the document as a whole.
void BlueprintReader::fail(const std::string& where, const std::string& what) const {
    throw ContentError(file_ + ": " + (where.empty() ? "" : where + ": ") + what);
}

std::vector<Blueprint> BlueprintReader::scene(const Json& document) {
    if (!document.is_object()) fail("", "a scene is an object {\"objects\": [...]}, got " + document.dump());
    // Keys are checked before the list is looked for, so a misspelt "objects" is reported by the
    // name that was written rather than as a missing list.
    for (const auto& [key, value] : document.items())
        if (key != "objects") fail("", "unknown key " + quoted(key) + " (a scene has \"objects\")");
    const auto list = document.find("objects");
    if (list == document.end() || !list->is_array()) fail("", "a scene has a list \"objects\"");
    std::vector<Blueprint> roots;
    roots.reserve(list->size());
    // Items are counted from 0 in error texts. The empty parent path and depth 0 mark each one as
    // a root.
    for (std::size_t i = 0; i < list->size(); ++i)
        roots.push_back(object((*list)[i], "", 0, "\"objects\" item " + std::to_string(i)));
    return roots;
}

Blueprint BlueprintReader::templateTree(const Json& document) {
    if (!document.is_object()) fail("", "a template is an object {\"extends\" or \"object\", \"overrides\"}");
    for (const auto& [key, value] : document.items())
        if (key != "extends" && key != "object" && key != "overrides")
            fail("", "unknown key " + quoted(key) + " (a template has \"extends\" or \"object\", and \"overrides\")");
    const bool extends = document.contains("extends");
    // The two sides are equal when both keys are present or both are missing, so one test refuses
    // both cases. It also guarantees that the key read next exists, which operator[] on a const
    // document requires.
    if (extends == document.contains("object")) fail("", "a template has either \"extends\" or \"object\"");
    // The template is copied into `tree`, so the overrides below change this copy and leave the
    // catalog's expanded template as it was.
    Blueprint tree = extends ? templateBlueprint(document["extends"], "\"extends\"")
                             : object(document["object"], "", 0, "\"object\"");
    // Applied after the tree is complete, because the paths may lead to any object in it,
    // including children that came with the extended template.
    if (document.contains("overrides")) overrides(tree, document["overrides"], tree.name, 0);
    return tree;
}

Blueprint BlueprintReader::object(const Json& j, const std::string& parentPath, int depth, const std::string& item) {
    if (!j.is_object()) fail(item, "expected an object, got " + j.dump());
    const auto name = j.find("name");
    // Checked before the name is used to build the path. At this point errors can name the object
    // only by its place in the list.
    if (name != j.end() && !isObjectName(*name)) fail(item, kNameRule + name->dump());
    const auto placed = j.find("template");
    if (placed == j.end()) {
        if (name == j.end()) fail(item, "an object has a \"name\" (or places a \"template\")");
        Blueprint plan;
        const std::string path = joinPath(parentPath, name->get<std::string>());
        // placement is false, so "overrides" on an object without a "template" is refused as an
        // unknown key.
        patch(plan, j, path, depth, false);
        return plan;
    }
    // An unnamed placement takes the template root's name, known once the template is read.
    const bool named = name != j.end();
    // Copies the expanded template, so two placements of it can be patched independently. Fields
    // copied with it keep the file and scope they already carry; those written by this placement
    // get the current file's.
    Blueprint plan =
        templateBlueprint(*placed, named ? objectAt(joinPath(parentPath, name->get<std::string>())) : item);
    const std::string path = joinPath(parentPath, named ? name->get<std::string>() : plan.name);
    // The placement's own keys go in before its overrides, so override paths can also reach
    // children that the placement adds.
    patch(plan, j, path, depth, true);
    if (j.contains("overrides")) overrides(plan, j["overrides"], path, depth);
    return plan;
}

// Only the keys present in `j` are written; the rest of `target` keeps its values, which is how a
// placement or override changes part of a template. Components are merged with those already
// there, whereas children are appended. `depth` is the level of `target` below the root of the
// file being read.
void BlueprintReader::patch(Blueprint& target, const Json& j, const std::string& path, int depth, bool placement) {
    const std::string where = objectAt(path);
    const NoReferences noReferences;
    const auto vector3 = [&](const std::string& key, const Json& value) {
        try {
            // The codec reads the library's default JSON type, so the ordered value is converted
            // first. Its FieldError knows neither file nor object; fail adds both.
            return Codec<Vec3>::read(nlohmann::json(value), noReferences);
        } catch (const FieldError& e) { fail(where, quoted(key) + ": " + e.what()); }
    };
    const auto flag = [&](const std::string& key, const Json& value) {
        if (!value.is_boolean()) fail(where, quoted(key) + ": expected true or false, got " + value.dump());
        return value.get<bool>();
    };
    for (const auto& [key, value] : j.items()) {
        if (key == "name") {
            if (!isObjectName(value)) fail(where, kNameRule + value.dump());
            target.name = value.get<std::string>();
        } else if (key == "tag") {
            if (!value.is_string() || value.get<std::string>().empty())
                fail(where, "\"tag\": expected a non-empty text, got " + value.dump());
            target.tag = value.get<std::string>();
        } else if (key == "layer") {
            // Anything but a text becomes -1, the same as an unknown name, so a layer given by
            // number is refused too.
            const int layer = value.is_string() ? Layers::fromName(value.get<std::string>()) : -1;
            if (layer < 0) fail(where, "\"layer\": unknown layer " + value.dump() + " (layers: " + layerNames() + ")");
            target.layer = layer;
        } else if (key == "active") {
            target.active = flag(key, value);
        } else if (key == "position") {
            target.position = vector3(key, value);
        } else if (key == "rotation") {
            target.rotation = vector3(key, value);
        } else if (key == "scale") {
            target.scale = vector3(key, value);
        } else if (key == "components") {
            components(target, value, path, depth);
        } else if (key == "children") {
            if (!value.is_array()) fail(where, "\"children\": expected a list of objects, got " + value.dump());
            // New children go after those the target already has, one level deeper. A child named
            // like an existing one does not replace it.
            for (std::size_t i = 0; i < value.size(); ++i)
                target.children.push_back(
                    object(value[i], path, depth + 1, where + ", \"children\" item " + std::to_string(i)));
        } else if (!(placement && (key == "template" || key == "overrides"))) {
            // For a placement, "template" and "overrides" pass silently because object handles
            // them itself. In an override they end up here, so an override cannot swap the
            // template of an object.
            fail(where, "unknown key " + quoted(key));
        }
    }
}

void BlueprintReader::components(Blueprint& target, const Json& list, const std::string& path, int depth) {
    const std::string where = objectAt(path);
    if (!list.is_array()) fail(where, "\"components\": expected a list of components, got " + list.dump());
    // The n-th entry of a type changes the n-th component of that type, or adds one past the last.
    std::map<const TypeInfo*, std::size_t> entriesOfType;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        const std::string item = where + ", \"components\" item " + std::to_string(i);
        if (!entry.is_object()) fail(item, "expected a component object, got " + entry.dump());
        const auto typeName = entry.find("type");
        if (typeName == entry.end() || !typeName->is_string()) fail(item, "a component names its \"type\"");
        // The type must be registered before any file that names it is read.
        const TypeInfo* type = TypeRegistry::global().find(typeName->get<std::string>());
        if (!type) fail(where, "unknown component type " + typeName->dump());
        const std::string at = where + ", component " + type->name;

        // Takes the entry's rank among entries of its own type, then advances the count. If the
        // target has components A, B, A, the list's first A entry changes the first component, its
        // second A entry the third, and a third A entry adds a new one.
        const std::size_t nth = entriesOfType[type]++;
        Blueprint::Component* component = nullptr;
        std::size_t seen = 0;
        // `seen` advances only on components of the same type, since the type test comes first and
        // short-circuits.
        for (Blueprint::Component& c : target.components)
            if (c.type == type && seen++ == nth) {
                component = &c;
                break;
            }
        // The pointer stays valid for this entry only: adding a component for a later entry may
        // move the whole vector, so it is looked up afresh each time.
        if (!component) component = &target.components.emplace_back(Blueprint::Component{type, {}, {}});

        for (const auto& [key, value] : entry.items()) {
            if (key == "type") continue;
            if (key == "enabled") {
                if (!value.is_boolean()) fail(at, "\"enabled\": expected true or false, got " + value.dump());
                component->enabled = value.get<bool>();
                continue;
            }
            const FieldInfo* info = type->field(key);
            if (!info) fail(at, "unknown field " + quoted(key) + " (fields: " + fieldNames(*type) + ")");
            // The value is kept as JSON along with its origin. Scene fields get the kScenePaths
            // mark in place of a depth; template fields get the level of their object, so one on a
            // grandchild of the root stores 2.
            Blueprint::Field field{info, nlohmann::json(value), file_,
                                   kind_ == Kind::Scene ? Blueprint::kScenePaths : depth};
            // A text label's size is one of the content's named sizes.
            if (type->name == TextLabel::kTypeName && key == "fontSize" && value.is_string()) {
                // Swaps the name for its size, so the field holds what a directly written size
                // would. A non-text "fontSize" passes through unchanged.
                const auto size = templates_.typeScale().size(value.get<std::string>());
                if (!size)
                    fail(at, "field \"fontSize\": no size " + value.dump() +
                                 " in the type scale (sizes: " + templates_.typeScale().names() + ")");
                field.value = *size;
            }
            // A field set earlier is replaced whole, file and scope included, so its value is tied
            // to the place that wrote it last. It keeps its position in the list; a new field goes
            // to the end.
            auto same = std::find_if(component->fields.begin(), component->fields.end(),
                                     [info](const Blueprint::Field& f) { return f.info == info; });
            if (same != component->fields.end()) *same = std::move(field);
            else component->fields.push_back(std::move(field));
        }
    }
}

// Entries are applied in file order to the tree as it stands, so one that renames an object
// affects how later paths are found.
void BlueprintReader::overrides(Blueprint& root, const Json& j, const std::string& rootPath, int depth) {
    const std::string where = objectAt(rootPath);
    if (!j.is_object()) fail(where, "\"overrides\": expected an object of paths and changes, got " + j.dump());
    for (const auto& [key, changes] : j.items()) {
        const std::string at = where + ", overrides " + quoted(key);
        int levels = 0;
        Blueprint* target = descend(root, key, levels);
        if (!target) fail(at, "no object at that path from the root");
        if (!changes.is_object()) fail(at, "expected an object of changes, got " + changes.dump());
        // Depth counts from the file's root, not from the placed template's. For a placement at
        // depth 1, the key "hand/tip" lies two levels down and its fields are stored with depth 3.
        // For the root itself the key is "" or ".", which is kept out of the path.
        patch(*target, changes, levels == 0 ? rootPath : rootPath + "/" + key, depth + levels, false);
    }
}

// Returns the catalog's own object; callers copy it before patching. `problem` is asked first so
// that an unusable name is reported at the place that wrote it.
const Blueprint& BlueprintReader::templateBlueprint(const Json& name, const std::string& where) {
    if (!name.is_string()) fail(where, "a template is named by a text, got " + name.dump());
    const std::string templateName = name.get<std::string>();
    if (const std::string problem = templates_.problem(templateName); !problem.empty()) fail(where, problem);
    try {
        return templates_.expanded(templateName);
    } catch (const ContentError& e) {
        // The first error stays at the front of the text, and the file and place that asked for
        // the template are added behind it.
        throw ContentError(std::string(e.what()) + "; used by " + file_ + " (" + where + ")");
    }
}

} // namespace engine
