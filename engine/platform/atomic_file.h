#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes a whole file so that a crash at any moment leaves either the old file or the new one,
// never half of either: the bytes go to a temporary file beside the target, are flushed to disk,
// and only then renamed over it.
//
//   AtomicFileWriter w(path);
//   w.Write(text);
//   if (!w.Commit()) report(w.error());
//
// Dropping the writer without Commit leaves the target untouched and removes the temporary.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(std::filesystem::path target);
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
  ~AtomicFileWriter();

  [[nodiscard]] bool Write(std::string_view bytes);
  [[nodiscard]] bool Commit();
  const std::string& error() const { return error_; }
  const std::filesystem::path& temporaryPath() const { return temp_; }

 private:
  bool Fail(const std::string& what);

  std::filesystem::path target_;
  std::filesystem::path temp_;
  int fd_ = -1;
  bool committed_ = false;
  std::string error_;
};

// Whole-file write through AtomicFileWriter; false with `error` set on failure.
[[nodiscard]] bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                                   std::string* error = nullptr);
// Removes the temporaries a writer killed mid-write left in `folder`: only names the writer
// makes ("<target>.tmp-" and six letters or digits) whose target ends in `targetSuffix`.
// Returns how many were removed. Call it before anything writes there.
int RemoveStaleTemporaries(const std::filesystem::path& folder, std::string_view targetSuffix);
// Whether `name` is one the writer makes for a target ending in `targetSuffix`.
bool IsWriterTemporaryName(std::string_view name, std::string_view targetSuffix);
// The whole file, or nothing when it cannot be read.
[[nodiscard]] std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace engine
