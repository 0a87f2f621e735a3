#pragma once

#include "app/game_launch.h"

namespace zephlin {

// Carries out a launch plan: starts its program detached, with its arguments as a list (never
// through a shell) in the program's folder, or else opens its address with the desktop's handler.
// An address counts as opened only when the handler says it succeeded (or is still running after a
// while, as Steam's client does when the handler starts it). False when nothing started.
bool startLaunchPlan(const LaunchPlan& plan);

}  // namespace zephlin
