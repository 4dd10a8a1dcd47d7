#pragma once

#include <optional>

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "scan_timing.h"

class QQmlEngine;
class QJSEngine;
class QSettings;

namespace vantor::qml {

// How the person drives the app with switches: the scanning mode, its
// timing, and which key (or a mouse click anywhere in the window) is each
// switch. One object for the process; changes apply at once and are
// remembered once a store is attached.
class SwitchAccessSettings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(Mode mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY changed)
    Q_PROPERTY(int loops READ loops WRITE setLoops NOTIFY changed)
    Q_PROPERTY(int firstItemExtra READ firstItemExtra WRITE setFirstItemExtra NOTIFY changed)
    Q_PROPERTY(int hold READ hold WRITE setHold NOTIFY changed)
    Q_PROPERTY(int ignoreRepeat READ ignoreRepeat WRITE setIgnoreRepeat NOTIFY changed)
    Q_PROPERTY(int selectSwitch READ selectSwitch WRITE setSelectSwitch NOTIFY changed)
    Q_PROPERTY(int moveSwitch READ moveSwitch WRITE setMoveSwitch NOTIFY changed)
    Q_PROPERTY(QString selectSwitchName READ selectSwitchName NOTIFY changed)
    Q_PROPERTY(QString moveSwitchName READ moveSwitchName NOTIFY changed)
    Q_PROPERTY(int capturing READ capturing NOTIFY capturingChanged)
public:
    enum Mode { Off, Automatic, Step };
    Q_ENUM(Mode)
    // A switch is a key (its Qt key code) or this: a click anywhere in the window.
    static constexpr int mouseClick = -1;

    static SwitchAccessSettings *instance();
    static SwitchAccessSettings *create(QQmlEngine *, QJSEngine *);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    const ScanTiming &timing() const { return m_timing; }
    void setTiming(const ScanTiming &timing);
    int interval() const { return m_timing.interval; }
    void setInterval(int ms);
    int loops() const { return m_timing.loops; }
    void setLoops(int loops);
    int firstItemExtra() const { return m_timing.firstItemExtra; }
    void setFirstItemExtra(int ms);
    int hold() const { return m_timing.hold; }
    void setHold(int ms);
    int ignoreRepeat() const { return m_timing.ignoreRepeat; }
    void setIgnoreRepeat(int ms);
    int selectSwitch() const { return m_selectSwitch; }
    void setSelectSwitch(int code);
    int moveSwitch() const { return m_moveSwitch; }
    void setMoveSwitch(int code);
    QString selectSwitchName() const { return switchName(m_selectSwitch); }
    QString moveSwitchName() const { return switchName(m_moveSwitch); }
    static QString switchName(int code);

    // Everything at once (a trial's revert).
    struct Values {
        Mode mode = Off;
        ScanTiming timing;
        int selectSwitch = 0;
        int moveSwitch = 0;
        friend bool operator==(const Values &, const Values &) = default;
    };
    Values values() const { return {m_mode, m_timing, m_selectSwitch, m_moveSwitch}; }
    void setValues(const Values &values);
    // For this run only (--scan): in force, not remembered.
    void setForThisRun(const Values &values);
    static Values defaults();

    // "Press your switch now": the next key or click in a scanned window
    // becomes the select (0) or move (1) switch. capturing() is which, or -1.
    int capturing() const { return m_capturing; }
    Q_INVOKABLE void captureSwitch(int which);
    Q_INVOKABLE void cancelCapture();
    // The press that answered a capture (a key code, or mouseClick).
    void captured(int code);

    // "--scan off|auto|step" and "--scan-interval MS".
    static std::optional<Mode> parseMode(const QString &text);
    static std::optional<int> parseInterval(const QString &text);

    // The record of a trial of these settings not yet kept (JSON; empty when
    // none), remembered with them.
    QByteArray pendingTrial() const { return m_pendingTrial; }
    void setPendingTrial(const QByteArray &record);
    // Moves a record that cannot be read out of the way, under a key of its
    // own; returns that key.
    QString setAsidePendingTrial();

    void restore(const QSettings &settings);
    // Every later change is written to the settings (which this object then owns).
    void storeChangesIn(QSettings *settings);

Q_SIGNALS:
    void changed();
    void capturingChanged();
    void switchCaptured();

private:
    explicit SwitchAccessSettings(QObject *parent = nullptr);
    void apply(const Values &values, bool remember = true);

    Mode m_mode = Off;
    ScanTiming m_timing;
    int m_selectSwitch;
    int m_moveSwitch;
    QPointer<QSettings> m_settings;
    int m_capturing = -1;
    QByteArray m_pendingTrial;
};

} // namespace vantor::qml
