#pragma once
// What the framework asks of the sound engine. The engine base DspEngine
// implements the event dispatch; the product's engine the rest.
//
// Threads: process, eventsReceived, midiMessage, noteOnOff and
// dispatchEventsUntil run on the audio thread. The plug-in core hands every
// other state change (values, program changes, suspend and resume, rate) to
// the audio thread between two blocks while the instance renders, so an
// engine needs no locks of its own; getParameter and getParameterDisplay may
// be called from any thread and must read values that cross threads whole.

#include "Frameworks/Core/ApplyMode.h"

#include <cstddef>
#include <cstdint>

class Parameters;
class Program;

class DspInterface {
public:
    // Adds the engine's definitions in index order; once, at plug-in creation.
    virtual void defineParameters(Parameters& parameters) = 0;
    // Once, after the back pointers are set and the shared state is reset, before presets load.
    virtual void init() = 0;
    virtual void resume() = 0;
    virtual void suspend() = 0;
    // First step of every whole-program application, before any of its values.
    virtual void onProgramChange(const Program& program, ApplyMode mode) = 0;
    // One normalised value for index 0..numParams-1.
    virtual void setParameter(size_t index, float value) = 0;
    // Asked only for definitions whose labelFromDsp is set; maxLen counts the terminator.
    virtual void getParameterLabel(size_t index, char* text, size_t maxLen) = 0;
    virtual void getParameterDisplay(size_t index, char* text, size_t maxLen) = 0;
    // Reached only through DspEngine::processBlock and processBlockWithTime.
    virtual void process(float** inputs, float** outputs, int32_t sampleFrames) = 0;
    // After a new host event list was taken over, empty or not.
    virtual void eventsReceived(const struct VstEvents* events) = 0;
    virtual void midiMessage(uint8_t status, uint8_t data1, uint8_t data2) = 0;
    virtual void noteOnOff(int note, int velocity, bool isOn) = 0;
    virtual float getParameter(size_t index) = 0;
    // Only called when the rate differs from the stored one.
    virtual void sampleRateChanged(double sampleRate) = 0;
    virtual ~DspInterface() = default;
    // Hands the due events to midiMessage before sample number position (from 1).
    virtual void dispatchEventsUntil(int32_t position) = 0;
};
