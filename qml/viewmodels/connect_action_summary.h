#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "action_summary.h"
#include "vantor_connect_model.h"

namespace vantor {

// "(No Device)" unless paired or connected; then "(No Name)" without a name,
// else the name in parentheses. The name is shown as the reader decoded it.
QString connectOutputNameDisplay(const OutputDeviceConfig &output);
// The three Bluetooth outputs, then "General" (the system output). An action
// counts when its tracer can produce its input now (an active action).
QList<ActionSummaryEntry> connectActionSummary(const VantorConnectModel &model);

// The summary cards for QML, kept current with the model.
class ConnectActionSummary : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vantor::VantorConnectModel *model READ model WRITE setModel NOTIFY changed)
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
public:
    enum StatusKind { Connected, Paired, NotPaired, Unplugged, NoStatus };
    Q_ENUM(StatusKind)

    explicit ConnectActionSummary(QObject *parent = nullptr);

    VantorConnectModel *model() const { return m_model; }
    void setModel(VantorConnectModel *model);
    // actionSummaryCard() maps; statusKind is a StatusKind.
    QVariantList cards() const;

Q_SIGNALS:
    void changed();

private:
    QPointer<VantorConnectModel> m_model;
    QMetaObject::Connection m_settingsConnection;
    QMetaObject::Connection m_infoConnection;
};

} // namespace vantor
