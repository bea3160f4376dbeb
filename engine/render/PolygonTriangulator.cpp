#include "engine/render/PolygonTriangulator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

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

double MinAngleOf(const P& a, const P& b, const P& c) {
    auto angle = [](const P& o, const P& p, const P& q) {
        P u = p - o, v = q - o;
        double d = glm::length(u) * glm::length(v);
        if (d <= 0) return 0.0;
        return std::acos(std::clamp(glm::dot(u, v) / d, -1.0, 1.0));
    };
    return std::min({angle(a, b, c), angle(b, c, a), angle(c, a, b)});
}

class Mesher {
public:
    std::vector<P> pts;
    std::vector<std::array<int, 3>> tris;  // counter-clockwise; {-1,..} once removed
    struct EdgeHash {
        size_t operator()(const std::pair<int, int>& e) const {
            return size_t(((uint64_t(uint32_t(e.first)) << 32) | uint32_t(e.second)) * 0x9E3779B97F4A7C15ull >> 17);
        }
    };
    // Looked up, never walked: its order does not matter.
    std::unordered_map<std::pair<int, int>, int, EdgeHash> edgeTri;  // directed edge -> triangle holding it
    std::set<std::pair<int, int>> segments;      // boundary edges, (min, max)
    double eps = 1e-12;

    static std::pair<int, int> Key(int a, int b) { return {std::min(a, b), std::max(a, b)}; }
    bool IsSegment(int a, int b) const { return segments.count(Key(a, b)) != 0; }

    int Add(int a, int b, int c) {
        int t = int(tris.size());
        tris.push_back({a, b, c});
        edgeTri[{a, b}] = t;
        edgeTri[{b, c}] = t;
        edgeTri[{c, a}] = t;
        return t;
    }
    void Remove(int t) {
        auto& v = tris[size_t(t)];
        for (int i = 0; i < 3; ++i) {
            auto it = edgeTri.find({v[i], v[(i + 1) % 3]});
            if (it != edgeTri.end() && it->second == t) edgeTri.erase(it);
        }
        v = {-1, -1, -1};
    }
    int Across(int a, int b) const {  // triangle holding b->a
        auto it = edgeTri.find({b, a});
        return it == edgeTri.end() ? -1 : it->second;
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
        auto own = edgeTri.find({a, b});
        if (own == edgeTri.end() || Opposite(tris[size_t(own->second)], a, b) != p) return;
        Remove(own->second);
        Remove(t2);
        Add(p, a, d);
        Add(p, d, b);
        Legalize(p, a, d, depth + 1);
        Legalize(p, d, b, depth + 1);
    }

    void MakeDelaunay() {
        for (int pass = 0; pass < 100; ++pass) {
            bool changed = false;
            for (size_t t = 0; t < tris.size(); ++t) {
                auto v = tris[t];
                if (v[0] < 0) continue;
                for (int i = 0; i < 3 && tris[t][0] >= 0; ++i) {
                    int a = v[i], b = v[(i + 1) % 3], c = v[(i + 2) % 3];
                    if (IsSegment(a, b)) continue;
                    int t2 = Across(a, b);
                    if (t2 < 0) continue;
                    int d = Opposite(tris[size_t(t2)], a, b);
                    if (InCircle(pts[size_t(a)], pts[size_t(b)], pts[size_t(c)], pts[size_t(d)]) > eps &&
                        Cross(pts[size_t(c)], pts[size_t(a)], pts[size_t(d)]) > 0 &&
                        Cross(pts[size_t(c)], pts[size_t(d)], pts[size_t(b)]) > 0) {
                        Remove(int(t));
                        Remove(t2);
                        Add(c, a, d);
                        Add(c, d, b);
                        changed = true;
                        break;
                    }
                }
            }
            if (!changed) return;
        }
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
        if (segments.erase(Key(a, b))) {
            segments.insert(Key(a, n));
            segments.insert(Key(n, b));
        }
        std::vector<std::array<int, 2>> outer;  // edges (x, y) with triangle (n, x, y)
        for (auto [u, v] : {std::pair{a, b}, std::pair{b, a}}) {
            auto it = edgeTri.find({u, v});
            if (it == edgeTri.end()) continue;
            int t = it->second;
            int c = Opposite(tris[size_t(t)], u, v);
            Remove(t);
            Add(n, v, c);
            Add(n, c, u);
            outer.push_back({v, c});
            outer.push_back({c, u});
        }
        for (auto [x, y] : outer)
            if (edgeTri.count({x, y})) Legalize(n, x, y);
    }

