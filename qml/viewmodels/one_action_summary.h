#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "action_summary.h"
#include "vantor_one_model.h"

namespace vantor {

// Status text of an output or of the jack's plug.
QString connectionStatusText(ConnectionStatus status);
// The four summary cards: the three Bluetooth outputs, then the jack. An
// action counts when the device holds one (a name it knows other than
// "None"; a jack activation other than none) on a gesture in use: with the
// multi-switch behaviour all three, otherwise the single gesture.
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
    // actionSummaryCard() maps; they follow the model's settings and its
    // device information (the pairing states).
    QVariantList cards() const;

Q_SIGNALS:
    void changed();

private:
    QPointer<VantorOneModel> m_model;
    QMetaObject::Connection m_settingsConnection;
    QMetaObject::Connection m_infoConnection;
};

} // namespace vantor
