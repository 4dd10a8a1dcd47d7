/*
 * Records what the user's input does while a test runs. Key, button, wheel and pointer events
 * reported by ActionInputCapture become timed, named entries, newest first and capped at
 * maxEvents. Pointer moves build a trail with a measured speed, and entries are spoken through
 * announce(), at most once per announceInterval. All timing comes from one ScanClock: reschedule()
 * arms its single timeout at the nearest deadline, and wake() handles whichever has passed (Escape
 * held long enough, no input for the idle timeout, a deferred announcement, or trail points ageing
 * out). A run begins with start() and ends through end(), which emits finished() at once or, while
 * Escape is down, once its release is confirmed.
 */
#include "action_test_pad.h"

#include <algorithm>
#include <cmath>

#include <QKeySequence>
#include <QLineF>
#include <QLocale>
#include <QVariantMap>

#include "scan_clock.h"
#include "vocabulary.h"

namespace vantor::qml {

namespace {

enum ScrollDirection { Up, Down, Left, Right };

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return true;
    default:
        return false;
    }
}

} // namespace

ActionTestPad::ActionTestPad(QObject *parent) : QObject(parent)
{
    // The pad keeps this clock as its child; a clock passed to useClock() later takes over the
    // timing.
    m_ownClock = new SystemScanClock(this);
    useClock(m_ownClock);
}

ActionTestPad::~ActionTestPad() = default;

void ActionTestPad::useClock(ScanClock *clock)
{
    if (m_clock) {
        // What happened so far keeps its age on the new clock.
        const qint64 shift = clock->now() - m_clock->now();
        for (qint64 *time : {&m_startedAt, &m_lastInput, &m_escapeSince, &m_escapeReleasedAt, &m_scrollAt,
                               &m_lastAnnounced})
            *time += shift;
        for (Event &event : m_events)
            event.at += shift;
        for (TrailPoint &point : m_trail)
            point.at += shift;
        // The old clock is stopped and disconnected, so only the new one wakes the pad.
        m_clock->stop();
        disconnect(m_clock, nullptr, this, nullptr);
    }
    m_clock = clock;
    connect(clock, &ScanClock::timeout, this, &ActionTestPad::wake);
    reschedule();
}

QVariantList ActionTestPad::events() const
{
    QVariantList list;
    for (const Event &event : m_events) {
        // Times are shown relative to the start: an entry 2 400 ms in reads "2.4 s".
        const QString time = timeText(event.at - m_startedAt);
        list.append(QVariantMap{{QStringLiteral("text"), event.text},
                                {QStringLiteral("time"), time},
                                {QStringLiteral("spoken"), tr("%1, %2 after the start").arg(event.text, time)}});
    }
    return list;
}

QVariantList ActionTestPad::trail() const
{
    QVariantList list;
    for (const TrailPoint &point : m_trail)
        list.append(point.position);
    return list;
}

QString ActionTestPad::speedText() const
{
    return tr("%1 pixels per second").arg(QLocale().toString(m_speed));
}

void ActionTestPad::setIdleTimeout(int ms)
{
    // Zero or negative becomes 1 ms. Setting the current value again emits nothing.
    ms = std::max(ms, 1);
    if (ms == m_idleTimeout)
        return;
    m_idleTimeout = ms;
    reschedule();
    Q_EMIT idleTimeoutChanged();
}

void ActionTestPad::start()
{
    // Escape state is not reset here, so an Escape still held from before stays tracked.
    const qint64 now = m_clock->now();
    m_running = true;
    m_stopReason = NotStopped;
    m_startedAt = now;
    m_lastInput = now;
    m_events.clear();
    m_trail.clear();
    m_speed = 0;
    m_loneModifier = 0;
    m_scrollDirection = -1;
    m_announcePending = false;
    m_finishPending = false;
    reschedule();
    Q_EMIT runningChanged();
    Q_EMIT eventsChanged();
    Q_EMIT pointerChanged();
}

void ActionTestPad::stop() { end(StopPressed); }

void ActionTestPad::end(StopReason reason)
{
    // A second end does nothing, and the first reason is kept.
    if (!m_running)
        return;
    m_running = false;
    m_stopReason = reason;
    m_announcePending = false;
    reschedule();
    Q_EMIT runningChanged();
    // Held Escape would go on to the screen below: close once it is let go.
    if (m_escapeDown)
        m_finishPending = true;
    else
        Q_EMIT finished();
}

void ActionTestPad::noteInput()
{
    m_lastInput = m_clock->now();
    reschedule();
}

