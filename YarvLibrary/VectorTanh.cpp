// Compiled once per vector target (hwy/foreach_target.h includes this file
// again for each); the dispatch at the end picks the best the processor runs.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "YarvLibrary/VectorTanh.cpp"
#include "hwy/foreach_target.h" // IWYU pragma: keep
#include "hwy/highway.h"
#include "hwy/contrib/math/math-inl.h"

#include "YarvLibrary/VectorTanh.h"

HWY_BEFORE_NAMESPACE();
namespace quorin_tanh {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// In double, rounded once to float: that nearly always lands on the float
// nearest the true value, as the C library's tanhf does.
void tanhInPlace(float* values, int count)
{
    const hn::ScalableTag<double> d;
    const hn::Rebind<float, decltype(d)> df;
    for (int i = 0; i < count; i += int(hn::Lanes(d))) {
        const auto x = hn::PromoteTo(d, hn::LoadU(df, values + i));
        hn::StoreU(hn::DemoteTo(df, hn::Tanh(d, x)), df, values + i);
    }
}

} // namespace HWY_NAMESPACE
} // namespace quorin_tanh
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace quorin_tanh {
HWY_EXPORT(tanhInPlace);

void dispatchTanh(float* values, int count) { HWY_DYNAMIC_DISPATCH(tanhInPlace)(values, count); }
} // namespace quorin_tanh

void vectorTanh(float* values, int count) noexcept
{
    if (count > 0)
        quorin_tanh::dispatchTanh(values, count);
}
#endif // HWY_ONCE
