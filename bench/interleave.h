// Side-by-side timing of the engine against a bare program doing the same work, in
// one run: each benchmark iteration is one round that runs every contender for the
// same number of steps, one after another, so a slow patch of a shared machine
// lands on all of them alike. Each contender's time per step is the median over the
// rounds (thread CPU time); the counters show it and its ratio to the last contender
// (the bare baseline).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace fw::bench {

struct Contender {
  std::string name;
  std::function<void()> step;
  std::function<void()> untimed{};  // after each step, off the clock (presenting a frame)
  std::vector<double> samples{};    // seconds per step, one per round
};

inline double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Runs the rounds; the last contender is the baseline the others are set against.
// unitScale turns seconds into the counters' unit (1e6: microseconds).
inline void Interleave(benchmark::State& state, std::vector<Contender>& contenders, int stepsPerRound,
                       double unitScale = 1e6, const char* unit = "us") {
  for (auto _ : state) {
    for (Contender& c : contenders) {
      if (c.untimed) {
        double spent = 0;
        for (int i = 0; i < stepsPerRound; ++i) {
          const double begin = ThreadCpuSeconds();
          c.step();
          spent += ThreadCpuSeconds() - begin;
          c.untimed();
        }
        c.samples.push_back(spent / stepsPerRound);
        continue;
      }
      const double begin = ThreadCpuSeconds();
      for (int i = 0; i < stepsPerRound; ++i) c.step();
      c.samples.push_back((ThreadCpuSeconds() - begin) / stepsPerRound);
    }
  }
  if (contenders.empty() || contenders.back().samples.empty()) return;
  const double base = Median(contenders.back().samples);
  for (const Contender& c : contenders) {
    const double median = Median(c.samples);
    state.counters[c.name + "_" + unit] = median * unitScale;
    if (&c != &contenders.back() && base > 0) state.counters[c.name + "_ratio"] = median / base;
  }
}

}  // namespace fw::bench
