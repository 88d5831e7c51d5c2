/*
 * Replaces files whole and clears up what interrupted writes leave behind. The writer opens a
 * temporary, Write appends to it, and Commit syncs, closes and renames it, in that order. The
 * destructor removes the temporary unless the rename succeeded. The cleanup function recognises
 * leftovers purely by the shape of their names, so the name pattern made here and the check for it
 * must change together.
 */
#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target) : target_(std::move(target)) {
  // mkstemp gives a fresh name, so two writers never share a temporary.
  std::string pattern = target_.string() + ".tmp-XXXXXX";
  // mkstemp overwrites the X's in pattern, so the real name is known only afterwards. On failure
  // temp_ stays empty and the destructor has nothing to remove.
  fd_ = ::mkstemp(pattern.data());
  if (fd_ < 0) {
    Fail("cannot create a temporary file beside " + target_.string());
    return;
  }
  temp_ = pattern;
}

AtomicFileWriter::~AtomicFileWriter() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !temp_.empty()) {
    std::error_code ec;
    std::filesystem::remove(temp_, ec);
  }
}

bool AtomicFileWriter::Fail(const std::string& what) {
  error_ = what + ": " + std::strerror(errno);
  return false;
}

bool AtomicFileWriter::Write(std::string_view bytes) {
  if (fd_ < 0) return false;
  while (!bytes.empty()) {
    // write may accept fewer bytes than asked: if it takes 4 of 10, the loop goes round again with
    // the other 6. An interrupted call is simply repeated.
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail("cannot write " + temp_.string());
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool AtomicFileWriter::Commit() {
  if (fd_ < 0 || committed_) return false;
  // The data must reach the disk before the rename, or a power cut could leave the target's name
  // on incomplete contents.
  if (::fsync(fd_) != 0) return Fail("cannot flush " + temp_.string());
  if (::close(fd_) != 0) {
    // The descriptor must not be closed a second time by the destructor, even when close reports
    // an error.
    fd_ = -1;
    return Fail("cannot close " + temp_.string());
  }
  fd_ = -1;
  if (::rename(temp_.c_str(), target_.c_str()) != 0)
    return Fail("cannot replace " + target_.string());
  // From here the temporary's name is gone and the target is new, so a failure to flush the folder
  // does not change the result.
  committed_ = true;
  // Flush the folder too, so the rename itself survives a power cut.
  std::filesystem::path dir = target_.parent_path();
  if (dir.empty()) dir = ".";
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                     std::string* error) {
  AtomicFileWriter w(path);
  bool ok = w.Write(bytes) && w.Commit();
  if (!ok && error) *error = w.error();
  return ok;
}

bool IsWriterTemporaryName(std::string_view name, std::string_view targetSuffix) {
  constexpr std::string_view kMark = ".tmp-";
  constexpr std::size_t kRandom = 6;  // mkstemp's XXXXXX
  // The extra 1 demands a target longer than its suffix. For the suffix ".json",
  // "a.json.tmp-Ab12Cd" has 17 characters, exactly the minimum of 5 + 5 + 6 + 1; the mark starts
  // at 6 and the target is "a.json".
  if (name.size() < targetSuffix.size() + kMark.size() + kRandom + 1) return false;
  const std::size_t markAt = name.size() - kRandom - kMark.size();
  if (name.substr(markAt, kMark.size()) != kMark) return false;
  const std::string_view target = name.substr(0, markAt);
  if (target.size() <= targetSuffix.size() ||
      target.substr(target.size() - targetSuffix.size()) != targetSuffix)
    return false;
  for (char c : name.substr(name.size() - kRandom)) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!ok) return false;
  }
  return true;
}

int RemoveStaleTemporaries(const std::filesystem::path& folder, std::string_view targetSuffix) {
  int removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    // Kept apart from ec, so trouble with one file does not end the walk.
    std::error_code fileEc;
    if (!it->is_regular_file(fileEc)) continue;
    if (!IsWriterTemporaryName(it->path().filename().string(), targetSuffix)) continue;
    if (std::filesystem::remove(it->path(), fileEc)) ++removed;
  }
  return removed;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  // An empty file sets a fail bit on ss, not on in, so it comes back as an empty string rather
  // than as nothing.
  if (in.bad()) return std::nullopt;
  return ss.str();
}

}  // namespace engine