    int Locate(const P& p) const {
        for (size_t t = 0; t < tris.size(); ++t) {
            auto& v = tris[t];
            if (v[0] < 0) continue;
            const P &a = pts[size_t(v[0])], &b = pts[size_t(v[1])], &c = pts[size_t(v[2])];
            if (Cross(a, b, p) >= -eps && Cross(b, c, p) >= -eps && Cross(c, a, p) >= -eps) return int(t);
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
                if (Cross(pa, pb, q) >= 0 && Cross(pb, pc, q) >= 0 && Cross(pc, pa, q) >= 0) {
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

bool SegmentsCross(const P& a, const P& b, const P& c, const P& d) {
    double d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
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
    for (int i = 0; i < n; ++i)
        for (int j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;
            if (SegmentsCross(ccw[size_t(i)], ccw[size_t(i + 1)], ccw[size_t(j)], ccw[size_t((j + 1) % n)])) {
                Log::Error("PolygonTriangulator: the polygon crosses itself (edges {} and {})", i, j);
                return false;
            }
        }
    m.pts = ccw;
    m.edgeTri.reserve(size_t(n) * 48);
    for (int i = 0; i < n; ++i) m.segments.insert(Mesher::Key(i, (i + 1) % n));
    if (!EarClip(m, n)) {
        Log::Error("PolygonTriangulator: the polygon of {} corners could not be filled", n);
        return false;
    }
    m.MakeDelaunay();

    const double bound = double(std::clamp(minAngle, 0.f, 34.f)) * math::kDeg2Rad;
    const double minEdge = std::max(double(threshold), 1e-6);
    const size_t maxPoints = size_t(n) * 8 + 2000;
    std::set<std::array<int, 3>> accepted;  // bad triangles that cannot be refined
    auto sorted = [](std::array<int, 3> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    auto shortest = [&](const std::array<int, 3>& v) {
        double l = 1e300;
        for (int i = 0; i < 3; ++i) l = std::min(l, glm::length(m.pts[size_t(v[i])] - m.pts[size_t(v[(i + 1) % 3])]));
        return l;
    };
    std::vector<double> minAngles;
    while (bound > 0 && m.pts.size() < maxPoints) {
        // Segments first: a boundary edge that sees an obtuse corner across it is split.
        bool split = false;
        // Each walk stops at the first split, the only change to the set, so no copy is needed.
        for (auto seg : m.segments) {
            auto [a, b] = seg;
            double len = glm::length(m.pts[size_t(a)] - m.pts[size_t(b)]);
            if (len < 2 * minEdge) continue;
            for (auto [u, v] : {std::pair{a, b}, std::pair{b, a}}) {
                auto it = m.edgeTri.find({u, v});
                if (it == m.edgeTri.end()) continue;
                int c = Mesher::Opposite(m.tris[size_t(it->second)], u, v);
                P mid = (m.pts[size_t(a)] + m.pts[size_t(b)]) * 0.5;
                if (glm::length(m.pts[size_t(c)] - mid) < len * 0.5 * (1 - 1e-9)) {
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
        for (size_t t = 0; t < m.tris.size(); ++t) {
            const auto& v = m.tris[t];
            if (v[0] < 0) continue;
            if (minAngles[t] < 0) {
                minAngles[t] = shortest(v) < minEdge
                                   ? 1e300  // too small to refine
                                   : MinAngleOf(m.pts[size_t(v[0])], m.pts[size_t(v[1])], m.pts[size_t(v[2])]);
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
        for (auto [s0, s1] : m.segments) {
            P mid = (m.pts[size_t(s0)] + m.pts[size_t(s1)]) * 0.5;
            double len = glm::length(m.pts[size_t(s0)] - m.pts[size_t(s1)]);
            if (glm::length(cc - mid) < len * 0.5) {
                if (len >= 2 * minEdge) m.SplitEdge(s0, s1);
                else accepted.insert(sorted(v));
                handled = true;
                break;
            }
        }
        if (handled) continue;
        int at = m.Locate(cc);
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

std::unique_ptr<Mesh> PolygonTriangulator::TriangulateToMesh(const std::vector<Vector2>& contour, float minAngle,
                                                             float threshold) {
    Triangulation t;
    if (!Triangulate(contour, minAngle, threshold, t)) return nullptr;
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
