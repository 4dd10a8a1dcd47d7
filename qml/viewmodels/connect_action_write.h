#pragma once

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include "app_state.h"
#include "output_device_config.h"

namespace vantor {

// One change of an output's actions on its way to the hub: what the model
// held before the change (the hub's values), and the writes that carry it.
// Record it before changing the model, then run() it: the steps are written
// in order, and when one is refused, times out or the link drops, that step
// and every later one get their recorded values back, so the model again
// says what the hub holds. Steps already accepted keep the new values.
class ConnectActionWrite {
public:
    enum class Step {
        Mappings, // the output's mappings and switch keys ("OM", "OD" A1 to A6)
        Advanced, // hub-wide sensitivities and the output's durations (MS, SS, OS, CD, DD, KD)
        OutputDevice, // the output's scroll inversion and dead zones (SP, XC, YC, XA, YA)
        Deadzones, // the same for all three Bluetooth outputs, "bt1"'s dead zones shared
    };

    ConnectActionWrite(const VantorConnectModel &model, QString deviceKey, QList<Step> steps);

    const QString &deviceKey() const { return m_deviceKey; }

    // True when every step was accepted. Touches only the model (never a
    // screen), so it may outlive whoever started it.
    static QCoro::Task<bool> run(QPointer<AppState> state, ConnectActionWrite write);
    // Removes an action and writes the output's mappings; on failure the
    // action is back in the model where it was.
    static QCoro::Task<bool> removeAction(QPointer<AppState> state, QString deviceKey, QString actionName);

private:
    static QCoro::Task<bool> _write(AppState &state, const QString &deviceKey, Step step);
    void _restore(VantorConnectModel &model, Step step) const;

    QString m_deviceKey;
    QList<Step> m_steps;
    QMap<QString, OutputDeviceConfig> m_outputs; // every output, by key
    double m_mouseSensitivity = 0;
    double m_scrollSensitivity = 0;
};

} // namespace vantor
