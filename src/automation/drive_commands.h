// The runner's driving commands:
//
//   teleport pickup|drop|out           the car into the chosen stop's zone, or into an
//                                      out-of-bounds zone (no frames run)
//   autodrive pickup|drop [SECONDS]    drives there through the in-game panel's pedals
//                                      and steering buttons only, as a finger would
//                                      press them, so arriving proves the level can be
//                                      driven; an error when it does not arrive in time
//   dump car                           the driven car: position, speed, frozen or not,
//                                      and what its input relay holds (from the pedals
//                                      and steering, or from the keys)
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "automation/event_stream.h"

namespace fareway {

struct DriveError {
  std::string text;
  bool fatal = false;  // the command or its target is wrong: the script stops
};
using DriveResult = std::optional<DriveError>;

inline constexpr double kAutodriveSeconds = 150;  // the most a mission can last: 100 s and a pickup's 50

// True for the commands above (the runner hands them here).
bool IsDriveCommand(const std::string& command, const std::vector<std::string>& args);
// Runs one of them; frame plays one frame of the game. `dump car` answers in dump.
DriveResult RunDriveCommand(const std::string& command, const std::vector<std::string>& args,
                            const std::function<void()>& frame, std::optional<Json>& dump);

DriveResult Teleport(const std::string& where);
DriveResult Autodrive(const std::string& where, double seconds, const std::function<void()>& frame);
std::optional<Json> CarDump();  // nothing when no car is driven

}  // namespace fareway