void ActionTestPad::add(const QString &text)
{
    const qint64 now = m_clock->now();
    // A new entry ends any scroll join. scrolled() sets its direction again after calling add().
    m_scrollDirection = -1;
    // Newest first; once there are more than maxEvents, the oldest go.
    m_events.prepend({now, text});
    while (m_events.size() > maxEvents)
        m_events.removeLast();
    Q_EMIT eventsChanged();
    // Within announceInterval of the last announcement the text is only marked pending; wake()
    // then speaks the newest entry, so a burst of input is announced once, with its latest entry.
    if (now - m_lastAnnounced >= announceInterval) {
        m_lastAnnounced = now;
        m_announcePending = false;
        Q_EMIT announce(text);
    } else {
        m_announcePending = true;
    }
    reschedule();
}

// Order is Ctrl, Alt, Shift, Super: Ctrl and Shift with "Left button pressed" give "Ctrl + Shift +
// Left button pressed".
QString ActionTestPad::withModifiers(int modifiers, const QString &what)
{
    QStringList parts;
    if (modifiers & Qt::ControlModifier)
        parts << tr("Ctrl");
    if (modifiers & Qt::AltModifier)
        parts << tr("Alt");
    if (modifiers & Qt::ShiftModifier)
        parts << tr("Shift");
    if (modifiers & Qt::MetaModifier)
        parts << tr("Super");
    parts << what;
    return parts.join(QStringLiteral(" + "));
}

QString ActionTestPad::keyName(int key, int modifiers, const QString &text)
{
    QString name;
    switch (key) {
    case Qt::Key_Control: name = tr("Ctrl"); break;
    case Qt::Key_Alt: name = tr("Alt"); break;
    case Qt::Key_AltGr: name = tr("AltGr"); break;
    case Qt::Key_Shift: name = tr("Shift"); break;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R: name = tr("Super"); break;
    // The keys the action lists offer, named as they name them.
    case Qt::Key_Return:
    case Qt::Key_Enter: name = vocabularyText(QStringLiteral("Enter")); break;
    case Qt::Key_Escape: name = vocabularyText(QStringLiteral("Escape")); break;
    case Qt::Key_Backspace: name = vocabularyText(QStringLiteral("Backspace")); break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: name = vocabularyText(QStringLiteral("Tab")); break;
    case Qt::Key_Space: name = vocabularyText(QStringLiteral("Space")); break;
    case Qt::Key_Up: name = vocabularyText(QStringLiteral("Arrow Up")); break;
    case Qt::Key_Down: name = vocabularyText(QStringLiteral("Arrow Down")); break;
    case Qt::Key_Left: name = vocabularyText(QStringLiteral("Arrow Left")); break;
    case Qt::Key_Right: name = vocabularyText(QStringLiteral("Arrow Right")); break;
    // Others in words of the same kind, not the shortcut notation ("PgDown").
    case Qt::Key_PageUp: name = tr("Page Up"); break;
    case Qt::Key_PageDown: name = tr("Page Down"); break;
    case Qt::Key_Home: name = tr("Home", "key"); break;
    case Qt::Key_End: name = tr("End", "key"); break;
    case Qt::Key_Insert: name = tr("Insert", "key"); break;
    case Qt::Key_Delete: name = tr("Delete", "key"); break;
    case Qt::Key_CapsLock: name = tr("Caps Lock"); break;
    case Qt::Key_Print: name = tr("Print Screen"); break;
    case Qt::Key_Menu: name = tr("Menu", "key"); break;
    default:
        // Otherwise the platform's own name for the key is used. When that is empty or a
        // private-use glyph, the typed text is shown upper-cased, or "Unknown key" when it is
        // blank.
        if (key != 0 && key != Qt::Key_unknown)
            name = QKeySequence(key).toString(QKeySequence::NativeText);
        if (name.isEmpty() || name.at(0).category() == QChar::Other_PrivateUse)
            name = text.trimmed().isEmpty() ? tr("Unknown key") : text.toUpper();
    }
    // A modifier key is named alone, without the modifier flag its own press sets.
    if (isModifierKey(key))
        return name;
    // Shift+Tab arrives as its own key; show it as the keys pressed.
    if (key == Qt::Key_Backtab)
        modifiers |= Qt::ShiftModifier;
    // The keypad flag is dropped, so keypad keys read like the main ones.
    return withModifiers(modifiers & ~Qt::KeypadModifier, name);
}

QString ActionTestPad::buttonName(int button)
{
    switch (button) {
    case Qt::LeftButton: return tr("Left button");
    case Qt::RightButton: return tr("Right button");
    case Qt::MiddleButton: return tr("Middle button");
    case Qt::BackButton: return tr("Back button");
    case Qt::ForwardButton: return tr("Forward button");
    // Other buttons are numbered from their bit: a value of 64 (bit 6) gives "Mouse button 7". The
    // max keeps log2 finite for 0, which gives "Mouse button 1".
    default: return tr("Mouse button %1").arg(int(std::log2(std::max(button, 1))) + 1);
    }
}

