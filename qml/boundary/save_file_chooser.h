#pragma once

#include <QJSValue>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace vantor::qml {

// The save dialog of Qt Widgets, for QML: Qt Quick's own save dialog (shown
// where the desktop offers none) only saves over a file picked from its
// list, while a person mostly types a new name. The widgets dialog needs a
// QApplication: the app has one, offscreen tools and tests do not
// (`available` is false there and the Qt Quick dialog is used).
class SaveFileChooser : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool available READ available CONSTANT)
public:
    explicit SaveFileChooser(QObject *parent = nullptr);

    bool available() const;

    // Shows the dialog (modal to the app's windows, not blocking); calls
    // onChosen with the file's URL once a name is given, nothing on cancel.
    // nameFilters as in Qt's file dialogs ("PDF files (*.pdf)"); the suffix
    // is added to a name typed without one.
    Q_INVOKABLE void choose(const QString &title, const QStringList &nameFilters, const QString &defaultSuffix,
                            const QJSValue &onChosen);
};

} // namespace vantor::qml
