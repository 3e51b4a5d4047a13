#pragma once
#include <cstddef>
#include <vector>

// One quantity over play time, kept small: at most `cap` points. When full, the point whose
// neighbours lie closest for its age goes, so the newest points stay as dense as they were
// sampled and the distant past keeps its shape at a step that grows with its age.
class StatsSeries {
public:
    struct Point {
        double t = 0;  // play time, seconds
        double v = 0;
        bool operator==(const Point&) const = default;
    };

    explicit StatsSeries(size_t cap = 400);

    // A point at t; a time before the last point (a game reset) starts the series over.
    void Add(double t, double v);
    // Points read back from the history file: finite, in time order, then thinned to the cap.
    // False (and nothing changed) when they are not.
    bool Restore(std::vector<Point> points);
    void Clear() {
        points_.clear();
        times_.clear();
    }
    // Drops the points after t.
    void TruncateAfter(double t);

    const std::vector<Point>& points() const { return points_; }
    size_t cap() const { return cap_; }
    bool empty() const { return points_.empty(); }
    const Point& back() const { return points_.back(); }
    // The value at time t: the last point at or before it (the first point when t is earlier).
    double ValueAt(double t) const;

private:
    void Thin();
    // The point whose neighbours lie closest for its age (never the first or the last).
    static size_t PointToDrop(const std::vector<double>& times);

    size_t cap_;
    std::vector<Point> points_;
    std::vector<double> times_;  // the points' times alone, to be compared at a glance
};
