#include "stats/StatsSeries.h"

#include <algorithm>
#include <cmath>
#include <cstring>

StatsSeries::StatsSeries(size_t cap) : cap_(std::max<size_t>(cap, 8)) {
    points_.reserve(cap_ + 1);
    times_.reserve(cap_ + 1);
}

void StatsSeries::Add(double t, double v) {
    if (!std::isfinite(t) || !std::isfinite(v)) return;
    if (!points_.empty() && t < points_.back().t) Clear();
    if (!points_.empty() && t == points_.back().t) {
        points_.back().v = v;
        return;
    }
    points_.push_back({t, v});
    times_.push_back(t);
    if (points_.size() > cap_) Thin();
}

bool StatsSeries::Restore(std::vector<Point> points) {
    for (size_t i = 0; i < points.size(); ++i) {
        if (!std::isfinite(points[i].t) || !std::isfinite(points[i].v) || points[i].t < 0) return false;
        if (i > 0 && points[i].t <= points[i - 1].t) return false;
    }
    points_ = std::move(points);
    times_.resize(points_.size());
    for (size_t i = 0; i < points_.size(); ++i) times_[i] = points_[i].t;
    while (points_.size() > cap_) Thin();
    return true;
}

void StatsSeries::Thin() {
    // A list far over the cap (a file from a larger cap) is first halved evenly.
    while (points_.size() > 2 * cap_) {
        size_t out = 1;
        for (size_t i = 1; i + 1 < points_.size(); i += 2) {
            times_[out] = times_[i + 1];
            points_[out++] = points_[i + 1];
        }
        if (points_.size() % 2 == 0) {
            times_[out] = times_.back();
            points_[out++] = points_.back();
        }
        points_.resize(out);
        times_.resize(out);
    }
    // Then the point whose neighbours are closest for its age goes, one at a time: the gaps
    // grow in step with the age, so the last minutes keep every sample and the first hours of
    // a long game still have their points. The first and the last point always stay.
    while (points_.size() > cap_) {
        const auto drop = static_cast<std::ptrdiff_t>(PointToDrop(times_));
        points_.erase(points_.begin() + drop);
        times_.erase(times_.begin() + drop);
    }
}

size_t StatsSeries::PointToDrop(const std::vector<double>& times) {
    // The history's series are sampled at the same moments, so they mostly hold the same times
    // and drop the same point: the answer for the last times asked about is kept, and a look
    // that they are the same is much cheaper than the scores.
    static std::vector<double> lastTimes;
    static size_t lastAnswer = 0;
    if (lastTimes.size() == times.size() &&
        std::memcmp(lastTimes.data(), times.data(), times.size() * sizeof(double)) == 0)
        return lastAnswer;
    const double now = times.back();
    size_t best = 1;
    double bestScore = 0;
    for (size_t i = 1; i + 1 < times.size(); ++i) {
        const double score = (times[i + 1] - times[i - 1]) / std::max(now - times[i], 1.0);
        if (i == 1 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    lastTimes = times;
    lastAnswer = best;
    return best;
}

void StatsSeries::TruncateAfter(double t) {
    while (!points_.empty() && points_.back().t > t) {
        points_.pop_back();
        times_.pop_back();
    }
}

double StatsSeries::ValueAt(double t) const {
    if (points_.empty()) return 0;
    auto it = std::upper_bound(points_.begin(), points_.end(), t, [](double x, const Point& p) { return x < p.t; });
    if (it == points_.begin()) return points_.front().v;
    return std::prev(it)->v;
}
