/*
 * Repeats a notification at an interval measured by whoever calls tick, with no clock of its own.
 * start only arms the timer; the first tick after it sets the due time, and a later tick at or
 * past that time calls fire, which prefers the callback to the listener.
 */
#include "Sdk/vstgui/CVSTGUITimer.h"

#include "Sdk/vstgui/CFrame.h"
#include "Sdk/vstgui/CView.h"

namespace VSTGUI {

const IdStringPtr CVSTGUITimer::kMsgTimer = "timer fired";

CVSTGUITimer::CVSTGUITimer(CBaseObject* listener, uint32_t fireTimeMs, bool doStart)
    : m_listener(listener)
    , m_listenerView(dynamic_cast<CView*>(listener))
    , m_fireTimeMs(fireTimeMs)
{
    if (m_listenerView)
        m_listenerView->addTimer(this);
    if (doStart)
        start();
}

CVSTGUITimer::CVSTGUITimer(CallbackFunc callback, uint32_t fireTimeMs, bool doStart)
    : m_callback(std::move(callback))
    , m_fireTimeMs(fireTimeMs)
{
    if (doStart)
        start();
}

CVSTGUITimer::~CVSTGUITimer()
{
    if (m_listenerView)
        m_listenerView->removeTimer(this);
    if (m_hostFrame)
        m_hostFrame->removeTimer(this);
}

bool CVSTGUITimer::start()
{
    if (m_running)
        return false;
    m_running = true;
    // Scheduled from the first idle that sees the timer running.
    m_nextFireMs = 0;
    return true;
}

bool CVSTGUITimer::stop()
{
    if (!m_running)
        return false;
    m_running = false;
    return true;
}

void CVSTGUITimer::tick(uint64_t nowMs)
{
    if (!m_running)
        return;
    if (m_nextFireMs == 0) {
        m_nextFireMs = nowMs + m_fireTimeMs;
        return;
    }
    if (nowMs < m_nextFireMs)
        return;
    // Counted from now, not from the missed due time, so late ticks are not made up: with 100 ms,
    // due at 1100 and ticked at 1250, the next is due at 1350.
    m_nextFireMs = nowMs + m_fireTimeMs;
    fire();
}

void CVSTGUITimer::fire()
{
    if (m_callback) {
        m_callback(this);
    } else if (m_listener) {
        m_listener->notify(this, kMsgTimer);
    }
}

void CVSTGUITimer::listenerDeleted()
{
    // Clearing the view pointer keeps the destructor from calling removeTimer on a view that is
    // gone.
    m_listener = nullptr;
    m_listenerView = nullptr;
    m_running = false;
}

} // namespace VSTGUI
