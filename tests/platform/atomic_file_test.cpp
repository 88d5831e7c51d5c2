/*
 * Exercises file writes that go through a temporary and a rename, and the data folder that is
 * created on demand. Each test works in its own TempDir on the real file system and then looks at
 * what is on disk.
 */
#include "engine/platform/atomic_file.h"

#include <gtest/gtest.h>

#include "engine/platform/data_folder.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

TEST(AtomicFile, WriteReplacesTheWholeFile) {
  test::TempDir dir;
  auto path = dir / "USER_DATA.json";
  ASSERT_TRUE(WriteFileAtomic(path, "a much longer first version"));
  // The second text is shorter, so overwriting in place without truncating would show as a
  // leftover tail.
  ASSERT_TRUE(WriteFileAtomic(path, "short"));
  EXPECT_EQ(ReadWholeFile(path).value(), "short");
  // No temporaries left behind.
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST(AtomicFile, InterruptedBeforeTheRenameLeavesTheOldFileIntact) {
  test::TempDir dir;
  auto path = dir / "USER_DATA.json";
  ASSERT_TRUE(WriteFileAtomic(path, R"({"level": 5})"));
  {
    // The writer leaves this scope without being told to finish, so its destructor must not put
    // the partial text in place.
    AtomicFileWriter w(path);
    ASSERT_TRUE(w.Write(R"({"level": 6, "money": 10)"));
    // The "crash": the new bytes are on disk in the temporary, the rename never happens.
    EXPECT_TRUE(std::filesystem::exists(w.temporaryPath()));
    EXPECT_EQ(ReadWholeFile(path).value(), R"({"level": 5})");
  }
  EXPECT_EQ(ReadWholeFile(path).value(), R"({"level": 5})");
}

TEST(AtomicFile, FailureIsReportedAndNothingIsWritten) {
  test::TempDir dir;
  std::string error;
  // The parent folder is not created for the caller, and the error text has to name the path.
  EXPECT_FALSE(WriteFileAtomic(dir / "missing-folder/file.json", "x", &error));
  EXPECT_NE(error.find("missing-folder"), std::string::npos);
  EXPECT_FALSE(ReadWholeFile(dir / "missing-folder/file.json"));
}

TEST(DataFolder, EnsureCreatesNestedFoldersAndResolvesInside) {
  test::TempDir dir;
  DataFolder data(dir / "a/b");
  ASSERT_TRUE(data.Ensure());
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b"));
  EXPECT_EQ(data.Resolve("data/USER_DATA.json"), dir / "a/b/data/USER_DATA.json");
}

TEST(DataFolder, EnsureReportsAFileInTheWay) {
  test::TempDir dir;
  ASSERT_TRUE(WriteFileAtomic(dir / "blocker", "x"));
  std::string error;
  // A regular file sits where the folder should go.
  EXPECT_FALSE(DataFolder(dir / "blocker").Ensure(&error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