QString ActionTestPad::timeText(qint64 ms)
{
    // Negative ages show as 0; otherwise seconds with one decimal, in the default locale's
    // notation.
    return tr("%1 s").arg(QLocale().toString(double(std::max<qint64>(ms, 0)) / 1000.0, 'f', 1));
}

QString ActionTestPad::withRole(SwitchRole role, const QString &what)
{
    switch (role) {
    case SwitchRole::Select: return tr("%1 (select switch)").arg(what);
    case SwitchRole::Move: return tr("%1 (move switch)").arg(what);
    case SwitchRole::None: break;
    }
    return what;
}

void ActionTestPad::keyPressed(int key, int modifiers, bool autoRepeat, const QString &text, SwitchRole role)
{
    // The pending release is dropped and m_escapeSince is kept, so the hold keeps counting. This
    // runs even when stopped, so Escape stays tracked after the run ends.
    if (key == Qt::Key_Escape && m_escapeReleasePending) {
        // The release just before was the first half of a repeat: still held.
        m_escapeReleasePending = false;
        if (m_running)
            noteInput();
        reschedule();
        return;
    }
    // Auto-repeats add no entries and do not count as input.
    if (!m_running || autoRepeat)
        return;
    noteInput();
    // Escape is also listed as an entry, and its hold starts being timed.
    if (key == Qt::Key_Escape && !m_escapeDown) {
        m_escapeDown = true;
        m_escapeSince = m_clock->now();
        reschedule();
        Q_EMIT escapeChanged();
    }
    // A modifier press adds nothing yet. It is listed on release only if no other key, button or
    // scroll came in between: tapping Shift gives "Shift", while Shift with A gives just "Shift +
    // A".
    if (isModifierKey(key)) {
        m_loneModifier = key;
        return;
    }
    m_loneModifier = 0;
    add(withRole(role, keyName(key, modifiers, text)));
}

void ActionTestPad::keyReleased(int key, int modifiers, bool autoRepeat)
{
    Q_UNUSED(modifiers)
    if (autoRepeat)
        return;
    // A release of Escape is not believed at once. It stays pending for escapeRepeatGap and is
    // confirmed in wake() unless a press comes first. This works even when stopped.
    if (key == Qt::Key_Escape && m_escapeDown && !m_escapeReleasePending) {
        m_escapeReleasePending = true;
        m_escapeReleasedAt = m_clock->now();
        reschedule();
    }
    if (!m_running)
        return;
    noteInput();
    if (key == m_loneModifier)
        add(keyName(key, 0));
    m_loneModifier = 0;
}

void ActionTestPad::buttonPressed(int button, int modifiers, SwitchRole role)
{
    if (!m_running)
        return;
    noteInput();
    m_loneModifier = 0;
    // Only presses carry the switch role; releases and double clicks are listed without it.
    add(withRole(role, withModifiers(modifiers, tr("%1 pressed").arg(buttonName(button)))));
}

void ActionTestPad::buttonReleased(int button, int modifiers)
{
    if (!m_running)
        return;
    noteInput();
    add(withModifiers(modifiers, tr("%1 released").arg(buttonName(button))));
}

void ActionTestPad::doubleClicked(int button, int modifiers)
{
    if (!m_running)
        return;
    noteInput();
    add(withModifiers(modifiers, tr("%1 double click").arg(buttonName(button))));
}

void ActionTestPad::scrolled(QPoint angleDelta, int modifiers)
{
    if (!m_running || angleDelta.isNull())
        return;
    noteInput();
    m_loneModifier = 0;
    // The larger axis wins, and a tie counts as vertical. Following the code, positive y is up and
    // positive x is left.
    const bool vertical = std::abs(angleDelta.y()) >= std::abs(angleDelta.x());
    const int amount = vertical ? angleDelta.y() : angleDelta.x();
    const int direction = vertical ? (amount > 0 ? Up : Down) : (amount > 0 ? Left : Right);
    const qint64 now = m_clock->now();
    // Turns in the same direction within scrollJoinTime join, and their eighths add up.
    const bool join = direction == m_scrollDirection && now - m_scrollAt <= scrollJoinTime;
    m_scrollEighths = (join ? m_scrollEighths : 0) + std::abs(amount);
    QString what;
    switch (direction) {
    case Up: what = tr("Scroll up"); break;
    case Down: what = tr("Scroll down"); break;
    case Left: what = tr("Scroll left"); break;
    default: what = tr("Scroll right"); break;
    }
    // One notch of a wheel is 120 eighths of a degree.
    const int steps = std::max(1, int(std::lround(m_scrollEighths / 120.0)));
    if (steps > 1)
        what = tr("%1, %n steps", nullptr, steps).arg(what);
    what = withModifiers(modifiers, what);
    // The first entry is this scroll's own, since any add() in between would have ended the join.
    // Its announcement is left to wake().
    if (join) {
        // The same turn goes on: the entry grows instead of the list.
        m_events.first() = {now, what};
        Q_EMIT eventsChanged();
        m_announcePending = true;
        reschedule();
    } else {
        add(what);
    }
    // Set after add(), which clears it.
    m_scrollDirection = direction;
    m_scrollAt = now;
}

