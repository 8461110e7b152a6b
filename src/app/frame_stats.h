#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace dt {

struct FrameTimeSummary {
    double minimum = 0.0;
    double median = 0.0;
    double p95 = 0.0;
    double maximum = 0.0;
};

// Nearest-rank percentile (0 < p <= 100) of unsorted samples; 0 for none.
double percentile(std::vector<double> samples, double p);
FrameTimeSummary summarize(const std::vector<double>& milliseconds);
// "min 4.10 ms  median 5.00 ms  p95 6.20 ms  max 9.30 ms  (median 200.0 fps)"
std::string describe(const FrameTimeSummary& summary);

// The most memory the process has held at once so far (its peak resident set).
double peakMemoryMegabytes();

// The last `capacity` frame times, for the on-screen overlay.
class FrameTimeWindow {
public:
    explicit FrameTimeWindow(std::size_t capacity) : capacity_(capacity) {}
    void add(double milliseconds);
    FrameTimeSummary summary() const { return summarize(samples_); }
    std::size_t size() const { return samples_.size(); }

private:
    std::size_t capacity_;
    std::size_t next_ = 0;
    std::vector<double> samples_;
};

} // namespace dt
