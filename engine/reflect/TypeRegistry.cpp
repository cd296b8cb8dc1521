/*
 * Keeps the registered classes in two indexes over the same entries: byType_ owns each TypeInfo
 * and byName_ points at it. Entries arrive through `ensure`, which calls `add` for a class not yet
 * found by type, and none is removed, so references handed out stay valid as long as the registry
 * lives.
 */
#include "engine/reflect/TypeRegistry.h"

#include "engine/core/Component.h"

#include <stdexcept>

namespace engine {

TypeRegistry& TypeRegistry::global() {
    static TypeRegistry registry;
    return registry;
}

std::size_t TypeRegistry::newLookupNumber() {
    static std::size_t next = 0;
    return next++;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second.get();
}

const TypeInfo& TypeRegistry::of(const Component& component) const {
    // typeid of a reference gives the object's dynamic class, so a derived component needs an
    // entry of its own.
    if (const TypeInfo* info = find(std::type_index(typeid(component)))) return *info;
    throw std::logic_error(std::string("component class not registered: ") + typeid(component).name());
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, info] : byName_) out.push_back(info);
    return out;
}

const TypeInfo& TypeRegistry::add(std::type_index type, std::unique_ptr<TypeInfo> info) {
    // Checked before either index changes, so a refused class leaves both as they were.
    if (byName_.count(info->name)) throw std::logic_error("two component classes named " + info->name);
    // Bound before the move below empties `info`; the TypeInfo itself stays at its address.
    const TypeInfo& stored = *info;
    byName_[info->name] = info.get();
    byType_[type] = std::move(info);
    return stored;
}

} // namespace engine
