/*
 * Bakes triangles into a Detour tile cache and the navigation mesh built from it. Init checks the
 * settings, derives the voxel grid from them, and creates the cache, mesh and query before walking
 * the tile grid. For each tile, Recast voxelises the triangles that reach it, solids are filled,
 * and the resulting height layers go into the cache, which then builds that tile's mesh. The
 * compressor and flagger are callbacks the cache uses along the way, so they have to live as long
 * as it does.
 */
#include "engine/navigation/nav_surface_data.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine::nav_detail {

// Stores the layer bytes unchanged, so compressed and plain sizes are equal. A buffer that is too
// small is refused before anything is written.
dtStatus PassThroughCompressor::compress(const unsigned char* buffer, const int bufferSize,
                                         unsigned char* compressed, const int maxCompressedSize,
                                         int* compressedSize) {
  if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
  *compressedSize = bufferSize;
  return DT_SUCCESS;
}

dtStatus PassThroughCompressor::decompress(const unsigned char* compressed,
                                           const int compressedSize, unsigned char* buffer,
                                           const int maxBufferSize, int* bufferSize) {
  if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
  *bufferSize = compressedSize;
  return DT_SUCCESS;
}

// Gives walkable polygons the one flag that the query filter set up in Init includes. Polygons of
// any other area get no flag, so that filter never lets a path cross them.
void WalkableFlagger::process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                              unsigned short* polyFlags) {
  for (int i = 0; i < params->polyCount; ++i) {
    polyFlags[i] = polyAreas[i] == DT_TILECACHE_WALKABLE_AREA ? kWalkableFlag : 0;
  }
}

