/*
 * Routes switch access changes through the app's keep-or-revert SettingsTrial, acting as its
 * TriedAppSettings. Each try method copies the current Values, changes one field, applies it
 * through SwitchAccessSettings and hands the trial the values from before as JSON; nothing is
 * handed over when the values in force equal those before. For a switch capture the values are
 * saved before arming, and switchCaptured starts the trial from them. A revert comes back through
 * restore with the fields to take, and the trial record is kept as JSON bytes in the settings'
 * pending trial.
 */
#include "switch_access_trial.h"

#include <algorithm>

#include <QJSEngine>

namespace vantor::qml {

namespace {

const QString recordKind = QStringLiteral("SwitchAccess");

// A missing key or a value that is not an integer (1.5, "500") gives the fallback, so a damaged
// record leaves that field as it is now.
int intAt(const Json &json, const char *key, int fallback)
{
    const auto it = json.find(key);
    return it != json.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

} // namespace

SwitchAccessTrial::SwitchAccessTrial(QObject *parent) : QObject(parent)
{
    // After a capture, the values saved by captureSwitch are the ones a revert goes back to.
    connect(SwitchAccessSettings::instance(), &SwitchAccessSettings::switchCaptured, this,
            [this] { tryFrom(m_beforeCapture, QStringLiteral("switch")); });
}

SwitchAccessTrial *SwitchAccessTrial::instance()
{
    // Created on first use and never deleted, like the settings singleton it drives.
    static SwitchAccessTrial *const trial = new SwitchAccessTrial;
    return trial;
}

SwitchAccessTrial *SwitchAccessTrial::create(QQmlEngine *, QJSEngine *)
{
    SwitchAccessTrial *trial = instance();
    QJSEngine::setObjectOwnership(trial, QJSEngine::CppOwnership);
    return trial;
}

void SwitchAccessTrial::attach(SettingsTrial *trial)
{
    // The old trial is detached only if it still points here, so one already given other app
    // settings is left alone.
    if (m_trial && m_trial != trial && m_trial->appSettings() == this)
        m_trial->setAppSettings(nullptr);
    m_trial = trial;
    if (trial)
        trial->setAppSettings(this);
}

void SwitchAccessTrial::tryValues(const SwitchAccessSettings::Values &values)
{
    SwitchAccessSettings *settings = SwitchAccessSettings::instance();
    const SwitchAccessSettings::Values before = settings->values();
    // setValues normalizes, so tryFrom compares what is now in force, not what was asked for.
    settings->setValues(values);
    tryFrom(before, QStringLiteral("switch access"));
}

void SwitchAccessTrial::tryFrom(const SwitchAccessSettings::Values &before, const QString &change)
{
    // A try that changed nothing (the same interval chosen again, or one clamped to the current
    // value) opens no trial.
    if (SwitchAccessSettings::instance()->values() == before)
        return;
    // Without an attached trial the change stays applied with nothing to revert it.
    if (m_trial)
        m_trial->tryAppSettings(change, toJson(before));
}

void SwitchAccessTrial::tryMode(int mode)
{
    auto v = SwitchAccessSettings::instance()->values();
    // Out-of-range modes are clamped: 5 gives Step, -1 gives Off.
    v.mode = SwitchAccessSettings::Mode(std::clamp(mode, 0, 2));
    tryValues(v);
}

void SwitchAccessTrial::tryInterval(int ms)
{
    auto v = SwitchAccessSettings::instance()->values();
    v.timing.interval = ms;
    tryValues(v);
}

void SwitchAccessTrial::tryLoops(int loops)
{
    auto v = SwitchAccessSettings::instance()->values();
    v.timing.loops = loops;
    tryValues(v);
}

void SwitchAccessTrial::tryFirstItemExtra(int ms)
{
    auto v = SwitchAccessSettings::instance()->values();
    v.timing.firstItemExtra = ms;
    tryValues(v);
}

void SwitchAccessTrial::tryHold(int ms)
{
    auto v = SwitchAccessSettings::instance()->values();
    v.timing.hold = ms;
    tryValues(v);
}

void SwitchAccessTrial::tryIgnoreRepeat(int ms)
{
    auto v = SwitchAccessSettings::instance()->values();
    v.timing.ignoreRepeat = ms;
    tryValues(v);
}

void SwitchAccessTrial::captureSwitch(int which)
{
    // Saved before arming, so the switch the capture sets can be compared with and reverted to
    // these.
    m_beforeCapture = SwitchAccessSettings::instance()->values();
    SwitchAccessSettings::instance()->captureSwitch(which);
}

Json SwitchAccessTrial::toJson(const SwitchAccessSettings::Values &values)
{
    // The keys are the field names restore takes back.
    return Json{{"mode", int(values.mode)},
                {"interval", values.timing.interval},
                {"loops", values.timing.loops},
                {"firstItemExtra", values.timing.firstItemExtra},
                {"hold", values.timing.hold},
                {"ignoreRepeat", values.timing.ignoreRepeat},
                {"selectSwitch", values.selectSwitch},
                {"moveSwitch", values.moveSwitch}};
}

QString SwitchAccessTrial::kind() const
{
    // loadRecord rejects a record whose kind differs from this.
    return recordKind;
}

Json SwitchAccessTrial::values() const
{
    return toJson(SwitchAccessSettings::instance()->values());
}

void SwitchAccessTrial::restore(const Json &before, const QStringList &fields)
{
    SwitchAccessSettings *settings = SwitchAccessSettings::instance();
    SwitchAccessSettings::Values v = settings->values();
    // Only fields named in `fields` are taken; the rest keep their current values, so fields
    // ["interval"] with 2000 before puts back only the interval.
    const auto take = [&](const char *key, int &value) {
        if (fields.contains(QLatin1String(key)))
            value = intAt(before, key, value);
    };
    int mode = int(v.mode);
    take("mode", mode);
    v.mode = SwitchAccessSettings::Mode(std::clamp(mode, 0, 2));
    take("interval", v.timing.interval);
    take("loops", v.timing.loops);
    take("firstItemExtra", v.timing.firstItemExtra);
    take("hold", v.timing.hold);
    take("ignoreRepeat", v.timing.ignoreRepeat);
    take("selectSwitch", v.selectSwitch);
    take("moveSwitch", v.moveSwitch);
    // An armed capture is ended first, so the next press does not replace the switch just
    // reverted.
    settings->cancelCapture();
    // Goes through setValues, so the reverted values are remembered like any change.
    settings->setValues(v);
}

void SwitchAccessTrial::saveRecord(const TrialRecord &record)
{
    // Stored and synced with the settings, so it survives a closed app and is found at the next
    // start.
    SwitchAccessSettings::instance()->setPendingTrial(QByteArray::fromStdString(record.toJson().dump()));
}

TrialRecordLoad SwitchAccessTrial::loadRecord()
{
    TrialRecordLoad load;
    SwitchAccessSettings *settings = SwitchAccessSettings::instance();
    const QByteArray text = settings->pendingTrial();
    // No record gives an empty load with nothing set aside.
    if (text.isEmpty())
        return load;
    load.record = TrialRecord::parse(text);
    // A record that cannot be parsed, or belongs to another kind, is moved aside, and the load
    // reports that key with no record.
    if (!load.record || load.record->kind != recordKind) {
        load.record.reset();
        load.setAsideAs = settings->setAsidePendingTrial();
    }
    return load;
}

void SwitchAccessTrial::removeRecord()
{
    // Clearing the record removes its key from the store.
    SwitchAccessSettings::instance()->setPendingTrial({});
}

} // namespace vantor::qml
