#pragma once

#include "app/game_launch.h"

namespace zephlin {

// Carries out a launch plan: starts its program detached, with its arguments as a list (never
// through a shell) in the program's folder, or else opens its address with the desktop. False when
// neither could be done.
bool startLaunchPlan(const LaunchPlan& plan);

}  // namespace zephlin
