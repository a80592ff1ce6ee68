/*
 * Checks the painting of new vehicles: one colour for all painted parts, held in materials of the
 * vehicle's own, or the template's colour when the switch is off. Each test instantiates
 * registered templates and reads their renderers through one helper that serves cars and bikes
 * alike.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "content/OpenWorldTraffic.h"
#include "missions_npc/A_BikeColor.h"
#include "missions_npc/CarColor.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Resources.h"
#include "tests/support/GameTest.h"

using namespace engine;
namespace names = content;

namespace {

class Paint : public GameTest {
protected:
    Paint() {
        content::RegisterTrafficTemplates();
        // The fixed seed keeps the drawn colours the same from run to run. The tests need that,
        // because they expect two sedans to differ and some bike to come out dark.
        Random::InitState(6);
    }

    // A vehicle with neither colour component gives an empty list, so element 0 may be read only
    // where one is present.
    static std::vector<Renderer*> Painted(GameObject* vehicle) {
        std::vector<Renderer*> out;
        if (auto* car = vehicle->GetComponent<game::CarColor>())
            for (auto& r : car->carRenderer)
                out.push_back(r.Get());
        if (auto* bike = vehicle->GetComponent<game::A_BikeColor>())
            for (auto& r : bike->bikeRenderer)
                out.push_back(r.Get());
        return out;
    }
};

TEST_F(Paint, EveryVehicleGetsOneColourOnAllItsPartsWithinItsKindsRange) {
    struct Case {
        const char* vehicle;
        float lowest;
    };
    using N = names::TrafficTemplateNames;
    for (const Case& c :
         {Case{N::kSedan, 0.1f}, Case{N::kHatchback, 0.1f}, Case{N::kVan, 0.1f}, Case{N::kBike, 0.01f}}) {
        SCOPED_TRACE(c.vehicle);
        // Tracks the lowest channel over 40 vehicles, 120 values in all. The final comparison
        // works both ways: with a lowest of 0.01 some value must fall below 0.1, with a lowest of
        // 0.1 none may.
        float darkest = 1.0f;
        for (int i = 0; i < 40; ++i) {
            GameObject* vehicle = Object::Instantiate(Resources::Load(c.vehicle));
            const std::vector<Renderer*> parts = Painted(vehicle);
            ASSERT_FALSE(parts.empty());
            // Checked before the first call of material(), so that call cannot be what gave the
            // part a material of its own.
            for (Renderer* part : parts)
                EXPECT_TRUE(part->hasOwnMaterial());
            const Color colour = parts[0]->material().color;
            for (Renderer* part : parts)
                EXPECT_EQ(part->material().color, colour);
            for (float channel : {colour.r, colour.g, colour.b}) {
                EXPECT_GE(channel, c.lowest);
                EXPECT_LE(channel, 1.0f);
                darkest = std::min(darkest, channel);
            }
            EXPECT_EQ(colour.a, 1.0f);
        }
        // Bikes really use their wider range.
        EXPECT_EQ(darkest < 0.1f, c.lowest < 0.1f);
    }
}

TEST_F(Paint, TwoCarsOfOneTemplateAreOftenDifferentButNeverShareAMaterial) {
    GameObject* a = Object::Instantiate(Resources::Load(names::TrafficTemplateNames::kSedan));
    GameObject* b = Object::Instantiate(Resources::Load(names::TrafficTemplateNames::kSedan));
    ASSERT_TRUE(Painted(a)[0]->hasOwnMaterial() && Painted(b)[0]->hasOwnMaterial());
    EXPECT_NE(Painted(a)[0]->sharedMaterial(), Painted(b)[0]->sharedMaterial());
    EXPECT_NE(Painted(a)[0]->material().color, Painted(b)[0]->material().color);
}

TEST_F(Paint, WithSwitchingOffTheTemplateColoursStay) {
    using N = names::TrafficTemplateNames;
    for (const char* name : {N::kSedan, N::kBike}) {
        SCOPED_TRACE(name);
        // Built under a hidden parent, so the paint switch can be cleared before the vehicle wakes.
        GameObject* holder = GameObject::Create("Holder");
        holder->SetActive(false);
        GameObject* vehicle = Object::Instantiate(Resources::Load(name), holder->transform());
        if (auto* car = vehicle->GetComponent<game::CarColor>())
            car->isswitchcolor = false;
        if (auto* bike = vehicle->GetComponent<game::A_BikeColor>())
            bike->isswitchcolor = false;
        // Read while the vehicle is still asleep, so this is the template's colour before any
        // paint code can act on waking.
        const Color templateColour = Painted(vehicle)[0]->sharedMaterial()->color;
        holder->SetActive(true);
        for (Renderer* part : Painted(vehicle)) {
            // Equal colours alone would not be enough: a part could have its own copy in the same
            // colour.
            EXPECT_FALSE(part->hasOwnMaterial());
            EXPECT_EQ(part->sharedMaterial()->color, templateColour);
        }
    }
}

}  // namespace
