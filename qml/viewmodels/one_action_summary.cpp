/*
 * Builds the summary cards of a One: an entry for each Bluetooth output the model lists, followed
 * by the jack. Each entry holds its status text, the output's name, and how many actions it holds
 * on gestures in use. oneActionSummary does the counting from a model. OneActionSummary turns the
 * entries into QML maps and re-emits changed whenever the model's settings or device information
 * change, so cards is recomputed on each read.
 */
#include "one_action_summary.h"

#include <array>

#include <QCoreApplication>

#include "vantor_settings_writer.h"

namespace vantor {

namespace {

// The single, double and triple gestures; only the first unless multi-switch.
QList<SummaryAction> gestureAssignments(const std::array<bool, 3> &assigned, bool multiSwitch)
{
    // Pairs each gesture's assignment with whether that gesture is in use. Without multiSwitch
    // only the single gesture is in use, so a double-only assignment is passed as not in use.
    return {{assigned[0], true}, {assigned[1], multiSwitch}, {assigned[2], multiSwitch}};
}

// The device holds no action for "None" and for names it does not know.
bool holdsAction(const QString &name)
{
    // A name that resolves to action type 0 counts as not held.
    return VantorSettingsWriter::resolveActionCodes(name).actionType != 0;
}

int outputCount(const BluetoothDeviceConfig &output, bool multiSwitch)
{
    const GestureActions &a = output.actions;
    return actingActionCount(gestureAssignments(
            {holdsAction(a.singleAction), holdsAction(a.doubleAction), holdsAction(a.tripleAction)}, multiSwitch));
}

int jackCount(const VantorOneModel &model, bool multiSwitch)
{
    // A jack gesture counts as set for any activation other than none.
    const auto set = [](JackActivation activation) { return activation.value() != JackActivation::none; };
    return actingActionCount(gestureAssignments({set(model.jackSingleActivation()), set(model.jackDoubleActivation()),
                                                 set(model.jackTripleActivation())},
                                                multiSwitch));
}

} // namespace

QString connectionStatusText(ConnectionStatus status)
{
    switch (status) {
    case ConnectionStatus::connected:
        return QCoreApplication::translate("ActionSummary", "Connected");
    case ConnectionStatus::paired:
        return QCoreApplication::translate("ActionSummary", "Paired");
    case ConnectionStatus::notPaired:
        return QCoreApplication::translate("ActionSummary", "Not Paired");
    case ConnectionStatus::unplugged:
        return QCoreApplication::translate("ActionSummary", "Unplugged");
    }
    // Reached only for a status outside the listed values, and gives an empty text.
    return {};
}

QList<ActionSummaryEntry> oneActionSummary(const VantorOneModel &model)
{
    const auto behavior = model.gestureBehavior();
    // A model that never reported a behaviour counts as not multi-switch.
    const bool multiSwitch = behavior && behavior->value() == GestureBehavior::multiSwitch;
    QList<ActionSummaryEntry> entries;
    const QList<BluetoothDeviceConfig> &outputs = model.bluetoothDevices();
    for (int i = 0; i < outputs.size(); ++i) {
        const BluetoothDeviceConfig &output = outputs.at(i);
        // Outputs are numbered from 1, so the first output's label and route both use 1.
        entries.append({QCoreApplication::translate("ActionSummary", "Bluetooth Device %1").arg(i + 1),
                        connectionStatusText(output.status), output.status,
                        output.name ? QStringLiteral("(%1)").arg(*output.name)
                                    : QCoreApplication::translate("ActionSummary", "(No Device)"),
                        outputCount(output, multiSwitch), QStringLiteral("/vone/bt-action/%1").arg(i + 1)});
    }
    // Only a connected jack shows as Plugged. Any other status, paired and notPaired included, is
    // shown and stored as unplugged.
    const bool plugged = model.jackStatus() == ConnectionStatus::connected;
    entries.append({QCoreApplication::translate("ActionSummary", "Jack"),
                    plugged ? QCoreApplication::translate("ActionSummary", "Plugged")
                            : QCoreApplication::translate("ActionSummary", "Unplugged"),
                    plugged ? ConnectionStatus::connected : ConnectionStatus::unplugged, QString(),
                    jackCount(model, multiSwitch), QStringLiteral("/vone/jack-action")});
    return entries;
}

OneActionSummary::OneActionSummary(QObject *parent) : QObject(parent) {}

void OneActionSummary::setModel(VantorOneModel *model)
{
    if (m_model == model)
        return;
    // Both old connections are dropped first, so a previous model no longer triggers changed.
    disconnect(m_settingsConnection);
    disconnect(m_infoConnection);
    m_model = model;
    if (model) {
        // Both signals lead to changed because the cards depend on the settings and on the pairing
        // states.
        m_settingsConnection = connect(model, &VantorOneModel::changed, this, &OneActionSummary::changed);
        m_infoConnection = connect(model, &VantorOneModel::infoChanged, this, &OneActionSummary::changed);
    }
    Q_EMIT changed();
}

QVariantList OneActionSummary::cards() const
{
    QVariantList list;
    if (!m_model)
        return list;
    // The cards are built fresh on every read, and nothing is cached.
    for (const ActionSummaryEntry &e : oneActionSummary(*m_model))
        list.append(actionSummaryCard(e));
    return list;
}

} // namespace vantor
