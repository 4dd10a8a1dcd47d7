#include "settings_draft.h"

#include "qml_task.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include <QJSValue>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDraft, "vantor.draft", QtWarningMsg)

namespace vantor {

namespace {

bool isIntegral(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool isNumber(const QVariant &v)
{
    const int id = v.metaType().id();
    return isIntegral(v) || id == QMetaType::Double || id == QMetaType::Float;
}

} // namespace

SettingsDraft::SettingsDraft(QObject *parent)
    : QObject(parent), m_values(new QQmlPropertyMap(this)), m_unsaved(new QQmlPropertyMap(this))
{
    connect(m_values, &QQmlPropertyMap::valueChanged, this, &SettingsDraft::_onValueWritten);
    // Read-only for QML: a write is undone.
    connect(m_unsaved, &QQmlPropertyMap::valueChanged, this, [this](const QString &name) {
        if (m_fields.contains(name))
            m_unsaved->insert(name, isChanged(name));
        else
            m_unsaved->clear(name);
    });
}

void SettingsDraft::setAppState(AppState *appState)
{
    if (m_appState == appState)
        return;
    disconnect(m_following);
    m_appState = appState;
    if (appState && m_followSignal)
        m_following = connect(appState, m_followSignal, this, [this] { _readSaved(false); });
    // Restored settings of a trial show on every editing screen.
    disconnect(m_trialReverted);
    if (appState)
        m_trialReverted = connect(appState->settingsTrial(), &SettingsTrial::reverted, this, &SettingsDraft::reload);
    reload();
    Q_EMIT appStateChanged();
}

void SettingsDraft::addField(const QString &name, const QVariant &initial, Reader read, Writer write)
{
    Q_ASSERT_X(!m_fields.contains(name), "SettingsDraft::addField", "field declared twice");
    m_order.append(name);
    m_fields.insert(name, Field{initial, initial, std::move(read), std::move(write)});
    m_values->insert(name, initial);
    m_unsaved->insert(name, false);
}

void SettingsDraft::followModel(void (AppState::*signal)())
{
    m_followSignal = signal;
}

void SettingsDraft::setTriedFirst(bool connect, const QString &change)
{
    m_tried = Tried{connect, change};
}

bool SettingsDraft::prepareTrial()
{
    if (!m_tried || !m_appState)
        return true;
    m_trialPrepared = m_appState->settingsTrial()->prepare(m_tried->connect, m_tried->change);
    return m_trialPrepared;
}

QVariant SettingsDraft::value(const QString &name) const
{
    return m_fields.value(name).working;
}

QVariant SettingsDraft::savedValue(const QString &name) const
{
    return m_fields.value(name).saved;
}

bool SettingsDraft::isChanged(const QString &name) const
{
    const auto it = m_fields.constFind(name);
    return it != m_fields.cend() && !sameValue(it->saved, it->working);
}

void SettingsDraft::setValue(const QString &name, const QVariant &value)
{
    const auto it = m_fields.find(name);
    if (it == m_fields.end()) {
        qCWarning(lcDraft).noquote() << metaObject()->className() << "has no field" << name;
        return;
    }
    QVariant converted = value;
    if (!_normalize(*it, converted)) {
        qCWarning(lcDraft).noquote() << metaObject()->className() << "field" << name << "cannot take" << value;
        _publish();
        return;
    }
    it->working = converted;
    _publish();
}

bool SettingsDraft::_normalize(const Field &field, QVariant &value) const
{
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        value = value.value<QJSValue>().toVariant();
    const QMetaType type = field.saved.metaType();
    // No value: the device has not reported it (shown as unknown).
    if (!type.isValid() || !value.isValid() || value.metaType() == type)
        return true;
    return value.convert(type);
}

void SettingsDraft::reload()
{
    _readSaved(true);
}

void SettingsDraft::_readSaved(bool alsoWorking)
{
    // While a save runs the model holds values the device has not confirmed.
    if (!m_appState || m_isSaving)
        return;
    for (const QString &name : std::as_const(m_order)) {
        Field &field = m_fields[name];
        if (!field.read)
            continue;
        QVariant read = field.read(*m_appState);
        if (!_normalize(field, read)) {
            qCWarning(lcDraft).noquote() << metaObject()->className() << "read an unusable" << name << read;
            continue;
        }
        field.saved = read;
        if (alsoWorking)
            field.working = read;
    }
    _publish();
}

void SettingsDraft::_writeModel(bool savedValues)
{
    if (!m_appState)
        return;
    for (const QString &name : std::as_const(m_order)) {
        const Field &field = m_fields[name];
        if (field.write)
            field.write(*m_appState, savedValues ? field.saved : field.working);
    }
}

void SettingsDraft::_onValueWritten(const QString &name, const QVariant &value)
{
    if (!m_fields.contains(name)) {
        qCWarning(lcDraft).noquote() << metaObject()->className() << "has no field" << name;
        m_values->clear(name);
        return;
    }
    setValue(name, value);
}

// Brings the QML maps and hasChanges up to date with the fields.
void SettingsDraft::_publish()
{
    bool any = false;
    for (const QString &name : std::as_const(m_order)) {
        const Field &field = m_fields[name];
        if (m_values->value(name) != field.working)
            m_values->insert(name, field.working);
        const bool changed = !sameValue(field.saved, field.working);
        if (m_unsaved->value(name).toBool() != changed)
            m_unsaved->insert(name, changed);
        any = any || changed;
    }
    Q_EMIT valuesChanged();
    if (any != m_hasChanges) {
        m_hasChanges = any;
        Q_EMIT hasChangesChanged();
    }
}

void SettingsDraft::_setSaving(bool saving)
{
    if (m_isSaving == saving)
        return;
    m_isSaving = saving;
    Q_EMIT isSavingChanged();
}

bool SettingsDraft::sameValue(const QVariant &a, const QVariant &b)
{
    if (isIntegral(a) && isIntegral(b))
        return a.toLongLong() == b.toLongLong();
    if (isNumber(a) && isNumber(b)) {
        // Reals as reals: equal up to the noise of arithmetic (0.1 + 0.2 is 0.3).
        const double x = a.toDouble();
        const double y = b.toDouble();
        if (std::isnan(x) || std::isnan(y))
            return false;
        return x == y || std::abs(x - y) <= 1e-9 * std::max({1.0, std::abs(x), std::abs(y)});
    }
    const QMetaType listType = QMetaType::fromType<QVariantList>();
    if (a.metaType() == listType && b.metaType() == listType) {
        const QVariantList left = a.toList();
        const QVariantList right = b.toList();
        if (left.size() != right.size())
            return false;
        for (qsizetype i = 0; i < left.size(); ++i) {
            if (!sameValue(left[i], right[i]))
                return false;
        }
        return true;
    }
    const QMetaType mapType = QMetaType::fromType<QVariantMap>();
    if (a.metaType() == mapType && b.metaType() == mapType) {
        const QVariantMap left = a.toMap();
        const QVariantMap right = b.toMap();
        if (left.keys() != right.keys())
            return false;
        for (auto it = left.cbegin(); it != left.cend(); ++it) {
            if (!sameValue(it.value(), right.value(it.key())))
                return false;
        }
        return true;
    }
    // QVariant's own == converts ("2" would equal 2): a value of another type differs.
    return a.metaType() == b.metaType() && a == b;
}

QCoro::QmlTask SettingsDraft::save()
{
    return outcomeForQml(saveChanges());
}

// QML compares the outcome with SettingsDraft.Saved etc.: hand it over as a
// number. A view model gone with its screen delivers nothing.
QCoro::QmlTask SettingsDraft::outcomeForQml(QCoro::Task<SaveOutcome> task)
{
    auto asNumber = [](QCoro::Task<SaveOutcome> running) -> QCoro::Task<QVariant> {
        co_return QVariant(int(co_await running));
    };
    return toQmlTask(this, asNumber(std::move(task)), QVariant(int(Failed)), QStringLiteral("Settings save"));
}

QCoro::Task<SettingsDraft::SaveOutcome> SettingsDraft::saveChanges()
{
    if (m_isSaving || !m_appState || !m_save || !canSave())
        return refused();
    return _runSave(this, m_appState);
}

QCoro::Task<SettingsDraft::SaveOutcome> SettingsDraft::refused()
{
    co_return Refused;
}

SettingsDraft::SaveOutcome SettingsDraft::outcomeOf(bool ok, const AppState *state)
{
    if (ok)
        return Saved;
    return state && state->lastWriteNotBackedUp() ? Refused : Failed;
}

QCoro::Task<SettingsDraft::SaveOutcome> SettingsDraft::reloadWhenFailed(QPointer<SettingsDraft> self,
                                                                        QCoro::Task<SaveOutcome> running)
{
    const SaveOutcome outcome = co_await std::move(running);
    if (self && outcome == Failed)
        self->reload();
    co_return outcome;
}

QCoro::Task<SettingsDraft::SaveOutcome> SettingsDraft::_runSave(QPointer<SettingsDraft> self, QPointer<AppState> state)
{
    // Busy from the first press: the model changes only once the writes
    // started before this one have ended.
    self->_setSaving(true);
    const DeviceWriteQueue::Turn turn = co_await state->writeQueue().takeForOperation();
    if (!self)
        co_return Failed;
    if (!turn.granted() || !state) {
        self->_setSaving(false);
        co_return Failed;
    }
    // What goes to the device: edits made while the save waits stay unsaved.
    QHash<QString, QVariant> written;
    for (auto it = self->m_fields.cbegin(); it != self->m_fields.cend(); ++it)
        written.insert(it.key(), it->working);
    // A tried change: the device's settings are recorded before the model changes.
    QPointer<SettingsTrial> trial;
    if (self->m_tried) {
        trial = state->settingsTrial();
        const bool prepared = std::exchange(self->m_trialPrepared, false)
                              || trial->prepare(self->m_tried->connect, self->m_tried->change);
        if (!prepared)
            co_return Failed;
    }
    // Saving first: the model notifies as the working values go in, and the
    // saved values must not follow them.
    self->_setSaving(true);
    self->_writeModel(false);

    bool ok = false;
    try {
        ok = co_await self->m_save(*state);
    } catch (const std::exception &e) {
        qCWarning(lcDraft).noquote() << "Settings not saved:" << e.what();
    } catch (...) {
        qCWarning(lcDraft) << "Settings not saved: unknown error";
    }
    // The model describes the device: after a failure the application state
    // puts back what the device holds (also when the save failed before it
    // wrote anything, with the working values already in the model).
    if (!ok && state)
        state->revertToConfirmed();
    if (trial)
        trial->finish(ok);
    if (!self)
        co_return ok ? Saved : Failed;

    if (ok) {
        for (auto it = written.cbegin(); it != written.cend(); ++it)
            self->m_fields[it.key()].saved = it.value();
    }
    self->_setSaving(false);
    // After a failure the saved values are what the device holds (a chain may
    // have written part of them); the working values stay as the user left them.
    if (!ok)
        self->_readSaved(false);
    self->_publish();
    co_return ok ? Saved : Failed;
}

} // namespace vantor
