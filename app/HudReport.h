#pragma once

#include <string>
#include <vector>

namespace app {

/// The `minimap` command's answer: the radar's range and heading, then one line per icon shown on it:
///     radar range=R heading=H rotate=yes|no
///     icon KIND x=X y=Y target=NAME
/// R in metres (radar distance × scale), H the player's heading in degrees, X and Y the icon's place
/// on the inner map (its units, east and north of the centre), KIND the icon's sprite. No lines
/// outside the open world.
std::vector<std::string> MinimapLines();

/// The `markers` command's answer: one line per radar marker, then one per screen indicator:
///     marker NAME kind=KIND active=yes|no shown=yes|no distance=D position=X Y Z
///     indicator NAME target=TARGET distance=TEXT onscreen=yes|no screen=X Y
/// Distances in metres on the ground plane, screen positions in pixels.
std::vector<std::string> MarkerLines();

}  // namespace app
