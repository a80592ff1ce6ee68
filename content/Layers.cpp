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
}

}  // namespace content
