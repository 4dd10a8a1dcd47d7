/*
 * Filters the window's input while the test pad is capturing. Each key, button, wheel and move
 * event is first reported to the pad, tagged with its switch role, and is then either eaten or let
 * through. The filter is installed in setWindow() and removed when the window changes or the
 * capture is destroyed.
 */
#include "action_input_capture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "switch_access_settings.h"

namespace vantor::qml {

ActionInputCapture::ActionInputCapture(QObject *parent) : QObject(parent) { }

ActionInputCapture::~ActionInputCapture()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void ActionInputCapture::setPad(ActionTestPad *pad)
{
    if (pad == m_pad)
        return;
    m_pad = pad;
    Q_EMIT padChanged();
}

void ActionInputCapture::setWindow(QQuickWindow *window)
{
    if (window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    // Installed last, so it sees the events before the scanner's filter does.
    if (window)
        window->installEventFilter(this);
    Q_EMIT windowChanged();
}

void ActionInputCapture::setPassThrough(QQuickItem *item)
{
    if (item == m_passThrough)
        return;
    m_passThrough = item;
    Q_EMIT passThroughChanged();
}

// Capturing goes on after the pad stops while Escape is still down, so the held Escape's repeats
// and release stay eaten until the pad confirms it was let go.
bool ActionInputCapture::capturing() const { return m_pad && (m_pad->running() || m_pad->escapeDown()); }

bool ActionInputCapture::isScanSwitch(int code) const { return switchRole(code) != ActionTestPad::SwitchRole::None; }

// Which switch of scanning the key or click is, while scanning is on (the
// pad says so, which helps set the switches up).
ActionTestPad::SwitchRole ActionInputCapture::switchRole(int code) const
{
    // With scanning off no key or click is a switch, so everything is captured.
    const SwitchAccessSettings *settings = SwitchAccessSettings::instance();
    if (settings->mode() == SwitchAccessSettings::Off)
        return ActionTestPad::SwitchRole::None;
    // Select is checked first, so a code set for both switches counts as Select.
    if (code == settings->selectSwitch())
        return ActionTestPad::SwitchRole::Select;
    if (code == settings->moveSwitch())
        return ActionTestPad::SwitchRole::Move;
    return ActionTestPad::SwitchRole::None;
}

bool ActionInputCapture::overPassThrough(QPointF scenePosition) const
{
    // A hidden or disabled stop button lets no click through.
    if (!m_passThrough || !m_passThrough->isVisible() || !m_passThrough->isEnabled())
        return false;
    return m_passThrough->contains(m_passThrough->mapFromScene(scenePosition));
}

bool ActionInputCapture::eventFilter(QObject *watched, QEvent *event)
{
    // Events for other objects, and all events while not capturing, pass untouched.
    if (watched != m_window || !capturing())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool press = event->type() == QEvent::KeyPress;
        // The pad is told before the event is eaten or passed on, including auto-repeats, which
        // the pad ignores itself.
        if (press)
            m_pad->keyPressed(key->key(), int(key->modifiers()), key->isAutoRepeat(), key->text(), switchRole(key->key()));
        else
            m_pad->keyReleased(key->key(), int(key->modifiers()), key->isAutoRepeat());
        // A switch key always goes on, to the scanner's filter that runs after this one, whether
        // or not the pad recorded it.
        if (isScanSwitch(key->key()))
            return false;
        const bool activatesStop = key->key() == Qt::Key_Space && m_passThrough && m_passThrough->hasActiveFocus();
        // Tab is shown too, and brings a keyboard user to the way out
        // (Space there then stops), so the pad never traps the keyboard.
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        // Only the press moves focus, and only when the stop button lacks it. The Tab event itself
        // is still eaten, so no other focus change happens.
        if (press && tab && m_passThrough && m_passThrough->isVisible() && !m_passThrough->hasActiveFocus())
            m_passThrough->forceActiveFocus(Qt::TabFocusReason);
        return !activatesStop;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const int modifiers = int(mouse->modifiers());
        // Only a left press carries a role, because the click switch is compared against the left
        // button alone.
        if (event->type() == QEvent::MouseButtonPress)
            m_pad->buttonPressed(int(mouse->button()), modifiers,
                                 mouse->button() == Qt::LeftButton ? switchRole(SwitchAccessSettings::mouseClick)
                                                                   : ActionTestPad::SwitchRole::None);
        else if (event->type() == QEvent::MouseButtonRelease)
            m_pad->buttonReleased(int(mouse->button()), modifiers);
        else
            m_pad->doubleClicked(int(mouse->button()), modifiers);
        // When the click is a scan switch, every mouse button event passes, including right and
        // middle.
        if (isScanSwitch(SwitchAccessSettings::mouseClick))
            return false;
        // Any other button is always eaten.
        if (mouse->button() != Qt::LeftButton)
            return true;
        // A release follows its press: it passes if the press did, wherever the pointer now is.
        // Clearing the flag means the next release is eaten unless a new press passed.
        if (event->type() == QEvent::MouseButtonRelease) {
            const bool passed = m_passedPress;
            m_passedPress = false;
            return !passed;
        }
        // Presses and double clicks pass only over the stop button; only a press records that
        // choice for its release.
        const bool over = overPassThrough(mouse->scenePosition());
        if (event->type() == QEvent::MouseButtonPress)
            m_passedPress = over;
        return !over;
    }
    case QEvent::Wheel: {
        auto *wheel = static_cast<QWheelEvent *>(event);
        m_pad->scrolled(wheel->angleDelta(), int(wheel->modifiers()));
        // Wheel turns are always eaten.
        return true;
    }
    case QEvent::MouseMove:
        m_pad->pointerMoved(static_cast<QMouseEvent *>(event)->scenePosition());
        // Moves always pass, so hover keeps working under the pad.
        return false;
    default:
        return false;
    }
}

} // namespace vantor::qml
