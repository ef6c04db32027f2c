// What the runner reads whole (scripts, the host configuration) is capped and must
// be a regular file: a device, a folder or a pipe named by mistake is refused.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "automation/input_file.h"

namespace fareway {
namespace {

namespace fs = std::filesystem;

class InputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "fareway-input-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A file of `size` bytes without writing them (a hole the size of the file).
  fs::path FileOfSize(const std::string& name, uintmax_t size) {
    const fs::path file = dir_ / name;
    std::ofstream(file) << "";
    fs::resize_file(file, size);
    return file;
  }

  fs::path dir_;
};

TEST_F(InputFileTest, ReadsARegularFileUpToTheCap) {
  const fs::path small = dir_ / "script.txt";
  std::ofstream(small) << "wait 1\ndump store\n";
  std::string error;
  EXPECT_EQ(ReadInputFile(small, error), "wait 1\ndump store\n");

  auto full = ReadInputFile(FileOfSize("at-the-cap", kMaxInputBytes), error);
  ASSERT_TRUE(full) << error;
  EXPECT_EQ(full->size(), kMaxInputBytes);
}

TEST_F(InputFileTest, RefusesWhatIsNotARegularFileOrTooLarge) {
  const fs::path fifo = dir_ / "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);  // no writer: an open that blocked would hang here
  struct Case {
    const char* name;
    fs::path file;
    std::string reason;
  };
  const Case cases[] = {
      {"one byte past the cap", FileOfSize("past-the-cap", kMaxInputBytes + 1), "larger than 16 MiB"},
      {"an endless device", "/dev/zero", "not a regular file"},
      {"a folder", dir_, "not a regular file"},
      {"a named pipe", fifo, "not a regular file"},
      {"a missing file", dir_ / "missing.txt", "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(ReadInputFile(c.file, error));
    EXPECT_EQ(error, c.reason);
  }
}

TEST_F(InputFileTest, StandardInputIsCappedToo) {
  std::string error;
  std::istringstream fits(std::string(kMaxInputBytes, 'x'));
  auto text = ReadInputStream(fits, error);
  ASSERT_TRUE(text) << error;
  EXPECT_EQ(text->size(), kMaxInputBytes);

  std::istringstream over(std::string(kMaxInputBytes + 1, 'x'));
  EXPECT_FALSE(ReadInputStream(over, error));
  EXPECT_EQ(error, "larger than 16 MiB");
}

}  // namespace
}  // namespace fareway
