#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "vantor_connect_model.h"

namespace vantor {

// One card of the Connect's action summary.
struct ConnectActionSummaryEntry {
    QString title;
    QString status; // empty for the system output
    ConnectionStatus statusKind = ConnectionStatus::notPaired;
    QString detail; // the host name display; empty for the system output
    int count = 0; // active actions
    QString route;
};

// "(No Device)" unless paired or connected; then "(No Name)" without a name,
// else the name in parentheses. The name is shown as the reader decoded it.
QString connectOutputNameDisplay(const OutputDeviceConfig &output);
// The three Bluetooth outputs, then "General" (the system output).
QList<ConnectActionSummaryEntry> connectActionSummary(const VantorConnectModel &model);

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
    // Maps {title, status, statusKind, detail, count, route}.
    QVariantList cards() const;

Q_SIGNALS:
    void changed();

private:
    QPointer<VantorConnectModel> m_model;
    QMetaObject::Connection m_settingsConnection;
    QMetaObject::Connection m_infoConnection;
};

} // namespace vantor
