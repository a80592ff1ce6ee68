#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace game {

/// A pointer that slides to and fro while shown.
class A_HighLighter : public engine::MonoBehaviour {
public:
    void OnEnable() override;
};

}  // namespace game
