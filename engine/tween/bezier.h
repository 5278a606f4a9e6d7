#pragma once
// Cubic Bezier paths followed at constant speed. A path starts wherever the
// node is when its tween starts; each segment gives the control point near
// its start, the control point near its end, and its end point.
#include <vector>

#include "engine/base/vec.h"

namespace eng {

struct BezierSegment {
    Vec3 control1;  // near the segment's start
    Vec3 control2;  // near its end
    Vec3 end;
};

struct BezierPath {
    std::vector<BezierSegment> segments;

    static BezierPath Cubic(Vec3 control1, Vec3 control2, Vec3 end) { return {{{control1, control2, end}}}; }
};

struct PathOptions {
    bool faceTravel = false;  // turn the node's +x axis along the direction of travel
    float lookAhead = 0.01f;  // how far ahead (share of the path) the facing looks
    float angleOffset = 0;    // degrees added to the facing angle
    int resolution = 32;      // samples per segment for the arc-length table
};

Vec3 CubicBezierPoint(Vec3 p0, Vec3 c1, Vec3 c2, Vec3 p3, float s);

// A path from a known start, sampled for constant-speed travel.
class ArcLengthPath {
public:
    ArcLengthPath() = default;
    ArcLengthPath(Vec3 start, const BezierPath& path, int resolution);

    float Length() const { return total_; }
    // The point at share `t` of the length (t is clamped to [0, 1]).
    Vec3 PointAt(float t) const;
    Vec3 End() const;

private:
    Vec3 Evaluate(size_t segment, float s) const;

    std::vector<Vec3> starts_;  // start point of each segment
    std::vector<BezierSegment> segments_;
    std::vector<float> lengths_;  // cumulative length at each sample
    int resolution_ = 1;
    float total_ = 0;
};

}  // namespace eng
