#include "content/Layers.h"

#include "platform/engine/Engine.h"

namespace content {

void RegisterLayers() {
    using engine::LayerMask;
    LayerMask::SetLayerName(Layers::kPlayer, "Player");
    LayerMask::SetLayerName(Layers::kPedestrian, "Pedestrian");
    LayerMask::SetLayerName(Layers::kTrafficVehicle, "TrafficVehicle");
    LayerMask::SetLayerName(Layers::kPlayerVehicle, "PlayerVehicle");
    LayerMask::SetLayerName(Layers::kEnemy, "Enemy");
    LayerMask::SetLayerName(Layers::kHuntingPolice, "HuntingPolice");
    LayerMask::SetLayerName(Layers::kSmallProps, "SmallProps");
    LayerMask::SetLayerName(Layers::kProps, "Props");
    LayerMask::SetLayerName(Layers::kBuildingHouses, "BuildingHouses");
    LayerMask::SetLayerName(Layers::kRoad, "Road");
    LayerMask::SetLayerName(Layers::kDetails, "Details");
    LayerMask::SetLayerName(Layers::kFoliage, "Foliage");
}

}  // namespace content
