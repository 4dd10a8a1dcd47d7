/*
 * Base draft for the action of one gesture: its single "action" field reads and writes the model's
 * gesture action at (deviceIndex, gestureType), and the save writes that output's actions.
 * Changing either target reads the field again and then emits targetChanged, which subclasses use
 * to restore their own selection.
 */
#include "one_gesture_action_draft.h"

#include <QCoreApplication>

namespace vantor {

OneGestureActionDraft::OneGestureActionDraft(QObject *parent) : SettingsDraft(parent)
{
    // Read and written synchronously, so the output and gesture are this draft's current ones.
    addField(
        actionField, QStringLiteral("None"),
        [this](AppState &state) { return QVariant(state.oneModel()->getGestureAction(m_deviceIndex, m_gestureType)); },
        [this](AppState &state, const QVariant &value) {
            state.oneModel()->setGestureAction(m_deviceIndex, m_gestureType, value.toString());
        });
    setSaveOperation([this](AppState &state) { return state.saveVantorOneBtActions(m_deviceIndex); });
}

void OneGestureActionDraft::setDeviceIndex(int index)
{
    if (m_deviceIndex == index)
        return;
    m_deviceIndex = index;
    reload();
    Q_EMIT targetChanged();
}

void OneGestureActionDraft::setDeviceIndexText(const QString &text)
{
    bool ok = false;
    // " 2 " gives 2; "bt2" or an empty text fail to parse and give -1.
    const int index = text.trimmed().toInt(&ok);
    // Going through setDeviceIndex means an equal index does not reload.
    setDeviceIndex(ok ? index : -1);
}

void OneGestureActionDraft::setGestureType(const QString &type)
{
    if (m_gestureType == type)
        return;
    m_gestureType = type;
    reload();
    Q_EMIT targetChanged();
}

QString OneGestureActionDraft::titleFor(const QString &gestureType)
{
    // Unknown types fall through to the single title, the one type every output lists.
    if (gestureType == QLatin1String("double"))
        return QCoreApplication::translate("GestureTitles", "Double Gesture");
    if (gestureType == QLatin1String("triple"))
        return QCoreApplication::translate("GestureTitles", "Triple Gesture");
    return QCoreApplication::translate("GestureTitles", "Single Gesture");
}

} // namespace vantor
