/*
 * Accumulates frame time multiplied by speed into a texture offset, so the scroll rate does not
 * depend on the frame rate.
 */
#include "player_vehicles/WaterfallUVScroller.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace game {

void WaterfallUVScroller::Start() {
    myrender = GetComponent<engine::Renderer>();
}

void WaterfallUVScroller::Update() {
    const float dt = engine::Time::deltaTime();
    // At speedY 0.5, a frame of 0.02 s adds 0.01.
    timeWentY += dt * speedY;
    timeWentX += dt * speedX;
    if (myrender)
        myrender->material().SetTextureOffset("_MainTex", {timeWentX, timeWentY});
}

}  // namespace game
