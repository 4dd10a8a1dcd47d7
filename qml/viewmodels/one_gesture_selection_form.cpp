#include "one_gesture_selection_form.h"

namespace vantor {

namespace {

struct QuickSection {
    const char *title;
    QStringList actions;
};

const QList<QuickSection> &sections()
{
    static const QList<QuickSection> list{
            {"No Action", {QStringLiteral("None")}},
            {"Mouse", {QStringLiteral("Left Click"), QStringLiteral("Right Click"), QStringLiteral("Left Hold")}},
            {"Letters", {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
            {"Numbers", {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}},
            {"Special", {QStringLiteral("Enter"), QStringLiteral("Space")}},
    };
    return list;
}

} // namespace

OneGestureSelectionForm::OneGestureSelectionForm(QObject *parent) : OneGestureActionDraft(parent) { }

QVariantList OneGestureSelectionForm::quickSections()
{
    QVariantList result;
    for (const QuickSection &section : sections()) {
        result.append(QVariantMap{{QStringLiteral("title"), QString::fromLatin1(section.title)},
                                  {QStringLiteral("actions"), section.actions}});
    }
    return result;
}

QStringList OneGestureSelectionForm::quickActions()
{
    QStringList actions;
    for (const QuickSection &section : sections())
        actions += section.actions;
    return actions;
}

bool OneGestureSelectionForm::isCustom(const QString &action)
{
    return !quickActions().contains(action);
}

bool OneGestureSelectionForm::isCustomSelection() const
{
    return isCustom(value(actionField).toString());
}

} // namespace vantor
