#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace vantor::qml {

class ScanClock;

// The action test pad: what the computer receives while the person moves,
// in words. Keys with their modifiers ("Ctrl + C"), mouse buttons, scrolling
// with its direction, the pointer's trail and speed; the newest events in a
// bounded list with their times (seconds since the pad started). It ends on
// stop(), on Escape held for escapeHoldTime, and by itself after idleTimeout
// without input. Time comes from a ScanClock, so tests move it themselves.
class ActionTestPad : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(StopReason stopReason READ stopReason NOTIFY runningChanged)
    Q_PROPERTY(QVariantList events READ events NOTIFY eventsChanged)
    Q_PROPERTY(int eventCount READ eventCount NOTIFY eventsChanged)
    Q_PROPERTY(QString lastEvent READ lastEvent NOTIFY eventsChanged)
    Q_PROPERTY(QVariantList trail READ trail NOTIFY pointerChanged)
    Q_PROPERTY(int speed READ speed NOTIFY pointerChanged)
    Q_PROPERTY(QString speedText READ speedText NOTIFY pointerChanged)
    Q_PROPERTY(bool escapeDown READ escapeDown NOTIFY escapeChanged)
    Q_PROPERTY(int idleTimeout READ idleTimeout WRITE setIdleTimeout NOTIFY idleTimeoutChanged)
public:
    enum StopReason { NotStopped, StopPressed, EscapeHeld, NoInput };
    Q_ENUM(StopReason)
    // What a key or button is to switch scanning, shown beside it.
    enum class SwitchRole { None, Select, Move };

    static constexpr int maxEvents = 20;
    static constexpr int defaultIdleTimeout = 60000;
    static constexpr int escapeHoldTime = 2000;
    // X key auto-repeat can deliver a held key as release/press pairs that
    // are not marked as repeats: a release of Escape counts only once no
    // press of it follows within this time.
    static constexpr int escapeRepeatGap = 100;
    // Screen readers hear the newest event at most this often.
    static constexpr int announceInterval = 1500;
    // The speed is the path of the pointer over this last stretch of time.
    static constexpr int speedWindow = 250;
    // How long the trail stays drawn, and how many points it holds at most.
    static constexpr int trailTime = 1500;
    static constexpr int maxTrailPoints = 120;
    // Wheel turns in the same direction within this time make one entry.
    static constexpr int scrollJoinTime = 1000;

    explicit ActionTestPad(QObject *parent = nullptr);
    ~ActionTestPad() override;

    // Tests drive time themselves; the pad does not own the clock.
    void useClock(ScanClock *clock);

    bool running() const { return m_running; }
    StopReason stopReason() const { return m_stopReason; }
    QVariantList events() const;
    int eventCount() const { return int(m_events.size()); }
    QString lastEvent() const { return m_events.isEmpty() ? QString() : m_events.first().text; }
    QVariantList trail() const;
    int speed() const { return m_speed; }
    QString speedText() const;
    bool escapeDown() const { return m_escapeDown; }
    int idleTimeout() const { return m_idleTimeout; }
    void setIdleTimeout(int ms);

    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();

    // What the window received. Modifiers are Qt::KeyboardModifiers.
    void keyPressed(int key, int modifiers, bool autoRepeat = false, const QString &text = QString(),
                    SwitchRole role = SwitchRole::None);
    void keyReleased(int key, int modifiers, bool autoRepeat = false);
    void buttonPressed(int button, int modifiers, SwitchRole role = SwitchRole::None);
    void buttonReleased(int button, int modifiers);
    void doubleClicked(int button, int modifiers);
    // A wheel turn in eighths of a degree (QWheelEvent::angleDelta).
    void scrolled(QPoint angleDelta, int modifiers);
    void pointerMoved(QPointF position);

    // "Ctrl + Shift + C", "Alt", "F5", in the app's language.
    static QString keyName(int key, int modifiers, const QString &text = QString());
    static QString buttonName(int button);
    // The event's time as shown in the list: seconds since the start ("3.4 s").
    static QString timeText(qint64 ms);

Q_SIGNALS:
    void runningChanged();
    void eventsChanged();
    void pointerChanged();
    void escapeChanged();
    void idleTimeoutChanged();
    // A polite notification for screen readers: the newest event.
    void announce(const QString &text);
    // Testing has ended and Escape is no longer held: the pad may close.
    void finished();

private:
    struct Event {
        qint64 at;
        QString text;
    };
    struct TrailPoint {
        qint64 at;
        QPointF position;
    };

    void add(const QString &text);
    void confirmEscapeReleased();
    void noteInput();
    void end(StopReason reason);
    void wake();
    void reschedule();
    void dropOldTrail();
    static QString withModifiers(int modifiers, const QString &what);
    static QString withRole(SwitchRole role, const QString &what);

    QPointer<ScanClock> m_clock;
    ScanClock *m_ownClock = nullptr;
    bool m_running = false;
    StopReason m_stopReason = NotStopped;
    qint64 m_startedAt = 0;
    QList<Event> m_events;
    QList<TrailPoint> m_trail;
    int m_speed = 0;
    int m_idleTimeout = defaultIdleTimeout;
    qint64 m_lastInput = 0;
    bool m_escapeDown = false;
    qint64 m_escapeSince = 0;
    // Escape was released at m_escapeReleasedAt; a repeat's press may still follow.
    bool m_escapeReleasePending = false;
    qint64 m_escapeReleasedAt = 0;
    // A modifier pressed alone counts when released with nothing in between.
    int m_loneModifier = 0;
    // The last wheel entry: its direction and steps, joined while turns keep coming.
    int m_scrollDirection = -1;
    qint64 m_scrollAt = 0;
    int m_scrollEighths = 0;
    qint64 m_lastAnnounced = -announceInterval;
    bool m_announcePending = false;
    bool m_finishPending = false;
};

} // namespace vantor::qml
