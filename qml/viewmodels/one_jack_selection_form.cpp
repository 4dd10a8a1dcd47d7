/*
 * Edits the switch activation of one jack gesture as a single draft field that holds the
 * JackActivation index. The field's reader and writer go through currentActivation and
 * setActivation, keyed by m_gestureIndex, and saving writes the jack actions group.
 */
#include "one_jack_selection_form.h"

#include "one_jack_actions.h"

namespace vantor {

OneJackSelectionForm::OneJackSelectionForm(QObject *parent) : SettingsDraft(parent)
{
    // Read and written synchronously, so the gesture index is this form's current one.
    addField(
        activationField, int(JackActivation(JackActivation::none).index()),
        [this](AppState &state) { return QVariant(currentActivation(*state.oneModel(), m_gestureIndex).index()); },
        [this](AppState &state, const QVariant &value) {
            // An index outside JackActivation::values() becomes None, so a bad value from QML
            // never writes an undefined activation.
            setActivation(*state.oneModel(), m_gestureIndex,
                          JackActivation::values().value(value.toInt(), JackActivation::none));
        });
    setSaveOperation([](AppState &state) { return state.saveVantorOneJackActions(); });
}

void OneJackSelectionForm::setGestureIndex(int index)
{
    if (m_gestureIndex == index)
        return;
    m_gestureIndex = index;
    // Rereads both the saved and working values for the new gesture, so an unsaved edit made for
    // the previous gesture is dropped. While a save runs, this reread does nothing.
    reload();
    Q_EMIT gestureIndexChanged();
}

QString OneJackSelectionForm::title() const
{
    return jackGestureTitle(m_gestureIndex);
}

QStringList OneJackSelectionForm::activationNames()
{
    QStringList names;
    for (const JackActivation &activation : JackActivation::values())
        names.append(activation.displayName());
    return names;
}

JackActivation OneJackSelectionForm::currentActivation(const VantorOneModel &model, int gestureIndex)
{
    switch (gestureIndex) {
    case 1:
        return model.jackDoubleActivation();
    case 2:
        return model.jackTripleActivation();
    // Every index except 1 and 2, including negative ones, reads the single gesture, which matches
    // jackGestureTitle. setActivation below writes nothing for those indices.
    default:
        return model.jackSingleActivation();
    }
}

void OneJackSelectionForm::setActivation(VantorOneModel &model, int gestureIndex, JackActivation activation)
{
    switch (gestureIndex) {
    case 0:
        model.setJackSingleActivation(activation);
        break;
    case 1:
        model.setJackDoubleActivation(activation);
        break;
    case 2:
        model.setJackTripleActivation(activation);
        break;
    default:
        break;
    }
}

} // namespace vantor
