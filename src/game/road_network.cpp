/*
 * Answers where a car is on the street graph and which nodes lead from there to a goal. Locate
 * turns a position and heading into a Place, a link with a driving direction, and Route starts
 * from that Place so the direction counts in the search. Distances are measured on the ground
 * plane, and links are used only after Valid has passed them.
 */
#include "game/road_network.h"

#include <algorithm>
#include <limits>
#include <map>
#include <queue>

#include <glm/geometric.hpp>

#include "engine/scene/reflect.h"

namespace fareway {

namespace {

fw::Vector3 Flat(fw::Vector3 v) { return {v.x, 0, v.z}; }

}  // namespace

bool RoadNetwork::Valid() const {
  // An odd count would leave a link with one end. An empty list passes, and Locate then finds no
  // place.
  if (links.size() % 2 != 0) return false;
  const int n = static_cast<int>(nodes.size());
  return std::all_of(links.begin(), links.end(), [n](int i) { return i >= 0 && i < n; });
}

std::vector<std::vector<int>> RoadNetwork::Neighbours() const {
  std::vector<std::vector<int>> out(nodes.size());
  // A broken link list gives every node an empty neighbour list, which keeps bad indices out of
  // the lookups below.
  if (!Valid()) return out;
  for (size_t k = 0; k + 1 < links.size(); k += 2) {
    out[static_cast<size_t>(links[k])].push_back(links[k + 1]);
    out[static_cast<size_t>(links[k + 1])].push_back(links[k]);
  }
  return out;
}

int RoadNetwork::NearestNode(const fw::Vector3& point) const {
  int best = -1;
  float bestDistance = std::numeric_limits<float>::max();
  for (size_t i = 0; i < nodes.size(); ++i) {
    const float d = glm::length(Flat(nodes[i] - point));
    // Of equally near nodes the one with the lowest index stays.
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

std::optional<RoadNetwork::Place> RoadNetwork::Locate(const fw::Vector3& position, const fw::Vector3& heading) const {
  if (!Valid()) return std::nullopt;
  std::optional<Place> best;
  for (size_t k = 0; k + 1 < links.size(); k += 2) {
    const fw::Vector3 a = Flat(nodes[static_cast<size_t>(links[k])]);
    const fw::Vector3 b = Flat(nodes[static_cast<size_t>(links[k + 1])]);
    const fw::Vector3 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    // How far along the link the nearest point lies, held to its ends. For a link from (0, 0) to
    // (10, 0) and a car at (4, 3), t is 0.4 and the point (4, 0), 3 away. A link of no length
    // counts as its first node, avoiding a division by zero.
    const float t = length2 > 0 ? std::clamp(glm::dot(Flat(position) - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    const fw::Vector3 point = a + ab * t;
    const float d = glm::length(Flat(position) - point);
    // Of two links meeting at a junction, the one the car is lined up with wins.
    const float alignment = length2 > 0 ? std::abs(glm::dot(glm::normalize(ab), Flat(heading))) : 0.0f;
    // With a heading of length 1, being lined up is worth up to half a unit: a link 2.0 away along
    // the heading scores 1.5 and beats a crossing one at 1.8.
    const float score = d - 0.5f * alignment;
    if (!best || score < best->distance) {
      Place p;
      const bool forward = glm::dot(ab, Flat(heading)) >= 0;
      p.from = forward ? links[k] : links[k + 1];
      p.to = forward ? links[k + 1] : links[k];
      p.point = point;
      // Holds the score while links are compared; the real distance replaces it after the loop.
      p.distance = score;
      best = p;
    }
  }
  if (best) best->distance = glm::length(Flat(position) - best->point);
  return best;
}

std::vector<int> RoadNetwork::Route(const Place& place, int goal) const {
  const auto next = Neighbours();
  const int n = static_cast<int>(nodes.size());
  if (goal < 0 || goal >= n || place.to < 0 || place.to >= n) return {};
  // Shortest path over (node, came-from) states, so the car never doubles back.
  using State = std::pair<int, int>;
  std::map<State, float> cost;
  std::map<State, State> previous;
  using Entry = std::pair<float, State>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  const State start{place.to, place.from};
  // Counts only the rest of the current link, from the car's point to the node ahead.
  cost[start] = glm::length(Flat(nodes[static_cast<size_t>(place.to)] - place.point));
  open.push({cost[start], start});
  while (!open.empty()) {
    const auto [c, state] = open.top();
    open.pop();
    // A state may be queued again when a cheaper way to it turns up; the older, dearer entry is
    // dropped here.
    if (c > cost[state]) continue;
    // Tested when a state is taken out, not when it is put in, because only then is its cost known
    // to be the lowest. A goal equal to place.to gives a path of that one node.
    if (state.first == goal) {
      std::vector<int> path;
      for (State s = state;; s = previous[s]) {
        path.push_back(s.first);
        if (s == start) break;
      }
      std::reverse(path.begin(), path.end());
      return path;
    }
    const auto& around = next[static_cast<size_t>(state.first)];
    for (int to : around) {
      // A dead end is the one place to turn round.
      if (to == state.second && around.size() > 1) continue;
      // The same node reached from another side is a separate state, so a route may pass a
      // junction twice, for instance round a block to face the other way.
      const State s{to, state.first};
      const float step = glm::length(Flat(nodes[static_cast<size_t>(to)] - nodes[static_cast<size_t>(state.first)]));
      auto it = cost.find(s);
      if (it == cost.end() || c + step < it->second) {
        cost[s] = c + step;
        previous[s] = state;
        open.push({c + step, s});
      }
    }
  }
  return {};
}

FW_REGISTER_COMPONENT(RoadNetwork, fw::Component) {
  t.Field("nodes", &RoadNetwork::nodes).Field("links", &RoadNetwork::links);
}

}  // namespace fareway
