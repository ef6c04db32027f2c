// The engine log: every line the game writes goes through here to the sinks that
// are attached (console, file, the runner's event stream, a test capture).
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

enum class LogLevel { Info, Error };

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view text) = 0;
};

class Log {
 public:
  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
  void Write(LogLevel level, std::string_view text);

  void AddSink(std::shared_ptr<LogSink> sink);
  void RemoveSink(const LogSink* sink);

 private:
  std::mutex mutex_;  // worker threads (downloads, scene parsing) may log too
  std::vector<std::shared_ptr<LogSink>> sinks_;
};

// Writes to the log of the current runtime; to stderr when there is none.
void LogInfo(std::string_view text);
void LogError(std::string_view text);

// Keeps every line, for tests and for the runner's event stream.
class MemoryLogSink final : public LogSink {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  void Write(LogLevel level, std::string_view text) override;
  std::vector<Line> Lines() const;
  bool Contains(std::string_view text) const;       // a line equal to text
  bool ContainsPart(std::string_view part) const;   // a line containing part
  size_t Count(std::string_view text) const;        // lines equal to text
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

// Human-readable lines on stderr ("[error] ..." for errors).
class ConsoleLogSink final : public LogSink {
 public:
  void Write(LogLevel level, std::string_view text) override;
};

}  // namespace fw
