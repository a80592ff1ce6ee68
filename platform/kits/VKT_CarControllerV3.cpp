/*
 * Turns driver inputs into motor torque, brake torque and steering angle for each wheel, and runs
 * the engine state, fuel, sounds and collision damage around that. FixedUpdate takes the inputs
 * from the player or leaves those another component wrote, works out the torques and passes them
 * to ApplyToWheels. StartEngine gives control at once, while a coroutine sets engineRunning later;
 * KillEngine and an empty tank clear it. Update only reads this state to drive the sounds, whose
 * sources Awake creates.
 */
#include "platform/kits/VKT_CarControllerV3.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/VKT_InputManager.h"

namespace kits {

namespace {

// These names are also the keys by which Source finds the children, so creation and lookup must
// use the same ones.
constexpr const char* kEngineSound = "Engine Sound";
constexpr const char* kGearSound = "Gear Sound";
constexpr const char* kReversingSound = "Reversing Sound";
constexpr const char* kCrashSound = "Crash Sound";
constexpr float kKmhPerMs = 3.6f;
/// Forward speed (m/s) under which a backwards throttle reverses instead of braking.
constexpr float kReverseBelow = 1.0f;
/// Gear changes every this many km/h.
constexpr float kGearSpan = 30.0f;

}  // namespace

VKT_CarControllerV3::VKT_CarControllerV3() = default;

// Run-time state such as inputs, engine state, damage and the sound container starts from its
// defaults.
VKT_CarControllerV3::VKT_CarControllerV3(const VKT_CarControllerV3& other)
    : engine::MonoBehaviour(other),
      allWheelColliders(other.allWheelColliders),
      maxEngineTorque(other.maxEngineTorque),
      maxBrakeTorque(other.maxBrakeTorque),
      maxSteerAngle(other.maxSteerAngle),
      maxspeed(other.maxspeed),
      reverseTorque(other.reverseTorque),
      useNOS(other.useNOS),
      nosMultiplier(other.nosMultiplier),
      engineClip(other.engineClip),
      gearShiftClip(other.gearShiftClip),
      reversingClip(other.reversingClip),
      crashClip(other.crashClip),
      crashThreshold(other.crashThreshold),
      useFuelConsumption(other.useFuelConsumption),
      fuelTank(other.fuelTank),
      fuelTankCapacity(other.fuelTankCapacity),
      fuelConsumption(other.fuelConsumption),
      canControl(other.canControl),
      externalController(other.externalController) {}

void VKT_CarControllerV3::Awake() {
    CreateSounds();
}

void VKT_CarControllerV3::Start() {
    wait1s = 1.0f;
}

// Children that already exist are kept with their own settings, so only missing sources are made
// and a second call adds no duplicates.
void VKT_CarControllerV3::CreateSounds() {
    engine::Transform* container = transform()->Find(kAudioContainerName);
    if (!container)
        container = engine::GameObject::Create(kAudioContainerName, transform())->transform();
    auto make = [&](const char* name, const engine::AudioClip& clip, bool loop) {
        if (container->Find(name))
            return;
        auto* source = engine::GameObject::Create(name, container)->AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetLoop(loop);
        source->SetClip(clip);
    };
    make(kEngineSound, engineClip, true);
    make(kGearSound, gearShiftClip, false);
    make(kReversingSound, reversingClip, true);
    make(kCrashSound, crashClip, false);
    allAudioSource = container->gameObject();
    allAudioSource->SetActive(false);
}

// Looks the source up by name on each call and returns null when the container or child is
// missing, so callers must check.
engine::AudioSource* VKT_CarControllerV3::Source(const char* name) const {
    if (!allAudioSource)
        return nullptr;
    engine::Transform* t = allAudioSource->transform()->Find(name);
    return t ? t->gameObject()->GetComponent<engine::AudioSource>() : nullptr;
}

// Releases the brake that OnDisable left on the wheels; the next FixedUpdate sets the real values.
void VKT_CarControllerV3::OnEnable() {
    ApplyToWheels(0.0f, 0.0f, 0.0f);
}

// FixedUpdate does not run while the component is disabled, so the brake written here stays on the
// wheels.
void VKT_CarControllerV3::OnDisable() {
    // A car nobody controls stands on its parking brake.
    ApplyToWheels(0.0f, maxBrakeTorque, 0.0f);
}

// --- engine ------------------------------------------------------------------------------------

void VKT_CarControllerV3::KillEngine() {
    canControl = false;
    engineRunning = false;
    // StartEngineDelayed checks this flag after its wait, so clearing it is what cancels a pending
    // start.
    engineStarting_ = false;
    fuelInput = 0.0f;
    if (allAudioSource)
        allAudioSource->SetActive(false);
}

// Control comes on at once, so steering and brakes respond before the engine runs. The two engine
// flags keep repeated calls from stacking coroutines. On an inactive object no coroutine is
// started, and this call leaves the engine off.
void VKT_CarControllerV3::StartEngine() {
    canControl = true;
    if (!engineRunning && !engineStarting_ && gameObject()->activeInHierarchy())
        StartCoroutine(StartEngineDelayed());
    if (!allAudioSource) {
        if (engine::Transform* t = transform()->Find(kAudioContainerName))
            allAudioSource = t->gameObject();
    }
    if (allAudioSource)
        allAudioSource->SetActive(true);
}

engine::Routine VKT_CarControllerV3::StartEngineDelayed() {
    engineStarting_ = true;
    if (wait1s)
        co_await engine::WaitForSeconds(*wait1s);
    else
        co_await engine::NextFrame();
    if (!engineStarting_)
        co_return;  // killed while starting
    engineStarting_ = false;
    // The tank is checked after the wait, so fuel added meanwhile counts. On an empty tank control
    // and the sound container stay on.
    if (useFuelConsumption && fuelTank <= 0.0f)
        co_return;  // cranks, but nothing to burn
    engineRunning = true;
    fuelInput = 1.0f;
}

// --- driving -----------------------------------------------------------------------------------

float VKT_CarControllerV3::speed() const {
    engine::Rigidbody* body = rigid();
    return body ? body->velocity().magnitude() * kKmhPerMs : 0.0f;
}

// The projection leaves out sideways sliding and gives the sign that tells braking from reversing,
// which speed() cannot.
float VKT_CarControllerV3::forwardSpeed() const {
    engine::Rigidbody* body = rigid();
    return body ? engine::Vector3::Dot(body->velocity(), transform()->forward()) : 0.0f;
}

void VKT_CarControllerV3::ReadPlayerInputs() {
    const VKT_Inputs& in = VKT_InputManager::current();
    throttleInput = in.throttle;
    brakeInput = in.brake;
    steerInput = in.steer;
    handbrakeInput = in.handbrake;
    boostInput = in.boost;
}

void VKT_CarControllerV3::FixedUpdate() {
    // Player input overwrites the input fields every step, so another component that writes them
    // must set externalController first.
    if (!externalController && canControl)
        ReadPlayerInputs();
    if (!canControl) {
        ApplyToWheels(0.0f, maxBrakeTorque, 0.0f);
        return;
    }
    // A stopped engine zeroes only the throttle; brakes and steering still work below.
    const float throttle =
        engineRunning ? engine::Mathf::Clamp(throttleInput, -1.0f, 1.0f) * fuelInput : 0.0f;
    // Throttle is already computed, so the step that empties the tank still drives and the next
    // one does not.
    if (useFuelConsumption && engineRunning)
        BurnFuel(std::fabs(throttle));
    const float along = forwardSpeed();
    float motor = 0.0f;
    float brake = engine::Mathf::Clamp01(brakeInput) * maxBrakeTorque;
    if (throttle > 0.0f) {
        motor = throttle * maxEngineTorque;
        if (useNOS && boostInput > 0.0f)
            motor *= nosMultiplier;
    } else if (throttle < 0.0f) {
        // With the default torques, throttle -0.5 at 5 m/s forward brakes with 1500 N·m, or with
        // the brake pedal's torque if that is greater. At 1 m/s or less it drives backwards with
        // 600 N·m.
        if (along > kReverseBelow) {
            brake = std::max(brake, -throttle * maxBrakeTorque);
        } else {
            motor = throttle * maxEngineTorque * reverseTorque;
        }
    }
    // Uses the total speed, so the limit holds in reverse too.
    if (speed() >= maxspeed)
        motor = 0.0f;
    // Less steering at speed keeps a fast car on its wheels.
    const float steerScale = 1.0f - 0.5f * engine::Mathf::Clamp01(speed() / std::max(1.0f, maxspeed));
    // At half of maxspeed the scale is 0.75, so full lock of 35 degrees becomes 26.25; from
    // maxspeed on it is halved to 17.5.
    ApplyToWheels(motor, brake, engine::Mathf::Clamp(steerInput, -1.0f, 1.0f) * maxSteerAngle * steerScale);
}

// Takes the size of the throttle, so reversing burns as much as driving forward. At 1 litre a
// second, half throttle over a 0.02 s step burns 0.01 litres.
void VKT_CarControllerV3::BurnFuel(float throttle) {
    fuelTank -= fuelConsumption * throttle * engine::Time::fixedDeltaTime();
    if (fuelTank > 0.0f)
        return;
    fuelTank = 0.0f;
    // Out of fuel the engine dies but the driver keeps the wheel: the car coasts to a stop.
    engineRunning = false;
    fuelInput = 0.0f;
}

// Motor torque is a total split among the powered wheels, so 2400 N·m over two gives 1200 each.
// Brake torque is per wheel and is not split.
void VKT_CarControllerV3::ApplyToWheels(float motor, float brake, float steer) {
    int powered = 0;
    for (auto& wheel : allWheelColliders) {
        if (wheel && wheel->canPower)
            ++powered;
    }
    for (auto& wheel : allWheelColliders) {
        if (!wheel || !wheel->wheelCollider)
            continue;
        engine::WheelCollider* w = wheel->wheelCollider;
        w->SetMotorTorque(wheel->canPower && powered > 0 ? motor / static_cast<float>(powered) : 0.0f);
        float b = wheel->canBrake ? brake : 0.0f;
        // The handbrake is read from its field, not passed in, so it acts whatever brake the
        // caller gives. The stronger of the two counts, not their sum.
        if (wheel->canHandbrake && handbrakeInput > 0.0f)
            b = std::max(b, handbrakeInput * maxBrakeTorque);
        w->SetBrakeTorque(b);
        w->SetSteerAngle(wheel->canSteer ? steer : 0.0f);
    }
}

// --- sounds ------------------------------------------------------------------------------------

void VKT_CarControllerV3::Update() {
    UpdateSounds();
}

void VKT_CarControllerV3::UpdateSounds() {
    // While the container is inactive nothing is updated, and currentGear_ keeps its last value.
    if (!allAudioSource || !allAudioSource->activeInHierarchy())
        return;
    const float kmh = speed();
    if (engine::AudioSource* engineSound = Source(kEngineSound)) {
        // Play is called only when the sound is not already playing, as calling it every frame
        // would keep restarting the clip.
        if (engineRunning && !engineSound->isPlaying())
            engineSound->Play();
        else if (!engineRunning && engineSound->isPlaying())
            engineSound->Stop();
        // Pitch rises from 0.8 at rest to 1.8 at maxspeed; the divisor of at least 1 guards
        // against a zero maxspeed.
        engineSound->SetPitch(0.8f + engine::Mathf::Clamp01(kmh / std::max(1.0f, maxspeed)));
    }
    // At 75 km/h this gives gear 2. A change up or down plays the sound, and so does the fall to 0
    // when the engine stops in a higher gear.
    const int gear = engineRunning ? static_cast<int>(kmh / kGearSpan) : 0;
    if (gear != currentGear_) {
        currentGear_ = gear;
        if (engine::AudioSource* gearSound = Source(kGearSound))
            gearSound->Play();
    }
    if (engine::AudioSource* reversing = Source(kReversingSound)) {
        // The 0.5 m/s margin keeps a slight backward roll from starting the sound.
        const bool backwards = engineRunning && forwardSpeed() < -0.5f;
        if (backwards && !reversing->isPlaying())
            reversing->Play();
        else if (!backwards && reversing->isPlaying())
            reversing->Stop();
    }
}

// --- collisions --------------------------------------------------------------------------------

void VKT_CarControllerV3::OnCollisionEnter(const engine::Collision& collision) {
    // Collision callbacks can reach a disabled component, hence the check. The damage and crash
    // count below still grow while it is disabled.
    if (enabled() && onCollisionBegan)
        onCollisionBegan(*this, collision);
    const float impact = collision.relativeVelocity.magnitude();
    // An impact exactly at the threshold counts: with 3 m/s set, 2.9 is ignored and 3 adds 3 to
    // damage.
    if (impact < crashThreshold)
        return;
    damage += impact;
    ++crashCount;
    if (allAudioSource && allAudioSource->activeInHierarchy()) {
        if (engine::AudioSource* crash = Source(kCrashSound))
            crash->Play();
    }
}

}  // namespace kits
