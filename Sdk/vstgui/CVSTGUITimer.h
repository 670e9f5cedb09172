#pragma once
// Timers of the kit. The plug-in starts no thread, so timers fire from the
// frame's idle (the host's idle calls): a timer whose listener is a view in
// an open frame, or one registered with a frame, is checked at every idle
// and fires at most once per idle call.

#include "Sdk/vstgui/CBaseObject.h"

#include <functional>

namespace VSTGUI {

class CFrame;
class CView;

class CVSTGUITimer : public CBaseObject {
public:
    // Compared by address: one pointer for the whole program.
    static const IdStringPtr kMsgTimer;
    using CallbackFunc = std::function<void(CVSTGUITimer*)>;

    // The listener receives notify(timer, kMsgTimer).
    CVSTGUITimer(CBaseObject* listener, uint32_t fireTimeMs = 100, bool doStart = false);
    CVSTGUITimer(CallbackFunc callback, uint32_t fireTimeMs = 100, bool doStart = false);
    ~CVSTGUITimer() override;

    bool start();
    bool stop();
    bool isRunning() const { return m_running; }
    void setFireTime(uint32_t ms) { m_fireTimeMs = ms; }
    uint32_t getFireTime() const { return m_fireTimeMs; }

    // For the frame that drives the timer. now is the frame's clock in ms.
    void tick(uint64_t nowMs);
    void fire();
    void listenerDeleted();
    void setHostFrame(CFrame* frame) { m_hostFrame = frame; }
    CFrame* getHostFrame() const { return m_hostFrame; }

private:
    CBaseObject* m_listener = nullptr;
    CView* m_listenerView = nullptr;
    CallbackFunc m_callback;
    CFrame* m_hostFrame = nullptr;
    uint64_t m_nextFireMs = 0;
    uint32_t m_fireTimeMs;
    bool m_running = false;
};

} // namespace VSTGUI
