#pragma once

#include <memory>

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "app_state.h"

namespace vantor {

struct SetupSheet; // setup_sheet.h: only this view model's source uses the sharing library

// What the Device screen hands out about the linked device: the setup sheet
// (shown, printed through the system's print dialog or saved as PDF) and the
// support report (shown in full, then copied or saved). Both are made from
// the model, which holds what the device confirmed.
class DeviceSharing : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vantor::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(bool forConnect READ forConnect WRITE setForConnect NOTIFY appStateChanged)
    // The sheet as text, in the app's language, as prepareSheet() made it.
    Q_PROPERTY(QString sheetText READ sheetText NOTIFY sheetChanged)
    Q_PROPERTY(QString sheetTitle READ sheetTitle NOTIFY sheetChanged)
    // The report exactly as copyReport() and saveReport() hand it on.
    Q_PROPERTY(QString reportText READ reportText NOTIFY reportChanged)
    // Whether the system's print dialog can be shown (the app runs with one).
    Q_PROPERTY(bool canPrint READ canPrint CONSTANT)
public:
    explicit DeviceSharing(QObject *parent = nullptr);

    AppState *appState() const { return m_appState; }
    void setAppState(AppState *appState);
    bool forConnect() const { return m_forConnect; }
    void setForConnect(bool forConnect);
    QString sheetText() const;
    QString sheetTitle() const;
    QString reportText() const { return m_report; }
    bool canPrint() const;

    // Makes the sheet from the model as it is now.
    Q_INVOKABLE void prepareSheet();
    // Writes the sheet as PDF to a path or a file URL; empty when written, else why not.
    Q_INVOKABLE QString saveSheetPdf(const QString &file);
    // Opens the system's print dialog for the sheet; printFinished tells how it ended.
    Q_INVOKABLE void printSheet();

    // Makes the report from the model and this run's diagnostic lines.
    Q_INVOKABLE void prepareReport();
    Q_INVOKABLE void copyReport();
    // Writes the report to a path or a file URL; empty when written, else why not.
    Q_INVOKABLE QString saveReport(const QString &file);

Q_SIGNALS:
    void appStateChanged();
    void sheetChanged();
    void reportChanged();
    void printFinished(bool printed);

private:
    QPointer<AppState> m_appState;
    bool m_forConnect = false;
    std::shared_ptr<const SetupSheet> m_sheet;
    QString m_report;
};

// The sheet of the linked device of that kind, in the app's language; its
// numbers and date in the locale's format.
SetupSheet deviceSetupSheet(const AppState &appState, bool forConnect, const QLocale &locale = QLocale());
// The support report of the linked device of that kind.
QString deviceSupportReport(AppState &appState, bool forConnect);

} // namespace vantor
