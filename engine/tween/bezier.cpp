/*
 * Samples each curve at equal parameter steps and stores the running sum of the straight distances
 * between samples. PointAt searches that table to turn a share of the length into a segment and a
 * curve parameter, which gives nearly even speed; a higher resolution brings it closer.
 */
#include "engine/tween/bezier.h"

#include <algorithm>

namespace eng {

// The weights sum to 1: at s = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
Vec3 CubicBezierPoint(Vec3 p0, Vec3 c1, Vec3 c2, Vec3 p3, float s) {
    const float u = 1 - s;
    return p0 * (u * u * u) + c1 * (3 * u * u * s) + c2 * (3 * u * s * s) + p3 * (s * s * s);
}

ArcLengthPath::ArcLengthPath(Vec3 start, const BezierPath& path, int resolution)
    : segments_(path.segments), resolution_(std::max(resolution, 2)) {
    // The starts must be complete before sampling, since Evaluate reads them.
    Vec3 from = start;
    for (const BezierSegment& seg : segments_) {
        starts_.push_back(from);
        from = seg.end;
    }
    lengths_.push_back(0);
    Vec3 prev = start;
    for (size_t i = 0; i < segments_.size(); ++i) {
        for (int k = 1; k <= resolution_; ++k) {
            const Vec3 p = Evaluate(i, static_cast<float>(k) / static_cast<float>(resolution_));
            total_ += Vec3::Distance(prev, p);
            lengths_.push_back(total_);
            prev = p;
        }
    }
}

Vec3 ArcLengthPath::Evaluate(size_t segment, float s) const {
    const BezierSegment& seg = segments_[segment];
    return CubicBezierPoint(starts_[segment], seg.control1, seg.control2, seg.end, s);
}

Vec3 ArcLengthPath::End() const {
    return segments_.empty() ? Vec3{} : segments_.back().end;
}

Vec3 ArcLengthPath::PointAt(float t) const {
    if (segments_.empty()) return {};
    t = std::clamp(t, 0.0f, 1.0f);
    if (t >= 1) return End();
    if (total_ <= 0) return starts_.front();  // every point of the path is the same
    const float target = t * total_;
    // The sample interval holding the target length, then the curve parameter inside it.
    const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), target);
    const size_t hi = static_cast<size_t>(it - lengths_.begin());
    const size_t lo = hi - 1;
    const float span = lengths_[hi] - lengths_[lo];
    const float f = span > 0 ? (target - lengths_[lo]) / span : 0;
    // With resolution 32, lo = 40 and f = 0.5 give segment 1 and s = (8 + 0.5) / 32, about 0.266.
    const size_t segment = lo / static_cast<size_t>(resolution_);
    const float s = (static_cast<float>(lo % static_cast<size_t>(resolution_)) + f) / static_cast<float>(resolution_);
    return Evaluate(segment, s);
}

}  // namespace eng