namespace {

// Init multiplies the tile grid by this to size the cache and the tile bits of a poly ref, so
// raising it leaves fewer bits for polygons.
constexpr int kMaxLayersPerTile = 8;

// Smallest power of two not below v, and 1 for v of 1 or less: 800 gives 1024.
int NextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

// Exact for powers of two, which is what NextPow2 supplies: 1024 gives 10.
int Log2(int pow2) {
  int bits = 0;
  while ((1 << bits) < pow2) ++bits;
  return bits;
}

// Corner k (0..2) of triangle t: its index into the vertices, and the vertex.
int CornerIndex(const NavGeometry& g, int t, int k) {
  return g.indices[3 * static_cast<std::size_t>(t) + static_cast<std::size_t>(k)];
}
const Vec3& Corner(const NavGeometry& g, int t, int k) {
  return g.vertices[static_cast<std::size_t>(CornerIndex(g, t, k))];
}

// Per-triangle facts the tile loop needs again and again.
struct TriangleInfo {
  float minX, minZ, maxX, maxZ;
  float solidFloor;  // lowest y of the solid it belongs to; NaN when not part of one
};

// Holds a reference to the geometry, which therefore has to outlive it.
struct BakeInput {
  const NavGeometry& geometry;
  std::vector<TriangleInfo> triangles;
};

// Computes each triangle's xz bounds with solidFloor as NaN, then overwrites solidFloor for
// triangles listed in a solid. The floor is the lowest corner of the whole solid, so a box's top
// face knows how far down its body reaches.
BakeInput Prepare(const NavGeometry& g) {
  BakeInput in{g, {}};
  in.triangles.resize(static_cast<std::size_t>(g.triangleCount()));
  for (int t = 0; t < g.triangleCount(); ++t) {
    const Vec3& a = Corner(g, t, 0);
    const Vec3& b = Corner(g, t, 1);
    const Vec3& c = Corner(g, t, 2);
    in.triangles[static_cast<std::size_t>(t)] = {
        std::min({a.x, b.x, c.x}), std::min({a.z, b.z, c.z}), std::max({a.x, b.x, c.x}),
        std::max({a.z, b.z, c.z}), std::nanf("")};
  }
  for (const NavGeometry::Solid& s : g.solids) {
    float floorY = INFINITY;
    for (int t = s.firstTriangle; t < s.firstTriangle + s.triangleCount; ++t) {
      for (int k = 0; k < 3; ++k) {
        floorY = std::min(floorY, Corner(g, t, k).y);
      }
    }
    for (int t = s.firstTriangle; t < s.firstTriangle + s.triangleCount; ++t) {
      in.triangles[static_cast<std::size_t>(t)].solidFloor = floorY;
    }
  }
  return in;
}

// Fills the column under each upward face of a solid, so the voxels inside read as blocked.
// Recast rasterizes surfaces only; without this a tall box leaves a walkable floor inside it.
void FillSolids(const BakeInput& in, const std::vector<int>& tris, rcContext& ctx,
                rcHeightfield& hf, int mergeThreshold) {
  const NavGeometry& g = in.geometry;
  const float ics = 1.0f / hf.cs;
  const float ich = 1.0f / hf.ch;
  for (int t : tris) {
    const TriangleInfo& info = in.triangles[static_cast<std::size_t>(t)];
    if (std::isnan(info.solidFloor)) continue;
    const Vec3& a = Corner(g, t, 0);
    const Vec3& b = Corner(g, t, 1);
    const Vec3& c = Corner(g, t, 2);
    const Vec3 n = glm::cross(b - a, c - a);
    // Only upward faces get a column. Side faces have n.y near zero, which would also blow up the
    // division by n.y below.
    if (n.y <= 1e-6f) continue;
    // The triangle may stick out of this tile, so its cell range is clamped to the heightfield;
    // one wholly outside gives an empty range and the loops do not run.
    const int x0 = std::max(0, static_cast<int>(std::floor((info.minX - hf.bmin[0]) * ics)));
    const int x1 =
        std::min(hf.width - 1, static_cast<int>(std::floor((info.maxX - hf.bmin[0]) * ics)));
    const int z0 = std::max(0, static_cast<int>(std::floor((info.minZ - hf.bmin[2]) * ics)));
    const int z1 =
        std::min(hf.height - 1, static_cast<int>(std::floor((info.maxZ - hf.bmin[2]) * ics)));
    const int bottom = std::clamp(
        static_cast<int>(std::floor((info.solidFloor - hf.bmin[1]) * ich)), 0, RC_SPAN_MAX_HEIGHT);
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) {
        // The test uses the cell's centre, so a cell the face only clips at a corner gets no
        // column.
        const float px = hf.bmin[0] + (static_cast<float>(x) + 0.5f) * hf.cs;
        const float pz = hf.bmin[2] + (static_cast<float>(z) + 0.5f) * hf.cs;
        // Inside test on the xz projection; the face is wound so that all three are >= 0.
        const auto edge = [&](const Vec3& p, const Vec3& q) {
          return (q.z - p.z) * (px - p.x) - (q.x - p.x) * (pz - p.z);
        };
        const float e0 = edge(a, b), e1 = edge(b, c), e2 = edge(c, a);
        // Zero counts as inside, so a centre on the edge shared by two faces is filled rather than
        // missed by both.
        if (!((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0))) continue;
        // Height of the face's plane over the cell centre. With a.y = 2, n = (-1, 2, 0) and a
        // centre 1 m along x from a, y = 2 + 1 / 2 = 2.5.
        const float y = a.y - (n.x * (px - a.x) + n.z * (pz - a.z)) / n.y;
        const int top = std::clamp(static_cast<int>(std::ceil((y - hf.bmin[1]) * ich)), bottom + 1,
                                   RC_SPAN_MAX_HEIGHT);
        // The column carries no area of its own. Where its top lies within mergeThreshold of the
        // rasterised face, Recast's merge keeps the higher area value, so the top of a box stays
        // walkable.
        rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(bottom),
                  static_cast<unsigned short>(top), RC_NULL_AREA, mergeThreshold);
      }
    }
  }
}

// Owns one tile's Recast buffers and frees them on every return path of BuildTileLayers. It must
// not be copied, or both copies would free the same buffers.
struct HeightfieldSet {
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* compact = rcAllocCompactHeightfield();
  rcHeightfieldLayerSet* layers = rcAllocHeightfieldLayerSet();
  ~HeightfieldSet() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeHeightfieldLayerSet(layers);
  }
};

// Plain pointer without a destructor: whoever holds the list must pass data to the cache or free
// it with dtFree.
struct TileLayerData {
  unsigned char* data = nullptr;
  int size = 0;
};

