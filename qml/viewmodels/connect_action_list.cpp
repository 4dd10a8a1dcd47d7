/*
 * Gives a QML screen the actions of one output, named by deviceKey, as read from the AppState's
 * connect model. It provides the active actions grouped by category, the inactive ones as a flat
 * list, and the Bluetooth outputs whose actions can be copied here. Every list is rebuilt on each
 * property read; a new app state, a new key or the state's connect-settings signal only emits
 * actionsChanged and canCopyChanged so that QML reads again. Copying runs as a coroutine: it holds
 * isCopying for its whole length, has the model copy, then awaits the save of three output parts.
 */
#include "connect_action_list.h"

#include <QCoreApplication>

#include "action_category.h"
#include "connect_action_texts.h"

namespace vantor {

using connect_actions::encodedName;

ConnectActionList::ConnectActionList(QObject *parent) : QObject(parent) {}

void ConnectActionList::setAppState(AppState *appState)
{
    if (m_appState == appState)
        return;
    // The link to the previous app state is dropped before the new one is followed, so the old
    // state's changes no longer trigger re-reads.
    disconnect(m_following);
    m_appState = appState;
    if (appState)
        m_following = connect(appState, &AppState::connectSettingsChanged, this, &ConnectActionList::_onModelChanged);
    Q_EMIT appStateChanged();
    // This also runs when the new state is null, so QML re-reads and gets empty lists.
    _onModelChanged();
}

void ConnectActionList::setDeviceKey(const QString &deviceKey)
{
    if (m_deviceKey == deviceKey)
        return;
    m_deviceKey = deviceKey;
    Q_EMIT deviceKeyChanged();
    _onModelChanged();
}

void ConnectActionList::_onModelChanged()
{
    Q_EMIT actionsChanged();
    Q_EMIT canCopyChanged();
}

QString ConnectActionList::title() const
{
    // The system output gets a fixed title, and a Bluetooth key gets its number, so number 2 gives
    // "Device 2 Actions". A key whose number is 0 or less gives an empty title.
    if (m_deviceKey == VantorConnectModel::systemDeviceKey)
        return QCoreApplication::translate("ConnectActions", "General Actions");
    const int number = connect_actions::deviceNumber(m_deviceKey);
    return number > 0 ? QCoreApplication::translate("ConnectActions", "Device %1 Actions").arg(number) : QString();
}

bool ConnectActionList::isBluetooth() const
{
    return VantorConnectModel::bluetoothDeviceKeys.contains(m_deviceKey);
}

QVariantMap ConnectActionList::_card(const ActionConfig &action, bool active) const
{
    const QString name = encodedName(action.actionName);
    // An inactive card routes to the inactive page with the key. An active system action routes to
    // the system detail page without a key. Any other action routes to the detail page with the
    // key and isNew=false. The name is always passed through encodedName.
    QString route;
    if (!active)
        route = QStringLiteral("/vconnect/action-inactive/%1?deviceKey=%2").arg(name, m_deviceKey);
    else if (m_deviceKey == VantorConnectModel::systemDeviceKey)
        route = QStringLiteral("/vconnect/system-action-detail/%1?isNew=false").arg(name);
    else
        route = QStringLiteral("/vconnect/action-detail/%1?deviceKey=%2&isNew=false").arg(name, m_deviceKey);
    // The key is shown only for a keyboard-output action whose key is set and non-empty; every
    // other card gets an empty string.
    const bool showKey = action.isKeyboardOutput() && action.keyboardKey && !action.keyboardKey->isEmpty();
    return {{QStringLiteral("actionName"), action.actionName},
            {QStringLiteral("tracer"), action.sourceShort()},
            {QStringLiteral("mapping"), action.inputName},
            {QStringLiteral("key"), showKey ? *action.keyboardKey : QString()},
            {QStringLiteral("active"), active},
            {QStringLiteral("route"), route}};
}

QVariantList ConnectActionList::groups() const
{
    QVariantList groups;
    if (!m_appState)
        return groups;
    // order keeps categories in the order they are first seen, and cards collects each category's
    // cards under its int value. For actions in categories B, A, B this gives group B with two
    // cards, then group A.
    QList<ActionCategory> order;
    QHash<int, QVariantList> cards;
    for (const ActionConfig &action : m_appState->connectModel()->getActiveActions(m_deviceKey)) {
        const ActionCategory category = ActionCategory::fromActionName(action.actionName);
        if (!order.contains(category))
            order.append(category);
        cards[int(category.value())].append(_card(action, true));
    }
    for (const ActionCategory &category : order)
        groups.append(QVariantMap{{QStringLiteral("header"), category.headerText()},
                                  {QStringLiteral("actions"), cards.value(int(category.value()))}});
    return groups;
}

QVariantList ConnectActionList::inactiveActions() const
{
    QVariantList cards;
    if (!m_appState)
        return cards;
    for (const ActionConfig &action : m_appState->connectModel()->getInactiveActions(m_deviceKey))
        cards.append(_card(action, false));
    return cards;
}

// Count 1 gives "1 Inactive Action"; 0 or 2 gives "0 Inactive Actions" or "2 Inactive Actions".
QString ConnectActionList::inactiveHeaderText(int count)
{
    return (count == 1 ? QCoreApplication::translate("ConnectActions", "%1 Inactive Action")
                       : QCoreApplication::translate("ConnectActions", "%1 Inactive Actions"))
            .arg(count);
}

QString ConnectActionList::inactiveHeaderText() const
{
    // The whole inactive card list is built only to be counted.
    return inactiveHeaderText(int(inactiveActions().size()));
}

void ConnectActionList::setInactiveExpanded(bool expanded)
{
    if (m_inactiveExpanded == expanded)
        return;
    m_inactiveExpanded = expanded;
    Q_EMIT inactiveExpandedChanged();
}

QVariantList ConnectActionList::copySources() const
{
    QVariantList sources;
    // Only a Bluetooth output can receive a copy; any other output gets an empty list, which also
    // makes canCopy false.
    if (!m_appState || !isBluetooth())
        return sources;
    const int own = connect_actions::deviceNumber(m_deviceKey);
    // Device n is bluetoothDeviceKeys at n - 1. The output's own number and outputs with no
    // actions are skipped, so for own = 2, with devices 1 and 3 holding actions, the result is [1,
    // 3].
    for (int number = 1; number <= 3; ++number) {
        const OutputDeviceConfig *output =
                m_appState->connectModel()->getDeviceActions(VantorConnectModel::bluetoothDeviceKeys.at(number - 1));
        if (number != own && output && !output->actions.isEmpty())
            sources.append(number);
    }
    return sources;
}

void ConnectActionList::_setCopying(bool copying)
{
    if (m_isCopying == copying)
        return;
    m_isCopying = copying;
    // isCopying and canCopy share canCopyChanged, so one emit refreshes both.
    Q_EMIT canCopyChanged();
}

QCoro::QmlTask ConnectActionList::copyFrom(int number)
{
    return connect_actions::outcomeForQml(this, copyFromDevice(number));
}

QCoro::Task<SettingsDraft::SaveOutcome> ConnectActionList::copyFromDevice(int number)
{
    // These requests are refused before any copy starts: no app state, a copy already running, a
    // non-Bluetooth output, or a number outside 1 to 3.
    if (!m_appState || m_isCopying || !isBluetooth() || number < 1 || number > 3)
        return connect_actions::refusedOutcome();
    // Guarded pointers are passed so the coroutine can tell, after its await, whether this list
    // still exists.
    return _runCopy(this, m_appState, VantorConnectModel::bluetoothDeviceKeys.at(number - 1), m_deviceKey);
}

QCoro::Task<SettingsDraft::SaveOutcome> ConnectActionList::_runCopy(QPointer<ConnectActionList> self,
                                                                    QPointer<AppState> state, QString from, QString to)
{
    // Set before the copy so that canCopy turns false and a second copyFromDevice is refused while
    // this one waits.
    self->_setCopying(true);
    // The mappings first; the dead zones (shared by the three outputs) and the
    // durations only once the copied mappings were accepted.
    using Part = AppState::OutputPart;
    // Named locals: g++ 12 mishandles temporaries inside a co_await expression.
    const QList<Part> parts{Part::mappings, Part::deadzones, Part::advanced};
    const QString what = QStringLiteral("Copying the actions to ") + to;
    // The model is changed in memory first; only then are the parts of the target output written.
    state->connectModel()->copyActionsAndOutputSettings(from, to);
    QCoro::Task<bool> write = state->saveVantorConnectOutputParts(to, parts);
    const bool ok = co_await connect_actions::succeeded(std::move(write), what);
    // The list may have been destroyed during the await, so the flag is cleared only if it still
    // exists.
    if (self)
        self->_setCopying(false);
    co_return ok ? SettingsDraft::Saved : SettingsDraft::Failed;
}

} // namespace vantor
