/*
 * Formats a vector as rounded text.
 */
#include "platform/engine/Vector3.h"

#include <cstdio>

namespace engine {

std::string Vector3::ToString() const {
    char buf[96];
    // Huge components can exceed buf; snprintf then cuts at 95 characters.
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", x, y, z);
    return buf;
}

}  // namespace engine