// Voxelises one tile (with its border) and turns each of its height layers into cache data.
bool BuildTileLayers(const BakeInput& in, const rcConfig& cfg, int tx, int tz, rcContext& ctx,
                     dtTileCacheCompressor& comp, std::vector<TileLayerData>& out) {
  // The tile's box is widened by the border on each side, so erosion and ledge checks near its
  // edge see the neighbouring ground. With 64 cells of 0.25 m, a 5-cell border and bmin at 0, tile
  // 1 spans 16 to 32 m and is voxelised from 14.75 to 33.25 m. The y range stays that of the whole
  // geometry.
  rcConfig tcfg = cfg;
  const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  tcfg.bmin[0] = cfg.bmin[0] + static_cast<float>(tx) * tileWorld - border;
  tcfg.bmin[2] = cfg.bmin[2] + static_cast<float>(tz) * tileWorld - border;
  tcfg.bmax[0] = cfg.bmin[0] + static_cast<float>(tx + 1) * tileWorld + border;
  tcfg.bmax[2] = cfg.bmin[2] + static_cast<float>(tz + 1) * tileWorld + border;

  std::vector<int> tris;
  for (int t = 0; t < static_cast<int>(in.triangles.size()); ++t) {
    const TriangleInfo& i = in.triangles[static_cast<std::size_t>(t)];
    if (i.maxX < tcfg.bmin[0] || i.minX > tcfg.bmax[0] || i.maxZ < tcfg.bmin[2] ||
        i.minZ > tcfg.bmax[2]) {
      continue;
    }
    tris.push_back(t);
  }
  // An empty tile is a success with no layers. Returning here also means the vertex list is not
  // empty when front() is called below.
  if (tris.empty()) return true;

  HeightfieldSet hs;
  if (!rcCreateHeightfield(&ctx, *hs.solid, tcfg.width, tcfg.height, tcfg.bmin, tcfg.bmax, tcfg.cs,
                           tcfg.ch)) {
    return false;
  }
  std::vector<int> indices;
  indices.reserve(tris.size() * 3);
  for (int t : tris) {
    for (int k = 0; k < 3; ++k) indices.push_back(CornerIndex(in.geometry, t, k));
  }
  // Recast reads the vertices as one run of floats, which relies on Vec3 being three packed
  // floats.
  const float* verts = Ptr(in.geometry.vertices.front());
  const int nverts = static_cast<int>(in.geometry.vertices.size());
  const int ntris = static_cast<int>(tris.size());
  // Areas start at 0 because rcMarkWalkableTriangles only marks the triangles that are flat enough
  // and leaves the others as they were.
  std::vector<unsigned char> areas(tris.size(), 0);
  rcMarkWalkableTriangles(&ctx, tcfg.walkableSlopeAngle, verts, nverts, indices.data(), ntris,
                          areas.data());
  if (!rcRasterizeTriangles(&ctx, verts, nverts, indices.data(), areas.data(), ntris, *hs.solid,
                            tcfg.walkableClimb)) {
    return false;
  }
  // Filling has to come before the filters and the compact heightfield, which judge clearance by
  // the gaps between spans; otherwise the hollow inside a box would still count as room to stand.
  FillSolids(in, tris, ctx, *hs.solid, tcfg.walkableClimb);

  // This filter can make spans walkable again, so it runs before the ledge filter, whose result it
  // would otherwise undo.
  rcFilterLowHangingWalkableObstacles(&ctx, tcfg.walkableClimb, *hs.solid);
  rcFilterLedgeSpans(&ctx, tcfg.walkableHeight, tcfg.walkableClimb, *hs.solid);
  rcFilterWalkableLowHeightSpans(&ctx, tcfg.walkableHeight, *hs.solid);
  // Each step needs the result of the one before, and the first failure skips the rest. Erosion
  // pulls the walkable area back by the agent radius, so an agent's centre can follow the mesh
  // edge without its body entering a wall.
  if (!rcBuildCompactHeightfield(&ctx, tcfg.walkableHeight, tcfg.walkableClimb, *hs.solid,
                                 *hs.compact) ||
      !rcErodeWalkableArea(&ctx, tcfg.walkableRadius, *hs.compact) ||
      !rcBuildHeightfieldLayers(&ctx, *hs.compact, tcfg.borderSize, tcfg.walkableHeight,
                                *hs.layers)) {
    return false;
  }

  // Layers beyond the limit are dropped, so one grid place never takes more tile slots than Init
  // counted for it.
  const int nlayers = std::min(hs.layers->nlayers, kMaxLayersPerTile);
  for (int i = 0; i < nlayers; ++i) {
    const rcHeightfieldLayer& layer = hs.layers->layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    // The cache's second grid axis is called y but runs along world z.
    header.ty = tz;
    header.tlayer = i;
    dtVcopy(header.bmin, layer.bmin);
    dtVcopy(header.bmax, layer.bmax);
    // The byte-sized fields hold these values because CheckSettings keeps a tile with its border
    // within 255 cells.
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    TileLayerData tile;
    if (dtStatusFailed(dtBuildTileCacheLayer(&comp, &header, layer.heights, layer.areas, layer.cons,
                                             &tile.data, &tile.size))) {
      // Layers already built stay in out, and the caller frees them.
      return false;
    }
    out.push_back(tile);
  }
  return true;
}

