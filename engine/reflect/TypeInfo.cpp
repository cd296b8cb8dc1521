/*
 * Finds fields and operations by a linear scan, so the first entry of a name wins and an unknown
 * name gives null.
 */
#include "engine/reflect/TypeInfo.h"

namespace engine {

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view opName) const {
    for (const auto& o : ops)
        if (o.name == opName) return &o;
    return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view opName, ArgKind kind) const {
    for (const auto& o : ops)
        if (o.name == opName && o.arg == kind) return &o;
    // No overload takes `kind`, so the result's `arg` may differ from what was asked for.
    return op(opName);
}

} // namespace engine
