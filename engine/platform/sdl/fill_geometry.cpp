/*
 * Turns a fill method and an amount into the part of the unit square that stays visible. Straight
 * fills move one edge of a rectangle; a partial radial fill becomes a fan around the centre, with
 * those corners of the square that the sweep passes. The uMin to vMax fields describe the region
 * only when isRect is set.
 */
#include "engine/platform/sdl/fill_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {
namespace {

FillRegion Rect(float u0, float u1, float v0, float v1) {
    FillRegion r;
    r.isRect = true;
    r.uMin = u0;
    r.uMax = u1;
    r.vMin = v0;
    r.vMax = v1;
    // At zero width or height the fan stays empty, so nothing shows, although isRect is true.
    if (u1 > u0 && v1 > v0) r.fan = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    return r;
}

// Where a ray from the centre at `radians` leaves the unit square.
Vec2 EdgePoint(double radians) {
    const double c = std::cos(radians), s = std::sin(radians);
    // The larger component reaches its side first. At 45 degrees both are 0.707, so t is 0.707 and
    // the point is the corner (1, 1).
    const double t = 0.5 / std::max(std::abs(c), std::abs(s));
    return {static_cast<float>(0.5 + c * t), static_cast<float>(0.5 + s * t)};
}

FillRegion Radial(float amount, bool clockwise) {
    constexpr double kPi = std::numbers::pi;
    const double sign = clockwise ? -1.0 : 1.0;
    const double start = -kPi / 2;          // straight down
    const double sweep = amount * 2 * kPi;  // in (0, 2 pi)
    struct Corner {
        Vec2 p;
        double angle;
    };
    const Corner corners[] = {{{1, 0}, -kPi / 4}, {{1, 1}, kPi / 4}, {{0, 1}, 3 * kPi / 4}, {{0, 0}, -3 * kPi / 4}};
    struct Passed {
        double along;
        Vec2 p;
    };
    std::vector<Passed> passed;
    for (const Corner& c : corners) {
        // Angle from the start to the corner in the sweep's direction. Counter-clockwise, corner
        // (0, 0) gives -pi/4, which wraps to 7 pi/4, so it is passed last.
        double along = std::fmod(sign * (c.angle - start), 2 * kPi);
        if (along < 0) along += 2 * kPi;
        if (along > 0 && along < sweep) passed.push_back({along, c.p});
    }
    // The corner table is in counter-clockwise order; a clockwise sweep needs the sort to keep the
    // boundary in order.
    std::sort(passed.begin(), passed.end(), [](const Passed& a, const Passed& b) { return a.along < b.along; });
    FillRegion r;
    r.fan.push_back({0.5f, 0.5f});
    r.fan.push_back(EdgePoint(start));
    for (const Passed& p : passed) r.fan.push_back(p.p);
    r.fan.push_back(EdgePoint(start + sign * sweep));
    return r;
}

}  // namespace

FillRegion ComputeFillRegion(FillMethod method, float amount, bool fromEnd) {
    if (method == FillMethod::None) return Rect(0, 1, 0, 1);
    if (!(amount > 0)) return FillRegion{};  // NaN too
    const float a = std::min(amount, 1.0f);
    switch (method) {
        case FillMethod::Horizontal: return fromEnd ? Rect(1 - a, 1, 0, 1) : Rect(0, a, 0, 1);
        case FillMethod::Vertical: return fromEnd ? Rect(0, 1, 1 - a, 1) : Rect(0, 1, 0, a);
        case FillMethod::Radial360: return a >= 1 ? Rect(0, 1, 0, 1) : Radial(a, fromEnd);
        case FillMethod::None: break;
    }
    return Rect(0, 1, 0, 1);
}

}  // namespace eng
