/*
 * Passes each log line to the attached sinks and provides the memory and console sinks. LogInfo
 * and LogError go through the current world's log, or straight to stderr when there is no world.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/world.h"

namespace fw {

void Log::Write(LogLevel level, std::string_view text) {
  std::vector<std::shared_ptr<LogSink>> sinks;
  {
    // The lock covers only the copy, so a sink may log or change the sink list without deadlock.
    // The shared pointers keep a sink alive if it is removed meanwhile, though it may still
    // receive this line.
    std::lock_guard lock(mutex_);
    sinks = sinks_;
  }
  for (auto& sink : sinks) sink->Write(level, text);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
  std::lock_guard lock(mutex_);
  sinks_.push_back(std::move(sink));
}

void Log::RemoveSink(const LogSink* sink) {
  std::lock_guard lock(mutex_);
  std::erase_if(sinks_, [sink](const auto& s) { return s.get() == sink; });
}

void LogInfo(std::string_view text) {
  if (World* rt = World::CurrentOrNull()) {
    rt->GetLog().Info(text);
  } else {
    // The precision gives the length, as a string_view need not end in a null character.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  }
}

void LogError(std::string_view text) {
  if (World* rt = World::CurrentOrNull()) {
    rt->GetLog().Error(text);
  } else {
    std::fprintf(stderr, "[error] %.*s\n", static_cast<int>(text.size()), text.data());
  }
}

void MemoryLogSink::Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  lines_.push_back({level, std::string(text)});
}

std::vector<MemoryLogSink::Line> MemoryLogSink::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

// Takes no lock itself: Count locks the same mutex, which is not recursive.
bool MemoryLogSink::Contains(std::string_view text) const { return Count(text) > 0; }

bool MemoryLogSink::ContainsPart(std::string_view part) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(),
                     [part](const Line& l) { return l.text.find(part) != std::string::npos; });
}

size_t MemoryLogSink::Count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return static_cast<size_t>(
      std::count_if(lines_.begin(), lines_.end(), [text](const Line& l) { return l.text == text; }));
}

void MemoryLogSink::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

void ConsoleLogSink::Write(LogLevel level, std::string_view text) {
  std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "[error] " : "",
               static_cast<int>(text.size()), text.data());
}

}  // namespace fw