void ActionTestPad::pointerMoved(QPointF position)
{
    if (!m_running)
        return;
    noteInput();
    const qint64 now = m_clock->now();
    // A report at the same position adds no point, but it has already counted as input.
    if (!m_trail.isEmpty() && m_trail.last().position == position)
        return;
    m_trail.append({now, position});
    dropOldTrail();
    Q_EMIT pointerChanged();
    reschedule();
}

// Points older than the trail's time go, and the speed is measured again.
void ActionTestPad::dropOldTrail()
{
    const qint64 now = m_clock->now();
    // Oldest points go first, once they are trailTime old or the trail is over maxTrailPoints.
    while (!m_trail.isEmpty() && (m_trail.first().at + trailTime <= now || m_trail.size() > maxTrailPoints))
        m_trail.removeFirst();
    double path = 0;
    for (qsizetype i = 1; i < m_trail.size(); ++i) {
        // Only segments that end inside the last speedWindow count, scaled to one second. With a
        // 500 ms window, 150 px of path gives 300 px/s.
        if (m_trail.at(i).at > now - speedWindow)
            path += QLineF(m_trail.at(i - 1).position, m_trail.at(i).position).length();
    }
    m_speed = int(std::lround(path * 1000.0 / speedWindow));
}

void ActionTestPad::confirmEscapeReleased()
{
    // A stop that end() deferred for the held Escape finishes here.
    m_escapeReleasePending = false;
    m_escapeDown = false;
    reschedule();
    Q_EMIT escapeChanged();
    if (m_finishPending) {
        m_finishPending = false;
        Q_EMIT finished();
    }
}

void ActionTestPad::wake()
{
    const qint64 now = m_clock->now();
    // Checked first and even when stopped, so a deferred finish still arrives.
    if (m_escapeReleasePending && now - m_escapeReleasedAt >= escapeRepeatGap) {
        confirmEscapeReleased();
        return;
    }
    // After the run only a pending Escape release still needs the clock.
    if (!m_running) {
        reschedule();
        return;
    }
    // A pending release suspends the hold check until it is confirmed or cancelled.
    if (m_escapeDown && !m_escapeReleasePending && now - m_escapeSince >= escapeHoldTime) {
        end(EscapeHeld);
        return;
    }
    if (now - m_lastInput >= m_idleTimeout) {
        end(NoInput);
        return;
    }
    if (m_announcePending && now - m_lastAnnounced >= announceInterval && !m_events.isEmpty()) {
        m_announcePending = false;
        m_lastAnnounced = now;
        Q_EMIT announce(m_events.first().text);
    }
    // The trail ages even without moves, but pointerChanged() is emitted only when the speed or
    // the point count changed.
    const int speedBefore = m_speed;
    const qsizetype pointsBefore = m_trail.size();
    dropOldTrail();
    if (m_speed != speedBefore || m_trail.size() != pointsBefore)
        Q_EMIT pointerChanged();
    reschedule();
}

// The clock wakes the pad at the nearest of its deadlines.
void ActionTestPad::reschedule()
{
    // Nothing can be armed before useClock() has set a clock.
    if (!m_clock)
        return;
    const qint64 now = m_clock->now();
    if (!m_running) {
        if (m_escapeReleasePending)
            m_clock->start(std::max<qint64>(m_escapeReleasedAt + escapeRepeatGap - now, 1));
        else
            m_clock->stop();
        return;
    }
    // The nearest of these deadlines wins: idle; the Escape release gap, or else the hold; a
    // deferred announcement; the oldest trail point's expiry; and the newest point leaving the
    // speed window, so that a resting pointer's speed drops to 0.
    qint64 due = m_lastInput + m_idleTimeout;
    if (m_escapeReleasePending)
        due = std::min(due, m_escapeReleasedAt + escapeRepeatGap);
    else if (m_escapeDown)
        due = std::min(due, m_escapeSince + escapeHoldTime);
    if (m_announcePending)
        due = std::min(due, m_lastAnnounced + announceInterval);
    if (!m_trail.isEmpty())
        due = std::min(due, m_trail.first().at + trailTime);
    if (m_speed > 0 && !m_trail.isEmpty())
        due = std::min(due, m_trail.last().at + speedWindow);
    // At least 1 ms, so a deadline already passed fires on the next wake.
    m_clock->start(std::max<qint64>(due - now, 1));
}

} // namespace vantor::qml
