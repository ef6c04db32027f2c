// The whole game process, as a player or a test harness starts it: the headless
// demo, launch to the menu, and `fareway --help` (which loads every shared library
// and starts nothing: the floor under any launch), each run as its own process,
// runs interleaved. Targets, release build: the demo at least 500x real time,
// launch to menu within 60 ms of CPU and 30 MiB peak memory.
//
//   build/release/bench/startup_bench
//   FAREWAY_BENCH_BINARY=/path/to/other/fareway build/release/bench/startup_bench   (an A/B)
//
// Counters per process: *_cpu_ms (user + system CPU), *_peak_MiB (its peak resident
// memory), medians over the rounds; demo_x_realtime = simulated seconds per CPU
// second; menu_over_floor = launch to menu over `--help`.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/interleave.h"

namespace {

struct Usage {
  double cpuMs = 0;
  double peakMiB = 0;
};

// Runs the game with these arguments, output to /dev/null, and reads what it used.
Usage Run(const std::vector<std::string>& args) {
  static const char* const binary = std::getenv("FAREWAY_BENCH_BINARY") ? std::getenv("FAREWAY_BENCH_BINARY") : FW_BENCH_FAREWAY;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(binary));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) * 1e-3; };
  return {ms(usage.ru_utime) + ms(usage.ru_stime), static_cast<double>(usage.ru_maxrss) / 1024.0};
}

std::string FreshDataDir() {
  const auto dir = std::filesystem::temp_directory_path() / "fareway_startup_bench";
  std::filesystem::remove_all(dir);
  return dir.string();
}

void BM_WholeProcess(benchmark::State& state) {
  const auto script = std::filesystem::temp_directory_path() / "fareway_startup_bench_menu.txt";
  std::ofstream(script) << "frames 1\nquit\n";
  struct Measure {
    const char* name;
    std::vector<std::string> args;
    bool freshSave;  // a first launch: no saved game yet
    std::vector<double> cpu{}, peak{};
  };
  std::vector<Measure> measures{
      {"demo", {"--headless"}, true},
      {"menu", {"--headless", "--script", script.string()}, true},
      {"floor", {"--help"}, false},
  };
  for (auto _ : state) {
    for (Measure& m : measures) {
      std::vector<std::string> args = m.args;
      if (m.freshSave) args.insert(args.end(), {"--data-dir", FreshDataDir()});
      const Usage u = Run(args);
      m.cpu.push_back(u.cpuMs);
      m.peak.push_back(u.peakMiB);
    }
  }
  for (const Measure& m : measures) {
    state.counters[std::string(m.name) + "_cpu_ms"] = fw::bench::Median(m.cpu);
    state.counters[std::string(m.name) + "_peak_MiB"] = fw::bench::Median(m.peak);
  }
  constexpr double kDemoSeconds = 78.8;  // simulated by the demo script
  state.counters["demo_x_realtime"] = kDemoSeconds / (fw::bench::Median(measures[0].cpu) * 1e-3);
  state.counters["menu_over_floor"] = fw::bench::Median(measures[1].cpu) / fw::bench::Median(measures[2].cpu);
}
BENCHMARK(BM_WholeProcess)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
