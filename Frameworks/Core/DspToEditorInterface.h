#pragma once
// A notification slot from the engine to the editor, passed on unchanged.

#include <cstdint>

class DspToEditorInterface {
public:
    virtual void dspNotification(intptr_t a, intptr_t b, intptr_t c) = 0;

protected:
    ~DspToEditorInterface() = default;
};
