/*
 * Gesture selection screen: a fixed short list of quick actions in five titled sections, and a
 * check whether the working action lies outside them. The action itself is the inherited "action"
 * field of OneGestureActionDraft.
 */
#include "one_gesture_selection_form.h"

#include <QCoreApplication>

namespace vantor {

namespace {

struct QuickSection {
    const char *title;
    QStringList actions;
};

const QList<QuickSection> &sections()
{
    // Built once; titles are only marked here and translated in quickSections().
    static const QList<QuickSection> list{
            {QT_TRANSLATE_NOOP("ActionSections", "No Action"), {QStringLiteral("None")}},
            {QT_TRANSLATE_NOOP("ActionSections", "Mouse"), {QStringLiteral("Left Click"), QStringLiteral("Right Click"), QStringLiteral("Left Hold")}},
            {QT_TRANSLATE_NOOP("ActionSections", "Letters"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
            {QT_TRANSLATE_NOOP("ActionSections", "Numbers"), {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}},
            {QT_TRANSLATE_NOOP("ActionSections", "Special"), {QStringLiteral("Enter"), QStringLiteral("Space")}},
    };
    return list;
}

} // namespace

OneGestureSelectionForm::OneGestureSelectionForm(QObject *parent) : OneGestureActionDraft(parent) { }

QVariantList OneGestureSelectionForm::quickSections()
{
    QVariantList result;
    for (const QuickSection &section : sections()) {
        result.append(QVariantMap{{QStringLiteral("title"), QCoreApplication::translate("ActionSections", section.title)},
                                  {QStringLiteral("actions"), section.actions}});
    }
    return result;
}

// All quick actions in section order: 1 + 3 + 3 + 3 + 2 = 12 names.
QStringList OneGestureSelectionForm::quickActions()
{
    QStringList actions;
    for (const QuickSection &section : sections())
        actions += section.actions;
    return actions;
}

bool OneGestureSelectionForm::isCustom(const QString &action)
{
    // The list is rebuilt on each call; "B" is a quick choice, while "D", "F5" or an empty text
    // count as custom.
    return !quickActions().contains(action);
}

bool OneGestureSelectionForm::isCustomSelection() const
{
    // Reads the working value, so it follows valuesChanged rather than the saved action.
    return isCustom(value(actionField).toString());
}

} // namespace vantor
