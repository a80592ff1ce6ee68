#include "content/Layers.h"

#include "platform/engine/LayerMask.h"
#include "platform/physics/Physics.h"

namespace content {

void RegisterLayers() {
    using engine::LayerMask;
    LayerMask::SetLayerName(Layers::kPlayer, "Player");
    LayerMask::SetLayerName(Layers::kPedestrian, "Pedestrian");
    LayerMask::SetLayerName(Layers::kTrafficVehicle, "TrafficVehicle");
    LayerMask::SetLayerName(Layers::kPlayerVehicle, "PlayerVehicle");
    LayerMask::SetLayerName(Layers::kEnemy, "Enemy");
    LayerMask::SetLayerName(Layers::kFallen, "Fallen");
    LayerMask::SetLayerName(Layers::kHuntingPolice, "HuntingPolice");
    LayerMask::SetLayerName(Layers::kGarage, "Garage");
    LayerMask::SetLayerName(Layers::kSmallProps, "SmallProps");
    LayerMask::SetLayerName(Layers::kProps, "Props");
    LayerMask::SetLayerName(Layers::kBuildingHouses, "BuildingHouses");
    LayerMask::SetLayerName(Layers::kRoad, "Road");
    LayerMask::SetLayerName(Layers::kDetails, "Details");
    LayerMask::SetLayerName(Layers::kFoliage, "Foliage");

    // The fallen lie on the ground; nobody walks, drives or is stopped by them.
    for (int layer : {Layers::kPlayer, Layers::kPedestrian, Layers::kTrafficVehicle, Layers::kPlayerVehicle,
                      Layers::kEnemy, Layers::kHuntingPolice, Layers::kFallen})
        engine::Physics::IgnoreLayerCollision(Layers::kFallen, layer);

    // The garage asks the driver only: on foot, or in traffic, nothing sets its trigger off.
    for (int layer = 0; layer < 32; ++layer) {
        if (layer != Layers::kPlayerVehicle)
            engine::Physics::IgnoreLayerCollision(Layers::kGarage, layer);
    }
}

}  // namespace content
