#include "one_jack_advanced_form.h"

#include "duration_text.h"

namespace vantor {

OneJackAdvancedForm::OneJackAdvancedForm(QObject *parent) : SettingsDraft(parent)
{
    addField(
        shortField, 100.0, [](AppState &state) { return QVariant(state.oneModel()->jackShortSwitchDuration()); },
        [](AppState &state, const QVariant &value) { state.oneModel()->setJackShortSwitchDuration(value.toDouble()); });
    addField(
        longField, 1000.0, [](AppState &state) { return QVariant(state.oneModel()->jackLongSwitchDuration()); },
        [](AppState &state, const QVariant &value) { state.oneModel()->setJackLongSwitchDuration(value.toDouble()); });
    setSaveOperation([](AppState &state) { return state.saveVantorOneJackDurations(); });
}

QString OneJackAdvancedForm::shortText() const
{
    return DurationText::grouped(value(shortField).toDouble());
}

QString OneJackAdvancedForm::longText() const
{
    return DurationText::grouped(value(longField).toDouble());
}

QCoro::QmlTask OneJackAdvancedForm::resetJackSettings()
{
    return outcomeForQml(resetToDefaults());
}

QCoro::Task<SettingsDraft::SaveOutcome> OneJackAdvancedForm::resetToDefaults()
{
    if (!appState() || isSaving())
        return refused();
    // A reset overwrites several settings at once: not without a backup
    // (the app tells why when it cannot be saved).
    if (!appState()->backUpBeforeReset(false, QStringLiteral("before resetting the jack settings")))
        return refused();
    VantorOneModel *model = appState()->oneModel();
    model->setJackSingleActivation(JackActivation::shortPress);
    model->setJackDoubleActivation(JackActivation::none);
    model->setJackTripleActivation(JackActivation::none);
    model->setJackShortSwitchDuration(100.0);
    model->setJackLongSwitchDuration(1000.0);
    // Saved and working values become the reset ones while they are
    // written; a failed write shows what the device holds again.
    reload();
    return reloadWhenFailed(this, saveChanges());
}

} // namespace vantor
