/*
 * Carries mouse-made touches from a ZxTouchData report to the interface as linked queues of
 * TouchEventElem records. AppStateManager::onUpdate calls touchUpdate once a frame, outside the
 * loading state and ahead of the pop-ups and menus, so these run after the queues were refreshed.
 * The queues and gesture records are static, while the last button, pointer and cursor state
 * belongs to the single instance.
 */
#pragma once
// Touch events from the mouse: the left button is one touch (id 1) in touch
// units of twice the canvas resolution. The interface reads the per-frame
// queues directly. Also hides the cursor while the mouse rests.

#include <cstdint>

struct ZxTouchData {
    static const int MAX_TOUCHES = 8;
    static const int FLAG_ABORT = 1;

    struct Touch {
        int id;
        int x;
        int y;
        int force;
        int flags;
    };

    int count;
    Touch touches[MAX_TOUCHES];
    uint64_t time;
    int flags;
};

namespace Zx {

class TouchManager {
public:
    enum EventKind {
        EVENT_RELEASE = 0,
        EVENT_PRESS = 1,
        EVENT_HOLD = 2,
        EVENT_MOVE = 3,
        EVENT_ABORT = 4,
        EVENT_ABORT_RELEASE = 5
    };

    struct TouchEventElem {
        int kind;
        unsigned char id;
        // Touch units are twice the 960 x 544 canvas, so positions on the canvas end at 1920 x
        // 1088, and 16 bits hold both them and their differences.
        int16_t x;
        int16_t y;
        int16_t force;
        int16_t dx;
        int16_t dy;
        int16_t dforce;
        uint64_t dt;
        uint64_t totalTime;
        // The only link in a record, so a record can sit in one queue at a time; take it out of
        // its queue before pushing it to another, or both chains get mixed up.
        TouchEventElem* next;
    };

    static const int POOL_SIZE = 16;
    static const int MAX_TOUCH_ID = 128;
    static const int TAP_MAX_DISTANCE = 25;
    static const int64_t TAP_MAX_TIME = 500000;
    static const float TOUCH_TO_DISPLAY;

    struct TouchEventInfo {
        uint64_t time;
        unsigned moveThreshold;
        TouchEventElem* freeQueue;
        TouchEventElem* pressedQueue;
        TouchEventElem* heldQueue;
        TouchEventElem* movedQueue;
        TouchEventElem* abortedQueue;
        TouchEventElem* releasedQueue;
        TouchEventElem* tappedQueue;
        TouchEventElem pool[POOL_SIZE];
    };

    struct GestureInfo {
        int16_t startX;
        int16_t startY;
        uint64_t startTime;
        int consumed;
    };

    static TouchEventInfo s_touchEventInfo;
    // Entries run from 0 to 127, fewer than an unsigned char id can name, so an id is a valid
    // index only below MAX_TOUCH_ID.
    static GestureInfo s_gestureInfo[MAX_TOUCH_ID];

    static bool initialize();
    static void shutdown();
    static TouchManager* instance() { return s_pInstance; }

    int touchUpdate();
    static int touchEventUpdate(const ZxTouchData* report);
    static bool checkTap(TouchEventElem* record);

    void mute(bool muted) { m_muted = muted; }
    bool isMuted() const { return m_muted; }
    bool isCursorVisible() const { return !m_cursorHidden; }
    static void touchEventSetMoveThreshold(unsigned threshold) { s_touchEventInfo.moveThreshold = threshold; }

    static void pushQueue(TouchEventElem** head, TouchEventElem** record, unsigned keepChain);
    static TouchEventElem* popQueue(TouchEventElem** head);
    static TouchEventElem* removeElem(TouchEventElem** head, unsigned char id);
    // The later time goes first: 5 and 3 give 2, while 3 and 5 wrap round to a huge unsigned
    // value.
    static uint64_t getDelta(unsigned long long a, unsigned long long b) { return a - b; }
    static void dumpEventElem(TouchEventElem* record);
    static void touchEventDumpElemQueue(TouchEventElem* head);

    // Milliseconds since the touch manager started, on the program's clock.
    static uint64_t ticks();

private:
    TouchManager();
    TouchManager(const TouchManager&) = delete;
    TouchManager& operator=(const TouchManager&) = delete;
    bool initializeInternal();

    static TouchManager* s_pInstance;
    static uint64_t s_tickOrigin;
    static TouchEventElem s_tappedCopies[POOL_SIZE];

    int m_lastButtons;
    int m_lastX;
    int m_lastY;
    bool m_muted;
    uint64_t m_lastShowTime;
    uint64_t m_counterFrequency;
    bool m_cursorHidden;
};

}  // namespace Zx
