/*
 * Routes each call a plug-in makes through one static callback to the FakeHost that is currently
 * alive, which answers from fields the test sets. A plain function pointer can't carry an object,
 * so the current instance is kept in a static pointer.
 */
#pragma once
// A host inside the test: answers the version query, hands out a time info
// the test sets, and records every other call the plug-in makes.

#include "Sdk/vst2/VstAbi.h"

#include <vector>

class FakeHost {
public:
    struct Call {
        VstInt32 opcode;
        VstInt32 index;
        VstIntPtr value;
        float opt;
    };

    FakeHost() { s_current = this; }
    // Calls that arrive after this get 0. Use one host at a time: destroying any instance clears
    // the pointer, even if another has since taken it.
    ~FakeHost() { s_current = nullptr; }
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    static VstIntPtr callback(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
    {
        return s_current ? s_current->answer(opcode, index, value, ptr, opt) : 0;
    }

    // Version and time queries are never stored in calls, so this returns 0 for them.
    size_t count(VstInt32 opcode) const
    {
        size_t n = 0;
        for (const Call& call : calls)
            n += call.opcode == opcode;
        return n;
    }

    VstIntPtr version = 2400;
    bool giveTime = false;
    VstTimeInfo time {};
    VstIntPtr canDoAnswer = 0;
    VstIntPtr sizeWindowAnswer = 0;
    std::vector<Call> calls;
    std::vector<VstInt32> timeFilters;

private:
    VstIntPtr answer(VstInt32 opcode, VstInt32 index, VstIntPtr value, void*, float opt)
    {
        switch (opcode) {
        case audioMasterVersion:
            return version;
        case audioMasterGetTime:
            timeFilters.push_back(VstInt32(value));
            // Hands out the address of the member itself, so it is valid only while this host
            // lives, and later changes by the test show through it.
            return giveTime ? reinterpret_cast<VstIntPtr>(&time) : 0;
        case audioMasterCanDo:
            calls.push_back({ opcode, index, value, opt });
            return canDoAnswer;
        case audioMasterSizeWindow:
            calls.push_back({ opcode, index, value, opt });
            return sizeWindowAnswer;
        default:
            calls.push_back({ opcode, index, value, opt });
            return 0;
        }
    }

    static inline FakeHost* s_current = nullptr;
};
