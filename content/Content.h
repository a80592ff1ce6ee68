#pragma once

namespace content {

/// Registers everything the game's editor held: the layer names, the templates, the scenes in
/// build order (0 the splash, 1 "MainMenu", 2 "OpenWorld") and the before-first-scene hook that
/// measures the device's memory level. Call once at start-up (tests: after Runtime::ResetAll).
void RegisterAll();

}  // namespace content
