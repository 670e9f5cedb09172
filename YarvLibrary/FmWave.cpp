/*
 * Runs op2 and then op1 once per call, each on a smoothed modulation input.
 */
#include "YarvLibrary/FmWave.h"

#include "YarvLibrary/BlepOscillator.h"
#include "YarvLibrary/DenormalFlush.h"
#include "YarvLibrary/ModuleFMop.h"

#include <algorithm>

float FmWave::process(BlepOscillator& main, ModuleFMop& op1, ModuleFMop& op2, float amount, float k) noexcept
{
    const double s = main.saturatedSine();
    // modulatorOut still holds the previous call's output here, so op2's feedback is one call
    // late.
    m2 = flushDenormal(m2 + (double(modulatorOut) * amount - m2) * k);
    op2.setModulation(float(m2));
    modulatorOut = op2.tick();
    m1 = flushDenormal(m1 + ((modulatorOut + s) * amount - m1) * k);
    op1.setModulation(float(m1));
    return op1.tick();
}

float FmWave::smoothingCoefficient(float voiceHz, double baseRate) noexcept
{
    if (!(baseRate > 0.0))
        return 0.0f;
    double c = 10175.0 - 5.625 * double(voiceHz);
    // At 440 Hz and a 44100 Hz base rate, 7700 Hz is cut to 5512.5, giving about 0.785.
    c = c < 2300.0 ? 2300.0 : std::min(c, baseRate / 8.0);
    return float(c * 6.283185307179586 / baseRate);
}