// Returns the first rule broken, or null when the settings are usable. The float ranges are
// written as negated conditions so that NaN, which fails every comparison, is refused too.
const char* CheckSettings(const NavBakeSettings& s) {
  if (!(s.agentRadius > 0 && s.agentRadius <= 5)) return "agent radius must be within 0..5 m";
  if (!(s.agentHeight > 0 && s.agentHeight <= 20)) return "agent height must be within 0..20 m";
  if (!(s.stepHeight < s.agentHeight)) return "step height must be below the agent height";
  if (!(s.maxSlope >= 0 && s.maxSlope <= 89)) return "max slope must be within 0..89 degrees";
  if (!(s.stepHeight >= 0)) return "step height must be >= 0";
  if (!(s.cellSize >= 0.05f && s.cellSize <= 2)) return "cell size must be within 0.05..2 m";
  if (!(s.cellHeight >= 0.02f && s.cellHeight <= 1)) return "cell height must be within 0.02..1 m";
  if (s.tileCells < 16 || s.tileCells > 255) return "tile cells must be within 16..255";
  // A tile with its border must fit the cache's byte-sized layer dimensions.
  const float border = std::ceil(s.agentRadius / s.cellSize) + 3;
  // With a radius of 0.5 m and 0.25 m cells the border is 2 + 3 = 5 cells, so 245 tile cells just
  // fit (245 + 10 = 255) and 246 do not.
  if (static_cast<float>(s.tileCells) + 2 * border > 255) {
    return "agent radius too large for this cell size and tile size";
  }
  return nullptr;
}

}  // namespace

// Returns either a complete surface or null with the reason in error; a half-built one is
// destroyed here.
std::unique_ptr<NavSurfaceData> NavSurfaceData::Bake(const NavGeometry& geometry,
                                                     const NavBakeSettings& settings,
                                                     std::string& error) {
  std::unique_ptr<NavSurfaceData> data(new NavSurfaceData());
  if (!data->Init(geometry, settings, error)) return nullptr;
  return data;
}

NavSurfaceData::~NavSurfaceData() = default;

