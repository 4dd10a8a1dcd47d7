#include "one_gesture_advanced_form.h"

#include <exception>

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcGestureForm, "vantor.gesturesettings", QtWarningMsg)

namespace vantor {

namespace {

PresetThreshold sensitivityAt(int index)
{
    return PresetThreshold::values().value(index, PresetThreshold::medium);
}

MotionType motionTypeAt(int index)
{
    return MotionType::values().value(index, MotionType::auto_);
}

QCoro::Task<bool> attempt(QCoro::Task<bool> write)
{
    try {
        co_return co_await std::move(write);
    } catch (const std::exception &e) {
        qCWarning(lcGestureForm).noquote() << "Gesture settings not written:" << e.what();
    }
    co_return false;
}

} // namespace

OneGestureAdvancedForm::OneGestureAdvancedForm(QObject *parent) : SettingsDraft(parent)
{
    addField(
        sensitivityField, int(PresetThreshold(PresetThreshold::medium).index()),
        [](AppState &state) { return QVariant(state.oneModel()->gestureSensitivity().index()); },
        [](AppState &state, const QVariant &value) { state.oneModel()->setGestureSensitivity(sensitivityAt(value.toInt())); });
    // Stored for the body part the model holds when written.
    addField(
        motionTypeField, int(MotionType(MotionType::auto_).index()),
        [](AppState &state) {
            VantorOneModel *model = state.oneModel();
            return QVariant(model->getMotionType(model->bodyPart()).index());
        },
        [](AppState &state, const QVariant &value) {
            VantorOneModel *model = state.oneModel();
            model->setMotionType(model->bodyPart(), motionTypeAt(value.toInt()));
        });
    // Called at the start of a save, before any wait: the flag says which save it is.
    setTriedFirst(false, QStringLiteral("advanced gesture settings"));
    setSaveOperation([this](AppState &state) {
        return m_resetting ? _writeBothGroups(state) : state.saveVantorOneGestureAdvanced();
    });
}

QStringList OneGestureAdvancedForm::sensitivityNames()
{
    QStringList names;
    for (const PresetThreshold &preset : PresetThreshold::values())
        names.append(preset.displayName());
    return names;
}

QStringList OneGestureAdvancedForm::motionTypeNames()
{
    QStringList names;
    for (const MotionType &type : MotionType::values())
        names.append(type.displayName());
    return names;
}

QCoro::QmlTask OneGestureAdvancedForm::resetGestureSettings()
{
    return outcomeForQml(resetToDefaults());
}

QCoro::Task<SettingsDraft::SaveOutcome> OneGestureAdvancedForm::resetToDefaults()
{
    // Not while another write runs: its backup and trial record would hold
    // a write half-way.
    if (!appState() || isSaving() || appState()->isWriting())
        return refused();
    // A reset overwrites several settings at once: not without a backup
    // (the app tells why when it cannot be saved).
    if (!appState()->backUpBeforeReset(false, QStringLiteral("before resetting the gesture settings")))
        return refused();
    // Tried like a save: the device's settings are recorded before the model changes.
    if (!prepareTrial())
        return refused();
    VantorOneModel *model = appState()->oneModel();
    model->setBodyPart(BodyPart::auto_);
    model->setGestureSpeed(250.0);
    model->setMotionType(BodyPart::auto_, model->getDefaultMotionType());
    model->setGestureSensitivity(PresetThreshold::medium);
    model->setGestureBehavior(GestureBehavior::simple);
    // Saved and working values become the reset ones while they are
    // written; a failed write shows what the device holds again.
    reload();
    m_resetting = true;
    QCoro::Task<SaveOutcome> running = saveChanges();
    m_resetting = false;
    return reloadWhenFailed(this, std::move(running));
}

QCoro::Task<bool> OneGestureAdvancedForm::_writeBothGroups(AppState &state)
{
    // The first failed write ends the reset, like every chain of writes: the
    // model is then back at what the device holds, and the second group
    // would only send that.
    // Named results: g++ 12 mishandles a temporary with a destructor in a co_await condition.
    const bool gesture = co_await attempt(state.saveVantorOneGesture());
    if (!gesture)
        co_return false;
    const bool advanced = co_await attempt(state.saveVantorOneGestureAdvanced());
    co_return advanced;
}

} // namespace vantor
