/*
 * Plugs static functions into a kit bike as its callbacks, so the bike itself carries the state
 * and this class holds none. Install must run first, because the enable and hit callbacks find the
 * seat and the rider through the drive source it stores. Enabling builds the rider and hands over
 * control, disabling takes control away and resets the wheel heights, and hits are passed on to
 * VKTCarEdits.
 */
#include "player_vehicles/BikeControlEdits.h"

#include <set>
#include <string>

#include "flow/MGameController.h"
#include "flow/MGameManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/BikeAnimation.h"
#include "player_vehicles/VKTCarEdits.h"
#include "player_vehicles/WLNDriveSource.h"

namespace game {

namespace {

// Gives null when the bike has no source or one of another type, so callers must test the result.
WLNDriveSource* SourceOf(kits::BikeControl& bike) {
    return dynamic_cast<WLNDriveSource*>(bike.wlnDriveSource.Get());
}

// A missing source is skipped. Play is called only when the sound is not already playing, so a
// running engine loop is not restarted.
void Sound(engine::AudioSource* source, bool on) {
    if (!source)
        return;
    source->SetEnabled(on);
    if (on && !source->isPlaying())
        source->Play();
}

/// Logs a missing rider template once per name and run.
void ReportMissing(const std::string& name) {
    // The set lives as long as the process, so the reset hook empties it to let a new run report
    // the same name again. insert().second is true only for a name not yet in the set.
    static std::set<std::string> reported;
    static const engine::ResetHook reset{[] { reported.clear(); }};
    if (reported.insert(name).second)
        engine::Debug::LogError("Rider template '" + name +
                                "' is missing: the bike rides without a rider model");
}

}  // namespace

void BikeControlEdits::Install(kits::BikeControl& bike, WLNDriveSource& source) {
    bike.wlnDriveSource = &source;
    bike.onEnabled = &BikeControlEdits::OnEnabled;
    bike.onDisabled = &BikeControlEdits::OnDisabled;
    bike.onCollisionBegan = &BikeControlEdits::OnHit;
}

void BikeControlEdits::OnEnabled(kits::BikeControl& bike) {
    MGameController* gc = MGameController::Instance.Get();
    // bike.player doubles as the mark that the model exists, so later enables do not build a
    // second rider. A missing template leaves it null, and the next enable tries to load again.
    if (!bike.player) {
        const std::string name = MGameManager::Instance().playerName + kRiderSuffix;
        engine::Prefab rider = engine::Resources::Load(name);
        WLNDriveSource* source = SourceOf(bike);
        // Without a drive source or a driver location the rider is placed at the bike's own
        // transform.
        engine::Transform* seat =
            source && source->m_DriverLocation ? source->m_DriverLocation.Get() : bike.transform();
        if (!rider) {
            ReportMissing(name);
        } else {
            engine::GameObject* model =
                engine::Object::Instantiate(rider, seat->position(), seat->rotation(), nullptr);
            model->transform()->SetParent(bike.transform(), true);
            model->transform()->SetPositionAndRotation(seat->position(), seat->rotation());
            bike.player = model;
            // A model without a BikeAnimation still rides, but gets no IK points.
            if (auto* animation = model->GetComponent<kits::BikeAnimation>()) {
                bike.bikeAnimation = animation;
                bike.GiveIKPoints(*animation);
            }
            model->SetActive(true);
            for (auto& particles : bike.shiftParticles)
                engine::SetActiveIfAny(particles, true);
            Sound(bike.engineIdle, true);
            Sound(bike.engineLow, true);
            Sound(bike.engineHigh, true);
        }
    }
    // Runs on each enable, outside the rider block, so the button comes back even when the model
    // was made earlier. A bike without nitro leaves the button as it is.
    if (bike.hasNitro && gc && gc->boostButton)
        gc->boostButton->SetActive(true);
    bike.activeControl = true;
}

void BikeControlEdits::OnDisabled(kits::BikeControl& bike) {
    // Hides the button whether or not this bike has nitro.
    if (MGameController* gc = MGameController::Instance.Get(); gc && gc->boostButton)
        gc->boostButton->SetActive(false);
    for (auto& particles : bike.shiftParticles)
        engine::SetActiveIfAny(particles, false);
    for (engine::AudioSource* s : {bike.engineIdle.Get(), bike.engineLow.Get(), bike.engineHigh.Get()}) {
        if (s)
            s->SetEnabled(false);
    }
    bike.activeControl = false;
    for (engine::Transform* t : {bike.backWheel.Get(), bike.frontWheelMount.Get()}) {
        if (!t)
            continue;
        // Only the height is cleared: a wheel at local (0, 0.3, -0.7) ends at (0, 0, -0.7),
        // keeping its place along the bike.
        engine::Vector3 local = t->localPosition();
        local.y = 0.0f;
        t->SetLocalPosition(local);
    }
}

void BikeControlEdits::OnHit(kits::BikeControl& bike, const engine::Collision& collision) {
    WLNDriveSource* source = SourceOf(bike);
    // Only a bike the player rides runs people over; a parked or traffic bike's contacts do nothing.
    if (!bike.enabled() || !source || !source->m_Character)
        return;
    VKTCarEdits::ApplyHit(bike.gameObject(), collision);
}

}  // namespace game