bool NavSurfaceData::Init(const NavGeometry& geometry, const NavBakeSettings& s,
                          std::string& error) {
  settings_ = s;
  if (const char* bad = CheckSettings(s)) {
    error = bad;
    return false;
  }
  Vec3 bmin, bmax;
  if (!geometry.Bounds(bmin, bmax) || geometry.empty()) {
    error = "no geometry to bake";
    return false;
  }

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  // Rounding favours the agent's clearance: height and radius go up, climb goes down. With 0.25 m
  // cell height, 1.8 m of height becomes 8 cells and a 0.4 m step becomes 1; with 0.2 m cells, a
  // 0.5 m radius becomes 3.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.stepHeight / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = s.tileCells;
  // Must stay in step with the border computed in CheckSettings, which guards the byte limit for
  // this value.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  // Headroom above the highest face, so a walkable roof still has air over it.
  bmax.y += s.agentHeight;
  // Recast rounds a surface up to the next cell boundary. With the grid a hair above whole
  // multiples of the cell height, a floor at y = 0 (or any such multiple) lands on a boundary
  // instead of a float's breadth past one, and agents stand on it rather than a cell above.
  bmin.y = (std::floor(bmin.y / s.cellHeight) - 1.0f + 0.01f) * s.cellHeight;
  // With a cell height of 0.2 and the lowest vertex at y = 0, bmin.y is now -0.198; the floor lies
  // 0.99 cells up, rounds to 1, and the surface comes out at 0.002.
  rcVcopy(cfg.bmin, Ptr(bmin));
  rcVcopy(cfg.bmax, Ptr(bmax));
  int gridW = 0, gridH = 0;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gridW, &gridH);
  // Rounds up so that a partly covered last tile is baked too: 130 cells with 64-cell tiles give 3
  // tiles.
  const int tilesX = (gridW + cfg.tileSize - 1) / cfg.tileSize;
  const int tilesZ = (gridH + cfg.tileSize - 1) / cfg.tileSize;

  // Poly refs are 32 bits: tile and polygon bits share 22 of them, the salt keeps the rest.
  const int tileBits = Log2(NextPow2(tilesX * tilesZ * kMaxLayersPerTile));
  // The cap leaves at least 8 bits, or 256 polygons, for each tile.
  if (tileBits > 14) {
    error = "the geometry is too large for the surface; raise the cell size or tile cells";
    return false;
  }
  // A 10 by 10 grid with 8 layers needs 800 slots, so 10 tile bits, which leaves 12 bits or 4096
  // polygons per tile.
  const int polyBits = 22 - tileBits;

  dtTileCacheParams tcp{};
  rcVcopy(tcp.orig, cfg.bmin);
  tcp.cs = cfg.cs;
  tcp.ch = cfg.ch;
  tcp.width = cfg.tileSize;
  tcp.height = cfg.tileSize;
  tcp.walkableHeight = s.agentHeight;
  tcp.walkableRadius = s.agentRadius;
  tcp.walkableClimb = s.stepHeight;
  tcp.maxSimplificationError = cfg.maxSimplificationError;
  tcp.maxTiles = tilesX * tilesZ * kMaxLayersPerTile;
  tcp.maxObstacles = kMaxObstacles;
  cache_.reset(dtAllocTileCache());
  // The cache keeps these three pointers, so the members must not move or go away while it exists.
  if (!cache_ || dtStatusFailed(cache_->init(&tcp, &alloc_, &compressor_, &flagger_))) {
    error = "the tile cache could not be created";
    return false;
  }

  dtNavMeshParams mp{};
  // Same origin and tile size as the cache, so a tile coordinate means the same ground in both.
  rcVcopy(mp.orig, cfg.bmin);
  mp.tileWidth = static_cast<float>(cfg.tileSize) * cfg.cs;
  mp.tileHeight = mp.tileWidth;
  mp.maxTiles = 1 << tileBits;
  mp.maxPolys = 1 << polyBits;
  mesh_.reset(dtAllocNavMesh());
  if (!mesh_ || dtStatusFailed(mesh_->init(&mp))) {
    error = "the navigation mesh could not be created";
    return false;
  }
  query_.reset(dtAllocNavMeshQuery());
  // The node pool bounds a search: one that runs out of nodes ends with a partial path.
  if (!query_ || dtStatusFailed(query_->init(mesh_.get(), 4096))) {
    error = "the navigation query could not be created";
    return false;
  }
  filter_.setIncludeFlags(kWalkableFlag);
  filter_.setExcludeFlags(0);

  const BakeInput in = Prepare(geometry);
  // False turns off Recast's logging and timers.
  rcContext ctx(false);
  for (int tz = 0; tz < tilesZ; ++tz) {
    for (int tx = 0; tx < tilesX; ++tx) {
      std::vector<TileLayerData> layers;
      const bool ok = BuildTileLayers(in, cfg, tx, tz, ctx, compressor_, layers);
      // When the tile failed, the test on ok comes first, so none of its layers reach the cache
      // and each is freed.
      for (TileLayerData& l : layers) {
        // The cache takes the data over; on failure it stays ours to free.
        if (!ok ||
            dtStatusFailed(cache_->addTile(l.data, l.size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
          dtFree(l.data);
        }
      }
      if (!ok) {
        error = "a tile failed to bake (out of memory?)";
        return false;
      }
      // Runs once all layers of this grid place are in the cache, since it builds mesh tiles from
      // those the cache holds there.
      cache_->buildNavMeshTilesAt(tx, tz, mesh_.get());
    }
  }
  // Geometry can bake without error and still give no ground, for example when every face is too
  // steep, so the finished mesh is what gets checked.
  if (polygonCount() == 0) {
    error = "nothing in the geometry is walkable for these agent settings";
    return false;
  }
  return true;
}

// Walks all tile slots, since used ones need not be contiguous; a slot without a header is empty.
// The sum follows the mesh as it stands, so it can change when obstacles are cut. Needs mesh_ to
// exist.
int NavSurfaceData::polygonCount() const {
  int count = 0;
  const dtNavMesh* m = mesh_.get();
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    const dtMeshTile* tile = m->getTile(i);
    if (tile && tile->header) count += tile->header->polyCount;
  }
  return count;
}

// Each height layer is a mesh tile of its own, so a grid place with a floor and a walkable roof in
// separate layers counts twice.
int NavSurfaceData::tileCount() const {
  int count = 0;
  const dtNavMesh* m = mesh_.get();
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    const dtMeshTile* tile = m->getTile(i);
    if (tile && tile->header) ++count;
  }
  return count;
}

}  // namespace engine::nav_detail
