#pragma once
// The editor as the plug-in core and the VST editor adapter see it; the
// product's editor controller implements it. Never deleted through this type.

#include <cstddef>
#include <cstdint>

class EditorCore {
public:
    virtual bool open(void* parentWindow) = 0;
    virtual void close() = 0;
    virtual void idle() = 0;
    virtual void setParameter(size_t index, float value) = 0;
    virtual void programChanged(size_t categoryIndex, size_t programIndex) = 0;
    virtual void dspNotification(intptr_t a, intptr_t b, intptr_t c) = 0;
    virtual int32_t getWidth() = 0;
    virtual int32_t getHeight() = 0;

protected:
    ~EditorCore() = default;
};
