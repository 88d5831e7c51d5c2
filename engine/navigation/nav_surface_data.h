#pragma once
// Private to engine/navigation: the only header besides its .cpp files that sees Detour.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <cstddef>
#include <memory>
#include <string>

#include "engine/navigation/nav_geometry.h"

namespace engine::nav_detail {

// Tiles are stored as they are: this build carries no compression library, and a 40 x 60 m
// arena stays well under a megabyte.
struct PassThroughCompressor final : dtTileCacheCompressor {
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override;
  dtStatus decompress(const unsigned char* compressed, const int compressedSize,
                      unsigned char* buffer, const int maxBufferSize, int* bufferSize) override;
};

// Gives every walkable polygon the flag the query filters ask for.
struct WalkableFlagger final : dtTileCacheMeshProcess {
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
               unsigned short* polyFlags) override;
};

inline constexpr unsigned short kWalkableFlag = 1;
inline constexpr int kMaxObstacles = 128;

struct NavMeshDeleter {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct NavQueryDeleter {
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
struct TileCacheDeleter {
  void operator()(dtTileCache* p) const { dtFreeTileCache(p); }
};

// One baked surface: the tile cache (which keeps the voxel layers so obstacles can be carved
// later), the Detour mesh built from it, and a query object for the main thread.
class NavSurfaceData {
 public:
  // Bakes `geometry`. Null with `error` set when the settings are out of range or nothing in the
  // geometry is walkable.
  static std::unique_ptr<NavSurfaceData> Bake(const NavGeometry& geometry,
                                              const NavBakeSettings& settings, std::string& error);
  ~NavSurfaceData();

  dtNavMesh* mesh() const { return mesh_.get(); }
  dtTileCache* cache() const { return cache_.get(); }
  dtNavMeshQuery* query() const { return query_.get(); }
  const dtQueryFilter& filter() const { return filter_; }
  const NavBakeSettings& settings() const { return settings_; }
  int polygonCount() const;
  int tileCount() const;

 private:
  NavSurfaceData() = default;
  bool Init(const NavGeometry& geometry, const NavBakeSettings& settings, std::string& error);

  NavBakeSettings settings_;
  // The cache holds pointers to these three, so they are declared before it.
  dtTileCacheAlloc alloc_;
  PassThroughCompressor compressor_;
  WalkableFlagger flagger_;
  std::unique_ptr<dtTileCache, TileCacheDeleter> cache_;
  std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh_;
  std::unique_ptr<dtNavMeshQuery, NavQueryDeleter> query_;
  dtQueryFilter filter_;
};

inline const float* Ptr(const Vec3& v) {
  return &v.x;
}
inline Vec3 ToVec3(const float* p) {
  return {p[0], p[1], p[2]};
}
// Point i of one of Detour's x, y, z arrays (path corners, tile vertices).
inline const float* PointAt(const float* points, int i) {
  return points + 3 * static_cast<std::ptrdiff_t>(i);
}

}  // namespace engine::nav_detail
