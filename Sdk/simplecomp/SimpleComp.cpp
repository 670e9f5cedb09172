#include "Sdk/simplecomp/SimpleComp.h"

#include <algorithm>
#include <cmath>

namespace chunkware_simple {

namespace {
// Keeps the logarithm of a silent input finite.
constexpr double kLevelFloor = 1e-25;
constexpr double kDbPerNeper = 8.685889638065037;    // 20 / ln 10
constexpr double kNeperPerDb = 0.11512925464970228;  // ln 10 / 20
// Below this the released excess is inaudible; stopping there keeps the state
// out of the denormal range during long silences.
constexpr double kOverFloorDb = 1e-29;
} // namespace

SimpleComp::SimpleComp() noexcept : AttRelEnvelope(10.0, 100.0, 44100.0) {}

void SimpleComp::process(double& left, double& right) noexcept
{
    const double key = std::max(std::fabs(left), std::fabs(right));
    const double levelDb = std::log(key + kLevelFloor) * kDbPerNeper;
    // 0 first: a NaN level compares false and yields 0, so it cannot stick in the state.
    const double over = std::max(0.0, levelDb - m_thresholdDb);
    run(over, m_overDb);
    if (m_overDb < kOverFloorDb)
        m_overDb = 0.0;
    const double gain = std::exp((m_ratio - 1.0) * m_overDb * kNeperPerDb);
    left *= gain;
    right *= gain;
}

} // namespace chunkware_simple
