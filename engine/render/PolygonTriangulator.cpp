#include "engine/render/PolygonTriangulator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <set>

#include "engine/core/Log.h"

namespace engine {
namespace {

using P = glm::dvec2;

double Cross(const P& o, const P& a, const P& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// > 0 when d is inside the circle through the counter-clockwise a, b, c.
double InCircle(const P& a, const P& b, const P& c, const P& d) {
    double adx = a.x - d.x, ady = a.y - d.y, bdx = b.x - d.x, bdy = b.y - d.y, cdx = c.x - d.x, cdy = c.y - d.y;
    double ad = adx * adx + ady * ady, bd = bdx * bdx + bdy * bdy, cd = cdx * cdx + cdy * cdy;
    return adx * (bdy * cd - bd * cdy) - ady * (bdx * cd - bd * cdx) + ad * (bdx * cdy - bdy * cdx);
}

// The cosines of the corners at a, b and c; false for a triangle with a corner of no extent.
bool CornerCosines(const P& a, const P& b, const P& c, double (&cs)[3]) {
    const P* p[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        P u = *p[(i + 1) % 3] - *p[i], v = *p[(i + 2) % 3] - *p[i];
        double d = glm::length(u) * glm::length(v);
        if (d <= 0) return false;
        cs[i] = std::clamp(glm::dot(u, v) / d, -1.0, 1.0);
    }
    return true;
}

// The smallest corner is the one of largest cosine. Only cosines within a hair of the largest
// go through acos (a near-tie could round either way there), so the result is exactly the
// smallest of the three corner angles at a third of the cost.
double SmallestOf(const double (&cs)[3]) {
    const double top = std::max({cs[0], cs[1], cs[2]});
    double best = 1e300;
    for (double x : cs)
        if (x >= top - 1e-9) best = std::min(best, std::acos(x));
    return best;
}

double MinAngleOf(const P& a, const P& b, const P& c) {
    double cs[3];
    return CornerCosines(a, b, c, cs) ? SmallestOf(cs) : 0.0;
}

// MinAngleOf for the refinement, which only asks which triangles fall below the bound and
// which of those is worst: a triangle whose largest cosine is clearly under the bound's has
// every angle clearly above it and reads as 1e300 without any acos.
// 1e300 too for a triangle whose shortest edge is under minEdge: too small to refine. The
// three edge lengths serve both questions.
double RefineAngle(const P& a, const P& b, const P& c, double minEdge, double boundCos) {
    const double ab = glm::length(a - b), bc = glm::length(b - c), ca = glm::length(c - a);
    if (std::min(std::min(std::min(1e300, ab), bc), ca) < minEdge) return 1e300;
    auto cosine = [](const P& o, const P& p, const P& q, double lengths) {
        return std::clamp(glm::dot(p - o, q - o) / lengths, -1.0, 1.0);
    };
    const double d[3] = {ab * ca, bc * ab, ca * bc};
    if (d[0] <= 0 || d[1] <= 0 || d[2] <= 0) return 0.0;
    const double cs[3] = {cosine(a, b, c, d[0]), cosine(b, c, a, d[1]), cosine(c, a, b, d[2])};
    if (std::max({cs[0], cs[1], cs[2]}) < boundCos - 1e-9) return 1e300;
    return SmallestOf(cs);
}

// Directed edge -> the triangle holding it: open addressing with linear probing and
// backward-shift deletion (no tombstones), so a lookup is a multiply and a probe or two, and
// nothing is allocated per edge. Looked up, never walked: its order does not matter.
class EdgeTable {
public:
    void Reserve(size_t edges) {
        size_t cap = 64;
        while (cap < edges * 4) cap *= 2;
        Rehash(cap);
    }
    int Find(int a, int b) const {
        const uint64_t key = Key(a, b);
        for (size_t i = Slot(key);; i = (i + 1) & mask) {
            const Entry& e = slots[i];
            if (e.key == key) return e.tri;
            if (e.key == kEmpty) return -1;
        }
    }
    bool Has(int a, int b) const { return Find(a, b) >= 0; }
    void Set(int a, int b, int t) {
        const uint64_t key = Key(a, b);
        size_t i = Slot(key);
        for (;; i = (i + 1) & mask) {
            Entry& e = slots[i];
            if (e.key == key) {
                e.tri = t;
                return;
            }
            if (e.key == kEmpty) break;
        }
        slots[i] = {key, t};
        if (++used * 4 > slots.size()) Rehash(slots.size() * 2);
    }
    // Forgets a->b only while it still names triangle t.
    void EraseIf(int a, int b, int t) {
        const uint64_t key = Key(a, b);
        size_t i = Slot(key);
        for (;; i = (i + 1) & mask) {
            if (slots[i].key == kEmpty) return;
            if (slots[i].key == key) break;
        }
        if (slots[i].tri != t) return;
        --used;
        // Pull later entries of the run back over the hole so every probe still meets them.
        for (size_t j = i;;) {
            j = (j + 1) & mask;
            if (slots[j].key == kEmpty) break;
            const size_t home = Slot(slots[j].key);
            const bool between = i <= j ? (i < home && home <= j) : (i < home || home <= j);
            if (between) continue;
            slots[i] = slots[j];
            i = j;
        }
        slots[i] = Entry{};
    }

private:
    static constexpr uint64_t kEmpty = ~0ull;
    struct Entry {
        uint64_t key = kEmpty;
        int tri = -1;
    };
    static uint64_t Key(int a, int b) { return (uint64_t(uint32_t(a)) << 32) | uint32_t(b); }
    size_t Slot(uint64_t key) const { return size_t((key * 0x9E3779B97F4A7C15ull) >> shift); }
    void Rehash(size_t cap) {
        std::vector<Entry> old = std::move(slots);
        slots.assign(cap, Entry{});
        mask = cap - 1;
        shift = 64 - unsigned(std::countr_zero(cap));
        used = 0;
        for (const Entry& e : old)
            if (e.key != kEmpty) {
                size_t i = Slot(e.key);
                while (slots[i].key != kEmpty) i = (i + 1) & mask;
                slots[i] = e;
                ++used;
            }
    }
    std::vector<Entry> slots = std::vector<Entry>(64);
    size_t mask = 63;
    unsigned shift = 58;
    size_t used = 0;
};

class Mesher {
public:
    std::vector<P> pts;
    std::vector<std::array<int, 3>> tris;  // counter-clockwise; {-1,..} once removed
    EdgeTable edgeTri;
    // Boundary edges as (min, max), kept sorted: the refinement walks them in this order.
    struct Segment {
        std::pair<int, int> key;
        double len;  // its length and midpoint, as the refinement measures them
        P mid;
        // The triangle last seen across each side (a->b, b->a) and whether its corner fell
        // inside the segment's circle: a triangle never changes, so the answer holds.
        int seen[2] = {-2, -2};
        bool inside[2] = {false, false};
        bool operator<(const std::pair<int, int>& k) const { return key < k; }
    };
    std::vector<Segment> segments;
    double eps = 1e-12;

    static std::pair<int, int> Key(int a, int b) { return {std::min(a, b), std::max(a, b)}; }
    // The boundary is one closed loop: each of its points (the corners and those that split a
    // boundary edge) has exactly two segment neighbours, -1 for inner points.
    std::vector<std::array<int, 2>> segmentEnds;
    bool IsSegment(int a, int b) const {
        if (size_t(a) >= segmentEnds.size()) return false;
        const auto& e = segmentEnds[size_t(a)];
        return e[0] == b || e[1] == b;
    }
    void ReplaceEnd(int at, int from, int to) {
        auto& e = segmentEnds[size_t(at)];
        if (e[0] == from) e[0] = to;
        else if (e[1] == from) e[1] = to;
    }
    void InsertSegment(std::pair<int, int> key) {
        auto it = std::lower_bound(segments.begin(), segments.end(), key);
        if (it != segments.end() && it->key == key) return;
        const P &p = pts[size_t(key.first)], &q = pts[size_t(key.second)];
        segments.insert(it, Segment{key, glm::length(p - q), (p + q) * 0.5});
    }
    bool EraseSegment(std::pair<int, int> key) {
        auto it = std::lower_bound(segments.begin(), segments.end(), key);
        if (it == segments.end() || it->key != key) return false;
        segments.erase(it);
        return true;
    }

    // While the flips run: triangles whose neighbour across an edge changed since they were
    // last looked at. Only those can flip, so the passes need not look at the others.
    bool trackDirty = false;
    std::vector<char> dirty;
    void MarkAcross(int a, int b) {
        const int t = edgeTri.Find(b, a);
        if (t >= 0) dirty[size_t(t)] = 1;
    }

    // While refining: the triangles made, in index order; removed ones are dropped by Live().
    bool trackLive = false;
    std::vector<int> live;
    const std::vector<int>& Live() {
        live.erase(std::remove_if(live.begin(), live.end(), [this](int t) { return tris[size_t(t)][0] < 0; }),
                   live.end());
        return live;
    }
    void StartLive() {
        live.clear();
        live.reserve(tris.capacity());
        for (size_t t = 0; t < tris.size(); ++t)
            if (tris[t][0] >= 0) live.push_back(int(t));
        trackLive = true;
    }

    int Push(int a, int b, int c) {
        int t = int(tris.size());
        tris.push_back({a, b, c});
        if (trackLive) live.push_back(t);
        if (trackDirty) dirty.push_back(1);
        return t;
    }
    int Add(int a, int b, int c) {
        const int t = Push(a, b, c);
        edgeTri.Set(a, b, t);
        edgeTri.Set(b, c, t);
        edgeTri.Set(c, a, t);
        return t;
    }
    // Replaces t (a, b, c) and t2 (b, a, d), the pair across a-b, by (c, a, d) and (c, d, b):
    // the same as removing both and adding the two, but the four rim edges are overwritten in
    // place instead of being forgotten and made again.
    void Flip(int t, int t2, int c, int a, int b, int d) {
        tris[size_t(t)] = {-1, -1, -1};
        tris[size_t(t2)] = {-1, -1, -1};
        edgeTri.EraseIf(a, b, t);
        edgeTri.EraseIf(b, a, t2);
        const int t3 = Push(c, a, d), t4 = Push(c, d, b);
        edgeTri.Set(c, a, t3);
        edgeTri.Set(a, d, t3);
        edgeTri.Set(d, c, t3);
        edgeTri.Set(c, d, t4);
        edgeTri.Set(d, b, t4);
        edgeTri.Set(b, c, t4);
    }
    void Remove(int t) {
        auto& v = tris[size_t(t)];
        for (int i = 0; i < 3; ++i) {
            edgeTri.EraseIf(v[i], v[(i + 1) % 3], t);
        }
        v = {-1, -1, -1};
    }
    int Across(int a, int b) const {  // triangle holding b->a
        return edgeTri.Find(b, a);
    }
    static int Opposite(const std::array<int, 3>& t, int a, int b) {
        for (int v : t)
            if (v != a && v != b) return v;
        return -1;
    }

    // Triangle (p, a, b) exists; restore the Delaunay property across a->b.
    void Legalize(int p, int a, int b, int depth = 0) {
        if (depth > 1000 || IsSegment(a, b)) return;
        int t2 = Across(a, b);
        if (t2 < 0) return;
        int d = Opposite(tris[size_t(t2)], a, b);
        if (InCircle(pts[size_t(p)], pts[size_t(a)], pts[size_t(b)], pts[size_t(d)]) <= eps) return;
        const int own = edgeTri.Find(a, b);
        if (own < 0 || Opposite(tris[size_t(own)], a, b) != p) return;
        Flip(own, t2, p, a, b, d);
        Legalize(p, a, d, depth + 1);
        Legalize(p, d, b, depth + 1);
    }

    // Passes over the triangles in index order (those made during a pass are met in it),
    // flipping at most one edge of each, until a pass flips none.
    void MakeDelaunay() {
        trackDirty = true;
        dirty.reserve(tris.capacity());
        dirty.assign(tris.size(), 1);
        for (int pass = 0; pass < 100; ++pass) {
            bool changed = false;
            for (size_t t = 0; t < tris.size(); ++t) {
                auto v = tris[t];
                if (v[0] < 0 || !dirty[t]) continue;
                dirty[t] = 0;
                for (int i = 0; i < 3 && tris[t][0] >= 0; ++i) {
                    int a = v[i], b = v[(i + 1) % 3], c = v[(i + 2) % 3];
                    if (IsSegment(a, b)) continue;
                    int t2 = Across(a, b);
                    if (t2 < 0) continue;
                    int d = Opposite(tris[size_t(t2)], a, b);
                    if (InCircle(pts[size_t(a)], pts[size_t(b)], pts[size_t(c)], pts[size_t(d)]) > eps &&
                        Cross(pts[size_t(c)], pts[size_t(a)], pts[size_t(d)]) > 0 &&
                        Cross(pts[size_t(c)], pts[size_t(d)], pts[size_t(b)]) > 0) {
                        Flip(int(t), t2, c, a, b, d);
                        // The four around the pair now see another triangle across.
                        MarkAcross(c, a);
                        MarkAcross(a, d);
                        MarkAcross(d, b);
                        MarkAcross(b, c);
                        changed = true;
                        break;
                    }
                }
            }
            if (!changed) break;
        }
        trackDirty = false;
    }

    void InsertInTriangle(int t, const P& p) {
        int n = int(pts.size());
        pts.push_back(p);
        auto [a, b, c] = tris[size_t(t)];
        Remove(t);
        Add(n, a, b);
        Add(n, b, c);
        Add(n, c, a);
        Legalize(n, a, b);
        Legalize(n, b, c);
        Legalize(n, c, a);
    }

    // Splits edge a-b at its midpoint, both sides.
    void SplitEdge(int a, int b) {
        int n = int(pts.size());
        pts.push_back((pts[size_t(a)] + pts[size_t(b)]) * 0.5);
        if (EraseSegment(Key(a, b))) {
            segmentEnds.resize(pts.size(), {-1, -1});
            segmentEnds[size_t(n)] = {a, b};
            ReplaceEnd(a, b, n);
            ReplaceEnd(b, a, n);
            InsertSegment(Key(a, n));
            InsertSegment(Key(n, b));
        }
        std::vector<std::array<int, 2>> outer;  // edges (x, y) with triangle (n, x, y)
        for (auto [u, v] : {std::pair{a, b}, std::pair{b, a}}) {
            const int t = edgeTri.Find(u, v);
            if (t < 0) continue;
            int c = Opposite(tris[size_t(t)], u, v);
            Remove(t);
            Add(n, v, c);
            Add(n, c, u);
            outer.push_back({v, c});
            outer.push_back({c, u});
        }
        for (auto [x, y] : outer)
            if (edgeTri.Has(x, y)) Legalize(n, x, y);
    }

    // The first triangle in index order holding p; `order` lists the candidates ascending.
    int Locate(const P& p, const std::vector<int>& order) const {
        for (int t : order) {
            auto& v = tris[size_t(t)];
            if (v[0] < 0) continue;
            const P &a = pts[size_t(v[0])], &b = pts[size_t(v[1])], &c = pts[size_t(v[2])];
            if (Cross(a, b, p) >= -eps && Cross(b, c, p) >= -eps && Cross(c, a, p) >= -eps) return t;
        }
        return -1;
    }
};

bool EarClip(Mesher& m, int n) {
    std::vector<int> ring(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) ring[size_t(i)] = i;
    int guard = 0;
    while (ring.size() > 3 && guard++ < n * n + 10) {
        bool clipped = false;
        size_t k = ring.size();
        for (size_t i = 0; i < k; ++i) {
            int a = ring[(i + k - 1) % k], b = ring[i], c = ring[(i + 1) % k];
            const P &pa = m.pts[size_t(a)], &pb = m.pts[size_t(b)], &pc = m.pts[size_t(c)];
            if (Cross(pa, pb, pc) <= m.eps) continue;  // reflex or flat corner
            bool empty = true;
            for (int v : ring) {
                if (v == a || v == b || v == c) continue;
                const P& q = m.pts[size_t(v)];
                // The diagonal first: it is the side that turns most corners away.
                if (Cross(pc, pa, q) >= 0 && Cross(pa, pb, q) >= 0 && Cross(pb, pc, q) >= 0) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            m.Add(a, b, c);
            ring.erase(ring.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) return false;
    }
    if (ring.size() == 3) {
        if (Cross(m.pts[size_t(ring[0])], m.pts[size_t(ring[1])], m.pts[size_t(ring[2])]) <= 0) return false;
        m.Add(ring[0], ring[1], ring[2]);
    }
    return true;
}

}  // namespace

bool PolygonTriangulator::Triangulate(const std::vector<Vector2>& contour, float minAngle, float threshold,
                                      Triangulation& out) {
    out = {};
    Mesher m;
    for (const Vector2& v : contour) {
        P p(v.x, v.y);
        if (!m.pts.empty() && glm::length(p - m.pts.back()) < 1e-9) continue;
        m.pts.push_back(p);
    }
    if (m.pts.size() > 1 && glm::length(m.pts.front() - m.pts.back()) < 1e-9) m.pts.pop_back();
    int n = int(m.pts.size());
    if (n < 3) {
        Log::Error("PolygonTriangulator: a polygon needs 3 distinct corners, got {}", n);
        return false;
    }
    double area = 0, scale = 0;
    for (int i = 0; i < n; ++i) {
        const P &a = m.pts[size_t(i)], &b = m.pts[size_t((i + 1) % n)];
        area += a.x * b.y - b.x * a.y;
        scale = std::max({scale, std::fabs(a.x), std::fabs(a.y)});
    }
    m.eps = 1e-12 * std::max(1.0, scale * scale * scale * scale);
    if (std::fabs(area) < 1e-12 * std::max(1.0, scale * scale)) {
        Log::Error("PolygonTriangulator: the polygon of {} corners has no area", n);
        return false;
    }
    // Work counter-clockwise; remember to map back to the caller's order (same indices).
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) order[size_t(i)] = area > 0 ? i : n - 1 - i;
    std::vector<P> ccw(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) ccw[size_t(i)] = m.pts[size_t(order[size_t(i)])];
    // Each edge against every later one but its neighbours. Along one edge's walk the far
    // corner of one step is the near corner of the next, so its side is measured once.
    auto opposite = [](double x, double y) { return (x > 0 && y < 0) || (x < 0 && y > 0); };
    for (int i = 0; i + 2 < n; ++i) {
        const P &a = ccw[size_t(i)], &b = ccw[size_t(i + 1)];
        double near = Cross(a, b, ccw[size_t(i + 2)]);
        for (int j = i + 2; j < n; ++j) {
            const P &c = ccw[size_t(j)], &d = ccw[size_t((j + 1) % n)];
            const double far = Cross(a, b, d);
            const double side = near;
            near = far;
            if (i == 0 && j == n - 1) continue;
            if (opposite(side, far) && opposite(Cross(c, d, a), Cross(c, d, b))) {
                Log::Error("PolygonTriangulator: the polygon crosses itself (edges {} and {})", i, j);
                return false;
            }
        }
    }
    m.pts = ccw;
    m.pts.reserve(size_t(n) * 4 + 64);
    m.tris.reserve(size_t(n) * 16 + 64);
    m.segmentEnds.resize(size_t(n));
    for (int i = 0; i < n; ++i) m.segmentEnds[size_t(i)] = {(i + n - 1) % n, (i + 1) % n};
    m.edgeTri.Reserve(size_t(n) * 6);
    for (int i = 0; i < n; ++i) m.InsertSegment(Mesher::Key(i, (i + 1) % n));
    if (!EarClip(m, n)) {
        Log::Error("PolygonTriangulator: the polygon of {} corners could not be filled", n);
        return false;
    }
    m.MakeDelaunay();

    const double bound = double(std::clamp(minAngle, 0.f, 34.f)) * math::kDeg2Rad;
    const double minEdge = std::max(double(threshold), 1e-6);
    const double boundCos = std::cos(bound);
    const size_t maxPoints = size_t(n) * 8 + 2000;
    std::set<std::array<int, 3>> accepted;  // bad triangles that cannot be refined
    auto sorted = [](std::array<int, 3> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    std::vector<double> minAngles;
    m.StartLive();
    while (bound > 0 && m.pts.size() < maxPoints) {
        // Segments first: a boundary edge that sees an obtuse corner across it is split.
        bool split = false;
        // Each walk stops at the first split, the only change to the set, so no copy is needed.
        for (Mesher::Segment& seg : m.segments) {
            const auto [a, b] = seg.key;
            if (seg.len < 2 * minEdge) continue;
            for (int side = 0; side < 2; ++side) {
                const int u = side ? b : a, v = side ? a : b;
                const int t = m.edgeTri.Find(u, v);
                if (t < 0) continue;
                if (seg.seen[side] != t) {
                    const int c = Mesher::Opposite(m.tris[size_t(t)], u, v);
                    seg.seen[side] = t;
                    seg.inside[side] = glm::length(m.pts[size_t(c)] - seg.mid) < seg.len * 0.5 * (1 - 1e-9);
                }
                if (seg.inside[side]) {
                    m.SplitEdge(a, b);
                    split = true;
                    break;
                }
            }
            if (split) break;
        }
        if (split) continue;

        int worst = -1;
        double worstAngle = bound;
        // A triangle never changes once made (removal only marks it), so its measures are kept.
        if (minAngles.size() < m.tris.size()) minAngles.resize(m.tris.size(), -1.0);
        const std::vector<int>& alive = m.Live();
        for (int ti : alive) {
            const size_t t = size_t(ti);
            const auto& v = m.tris[t];
            if (minAngles[t] < 0) {
                minAngles[t] =
                    RefineAngle(m.pts[size_t(v[0])], m.pts[size_t(v[1])], m.pts[size_t(v[2])], minEdge, boundCos);
            }
            const double ang = minAngles[t];
            if (ang >= worstAngle || accepted.count(sorted(v))) continue;
            worst = int(t);
            worstAngle = ang;
        }
        if (worst < 0) break;
        auto v = m.tris[size_t(worst)];
        const P &a = m.pts[size_t(v[0])], &b = m.pts[size_t(v[1])], &c = m.pts[size_t(v[2])];
        double d = 2 * Cross(a, b, c);
        P cc = a + P(((c.y - a.y) * glm::dot(b - a, b - a) - (b.y - a.y) * glm::dot(c - a, c - a)) / d,
                     ((b.x - a.x) * glm::dot(c - a, c - a) - (c.x - a.x) * glm::dot(b - a, b - a)) / d);
        // A centre that lands inside a boundary edge's circle splits that edge instead.
        bool handled = false;
        for (const Mesher::Segment& seg : m.segments) {
            const auto [s0, s1] = seg.key;
            const double len = seg.len;
            if (glm::length(cc - seg.mid) < len * 0.5) {
                if (len >= 2 * minEdge) m.SplitEdge(s0, s1);
                else accepted.insert(sorted(v));
                handled = true;
                break;
            }
        }
        if (handled) continue;
        int at = m.Locate(cc, m.Live());
        if (at < 0) {
            accepted.insert(sorted(v));
            continue;
        }
        m.InsertInTriangle(at, cc);
    }

    // Corners keep the caller's indices: undo the reversal for the first n points.
    std::vector<int> remap(m.pts.size());
    for (size_t i = 0; i < m.pts.size(); ++i) remap[i] = i < size_t(n) ? order[i] : int(i);
    out.points.resize(m.pts.size());
    for (size_t i = 0; i < m.pts.size(); ++i) out.points[size_t(remap[i])] = Vector2(float(m.pts[i].x), float(m.pts[i].y));
    for (const auto& t : m.tris) {
        if (t[0] < 0) continue;
        // Counter-clockwise inside; the mesh wants clockwise fronts.
        out.triangles.push_back(remap[size_t(t[0])]);
        out.triangles.push_back(remap[size_t(t[2])]);
        out.triangles.push_back(remap[size_t(t[1])]);
    }
    return true;
}

namespace {

// Warning shapes repeat (the boss draws the same few circles again and again), so the last
// few fills are kept, per thread, under their exact contour (bit for bit) and quality, and
// handed out again. Failures are not kept: each one is reported where it happens.
struct RecentFill {
    std::vector<Vector2> contour;
    float minAngle = 0, threshold = 0;
    Triangulation result;
};
constexpr size_t kRecentFills = 8;
thread_local std::vector<RecentFill> recentFills;  // the newest last

bool SameBits(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Vector2)) == 0);
}

bool TriangulateRecent(const std::vector<Vector2>& contour, float minAngle, float threshold, Triangulation& out) {
    for (auto it = recentFills.rbegin(); it != recentFills.rend(); ++it)
        if (std::memcmp(&it->minAngle, &minAngle, sizeof(float)) == 0 &&
            std::memcmp(&it->threshold, &threshold, sizeof(float)) == 0 && SameBits(it->contour, contour)) {
            out = it->result;
            return true;
        }
    if (!PolygonTriangulator::Triangulate(contour, minAngle, threshold, out)) return false;
    if (recentFills.size() >= kRecentFills) recentFills.erase(recentFills.begin());
    recentFills.push_back({contour, minAngle, threshold, out});
    return true;
}

}  // namespace

std::unique_ptr<Mesh> PolygonTriangulator::TriangulateToMesh(const std::vector<Vector2>& contour, float minAngle,
                                                             float threshold) {
    Triangulation t;
    if (!TriangulateRecent(contour, minAngle, threshold, t)) return nullptr;
    auto mesh = std::make_unique<Mesh>();
    mesh->vertices.reserve(t.points.size());
    for (const Vector2& p : t.points) mesh->vertices.emplace_back(p.x, 0.f, p.y);
    mesh->triangles = std::move(t.triangles);
    mesh->normals.assign(mesh->vertices.size(), Vector3(0, 1, 0));
    mesh->RecalculateBounds();
    return mesh;
}

float PolygonTriangulator::MinimumAngle(const Triangulation& t) {
    double best = 180;
    for (size_t i = 0; i + 2 < t.triangles.size(); i += 3) {
        auto at = [&](size_t k) { return P(t.points[size_t(t.triangles[k])]); };
        best = std::min(best, MinAngleOf(at(i), at(i + 1), at(i + 2)) * math::kRad2Deg);
    }
    return float(best);
}

}  // namespace engine
