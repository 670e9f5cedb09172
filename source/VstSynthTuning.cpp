// Note frequencies: the microtuned table, the master tuning and MTS-ESP.

#include "source/VstSynth.h"

#include "Frameworks/Core/DspCurveBuffer.h"
#include "Sdk/mtsesp/MtsEspClient.h"
#include "source/ParameterIds.h"

#include <cmath>
#include <cstring>

// Key 0 starts at 8.1758 Hz and f grows by one semitone per key, so key 69 lands near 440 Hz
// before its offset.
void VstSynth::buildNoteTable()
{
    double f = 8.175798915636872;
    for (int key = 0; key < KEYS; ++key) {
        const float base = float(f);
        f *= 1.059463094359;
        const float offset = p(ParameterId::TUNE_C + key % 12);
        // An offset of 0.5 gives exponent 0 and leaves the key alone; 0 lowers it by a semitone
        // and 1 raises it by one.
        m_noteTable[key] = base * std::pow(1.0594631f, 2.0f * offset - 1.0f);
    }
    // The matrix lengths follow the note, so inputs remembered under the old table must not pass
    // as current.
    for (MatrixInputs& inputs : m_matrixInputs)
        inputs.valid = false;
}

double VstSynth::mtsRetuneRatio(int key)
{
    const bool connected = m_mtsClient && MTS_HasMaster(m_mtsClient);
    if (m_curveBuffer)
        m_curveBuffer->m_mtsConnected.store(connected, std::memory_order_relaxed);
    if (!connected)
        return 1.0;
    // A master is another program: a ratio that could not tune a note is no retuning.
    const double ratio = MTS_RetuningAsRatio(m_mtsClient, char(key & 127), -1);
    return std::isfinite(ratio) && ratio > 0.0 ? ratio : 1.0;
}

void VstSynth::updateMtsStatus()
{
    const bool connected = m_mtsClient && MTS_HasMaster(m_mtsClient);
    if (!m_curveBuffer)
        return;
    m_curveBuffer->m_mtsConnected.store(connected, std::memory_order_relaxed);
    if (!connected) {
        m_curveBuffer->setMtsStatus("MTS-ESP - not connected -");
        return;
    }
    static constexpr char prefix[] = "MTS-ESP :";
    char status[DspCurveBuffer::STATUS_SIZE];
    std::memcpy(status, prefix, sizeof(prefix));
    const char* name = MTS_GetScaleName(m_mtsClient);
    // The copied terminator sits at index 9, where the name begins and overwrites it. The loop
    // bound reserves the last byte for a new terminator: a long name is cut, a null one leaves the
    // bare prefix.
    size_t length = sizeof(prefix) - 1;
    for (size_t i = 0; name && name[i] != '\0' && length < sizeof(status) - 1; ++i)
        status[length++] = name[i];
    status[length] = '\0';
    m_curveBuffer->setMtsStatus(status);
}
