#pragma once

#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/kits/Animator.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

namespace game {

/// Part 1 of every story level: the briefing, the walk to the agent who hands over the file, and
/// the file's start button that begins part 2.
class MissionP1Point : public engine::MonoBehaviour {
public:
    MissionP1Point();

    engine::Ref<kits::Animator> Agent;
    engine::Ref<engine::Camera> P1Camera;
    engine::Ref<engine::GameObject> InGameCanvas;
    engine::Ref<engine::GameObject> FileObj;
    engine::Ref<engine::GameObject> FileObjUI;
    engine::Ref<engine::GameObject> InitialBriefing;
    engine::Ref<engine::GameObject> Part1;
    std::string ObjectiveStatement;
    std::string DescriptionStatement;
    engine::Ref<engine::Text> ObjectiveText;
    engine::Ref<engine::Text> DescriptionText;
    /// What part 2 runs when the player starts it (the level script's StartLevel).
    engine::ClickEvent StartLevelMethod;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    /// The opened file's start button.
    void StartLevel();

    /// For a replay in the same scene: part 1 shown again and briefed afresh.
    void Reinitialise();

private:
    void Brief();
    void EndBriefing();
    void OpenFile();
    static std::string Event(const char* what);
};

}  // namespace game
