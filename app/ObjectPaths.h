#pragma once

#include "engine/core/World.h"
#include "engine/reflect/RefResolver.h"

#include <string>
#include <string_view>

namespace app {

/// Scene objects named the way the driver names them: the first active object with that name in
/// creation order (the first inactive one when none is active), or a path from such an object down
/// through its children's names, "place3/t_num".
class ObjectPaths : public engine::RefResolver {
public:
    explicit ObjectPaths(const engine::World& world) : world_(world) {}

    /// The object, or nullptr when the path leads nowhere; `why` (when given) then says where it stopped.
    engine::GameObject* find(std::string_view path, std::string* why = nullptr) const;
    /// The object; throws RequestError naming the path when it leads nowhere.
    engine::GameObject& get(std::string_view path) const;
    /// An object reference value: a name or path, or null for none. Throws engine::FieldError otherwise.
    engine::GameObject* resolve(const nlohmann::json& value) const override;

private:
    const engine::World& world_;
};

} // namespace app
