#pragma once

#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"

/// Base fixture: every test starts from a fresh runtime (no objects, clock at 0, time scale 1,
/// static events and registered statics reset), an in-memory preference store and reset OS
/// stand-ins, and captures the log.
class GameTest : public ::testing::Test {
protected:
    GameTest();
    ~GameTest() override;

    /// Runs frames of 1/60 s for `seconds` of real time.
    static void Advance(float seconds) { engine::Runtime::Advance(seconds); }
    static void Frame(float seconds = 1.0f / 60.0f) { engine::Runtime::Step(seconds); }

    engine::LogCapture log;
};
