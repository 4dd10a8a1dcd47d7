/*
 * Holds the process-wide switch access settings (mode, timing, the two switches) and the record of
 * a pending trial, and writes changes to a QSettings store once one is attached. Every setter
 * builds a full Values from the current ones and passes it to apply, which normalizes it, returns
 * quietly when nothing changed, writes only the changed keys when asked to remember, and then
 * emits changed. restore reads a store, storeChangesIn attaches one for later writes, and
 * captureSwitch arms a capture that captured answers with the next press.
 */
#include "switch_access_settings.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QKeySequence>
#include <QLoggingCategory>
#include <QSettings>

Q_LOGGING_CATEGORY(lcSwitchAccess, "vantor.scanning")

namespace vantor::qml {

namespace {
constexpr auto modeKey = "switchAccess/mode";
constexpr auto intervalKey = "switchAccess/interval";
constexpr auto loopsKey = "switchAccess/loops";
constexpr auto firstItemExtraKey = "switchAccess/firstItemExtra";
constexpr auto holdKey = "switchAccess/hold";
constexpr auto ignoreRepeatKey = "switchAccess/ignoreRepeat";
constexpr auto selectSwitchKey = "switchAccess/selectSwitch";
constexpr auto moveSwitchKey = "switchAccess/moveSwitch";
constexpr auto pendingTrialKey = "switchAccess/pendingTrial";
} // namespace

// These match defaults(): Space selects and Tab moves until restore or a setter changes them.
SwitchAccessSettings::SwitchAccessSettings(QObject *parent)
    : QObject(parent), m_selectSwitch(Qt::Key_Space), m_moveSwitch(Qt::Key_Tab)
{
}

SwitchAccessSettings *SwitchAccessSettings::instance()
{
    // Created on first use with no parent and never deleted, so the pointer stays valid for the
    // whole process.
    static SwitchAccessSettings *const settings = new SwitchAccessSettings;
    return settings;
}

SwitchAccessSettings *SwitchAccessSettings::create(QQmlEngine *, QJSEngine *)
{
    SwitchAccessSettings *settings = instance();
    // The QML engine must not delete the shared object when it collects the singleton, so
    // ownership stays with C++.
    QJSEngine::setObjectOwnership(settings, QJSEngine::CppOwnership);
    return settings;
}

SwitchAccessSettings::Values SwitchAccessSettings::defaults()
{
    return {Off, ScanTiming{}, Qt::Key_Space, Qt::Key_Tab};
}

void SwitchAccessSettings::apply(const Values &values, bool remember)
{
    Values v = values;
    v.timing = v.timing.clamped();
    // A zero select code means no switch, so Space is used.
    if (v.selectSwitch == 0)
        v.selectSwitch = Qt::Key_Space;
    // The two switches must differ: a missing or equal move switch becomes Tab, or Space when
    // select is Tab; select Tab with move Tab gives move Space.
    if (v.moveSwitch == 0 || v.moveSwitch == v.selectSwitch)
        v.moveSwitch = v.selectSwitch == Qt::Key_Tab ? int(Qt::Key_Space) : int(Qt::Key_Tab);
    const Values old = this->values();
    // Compared after normalization, so a setter that lands on the current values (an interval
    // clamped to the one in force) writes nothing and emits nothing.
    if (v == old)
        return;
    m_mode = v.mode;
    m_timing = v.timing;
    m_selectSwitch = v.selectSwitch;
    m_moveSwitch = v.moveSwitch;
    if (m_settings && remember) {
        // Only what changed: a choice made for one run (--scan) is not remembered
        // because another setting changed.
        const auto store = [this](const char *key, int before, int after) {
            if (before != after)
                m_settings->setValue(QLatin1String(key), after);
        };
        store(modeKey, int(old.mode), int(m_mode));
        store(intervalKey, old.timing.interval, m_timing.interval);
        store(loopsKey, old.timing.loops, m_timing.loops);
        store(firstItemExtraKey, old.timing.firstItemExtra, m_timing.firstItemExtra);
        store(holdKey, old.timing.hold, m_timing.hold);
        store(ignoreRepeatKey, old.timing.ignoreRepeat, m_timing.ignoreRepeat);
        store(selectSwitchKey, old.selectSwitch, m_selectSwitch);
        store(moveSwitchKey, old.moveSwitch, m_moveSwitch);
        // Written at once, so status() reports whether this write reached the file.
        m_settings->sync();
        if (m_settings->status() != QSettings::NoError)
            qCWarning(lcSwitchAccess) << "could not remember the switch access settings in" << m_settings->fileName();
    }
    // Emitted whether or not the change is remembered, so a setForThisRun change takes effect
    // everywhere too.
    Q_EMIT changed();
}

void SwitchAccessSettings::setValues(const Values &values) { apply(values); }

void SwitchAccessSettings::setForThisRun(const Values &values) { apply(values, false); }

void SwitchAccessSettings::setMode(Mode mode)
{
    Values v = values();
    v.mode = mode;
    apply(v);
}

void SwitchAccessSettings::setTiming(const ScanTiming &timing)
{
    Values v = values();
    v.timing = timing;
    apply(v);
}

void SwitchAccessSettings::setInterval(int ms)
{
    // The edited timing goes through setTiming and apply, so what is stored is what clamped()
    // makes of ms, not necessarily ms itself.
    ScanTiming t = m_timing;
    t.interval = ms;
    setTiming(t);
}

void SwitchAccessSettings::setLoops(int loops)
{
    ScanTiming t = m_timing;
    t.loops = loops;
    setTiming(t);
}

void SwitchAccessSettings::setFirstItemExtra(int ms)
{
    ScanTiming t = m_timing;
    t.firstItemExtra = ms;
    setTiming(t);
}

void SwitchAccessSettings::setHold(int ms)
{
    ScanTiming t = m_timing;
    t.hold = ms;
    setTiming(t);
}

void SwitchAccessSettings::setIgnoreRepeat(int ms)
{
    ScanTiming t = m_timing;
    t.ignoreRepeat = ms;
    setTiming(t);
}

void SwitchAccessSettings::setSelectSwitch(int code)
{
    Values v = values();
    // Taking the move switch's key swaps the two: select Return, move Tab, then
    // setSelectSwitch(Tab) gives select Tab, move Return, where apply alone would have made move
    // Space.
    if (code == v.moveSwitch)
        v.moveSwitch = v.selectSwitch;
    v.selectSwitch = code;
    apply(v);
}

void SwitchAccessSettings::setMoveSwitch(int code)
{
    Values v = values();
    if (code == v.selectSwitch)
        v.selectSwitch = v.moveSwitch;
    v.moveSwitch = code;
    apply(v);
}

void SwitchAccessSettings::captureSwitch(int which)
{
    // Only 0 (select) and 1 (move) arm a capture; arming the one already armed emits nothing.
    if ((which != 0 && which != 1) || which == m_capturing)
        return;
    m_capturing = which;
    Q_EMIT capturingChanged();
}

void SwitchAccessSettings::cancelCapture()
{
    if (m_capturing < 0)
        return;
    m_capturing = -1;
    Q_EMIT capturingChanged();
}

void SwitchAccessSettings::captured(int code)
{
    const int which = m_capturing;
    // A press with no capture armed is ignored.
    if (which < 0)
        return;
    // Cleared before the switch is set, so listeners of changed already see no capture in
    // progress.
    m_capturing = -1;
    if (which == 0)
        setSelectSwitch(code);
    else
        setMoveSwitch(code);
    Q_EMIT capturingChanged();
    // Comes last, after the new switch is in force; SwitchAccessTrial listens to it to start a
    // trial from the values saved before the capture.
    Q_EMIT switchCaptured();
}

QString SwitchAccessSettings::switchName(int code)
{
    // mouseClick is -1, not a key code, so QKeySequence cannot name it.
    if (code == mouseClick)
        return QCoreApplication::translate("SwitchAccess", "Mouse click");
    return QKeySequence(code).toString(QKeySequence::NativeText);
}

std::optional<SwitchAccessSettings::Mode> SwitchAccessSettings::parseMode(const QString &text)
{
    // Case and surrounding spaces are ignored: " Auto " gives Automatic; any other word, empty
    // included, gives nullopt.
    const QString word = text.trimmed().toLower();
    if (word == QLatin1String("off"))
        return Off;
    if (word == QLatin1String("auto"))
        return Automatic;
    if (word == QLatin1String("step"))
        return Step;
    return std::nullopt;
}

std::optional<int> SwitchAccessSettings::parseInterval(const QString &text)
{
    bool ok = false;
    const int ms = text.trimmed().toInt(&ok);
    // Text that is not a number, or out of the allowed range, gives nullopt rather than a clamped
    // value, so the caller can reject it.
    if (!ok || ms < ScanTiming::minInterval || ms > ScanTiming::maxInterval)
        return std::nullopt;
    return ms;
}

void SwitchAccessSettings::restore(const QSettings &settings)
{
    const Values d = defaults();
    Values v;
    const int mode = settings.value(QLatin1String(modeKey), int(d.mode)).toInt();
    // A stored mode outside Off..Step falls back to Off.
    v.mode = mode >= Off && mode <= Step ? Mode(mode) : Off;
    v.timing.interval = settings.value(QLatin1String(intervalKey), d.timing.interval).toInt();
    v.timing.loops = settings.value(QLatin1String(loopsKey), d.timing.loops).toInt();
    v.timing.firstItemExtra = settings.value(QLatin1String(firstItemExtraKey), d.timing.firstItemExtra).toInt();
    v.timing.hold = settings.value(QLatin1String(holdKey), d.timing.hold).toInt();
    v.timing.ignoreRepeat = settings.value(QLatin1String(ignoreRepeatKey), d.timing.ignoreRepeat).toInt();
    v.selectSwitch = settings.value(QLatin1String(selectSwitchKey), d.selectSwitch).toInt();
    v.moveSwitch = settings.value(QLatin1String(moveSwitchKey), d.moveSwitch).toInt();
    // Read values are normalized like any change; if a store is already attached, keys that differ
    // from the current values are written back.
    apply(v);
    // Read as raw bytes without checking; SwitchAccessTrial::loadRecord decides whether the record
    // can be used.
    m_pendingTrial = settings.value(QLatin1String(pendingTrialKey)).toByteArray();
}

QString SwitchAccessSettings::setAsidePendingTrial()
{
    // The unreadable record is kept under a key of its own rather than dropped, and the pending
    // key is then cleared; with no store attached only the in-memory record goes.
    const QString key = QStringLiteral("switchAccess/unreadableTrial");
    if (m_settings)
        m_settings->setValue(key, m_pendingTrial);
    setPendingTrial({});
    return key;
}

void SwitchAccessSettings::setPendingTrial(const QByteArray &record)
{
    m_pendingTrial = record;
    if (!m_settings)
        return;
    // An empty record removes the key, so no old trial is found at the next start.
    if (record.isEmpty())
        m_settings->remove(QLatin1String(pendingTrialKey));
    else
        m_settings->setValue(QLatin1String(pendingTrialKey), record);
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        qCWarning(lcSwitchAccess) << "could not remember the tried switch access settings in" << m_settings->fileName();
}

void SwitchAccessSettings::storeChangesIn(QSettings *settings)
{
    // A different store replaces the old one, which this object owns and deletes; passing the
    // attached store again keeps it.
    if (m_settings && m_settings != settings)
        delete m_settings;
    m_settings = settings;
    if (settings)
        settings->setParent(this);
}

} // namespace vantor::qml
