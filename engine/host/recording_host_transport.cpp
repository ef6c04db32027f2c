/*
 * Searches the recorded commands from first to last, either copying out those with one name or
 * testing for an exact pair of name and parameter.
 */
#include "engine/host/recording_host_transport.h"

#include <algorithm>

namespace fw {

std::vector<HostCommand> RecordingHostTransport::Named(const std::string& name) const {
  std::vector<HostCommand> out;
  for (const auto& c : commands)
    if (c.name == name) out.push_back(c);
  return out;
}

bool RecordingHostTransport::Contains(const std::string& name, const std::string& parameter) const {
  return std::find(commands.begin(), commands.end(), HostCommand{name, parameter}) != commands.end();
}

}  // namespace fw
