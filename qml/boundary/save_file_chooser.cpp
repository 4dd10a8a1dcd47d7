/*
 * Builds a non-blocking Qt Widgets save dialog on demand and hands the chosen file to a QML
 * callback as a URL. available() guards every call, since QFileDialog needs a QApplication rather
 * than a plain QGuiApplication.
 */
#include "save_file_chooser.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QUrl>
#include <QWindow>

namespace {
Q_LOGGING_CATEGORY(lcSaveFile, "vantor.savefile")
} // namespace

namespace vantor::qml {

SaveFileChooser::SaveFileChooser(QObject *parent)
    : QObject(parent)
{
}

bool SaveFileChooser::available() const
{
    // The cast fails when the application object is only a QGuiApplication or QCoreApplication.
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

void SaveFileChooser::choose(const QString &title, const QStringList &nameFilters, const QString &defaultSuffix,
                             const QJSValue &onChosen)
{
    if (!available())
        return;
    QWindow *over = QGuiApplication::focusWindow();
    // There is no parent widget in a QML app, so the dialog has none; WA_DeleteOnClose frees it
    // once it closes.
    auto *dialog = new QFileDialog(nullptr, title,
                                   QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(nameFilters);
    dialog->setDefaultSuffix(defaultSuffix);
    dialog->setWindowModality(Qt::ApplicationModal);
    // Kept above the app's window by window managers that stack dialogs.
    dialog->winId();
    if (over && dialog->windowHandle())
        dialog->windowHandle()->setTransientParent(over);
    // The callback is copied into the lambda so it stays valid after choose returns; a value that
    // is not callable makes the selection a no-op.
    QJSValue callback = onChosen;
    connect(dialog, &QFileDialog::fileSelected, this, [callback](const QString &file) mutable {
        qCDebug(lcSaveFile) << "chosen" << file;
        if (callback.isCallable())
            callback.call({QUrl::fromLocalFile(file).toString()});
    });
    connect(dialog, &QFileDialog::rejected, this, [] { qCDebug(lcSaveFile) << "cancelled"; });
    // open() returns at once; the outcome arrives only through the two connected signals.
    dialog->open();
}

} // namespace vantor::qml
