/*
 * Looks up the arrow's rect transform on demand, keeps it, and applies a rotation just when one
 * was found.
 */
#include "flow/MapArrow.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"

namespace game {

engine::RectTransform* MapArrow::ArrowRect() {
    if (!_arrowRect) {
        // A failed lookup leaves the field empty, so the next call searches and logs again.
        _arrowRect = gameObject()->GetComponent<engine::RectTransform>();
        if (!_arrowRect)
            engine::Debug::LogError(
                "MapArrow: RectTransform not found. The MapArrow component belongs on an Image.");
    }
    return _arrowRect;
}

void MapArrow::rotate(const engine::Quaternion& rotation) {
    if (ArrowRect())
        transform()->SetLocalRotation(rotation);
}

}  // namespace game
