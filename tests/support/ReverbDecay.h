#pragma once
// Reverberation time from an impulse response by Schroeder's backward
// integration: the energy decay curve's fall from -5 dB to -5 - spanDb dB,
// extrapolated to 60 dB. In samples; 0 when the response never falls that far.

#include <cmath>
#include <cstddef>
#include <vector>

namespace AudioMeasure {

inline double reverbTimeSamples(const std::vector<float>& response, double spanDb = 20.0)
{
    std::vector<double> remaining(response.size() + 1, 0.0);
    for (size_t i = response.size(); i-- > 0;)
        remaining[i] = remaining[i + 1] + double(response[i]) * double(response[i]);
    if (!(remaining[0] > 0.0))
        return 0.0;
    size_t start = 0;
    for (size_t i = 0; i < response.size(); ++i) {
        const double dB = 10.0 * std::log10(remaining[i] / remaining[0] + 1e-300);
        if (start == 0 && dB < -5.0)
            start = i;
        if (start != 0 && dB < -5.0 - spanDb)
            return double(i - start) * 60.0 / spanDb;
    }
    return 0.0;
}

} // namespace AudioMeasure
