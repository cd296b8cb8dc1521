/*
 * Disables the object's mesh renderer on awake, and does nothing if it has none.
 */
#include "presentation/removeRender.h"

#include "engine/components/MeshRenderer.h"
#include "engine/core/GameObject.h"

void removeRender::describe(engine::ClassBuilder<removeRender>&) {}

void removeRender::awake() {
    if (auto* renderer = gameObject().getComponent<engine::MeshRenderer>()) renderer->setEnabled(false);
}
