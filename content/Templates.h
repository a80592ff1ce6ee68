#pragma once

#include "platform/engine/Fwd.h"

namespace content {

/// Template names loaded by code or wired into scenes.
struct TemplateNames {
    static constexpr const char* kVevur = "Vevur";
    static constexpr const char* kVoriRuze = "VoriRuze";
    static constexpr const char* kVevurCarDriver = "VevurCarDriver";
    static constexpr const char* kVoriRuzeCarDriver = "VoriRuzeCarDriver";
    static constexpr const char* kScreenIndicator = "ScreenIndicator";
    static constexpr const char* kRedRocket = "RedRocket";
    static constexpr const char* kRedRocketHit = "RedRocketHit";
    static constexpr const char* kRedRocketMuzzle = "RedRocketMuzzle";
};

/// The rocket (a body, a collider and its ProjectileMoveScript), its hit burst and its muzzle flash,
/// built onto `root`: the templates above, and the idle children their pools start with.
void BuildRocket(engine::GameObject& root);
void BuildRocketHit(engine::GameObject& root);
void BuildRocketMuzzle(engine::GameObject& root);

/// Registers the characters, their seated car drivers, the objective indicator and the rocket
/// effects.
void RegisterTemplates();

}  // namespace content
