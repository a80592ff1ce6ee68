/*
 * Keeps the requested frame rate in one process-wide integer, which a runtime reset puts back to
 * -1.
 */
#include "platform/engine/Application.h"

#include "platform/engine/Runtime.h"

namespace engine {

namespace {
int gTargetFrameRate = -1;
const ResetHook kReset{[] { gTargetFrameRate = -1; }};
}  // namespace

int Application::targetFrameRate() {
    return gTargetFrameRate;
}

void Application::SetTargetFrameRate(int fps) {
    gTargetFrameRate = fps;
}

}  // namespace engine
