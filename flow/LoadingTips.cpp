/*
 * Runs two independent loops from `Start`: a coroutine that replaces the tip text and a repeating
 * call that steps through the pictures. They share no state, so either one works when the other
 * has no text, image or data. `couter` holds the index of the picture shown last and carries over
 * between calls.
 */
#include "flow/LoadingTips.h"
#include "platform/engine/Random.h"
#include "platform/engine/Routine.h"

namespace game {

LoadingTips::LoadingTips() {
    RegisterMethod("ChangeSprite", &LoadingTips::ChangeSprite);
}

std::vector<std::string> LoadingTips::DefaultTips() {
    return {
        "Switch between vehicles depending on your mission: bike for speed, tank for destruction.",
        "Always keep a getaway ride nearby \u2014 you never know when cops will show up.",
        "Jetpacks are perfect for escaping tight situations or getting to rooftops.",
        "Want to dominate turf? Complete missions to expand your influence.",
        "Enemies hit harder at night \u2014 stock up on weapons before sunset.",
        "Use the minimap to track police patrols and rival gangs.",
        "Helicopters give a full view of the battlefield \u2014 perfect for raids or fast escapes.",
        "You can start turf wars by attacking rival gang checkpoints.",
        "Don\u2019t just shoot \u2014 use stunts and chaos to boost your sarvik rep.",
        "High wanted levels unlock tougher enemies \u2014 plan your escape wisely.",
        "Destroying vehicles gives bonus cash during chaos missions.",
        "Customize your gang\u2019s look to strike fear (or style) in your enemies.",
        "You earn rep for stylish kills and clean mission runs \u2014 be smart and deadly.",
        "Mix stealth and aggression \u2014 surprise attacks keep enemies confused.",
        "Need backup? Use your mobile to summon a car, bike, or even a tank to your position.",
        "Your mobile is more than calls \u2014 spawn your ride or a tank instantly.",
        "Use the in-game phone to get vehicles delivered anytime, anywhere.",
        "Out of wheels? Tap your mobile to call in a fast ride or heavy armor.",
        "Summon cars, bikes, or tanks to your steps using the in-game mobile!",
    };
}

void LoadingTips::Start() {
    StartCoroutine(CycleTips());
    // Called directly because the repeating call first fires after a full `SpriteChangeDelay`;
    // without this the first picture would come late.
    ChangeSprite();
    InvokeRepeating("ChangeSprite", SpriteChangeDelay, SpriteChangeDelay);
}

std::string LoadingTips::GetRandomTip() const {
    if (tips.empty())
        return {};
    // The upper bound is exclusive, so the index stays within the list. Draws are independent, and
    // the same tip can come up twice in a row.
    return tips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(tips.size())))];
}

engine::Routine LoadingTips::CycleTips() {
    while (true) {
        if (tipText)
            tipText->SetText(GetRandomTip());
        co_await engine::WaitForSeconds(TipChangeDelay);
    }
}

void LoadingTips::ChangeSprite() {
    // Without pictures there is nothing to cycle (and no index to wrap).
    if (LoadingSprites.empty())
        return;
    // The counter starts at -1, so the first call shows picture 0. With three pictures it goes 0,
    // 1, 2, then reaches 3 and wraps to 0. It advances even when there is no `SplashImage`.
    ++couter;
    if (couter >= static_cast<int>(LoadingSprites.size()))
        couter = 0;
    if (SplashImage)
        SplashImage->SetSprite(LoadingSprites[static_cast<std::size_t>(couter)]);
}

}  // namespace game
