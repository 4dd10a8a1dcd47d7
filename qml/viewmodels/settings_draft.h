#pragma once

#include <functional>
#include <optional>

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlPropertyMap>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

#include "app_state.h"

namespace vantor {

// The working copy of an editing screen: each field's saved value (what the
// device holds as far as the screen knows) and working value (what the user
// sees and edits), whether anything differs, and the save that writes the
// working values through the application state.
//
// A screen's view model derives from it and only declares, in its
// constructor, its fields (addField: how each is read from and written to the
// model) and its save (setSaveOperation: one AppState save, or a chain of its
// own). See qml/README.md for the recipe.
//
// A save puts the working values into the model, awaits the save operation
// and then: on success the written values become the saved ones; on failure
// (false, or an error from the transport or device) the application state
// puts what the device holds back into the model (AppState::revertToConfirmed),
// the saved values are read from it and the working values stay as the user
// left them. A
// second save while one runs is refused. When the view model is destroyed
// while its save waits, nothing of it is touched afterwards (nor the model).
class SettingsDraft : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("An editing screen's view model derives from SettingsDraft.")
    Q_PROPERTY(vantor::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged)
    // Working values by field name, for bindings; writable (QML: draft.values.volume = 2).
    Q_PROPERTY(QQmlPropertyMap *values READ values CONSTANT)
    // Per field: true while its working value differs from the saved one.
    Q_PROPERTY(QQmlPropertyMap *unsaved READ unsaved CONSTANT)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY hasChangesChanged)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY isSavingChanged)
public:
    enum SaveOutcome {
        Saved, // every write succeeded: toast "Settings saved successfully"
        Failed, // the model was put back: toast "Failed to save settings"
        Refused, // a save was already running (or nothing to save to): no toast
    };
    Q_ENUM(SaveOutcome)

    using Reader = std::function<QVariant(AppState &)>;
    using Writer = std::function<void(AppState &, const QVariant &)>;
    using SaveOperation = std::function<QCoro::Task<bool>(AppState &)>;

    explicit SettingsDraft(QObject *parent = nullptr);

    AppState *appState() const { return m_appState; }
    // Setting the application state reads every field from the model.
    void setAppState(AppState *appState);

    QQmlPropertyMap *values() const { return m_values; }
    QQmlPropertyMap *unsaved() const { return m_unsaved; }
    bool hasChanges() const { return m_hasChanges; }
    bool isSaving() const { return m_isSaving; }

    QStringList fieldNames() const { return m_order; }
    Q_INVOKABLE QVariant value(const QString &name) const;
    Q_INVOKABLE QVariant savedValue(const QString &name) const;
    // Converted to the field's type; unknown names and unconvertible values are ignored.
    Q_INVOKABLE void setValue(const QString &name, const QVariant &value);
    Q_INVOKABLE bool isChanged(const QString &name) const;

    // Reads every field from the model into both the saved and the working
    // value (a screen coming back from a sub-screen, or after a reset).
    Q_INVOKABLE void reload();

    // QML: draft.save().then(function(outcome) {...}) with a SaveOutcome.
    Q_INVOKABLE QCoro::QmlTask save();
    QCoro::Task<SaveOutcome> saveChanges();

    // Equality as the draft sees it: numbers as numbers (10 equals 10.0; reals
    // up to rounding noise; NaN equals nothing), lists and maps element by
    // element, the rest by QVariant.
    static bool sameValue(const QVariant &a, const QVariant &b);

Q_SIGNALS:
    void appStateChanged();
    void hasChangesChanged();
    void isSavingChanged();
    // Some working or saved value changed (NOTIFY for a view model's own
    // derived properties, such as a display text of a working value).
    void valuesChanged();

protected:
    // Declares a field; `initial` is its value until the model is read and
    // fixes its type. `write` puts a value into the model (it may be empty
    // when the save operation does that itself).
    void addField(const QString &name, const QVariant &initial, Reader read, Writer write);
    void setSaveOperation(SaveOperation save) { m_save = std::move(save); }
    // A view model with nothing it may write (no selection yet) says so here:
    // its saves are then refused without touching the model.
    virtual bool canSave() const { return true; }
    // The saved values follow the model whenever the application state emits
    // this signal (not while saving); the working values stay as edited.
    void followModel(void (AppState::*signal)());
    // This draft's saves change how the device recognises movement: each is
    // tried first (SettingsTrial) and reverts unless kept. `change` names it
    // in the trial's record.
    void setTriedFirst(bool connect, const QString &change);
    // For an operation that changes the model before it calls save(): records
    // the device's settings for the trial now. False when the record cannot
    // be written: the operation must not start.
    bool prepareTrial();

    // For a view model's other operations that report a SaveOutcome: the
    // outcome as QML receives it, and an outcome of Refused at once.
    QCoro::QmlTask outcomeForQml(QCoro::Task<SaveOutcome> task);
    static QCoro::Task<SaveOutcome> refused();
    // The outcome of an AppState write that answered `ok`: Refused (no toast)
    // when it did not start because its backup could not be saved, since the
    // app has already said why; else Saved or Failed.
    static SaveOutcome outcomeOf(bool ok, const AppState *state);
    // For a reset that runs as this draft's save: after a failure every
    // field, the working values too, shows what the device holds again.
    static QCoro::Task<SaveOutcome> reloadWhenFailed(QPointer<SettingsDraft> self, QCoro::Task<SaveOutcome> running);

private:
    struct Field {
        QVariant saved;
        QVariant working;
        Reader read;
        Writer write;
    };

    static QCoro::Task<SaveOutcome> _runSave(QPointer<SettingsDraft> self, QPointer<AppState> state);
    bool _normalize(const Field &field, QVariant &value) const;
    void _readSaved(bool alsoWorking);
    void _writeModel(bool savedValues);
    void _onValueWritten(const QString &name, const QVariant &value);
    void _publish();
    void _setSaving(bool saving);

    QPointer<AppState> m_appState;
    QMetaObject::Connection m_following;
    QMetaObject::Connection m_trialReverted;
    void (AppState::*m_followSignal)() = nullptr;
    QStringList m_order;
    QHash<QString, Field> m_fields;
    SaveOperation m_save;
    struct Tried {
        bool connect;
        QString change;
    };
    std::optional<Tried> m_tried;
    bool m_trialPrepared = false;
    QQmlPropertyMap *m_values;
    QQmlPropertyMap *m_unsaved;
    bool m_hasChanges = false;
    bool m_isSaving = false;
};

} // namespace vantor
