#pragma once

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

/// Registers the characters, their seated car drivers, the objective indicator and the rocket
/// effects.
void RegisterTemplates();

}  // namespace content
