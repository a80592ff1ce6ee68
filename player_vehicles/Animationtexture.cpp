/*
 * Adds speed times frame time to a running offset, so at the default speed half a second moves the
 * texture by -0.25.
 */
#include "player_vehicles/Animationtexture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace game {

void Animationtexture::LateUpdate() {
    uvOffset = uvOffset + Animationspeed * engine::Time::deltaTime();
    engine::Renderer* renderer = renderer_.Get(*this);
    if (renderer && renderer->enabled())
        renderer->material().SetTextureOffset("_MainTex", uvOffset);
}

}  // namespace game
