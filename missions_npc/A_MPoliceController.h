#pragma once

#include <algorithm>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace game {

/// The wanted level: stars, escape circle and police cars. Its object stays inactive until the
/// first wanted level. (Spawning and escape come with the police; for now it holds the stars.)
class A_MPoliceController : public engine::MonoBehaviour {
public:
    /// Stars of the current wanted level, 0 to 5.
    int activeStar = 0;

    /// Sets the wanted level's stars (1 to 5).
    void UpdateStars(int str) { activeStar = str; }

    /// Police cars of the current wanted level; the end of the wanted level destroys them.
    std::vector<engine::Ref<engine::GameObject>> activePoliceCars;
    /// Forgets `obj` (a police car the player is taking) so the end of the wanted level spares it.
    void RemoveFromList(engine::GameObject* obj) {
        std::erase_if(activePoliceCars,
                      [obj](const engine::Ref<engine::GameObject>& car) { return !car || car.Get() == obj; });
    }
};

}  // namespace game
