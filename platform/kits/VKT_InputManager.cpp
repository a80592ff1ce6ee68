/*
 * One lazily created input set is shared by all callers and written in place through a reference.
 */
#include "platform/kits/VKT_InputManager.h"

#include "platform/engine/Mathf.h"
#include "platform/engine/Runtime.h"

namespace kits {

VKT_Inputs& VKT_InputManager::current() {
    static VKT_Inputs inputs;
    // Static like the inputs, so the hook is made once, on the first call.
    static const engine::ResetHook reset{[] { inputs = VKT_Inputs{}; }};
    return inputs;
}

void VKT_InputManager::SetDriving(float throttle, float steer) {
    VKT_Inputs& in = current();
    in = VKT_Inputs{};
    in.throttle = engine::Mathf::Clamp(throttle, -1.0f, 1.0f);
    in.steer = engine::Mathf::Clamp(steer, -1.0f, 1.0f);
}

}  // namespace kits
