#pragma once

#include <string>

namespace engine {

/// A loaded scene as the scene manager reports it. Value type; compare by handle.
struct Scene {
    int handle = 0;  // 0 = none
    std::string name;
    int buildIndex = -1;

    [[nodiscard]] bool IsValid() const { return handle != 0; }
    bool operator==(const Scene& o) const { return handle == o.handle; }
};

}  // namespace engine
