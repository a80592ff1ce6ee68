/*
 * Stores the fill amount: 1.5 becomes 1, NaN keeps the old one.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/engine/Mathf.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount))
        return;
    fillAmount_ = Mathf::Clamp01(amount);
}

}  // namespace engine
