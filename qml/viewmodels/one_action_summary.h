#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "vantor_one_model.h"

namespace vantor {

// One card of the One's action summary.
struct ActionSummaryEntry {
    QString title;
    QString status;
    ConnectionStatus statusKind = ConnectionStatus::notPaired; // the jack: connected or unplugged
    QString name; // empty for the jack
    int count = 0;
    QString route;
};

// Status text of an output or of the jack's plug.
QString connectionStatusText(ConnectionStatus status);
// The four summary cards: the three Bluetooth outputs, then the jack. With
// the multi-switch behaviour every assigned gesture counts; otherwise only
// the single gesture does.
QList<ActionSummaryEntry> oneActionSummary(const VantorOneModel &model);

// The summary cards for QML, kept current with the model.
class OneActionSummary : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vantor::VantorOneModel *model READ model WRITE setModel NOTIFY changed)
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
public:
    explicit OneActionSummary(QObject *parent = nullptr);

    VantorOneModel *model() const { return m_model; }
    void setModel(VantorOneModel *model);
    // Maps {title, status, live, paired, name, count, route}; they follow the model's
    // settings and its device information (the pairing states).
    QVariantList cards() const;

Q_SIGNALS:
    void changed();

private:
    QPointer<VantorOneModel> m_model;
    QMetaObject::Connection m_settingsConnection;
    QMetaObject::Connection m_infoConnection;
};

} // namespace vantor
