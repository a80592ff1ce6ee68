#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

namespace game {

/// The radar's round inner map; the marker group lies under it.
class InnerMap : public engine::MonoBehaviour {
public:
    engine::Ref<engine::RectTransform> _innerMapRect;

    /// Its own rect transform, taken on first use.
    engine::RectTransform* InnerMapRect();
    /// Radius in its local units: the smaller half-side of the rect, read at its first corner.
    float getMapRadius();
};

}  // namespace game
