/*
 * Builds world-space shapes and answers ray and overlap tests on them. Spheres and capsules are
 * both a segment with a radius, so their overlap tests compare a squared distance with a squared
 * radius, while two boxes go through separating axes. Overlaps rejects by the aabb first, then
 * passes a pair containing a box to OverlapsBox. Box axes must be unit length and perpendicular,
 * and ray directions unit length, because the formulas leave out the divisions that other lengths
 * would need.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::ShapeMath {

namespace {

// Mostly compared with squared lengths, so a segment shorter than about 0.001 counts as a point in
// the distance helpers. BoxBox uses it as padding instead.
constexpr float kEps = 1e-6f;

// Closest parameters between segments p1-q1 and p2-q2; returns squared distance.
float SegmentSegmentDistSq(glm::vec3 p1, glm::vec3 q1, glm::vec3 p2, glm::vec3 q2) {
    const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a <= kEps && e <= kEps) {
        return glm::dot(r, r);
    }
    if (a <= kEps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments make denom about 0 and have no single closest pair, so s starts at
            // 0 and the steps below find the matching t.
            s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Once t is clamped to an end of the second segment, the old s no longer fits, so s is
            // recomputed as the closest point to that end.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const glm::vec3 diff = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(diff, diff);
}

float PointSegmentDistSq(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 ab = b - a;
    const float len = glm::dot(ab, ab);
    const float t = len > kEps ? std::clamp(glm::dot(p - a, ab) / len, 0.0f, 1.0f) : 0.0f;
    const glm::vec3 d = p - (a + ab * t);
    return glm::dot(d, d);
}

// Squared distance from a point (in box space) to the box [-half, half].
float PointBoxDistSq(glm::vec3 local, glm::vec3 half) {
    // An axis on which the point lies within the box adds nothing, so inside points give 0. With
    // half (1,1,1), the point (3,2,0) exceeds by (2,1,0) and gives 5.
    const glm::vec3 d = glm::max(glm::abs(local) - half, glm::vec3(0.0f));
    return glm::dot(d, d);
}

// Squared distance from a segment (in box space) to the box. The distance to a
// convex set is convex along the segment, so a golden-section search finds it.
float SegmentBoxDistSq(glm::vec3 a, glm::vec3 b, glm::vec3 half) {
    auto f = [&](float t) { return PointBoxDistSq(a + (b - a) * t, half); };
    float lo = 0, hi = 1;
    // With this ratio one of the two probes lands where the next step needs it, so each step
    // evaluates f just once. The width falls below 1e-7 after about 34 steps, and the cap of 48
    // ends the loop if rounding stalls it.
    const float g = 0.6180339887f;
    float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    float f1 = f(x1), f2 = f(x2);
    for (int i = 0; i < 48 && hi - lo > 1e-7f; ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - g * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + g * (hi - lo);
            f2 = f(x2);
        }
    }
    // The search probes only interior points, so the ends are measured separately in case the
    // minimum lies exactly there.
    return std::min({f(0.0f), f(1.0f), f1, f2});
}

// Separating axis test over 15 directions: three face normals of each box and the nine cross
// products of their edges. One direction with a gap proves the boxes apart; equality is no gap, so
// touching counts.
bool BoxBox(const glm::vec3& ca, const glm::mat3& ua, const glm::vec3& ea, const glm::vec3& cb, const glm::mat3& ub,
            const glm::vec3& eb) {
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = glm::dot(ua[i], ub[j]);
            // Nearly parallel edges have a cross product near zero, where rounding alone could
            // look like a gap. The padding tips such cases towards overlap.
            AbsR[i][j] = std::abs(R[i][j]) + kEps;
        }
    const glm::vec3 d = cb - ca;
    const float t[3] = {glm::dot(d, ua[0]), glm::dot(d, ua[1]), glm::dot(d, ua[2])};
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
        if (std::abs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j];
        if (std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
            const float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
            if (std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

// Solves for the nearer root, assuming d has unit length. From 5 units away, aimed at the centre
// of a sphere of radius 1, b is -5, cc is 24, disc is 1 and t is 4. t may be written even when the
// result is false.
bool RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r, float& t) {
    const glm::vec3 oc = o - c;
    const float b = glm::dot(oc, d);
    const float cc = glm::dot(oc, oc) - r * r;
    const float disc = b * b - cc;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return t >= 0;
}

}  // namespace

WorldShape MakeBox(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& half) {
    WorldShape s;
    s.type = ShapeType::Box;
    s.center = center;
    s.axes = axes;
    s.halfExtents = half;
    s.p0 = s.p1 = center;
    // Each world axis collects the absolute reach of all three box axes. A box with half extents
    // of 1 turned 45 degrees about z reaches about 1.414 in x and y.
    const glm::vec3 ext = glm::abs(axes[0]) * half.x + glm::abs(axes[1]) * half.y + glm::abs(axes[2]) * half.z;
    s.aabb.center = center;
    s.aabb.extents = ext;
    return s;
}

WorldShape MakeCapsule(const glm::vec3& p0, const glm::vec3& p1, float radius) {
    WorldShape s;
    // Ends within about 1e-6 of each other make a Sphere, for which the cap loop in Raycast and
    // OverlapsBox read p0 alone.
    s.type = glm::dot(p1 - p0, p1 - p0) <= kEps * kEps ? ShapeType::Sphere : ShapeType::Capsule;
    s.p0 = p0;
    s.p1 = p1;
    s.center = (p0 + p1) * 0.5f;
    s.radius = radius;
    s.aabb = Bounds::FromMinMax(glm::min(p0, p1) - glm::vec3(radius), glm::max(p0, p1) + glm::vec3(radius));
    return s;
}

bool Raycast(const WorldShape& s, const Ray& ray, float maxDistance, float& distance, glm::vec3& normal) {
    if (s.type == ShapeType::Box) {
        const glm::vec3 rel = ray.origin - s.center;
        float tmin = -std::numeric_limits<float>::infinity();
        float tmax = std::numeric_limits<float>::infinity();
        glm::vec3 n(0.0f);
        for (int i = 0; i < 3; ++i) {
            const float o = glm::dot(rel, s.axes[i]);
            const float d = glm::dot(ray.direction, s.axes[i]);
            const float h = s.halfExtents[i];
            // A ray parallel to this pair of faces either misses outright or is not limited by
            // them; dividing by d would be meaningless.
            if (std::abs(d) < 1e-12f) {
                if (std::abs(o) > h) return false;
                continue;
            }
            float t1 = (-h - o) / d, t2 = (h - o) / d;
            if (t1 > t2) std::swap(t1, t2);
            // The ray is inside the box only after entering all three slabs, so the latest entry
            // counts and its face gives the normal, turned against the ray.
            if (t1 > tmin) {
                tmin = t1;
                n = s.axes[i] * (d > 0 ? -1.0f : 1.0f);
            }
            tmax = std::min(tmax, t2);
            if (tmax < tmin) return false;
        }
        // A negative entry means the ray starts inside the box or the box lies behind it.
        if (tmin < 0 || tmin > maxDistance) return false;
        distance = tmin;
        normal = n;
        return true;
    }
    // Without this test, a ray starting in the middle of a capsule could hit an end sphere from
    // within the body.
    if (PointSegmentDistSq(ray.origin, s.p0, s.p1) < s.radius * s.radius) return false;  // starts inside
    float best = std::numeric_limits<float>::infinity();
    glm::vec3 bestNormal(0.0f);
    if (s.type == ShapeType::Capsule) {
        // Side of the cylinder between the two cap centres.
        const glm::vec3 ba = s.p1 - s.p0, oa = ray.origin - s.p0;
        const float baba = glm::dot(ba, ba), bard = glm::dot(ba, ray.direction), baoa = glm::dot(ba, oa);
        const float rdoa = glm::dot(ray.direction, oa), oaoa = glm::dot(oa, oa);
        const float a = baba - bard * bard;
        // a shrinks to 0 as the ray lines up with the capsule's axis; then only the caps can be
        // hit first.
        if (a > kEps * baba) {
            const float b = baba * rdoa - baoa * bard;
            const float c = baba * oaoa - baoa * baoa - s.radius * s.radius * baba;
            const float h = b * b - a * c;
            if (h >= 0) {
                const float t = (-b - std::sqrt(h)) / a;
                // y is the position along the axis scaled by baba: 0 at p0, baba at p1. Hits
                // beyond either end are left to the caps.
                const float y = baoa + t * bard;
                if (t >= 0 && y > 0 && y < baba) {
                    best = t;
                    const glm::vec3 p = ray.GetPoint(t);
                    bestNormal = glm::normalize(p - (s.p0 + ba * (y / baba)));
                }
            }
        }
    }
    const glm::vec3 caps[2] = {s.p0, s.p1};
    for (int i = 0; i < (s.type == ShapeType::Capsule ? 2 : 1); ++i) {
        float t;
        if (RaySphere(ray.origin, ray.direction, caps[i], s.radius, t) && t < best) {
            best = t;
            bestNormal = glm::normalize(ray.GetPoint(t) - caps[i]);
        }
    }
    if (std::isinf(best) || best > maxDistance) return false;
    distance = best;
    normal = bestNormal;
    return true;
}

bool OverlapsBox(const WorldShape& s, const glm::vec3& center, const glm::mat3& axes, const glm::vec3& half) {
    if (s.type == ShapeType::Box) return BoxBox(center, axes, half, s.center, s.axes, s.halfExtents);
    // The transpose undoes the rotation only because the axes are perpendicular unit vectors.
    const glm::mat3 toLocal = glm::transpose(axes);
    const glm::vec3 a = toLocal * (s.p0 - center);
    if (s.type == ShapeType::Sphere) return PointBoxDistSq(a, half) <= s.radius * s.radius;
    const glm::vec3 b = toLocal * (s.p1 - center);
    return SegmentBoxDistSq(a, b, half) <= s.radius * s.radius;
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
    if (!a.aabb.Intersects(b.aabb)) return false;
    if (a.type == ShapeType::Box) return OverlapsBox(b, a.center, a.axes, a.halfExtents);
    if (b.type == ShapeType::Box) return OverlapsBox(a, b.center, b.axes, b.halfExtents);
    // A sphere is a segment of no length here, so one test serves every pair without a box. Radii
    // 0.5 and 1 overlap up to a squared distance of 2.25.
    const float r = a.radius + b.radius;
    return SegmentSegmentDistSq(a.p0, a.p1, b.p0, b.p1) <= r * r;
}

}  // namespace engine::ShapeMath
