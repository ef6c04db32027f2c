// The city's streets as a graph: junctions, bends and stops are nodes on the centre
// lines, links join nodes a car can drive between in either direction. The scene
// writes it next to the roads it draws; route finding (the runner's autodrive) reads it.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace fareway {

class RoadNetwork : public fw::Component {
 public:
  std::vector<fw::Vector3> nodes;
  std::vector<int> links;  // pairs of node indices: a0, b0, a1, b1, ...

  struct Place {
    int from = -1, to = -1;  // the link, as driven: from node `from` towards `to`
    fw::Vector3 point{0, 0, 0};  // the nearest point on it
    float distance = 0;          // from the asked point
  };
  // Where a car at position facing heading is on the network: the nearest link,
  // oriented the way the car faces. Nothing when there are no links.
  std::optional<Place> Locate(const fw::Vector3& position, const fw::Vector3& heading) const;

  // The nodes to drive through from a car at place to node goal, never turning back
  // along the link just driven; the first entry is place.to. Empty when unreachable.
  std::vector<int> Route(const Place& place, int goal) const;

  int NearestNode(const fw::Vector3& point) const;  // -1 when there are none
  bool Valid() const;                               // every link names two existing nodes

 private:
  std::vector<std::vector<int>> Neighbours() const;
};

}  // namespace fareway
