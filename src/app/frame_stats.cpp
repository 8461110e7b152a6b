#include "app/frame_stats.h"

#include <fmt/format.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>

namespace dt {

double percentile(std::vector<double> samples, double p)
{
    if (samples.empty())
        return 0.0;
    auto rank =
        static_cast<std::size_t>(std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(samples.size())));
    std::size_t index = rank == 0 ? 0 : rank - 1;
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index), samples.end());
    return samples[index];
}

FrameTimeSummary summarize(const std::vector<double>& milliseconds)
{
    if (milliseconds.empty())
        return {};
    auto [low, high] = std::ranges::minmax_element(milliseconds);
    return {*low, percentile(milliseconds, 50.0), percentile(milliseconds, 95.0), *high};
}

std::string describe(const FrameTimeSummary& s)
{
    double fps = s.median > 0.0 ? 1000.0 / s.median : 0.0;
    return fmt::format("min {:.2f} ms  median {:.2f} ms  p95 {:.2f} ms  max {:.2f} ms  (median {:.1f} fps)", s.minimum,
                       s.median, s.p95, s.maximum, fps);
}

void FrameTimeWindow::add(double milliseconds)
{
    // Also keeps the modulo below from dividing by zero.
    if (capacity_ == 0)
        return;
    if (samples_.size() < capacity_) {
        samples_.push_back(milliseconds);
        return;
    }
    // Once full, next_ marks the oldest sample.
    samples_[next_] = milliseconds;
    next_ = (next_ + 1) % capacity_;
}

double peakMemoryMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux counts it in kibibytes.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace dt
