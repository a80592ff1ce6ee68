#pragma once

#include <string>

#include "missions_npc/A_CarIndex.h"
#include "platform/engine/Fwd.h"
#include "platform/kits/TrafficAI.h"
#include "platform/kits/TrafficSpawner.h"
#include "tests/flow/OpenWorldFixture.h"

/// The open world with its traffic running (the traffic root is switched on at 2.5 s, the systems
/// start around the player a second later).
class TrafficWorld : public OpenWorldTest {
protected:
    static kits::TrafficSpawner& spawner() { return *gc().trafficSpawner; }

    /// Runs the clock until the traffic and the pedestrians are out in the city.
    static void UntilTrafficRuns() { Advance(7.0f); }

    /// The first vehicle driving in the city whose object is named after `templateName`.
    static engine::GameObject* Driving(const std::string& templateName) {
        for (int k = 0; k < spawner().carCount(); ++k) {
            kits::TrafficAI* car = spawner().GetCar(k);
            if (car && car->gameObject()->activeInHierarchy() &&
                car->gameObject()->name().rfind(templateName, 0) == 0)
                return car->gameObject();
        }
        return nullptr;
    }
};
