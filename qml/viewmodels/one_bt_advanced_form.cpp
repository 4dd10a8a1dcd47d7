/*
 * Edits the three durations of one Bluetooth output as a SettingsDraft: each field reads from the
 * model's output at deviceIndex and writes through the model's per-output setter, and the save
 * writes that output through AppState. Changing deviceIndex reads all fields again.
 * resetToDefaults puts the factory durations and gesture actions into the model, reads them back
 * into the fields and saves, reading again if the write fails.
 */
#include "one_bt_advanced_form.h"

#include "duration_text.h"

namespace vantor {

OneBtAdvancedForm::OneBtAdvancedForm(QObject *parent) : SettingsDraft(parent)
{
    // A default-constructed output holds 100, 200 and 100: what an index
    // that is no output shows.
    const BluetoothDeviceConfig fallback;
    // Readers use a default config for an index that is no output, so the field shows the fallback
    // instead of failing.
    addField(
        singleClickField, fallback.singleClickDuration,
        [this](AppState &state) { return QVariant(_device(state).value_or(BluetoothDeviceConfig{}).singleClickDuration); },
        [this](AppState &state, const QVariant &value) {
            // Writers and the save use m_deviceIndex when they run, so they target the output
            // selected at that moment.
            state.oneModel()->setBtSingleClickDuration(m_deviceIndex, value.toDouble());
        });
    addField(
        doubleClickField, fallback.doubleClickDuration,
        [this](AppState &state) { return QVariant(_device(state).value_or(BluetoothDeviceConfig{}).doubleClickDuration); },
        [this](AppState &state, const QVariant &value) {
            state.oneModel()->setBtDoubleClickDuration(m_deviceIndex, value.toDouble());
        });
    addField(
        keystrokeField, fallback.keystrokeDuration,
        [this](AppState &state) { return QVariant(_device(state).value_or(BluetoothDeviceConfig{}).keystrokeDuration); },
        [this](AppState &state, const QVariant &value) {
            state.oneModel()->setBtKeystrokeDuration(m_deviceIndex, value.toDouble());
        });
    setSaveOperation([this](AppState &state) { return state.saveVantorOneBtAdvanced(m_deviceIndex); });
}

std::optional<BluetoothDeviceConfig> OneBtAdvancedForm::_device(AppState &state) const
{
    const QList<BluetoothDeviceConfig> &devices = state.oneModel()->bluetoothDevices();
    // Negative (such as -1 from an unreadable route) or past the end gives no output.
    if (m_deviceIndex < 0 || m_deviceIndex >= devices.size())
        return std::nullopt;
    return devices[m_deviceIndex];
}

void OneBtAdvancedForm::setDeviceIndex(int index)
{
    if (m_deviceIndex == index)
        return;
    m_deviceIndex = index;
    // Reloading before the signal means listeners already see the new output's values.
    reload();
    Q_EMIT deviceIndexChanged();
}

QString OneBtAdvancedForm::singleClickText() const
{
    return DurationText::plain(value(singleClickField).toDouble());
}

QString OneBtAdvancedForm::doubleClickText() const
{
    return DurationText::plain(value(doubleClickField).toDouble());
}

QString OneBtAdvancedForm::keystrokeText() const
{
    return DurationText::plain(value(keystrokeField).toDouble());
}

QCoro::QmlTask OneBtAdvancedForm::resetOutput()
{
    return outcomeForQml(resetToDefaults());
}

QCoro::Task<SettingsDraft::SaveOutcome> OneBtAdvancedForm::resetToDefaults()
{
    // Refused without app state or while a save runs, so two writes never interleave.
    if (!appState() || isSaving())
        return refused();
    // A reset overwrites several settings at once: not without a backup
    // (the app tells why when it cannot be saved).
    if (!appState()->backUpBeforeReset(false, QStringLiteral("before resetting the actions of bt%1").arg(m_deviceIndex + 1)))
        return refused();
    VantorOneModel *model = appState()->oneModel();
    model->setBtSingleClickDuration(m_deviceIndex, 75.0);
    model->setBtDoubleClickDuration(m_deviceIndex, 150.0);
    model->setBtKeystrokeDuration(m_deviceIndex, 75.0);
    // Only the single gesture gets an action ("A"); double and triple are cleared to "None".
    model->setGestureAction(m_deviceIndex, QStringLiteral("single"), QStringLiteral("A"));
    model->setGestureAction(m_deviceIndex, QStringLiteral("double"), QStringLiteral("None"));
    model->setGestureAction(m_deviceIndex, QStringLiteral("triple"), QStringLiteral("None"));
    // Saved and working values become the reset ones while they are
    // written; a failed write shows what the device holds again.
    reload();
    return reloadWhenFailed(this, saveChanges());
}

} // namespace vantor
