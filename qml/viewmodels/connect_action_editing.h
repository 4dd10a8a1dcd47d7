#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>
#include <QCoro/QCoroQml>

#include "app_state.h"
#include "settings_draft.h"

namespace vantor {

// What the Connect's two action editors share: the action they edit (new or
// existing), and its save and delete. An editor says how its working values
// go into the model and which parts of the output carry them; the save puts
// the values in and writes them through the application state, which keeps
// the model at what the hub holds whatever the outcome. A save of an
// action that could not act (its tracer cannot produce its input) is not
// sent. Initialised once, when QML has set every property (or by initialize()).
class ConnectActionEditing : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Connect's action editors derive from ConnectActionEditing.")
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(vantor::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(QString actionName MEMBER m_actionName NOTIFY appStateChanged)
    Q_PROPERTY(bool isNew MEMBER m_isNew NOTIFY appStateChanged)
    // Negative: none given.
    Q_PROPERTY(int tracerIndex MEMBER m_tracerIndex NOTIFY appStateChanged)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY editChanged)
    // The action as it would be saved can act: Save is offered only then.
    Q_PROPERTY(bool canAct READ canAct NOTIFY editChanged)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY isSavingChanged)
    Q_PROPERTY(bool isDeleting READ isDeleting NOTIFY isSavingChanged)
public:
    explicit ConnectActionEditing(QObject *parent = nullptr);

    AppState *appState() const { return m_appState; }
    void setAppState(AppState *appState);
    QString deviceKey() const { return m_deviceKey; }

    void classBegin() override {}
    void componentComplete() override { initialize(); }
    // Reads the action and the model once; later calls do nothing.
    Q_INVOKABLE void initialize();

    virtual bool hasChanges() const = 0;
    virtual bool canAct() const = 0;
    bool isSaving() const { return m_isSaving; }
    bool isDeleting() const { return m_isDeleting; }

    // Resolves to a SettingsDraft.SaveOutcome: Refused while a save or delete
    // runs, Failed (nothing sent) when the action could not act.
    Q_INVOKABLE QCoro::QmlTask save();
    QCoro::Task<SettingsDraft::SaveOutcome> saveChanges();
    // Removes the action and writes the mappings; when the hub refuses, the
    // action is back in the model. Resolves to a SettingsDraft.SaveOutcome.
    Q_INVOKABLE QCoro::QmlTask deleteAction();
    QCoro::Task<SettingsDraft::SaveOutcome> deleteFromOutput();

Q_SIGNALS:
    void appStateChanged();
    void editChanged();
    void isSavingChanged();

protected:
    void _setDeviceKey(const QString &deviceKey);
    // The model's action of that name on this output, if any.
    const ActionConfig *_existingAction() const;
    // Reads the model into the working and saved values (once).
    virtual void _initialize() = 0;
    // The writes a save needs, then the working values into the model.
    virtual QList<AppState::OutputPart> _saveParts() const = 0;
    virtual void _putIntoModel(VantorConnectModel &model) = 0;
    // After an accepted save: the saved values take the working ones.
    virtual void _markSaved() = 0;

    QPointer<AppState> m_appState;
    QString m_actionName;
    bool m_isNew = false;
    int m_tracerIndex = -1;
    bool m_initialised = false;

private:
    static QCoro::Task<SettingsDraft::SaveOutcome> _runSave(QPointer<ConnectActionEditing> self,
                                                            QPointer<AppState> state, QString key,
                                                            QList<AppState::OutputPart> parts);
    static QCoro::Task<SettingsDraft::SaveOutcome> _runDelete(QPointer<ConnectActionEditing> self,
                                                              QPointer<AppState> state, QString key, QString name);
    void _setBusy(bool saving, bool deleting);

    QString m_deviceKey;
    bool m_isSaving = false;
    bool m_isDeleting = false;
};

} // namespace vantor
