/*
 * Turns the mouse into a one-finger touch and sorts touches into queues by what the latest report
 * did to them. touchUpdate() polls the mouse, builds a report and hands it to touchEventUpdate(),
 * which moves records from a fixed pool between the pressed, held, moved, aborted and released
 * queues and copies taps into a list of their own. The queues and gesture data are static and can
 * be read from outside; a poll that makes no report leaves them as they were.
 */
#include "zx/touch_manager.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "zx/clock.h"
#include "zx/common.h"
#include "zx/input_manager_impl.h"
#include "zx/singleton.h"

namespace Zx {

const float TouchManager::TOUCH_TO_DISPLAY = 0.5f;
TouchManager* TouchManager::s_pInstance = nullptr;
uint64_t TouchManager::s_tickOrigin = 0;
TouchManager::TouchEventInfo TouchManager::s_touchEventInfo;
// Indexed by id % MAX_TOUCH_ID, so two ids with the same remainder share one entry.
TouchManager::GestureInfo TouchManager::s_gestureInfo[TouchManager::MAX_TOUCH_ID];
// One slot per pool record is enough, as a record is released at most once in a report.
TouchManager::TouchEventElem TouchManager::s_tappedCopies[TouchManager::POOL_SIZE];

namespace {
// Seconds of mouse rest before the cursor is hidden.
const uint64_t CURSOR_HIDE_SECONDS = 8;

const char* kindLetter(int kind)
{
    // Indexed by the event kind, so the order has to follow the numeric values of the EVENT_
    // constants.
    static const char* const LETTERS[] = {"R", "P", "H", "M", "A", "AR"};
    return (kind >= 0 && kind <= 5) ? LETTERS[kind] : "?";
}
}  // namespace

TouchManager::TouchManager()
    : m_lastButtons(0), m_lastX(-1), m_lastY(-1), m_muted(false), m_lastShowTime(0), m_counterFrequency(1),
      m_cursorHidden(false)
{
}

bool TouchManager::initialize()
{
    return createSingleton(s_pInstance, [] { return new TouchManager(); }, &TouchManager::initializeInternal,
                           nullptr);
}

void TouchManager::shutdown()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

// Milliseconds since initializeInternal() took the origin. Multiplying before dividing keeps the
// fraction of a second: at 60,000,000 counts per second, 1,000,000 counts give 16, where dividing
// first would give 0.
uint64_t TouchManager::ticks()
{
    return (Clock::counter() - s_tickOrigin) * 1000ULL / Clock::frequency();
}

bool TouchManager::initializeInternal()
{
    m_lastButtons = 0;
    m_lastX = -1;
    m_lastY = -1;
    m_muted = false;
    s_tickOrigin = Clock::counter();
    m_lastShowTime = Clock::counter();
    m_counterFrequency = Clock::frequency();
    m_cursorHidden = false;
    SDL_ShowCursor(1);
    // Empties the queue heads, which pushQueue() below walks from, before the pool goes into the
    // free queue.
    memset(&s_touchEventInfo, 0, sizeof(s_touchEventInfo));
    memset(s_gestureInfo, 0, sizeof(s_gestureInfo));
    s_touchEventInfo.moveThreshold = 3;
    for (int i = 0; i < POOL_SIZE; ++i) {
        TouchEventElem* record = &s_touchEventInfo.pool[i];
        pushQueue(&s_touchEventInfo.freeQueue, &record, 0);
    }
    return true;
}

int TouchManager::touchUpdate()
{
    ZxTouchData report;
    memset(&report, 0, sizeof(report));
    int x = 0;
    int y = 0;
    int buttons = (int)InputManagerImpl::inputSource()->getMouseState(&x, &y);
    // Muting reads as a released button, so a touch in progress ends with a normal release report.
    if (m_muted)
        buttons = 0;
    uint64_t now = Clock::counter();

    if (buttons == m_lastButtons && x == m_lastX && y == m_lastY) {
        if (!m_cursorHidden &&
            (double)now > (double)m_lastShowTime + (double)(CURSOR_HIDE_SECONDS * m_counterFrequency)) {
            SDL_ShowCursor(0);
            m_cursorHidden = true;
        }
        // A resting touch is still reported, so last frame's move is not
        // seen again (a dragged slider would drift).
        if (!(buttons & SDL_BUTTON_LMASK))
            return 0;
    } else if (m_cursorHidden) {
        SDL_ShowCursor(1);
        m_cursorHidden = false;
        m_lastShowTime = now;
    }
    float cx = 0.0f;
    float cy = 0.0f;
    InputManagerImpl::windowToCanvas(x, y, &cx, &cy);
    report.time = ticks();

    if (buttons & SDL_BUTTON_LMASK) {
        report.count = 1;
        // The id stays the same from frame to frame, which is how the next report finds the held
        // record again.
        report.touches[0].id = 1;
        // Touches use twice the canvas scale: canvas point (480, 272) is reported as (960, 544).
        // TOUCH_TO_DISPLAY is the factor back.
        report.touches[0].x = (int)(cx * 2.0f);
        report.touches[0].y = (int)(cy * 2.0f);
        touchEventUpdate(&report);
    } else if (m_lastButtons & SDL_BUTTON_LMASK) {
        // This report has no touches, so the record still held is left unclaimed and gets
        // released.
        touchEventUpdate(&report);
    }

    m_lastButtons = buttons;
    m_lastX = x;
    m_lastY = y;
    return 0;
}

// Matches each touch to a held record by id. A match becomes a move, a hold or an abort, an
// unknown id takes a pool record as a press, and held records that no touch claimed are released.
// The new queues are built in locals and stored at the end. Returns -1 for a null report or when
// the pool runs out.
int TouchManager::touchEventUpdate(const ZxTouchData* report)
{
    if (!report)
        return -1;
    TouchEventInfo& info = s_touchEventInfo;

    // Carry over from the previous report.
    pushQueue(&info.freeQueue, &info.releasedQueue, 1);
    // Released records return to the pool one report late, so they can be read until now. The head
    // must be cleared, or two queues would share one chain.
    info.releasedQueue = nullptr;
    info.tappedQueue = nullptr;
    // Pressed, moved and aborted last for one report. Joining them to the held queue gives
    // removeElem() a single place to search.
    pushQueue(&info.heldQueue, &info.pressedQueue, 1);
    pushQueue(&info.heldQueue, &info.movedQueue, 1);
    pushQueue(&info.heldQueue, &info.abortedQueue, 1);
    info.pressedQueue = nullptr;
    info.movedQueue = nullptr;
    info.abortedQueue = nullptr;

    TouchEventElem* pressed = nullptr;
    TouchEventElem* held = nullptr;
    TouchEventElem* moved = nullptr;
    TouchEventElem* aborted = nullptr;
    TouchEventElem* released = nullptr;
    TouchEventElem* tapped = nullptr;
    int tappedCount = 0;
    int result = 0;

    for (int i = 0; i < report->count && i < ZxTouchData::MAX_TOUCHES; ++i) {
        const ZxTouchData::Touch& touch = report->touches[i];
        unsigned char id = (unsigned char)touch.id;
        bool abort = (report->flags & ZxTouchData::FLAG_ABORT) || (touch.flags & ZxTouchData::FLAG_ABORT);
        GestureInfo& gesture = s_gestureInfo[id % MAX_TOUCH_ID];
        TouchEventElem* record = removeElem(&info.heldQueue, id);
        if (record) {
            // The differences need the old position and force, so they come before the new values
            // are stored.
            record->dx = (int16_t)(touch.x - record->x);
            record->dy = (int16_t)(touch.y - record->y);
            record->dforce = (int16_t)(touch.force - record->force);
            record->x = (int16_t)touch.x;
            record->y = (int16_t)touch.y;
            record->force = (int16_t)touch.force;
            record->dt = getDelta(report->time, info.time);
            record->totalTime += record->dt;
            if (abort) {
                record->kind = EVENT_ABORT;
                pushQueue(&aborted, &record, 0);
            } else {
                // Each axis is tested on its own: with a threshold of 3, a shift of 3 is still a
                // hold and 4 is a move.
                bool isMove = std::abs((int)record->dx) > (int)info.moveThreshold ||
                              std::abs((int)record->dy) > (int)info.moveThreshold;
                record->kind = isMove ? EVENT_MOVE : EVENT_HOLD;
                // Once a touch fails the tap test it stays consumed, so sliding back to its start
                // cannot make it a tap again.
                if (!checkTap(record))
                    gesture.consumed = 1;
                pushQueue(isMove ? &moved : &held, &record, 0);
            }
        } else {
            record = popQueue(&info.freeQueue);
            if (!record) {
                // Touches not yet looked at may still have records in the held queue, so the
                // release step below is skipped for this report.
                result = -1;
                break;
            }
            record->id = id;
            record->x = (int16_t)touch.x;
            record->y = (int16_t)touch.y;
            record->force = (int16_t)touch.force;
            record->dx = record->dy = record->dforce = 0;
            record->dt = 0;
            record->totalTime = 0;
            if (abort) {
                record->kind = EVENT_ABORT;
                gesture.startX = gesture.startY = 0;
                gesture.startTime = 0;
                pushQueue(&aborted, &record, 0);
            } else {
                record->kind = EVENT_PRESS;
                gesture.startX = (int16_t)touch.x;
                gesture.startY = (int16_t)touch.y;
                gesture.startTime = info.time;
                pushQueue(&pressed, &record, 0);
            }
            gesture.consumed = 0;
        }
    }

    if (result == 0) {
        // Whatever is left in the held queue ended with this report.
        while (TouchEventElem* record = popQueue(&info.heldQueue)) {
            GestureInfo& gesture = s_gestureInfo[record->id % MAX_TOUCH_ID];
            // The kind set by the last report is still in the record, so a touch that was aborted
            // then ends as an abort release now.
            bool wasAbort = (report->flags & ZxTouchData::FLAG_ABORT) || record->kind == EVENT_ABORT;
            record->kind = wasAbort ? EVENT_ABORT_RELEASE : EVENT_RELEASE;
            // Has to run before the gesture's start and consumed mark are cleared.
            bool tap = checkTap(record);
            gesture.startX = gesture.startY = 0;
            gesture.startTime = 0;
            gesture.consumed = 0;
            record->dx = record->dy = record->dforce = 0;
            record->dt = 0;
            record->totalTime = 0;
            pushQueue(&released, &record, 0);
            if (tap) {
                // A record has one link, so the tapped list holds copies.
                TouchEventElem* copy = &s_tappedCopies[tappedCount++];
                *copy = *record;
                pushQueue(&tapped, &copy, 0);
            }
        }
    }

    info.movedQueue = moved;
    info.pressedQueue = pressed;
    info.abortedQueue = aborted;
    // On a failed report the untouched held records stay held.
    pushQueue(&held, &info.heldQueue, 1);
    info.heldQueue = held;
    info.releasedQueue = released;
    info.tappedQueue = tapped;
    // Stored last, because the time steps above are measured against the report before.
    info.time = report->time;
    return result;
}

bool TouchManager::checkTap(TouchEventElem* record)
{
    const GestureInfo& gesture = s_gestureInfo[record->id % MAX_TOUCH_ID];
    if (gesture.consumed)
        return false;
    float dx = (float)(record->x - gesture.startX);
    float dy = (float)(record->y - gesture.startY);
    // Straight-line distance from the press point, cut to a whole number: offsets of 3 and 4 give
    // 5, offsets of 1 and 1 give 1.
    int distance = (int)sqrtf(dx * dx + dy * dy);
    int64_t elapsed = (int64_t)(s_touchEventInfo.time - gesture.startTime);
    return distance < TAP_MAX_DISTANCE && elapsed < TAP_MAX_TIME;
}

// Appends at the tail, so a queue keeps arrival order. With keepChain set, the record brings
// everything linked behind it, which joins two queues; the caller must then clear or replace the
// second head. Without it the record is cut loose first. A null record changes nothing.
void TouchManager::pushQueue(TouchEventElem** head, TouchEventElem** record, unsigned keepChain)
{
    if (!*record)
        return;
    if (!keepChain)
        (*record)->next = nullptr;
    TouchEventElem** tail = head;
    while (*tail)
        tail = &(*tail)->next;
    *tail = *record;
}

TouchManager::TouchEventElem* TouchManager::popQueue(TouchEventElem** head)
{
    TouchEventElem* first = *head;
    if (first) {
        *head = first->next;
        // Without this the record would drag the rest of its old queue along when joined to
        // another with keepChain.
        first->next = nullptr;
    }
    return first;
}

TouchManager::TouchEventElem* TouchManager::removeElem(TouchEventElem** head, unsigned char id)
{
    // Walks the links rather than the records, so taking out the first one needs no special case.
    for (TouchEventElem** link = head; *link; link = &(*link)->next) {
        if ((*link)->id == id) {
            TouchEventElem* found = *link;
            *link = found->next;
            found->next = nullptr;
            return found;
        }
    }
    return nullptr;
}

void TouchManager::dumpEventElem(TouchEventElem* record)
{
    printf("ID:%3d (%s) Pos(%4d,%4d) Delta(%4d,%4d) F(%3d) DF(%3d) DT:%lld\n", record->id, kindLetter(record->kind),
           record->x, record->y, record->dx, record->dy, record->force, record->dforce, (long long)record->dt);
}

void TouchManager::touchEventDumpElemQueue(TouchEventElem* head)
{
    for (TouchEventElem* record = head; record; record = record->next)
        dumpEventElem(record);
}

}  // namespace Zx
