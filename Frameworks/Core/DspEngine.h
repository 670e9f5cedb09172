#pragma once
// The engine base: the state the framework shares with the engine (rate,
// tempo, song position, the host's event list, the two ways back) and the
// sample-accurate hand-over of the host's MIDI events.

#include "Frameworks/Core/DspInterface.h"
#include "Sdk/vst2/VstAbi.h"

class DspToPluginCoreInterface;
class DspToEditorInterface;

class DspEngine : public DspInterface {
public:
    DspEngine() = default;
    DspEngine(const DspEngine&) = delete;
    DspEngine& operator=(const DspEngine&) = delete;

    void setInterfaces(DspToPluginCoreInterface* dspToPlugin, DspToEditorInterface* dspToEditor);
    // Rate 44100, tempo 120, position 0, no event list, not in a timed block.
    void initState();

    // Keeps the host's list for the next block; always 1. A list arriving
    // while a timed block renders (a host calling from another thread) is dropped.
    int32_t processEvents(const VstEvents* events);
    // Tells the engine only when the rate really changed.
    void setSampleRate(double sampleRate);

    void processBlock(float** inputs, float** outputs, int32_t sampleFrames);
    void processBlockWithTime(float** inputs, float** outputs, int32_t sampleFrames, double ppqPos, double tempo);

    // Events are due when deltaFrames <= position; the list is handled strictly
    // in its own order, so an event not yet due holds back those behind it.
    void dispatchEventsUntil(int32_t position) override;
    // The position the next undispatched event is due at (INT32_MAX when none
    // is left): until then a block runs without events.
    int32_t nextEventPosition() const;

    // A value the plug-in core holds for the engine until the next block
    // (the audio thread is rendering). An engine whose texts and stored
    // values must answer for it at once records it here; any thread, never
    // blocks. The value itself still arrives through setParameter.
    virtual void parameterPending(size_t index, float value) { (void)index, (void)value; }

    double getSampleRate() const { return m_sampleRate; }
    double getTempo() const { return m_tempo; }
    double getPpqPos() const { return m_ppqPos; }
    bool isInTimedProcess() const { return m_inTimedProcess; }
    DspToPluginCoreInterface* getDspToPlugin() const { return m_dspToPlugin; }
    DspToEditorInterface* getDspToEditor() const { return m_dspToEditor; }

protected:
    double m_sampleRate = 44100.0;
    double m_tempo = 120.0;
    double m_ppqPos = 0.0;
    bool m_inTimedProcess = false;
    const VstEvents* m_events = nullptr;
    int32_t m_numEvents = 0;
    int32_t m_nextEvent = -1;
    DspToPluginCoreInterface* m_dspToPlugin = nullptr;
    DspToEditorInterface* m_dspToEditor = nullptr;

    // Engine-only state.
    float** m_outputs = nullptr;
    bool m_active = false;
    int32_t m_polyphony = 0;

private:
    void forgetEvents();
};
