#include "game/services/event_log.h"

#include <gtest/gtest.h>

#include "engine/platform/atomic_file.h"
#include "support/temp_dir.h"

namespace {

// The log never grows past its size: the full file becomes "<file>.1" (one old file only) and a
// new one starts; no line is cut in two.
TEST(EventLog, RotatesAtItsSizeKeepingOneOldFile) {
  test::TempDir dir;
  const auto file = dir / "events.log";
  constexpr std::uintmax_t kMax = 400;
  game::EventLog log(file, kMax);
  log.SetEchoToConsole(false);
  for (int i = 0; i < 40; ++i) log.Write("test", "event", {{"n", i}}, "");
  EXPECT_LE(std::filesystem::file_size(file), kMax);
  EXPECT_LE(std::filesystem::file_size(dir / "events.log.1"), kMax);
  EXPECT_FALSE(std::filesystem::exists(dir / "events.log.2"));
  const std::string now = engine::ReadWholeFile(file).value_or("");
  const std::string old = engine::ReadWholeFile(dir / "events.log.1").value_or("");
  EXPECT_NE(now.find("\"n\":39"), std::string::npos);
  EXPECT_EQ(now.back(), '\n');
  EXPECT_EQ(old.back(), '\n');
  EXPECT_EQ(now.front(), '{');
  EXPECT_EQ(old.front(), '{');
}

}  // namespace
