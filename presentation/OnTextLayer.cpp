/*
 * Sets the mesh renderer's sorting order once at start; an object without that renderer is left
 * alone.
 */
#include "presentation/OnTextLayer.h"

#include "engine/components/MeshRenderer.h"
#include "engine/core/GameObject.h"

void OnTextLayer::describe(engine::ClassBuilder<OnTextLayer>& b) { b.field("Order", &OnTextLayer::Order); }

void OnTextLayer::start() {
    if (Order == 0) Order = kDefaultOrder;
    if (auto* renderer = gameObject().getComponent<engine::MeshRenderer>()) renderer->sortingOrder = Order;
}
