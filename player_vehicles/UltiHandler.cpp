/*
 * Forwards each effect call to the method of the same name on the scene controller. The controller
 * is looked up at the moment of the call, and without one the event is dropped.
 */
#include "player_vehicles/UltiHandler.h"

#include "flow/MGameController.h"

namespace game {

UltiHandler::UltiHandler() {
    // Registers the methods so they can be called by name; a string that no longer matches its
    // caller's would leave that effect unplayed.
    RegisterMethod("UltiStartEffect", &UltiHandler::UltiStartEffect);
    RegisterMethod("UltiEndEffect", &UltiHandler::UltiEndEffect);
    RegisterMethod("SpawnLeftHandFireBall", &UltiHandler::SpawnLeftHandFireBall);
    RegisterMethod("SpawnRightHandFireBall", &UltiHandler::SpawnRightHandFireBall);
    RegisterMethod("SpawnBigBang", &UltiHandler::SpawnBigBang);
}

void UltiHandler::UltiStartEffect() {
    if (MGameController::Instance)
        MGameController::Instance->UltiStartEffect();
}

void UltiHandler::UltiEndEffect() {
    if (MGameController::Instance)
        MGameController::Instance->UltiEndEffect();
}

void UltiHandler::SpawnLeftHandFireBall() {
    if (MGameController::Instance)
        MGameController::Instance->SpawnLeftHandFireBall();
}

void UltiHandler::SpawnRightHandFireBall() {
    if (MGameController::Instance)
        MGameController::Instance->SpawnRightHandFireBall();
}

void UltiHandler::SpawnBigBang() {
    if (MGameController::Instance)
        MGameController::Instance->SpawnBigBang();
}

}  // namespace game
