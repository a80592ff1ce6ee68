/*
 * Checks what a character's parts do over time and who gets told about it. Death is followed
 * through its delayed switch-off, its layer change and the shared player handler; equipping is
 * followed through a timed swap that a later request can replace. The particle and animator tests
 * turn on whether the object is active: effects stop and listeners fall silent when it is switched
 * off, yet the animator goes on recording values. Timed results appear only after the tests
 * advance the clock, while the others are checked straight after the call.
 */
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Ref.h"
#include "platform/kits/Animator.h"
#include "platform/kits/EquipUnequip.h"
#include "platform/kits/Health.h"
#include "platform/kits/ItemSetManager.h"
#include "platform/kits/UltimateCharacterLocomotion.h"
#include "tests/support/GameTest.h"

// The character package's health flags, equip ability and item sets; particle systems; animator
// trigger listeners.

namespace {

using engine::Ref;

class HealthFlags : public GameTest {};

TEST_F(HealthFlags, ATruckNeverDiesAndDestroyOnDeadDestroysInsteadOfSwitchingOff) {
    // Builds a health that would switch its object off one second after death. It is handed back
    // as a Ref, which turns false once the component is destroyed, so a test may still ask about
    // it afterwards.
    auto make = [](bool truck, bool destroy) {
        auto* go = engine::GameObject::Create("Thing");
        auto* h = go->AddComponent<kits::Health>();
        h->IsTruck = truck;
        h->DestroyOnDead = destroy;
        h->deactivateOnDeath = true;
        h->deactivateOnDeathDelay = 1.0f;
        return Ref<kits::Health>(h);
    };
    Ref<kits::Health> truck = make(true, false);
    int deaths = 0;
    truck->AddDeathListener([&] { ++deaths; });
    truck->ImmediateDeath();
    // Two seconds is well past the one second delay, so a switch-off still pending for the truck
    // would have shown by now.
    Advance(2.0f);
    EXPECT_TRUE(truck->IsAlive());
    EXPECT_EQ(deaths, 0);

    Ref<kits::Health> off = make(false, false);
    Ref<kits::Health> gone = make(false, true);
    off->ImmediateDeath();
    gone->ImmediateDeath();
    Advance(1.2f);
    // This object is only switched off, so its Ref must still hold. It is an ASSERT because the
    // next line goes through the Ref.
    ASSERT_TRUE(off);
    EXPECT_FALSE(off->gameObject()->activeSelf());
    EXPECT_FALSE(gone) << "destroyed";
}

TEST_F(HealthFlags, DeathMovesToTheDeathLayerAndAResetBringsTheAliveLayerBack) {
    auto* go = engine::GameObject::Create("Walker");
    go->SetLayer(9);
    auto* h = go->AddComponent<kits::Health>();
    // The field is a bit mask while the object's layer is an index: the mask 1 << 13 has to come
    // out as layer 13.
    h->deathLayerMask = 1 << 13;
    h->Damage(200.0f);
    EXPECT_EQ(go->layer(), 13);
    // The reset has to bring back layer 9, which the object had before it died, and not a fixed
    // default.
    h->ResetMe();
    EXPECT_EQ(go->layer(), 9);
    EXPECT_TRUE(h->IsAlive());
}

TEST_F(HealthFlags, OnlyAHealthMarkedAsThePlayersRunsThePlayerDeathHandler) {
    int handled = 0;
    // The handler is static, one for all healths, so both deaths below could reach it. Only the
    // health given a player through AssignePlayer may do so.
    kits::Health::SetPlayerDeathHandler([&] { ++handled; });
    auto* pedestrian = engine::GameObject::Create("Pedestrian")->AddComponent<kits::Health>();
    auto* hero = engine::GameObject::Create("Hero")->AddComponent<kits::Health>();
    hero->AssignePlayer(hero->gameObject());
    pedestrian->ImmediateDeath();
    EXPECT_EQ(handled, 0);
    hero->ImmediateDeath();
    EXPECT_EQ(handled, 1);
}

class EquipAbility : public GameTest {
protected:
    EquipAbility() {
        character = engine::GameObject::Create("Character");
        character->AddComponent<kits::UltimateCharacterLocomotion>();
        items = character->AddComponent<kits::ItemSetManager>();
        ability = character->AddComponent<kits::EquipUnequip>();
        // The order of names fixes the set indices used below: A is 0, B is 1 and C is 2. The
        // items start inactive, so an active one must have been brought out by the ability.
        for (const char* name : {"A", "B", "C"}) {
            auto* item = engine::GameObject::Create(name, character->transform());
            item->SetActive(false);
            items->itemSets.emplace_back(item);
        }
        // The change handler is static as well. It records each reported index, so a test can
        // check both the order and that nothing is reported twice.
        kits::ItemSetManager::SetItemSetChangeHandler([this](int index) { changes.push_back(index); });
    }
    engine::GameObject* character = nullptr;
    kits::ItemSetManager* items = nullptr;
    kits::EquipUnequip* ability = nullptr;
    std::vector<int> changes;
};

TEST_F(EquipAbility, AChangeTakesItsTimeAndALaterRequestReplacesOneUnderWay) {
    // With the last argument true the change is complete on return, which is why the checks follow
    // without advancing time.
    ASSERT_TRUE(ability->StartEquipUnequip(0, false, true));
    EXPECT_EQ(items->ActiveItemSetIndex(0), 0);
    EXPECT_TRUE(items->itemSets[0]->activeSelf());

    ability->StartEquipUnequip(1, true, false);
    Advance(0.3f);
    EXPECT_FALSE(items->itemSets[0]->activeSelf()) << "put away at half time";
    // The new request starts its own full change. After 0.4 s set 0 is still the active one, and
    // after 0.6 s set 2 is. Set 1 never becomes active and is never reported, although 0.9 s have
    // passed since it was asked for.
    ability->StartEquipUnequip(2, true, false);
    Advance(0.4f);
    EXPECT_EQ(items->ActiveItemSetIndex(0), 0) << "the set changes once the new gun is out";
    Advance(0.2f);
    EXPECT_EQ(items->ActiveItemSetIndex(0), 2);
    EXPECT_TRUE(items->itemSets[2]->activeSelf());
    EXPECT_FALSE(items->itemSets[1]->activeSelf());
    EXPECT_EQ(changes, (std::vector<int>{0, 2})) << "the handler hears each update once";
    EXPECT_FALSE(ability->IsActive());

    // There are only three sets, so 7 matches none of them; the active index becomes -1 and no
    // item is returned.
    ability->StartEquipUnequip(7, true, true);
    EXPECT_EQ(items->ActiveItemSetIndex(0), -1) << "an unknown set leaves nothing in hand";
    EXPECT_EQ(items->ActiveItem(), nullptr);
}

class ParticleSystemAndAnimator : public GameTest {};

TEST_F(ParticleSystemAndAnimator, EffectsPlayOnlyOnActiveObjectsAndTriggersReachListenersOnlyWhileEnabled) {
    auto* go = engine::GameObject::Create("Effect");
    auto* effect = go->AddComponent<engine::ParticleSystem>();
    go->SetActive(false);
    effect->Play();
    EXPECT_FALSE(effect->isPlaying());
    go->SetActive(true);
    effect->Play();
    EXPECT_TRUE(effect->isPlaying());
    go->SetActive(false);
    EXPECT_FALSE(effect->isPlaying()) << "switched off with its object";

    auto* rig = engine::GameObject::Create("Rig");
    auto* animator = rig->AddComponent<kits::Animator>();
    std::vector<std::string> heard;
    // The name arrives as a string_view, which does not own its characters, so it is copied into a
    // string before being kept.
    animator->AddTriggerListener(animator, [&](std::string_view t) { heard.emplace_back(t); });
    animator->SetTrigger("power1");
    rig->SetActive(false);
    // An animator on an inactive object still takes the trigger: lastTrigger changes, but the
    // listener is not called.
    animator->SetTrigger("power4");
    EXPECT_EQ(heard, (std::vector<std::string>{"power1"}));
    EXPECT_EQ(animator->lastTrigger(), "power4") << "still recorded";
}

TEST_F(ParticleSystemAndAnimator,
       AnAnimatorsBoolListenersHearChangesOnlyWhileItRunsAndNotRepeatsOfTheSameValue) {
    auto* rig = engine::GameObject::Create("Rig");
    auto* animator = rig->AddComponent<kits::Animator>();
    std::vector<std::string> heard;
    animator->AddBoolListener(animator, [&](std::string_view name, bool on) {
        heard.push_back(std::string(name) + (on ? "=on" : "=off"));
    });
    animator->SetBool("isAttacking", true);
    animator->SetBool("isAttacking", true);
    animator->SetBool("isAttacking", false);
    animator->SetBool("isWalking", false);  // never set: false already
    rig->SetActive(false);
    // This is a real change from false to true, so the inactive rig is the only reason the
    // listener stays silent.
    animator->SetBool("isWalking", true);
    EXPECT_EQ(heard, (std::vector<std::string>{"isAttacking=on", "isAttacking=off"}));
    EXPECT_TRUE(animator->GetBool("isWalking")) << "still kept";
}

}  // namespace
