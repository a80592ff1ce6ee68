/*
 * Counts taps inside a screen corner rectangle and switches the layer's logs on when the count
 * reaches five.
 */
#include "services/MonetizationDebugger.h"
#include "platform/engine/GameObject.h"

#include "platform/engine/Object.h"
#include "platform/engine/Screen.h"
#include "services/AdConstants.h"

namespace game {

MonetizationDebugger::MonetizationDebugger() {
    auto w = static_cast<float>(engine::Screen::width());
    auto h = static_cast<float>(engine::Screen::height());
    // On a 1000 by 800 screen this gives x 800, y 600, width 200 and height 200.
    bottomRight = {0.8f * w, 0.75f * h, width * w, height * h};
}

void MonetizationDebugger::Start() {
    engine::Object::Destroy(gameObject(), kLifetimeSeconds);
}

bool MonetizationDebugger::Press(float x, float y) {
    if (!bottomRight.Contains(x, y))
        return false;
    ++logsCount;
    // Tested for equality, so a sixth press still counts but does not enable the logs again.
    if (logsCount == kPressesToEnable)
        AdConstants::EnableLogs();
    return true;
}

}  // namespace game
