// A transport that keeps every command, for tests: what the host would have seen.
#pragma once

#include <string>
#include <vector>

#include "engine/host/host_transport.h"

namespace fw {

struct HostCommand {
  std::string name;
  std::string parameter;
  friend bool operator==(const HostCommand&, const HostCommand&) = default;
};

class RecordingHostTransport final : public HostTransport {
 public:
  void Send(const std::string& name, const std::string& parameter) override { commands.push_back({name, parameter}); }

  // Commands with this name, in order.
  std::vector<HostCommand> Named(const std::string& name) const;
  bool Contains(const std::string& name, const std::string& parameter) const;
  size_t Count(const std::string& name) const { return Named(name).size(); }
  void Clear() { commands.clear(); }

  std::vector<HostCommand> commands;
};

}  // namespace fw
