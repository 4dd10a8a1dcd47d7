#pragma once

#include <functional>

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

#include "vantor_connect_model.h"
#include "vantor_one_model.h"

namespace vantor {

// A plain-language summary of what a device does, for the person who sets it
// up and for those who help: each host by its name, what each movement or
// switch does in words, the tracers, sensitivity and timings, and the
// device's name, serial number, firmware and the date. The headings and
// sentences are in the app's language (QCoreApplication::translate); the
// devices' own names (actions, keys, inputs, choices) go through nameText.
struct SetupSheet {
    struct Line {
        QString label; // "Double gesture"
        QString text; // "types the letter Z"
    };
    struct Section {
        QString heading;
        QList<Line> lines;
    };
    QString title; // "Setup Sheet: Vantor One"
    QString deviceName; // "Vantor One", at the head of every page
    QList<Line> identity; // device name, serial number, firmware, date (in the locale's short format)
    QList<Section> sections;
};

// Turns a device's own name ("Left Click", "Head") into the text shown; the
// command line keeps them English, the app translates them.
using NameText = std::function<QString(const QString &)>;

struct SetupSheetOptions {
    QDate date = QDate::currentDate();
    QLocale locale; // numbers and the date in its format; the default locale unless set
    NameText nameText; // none: the names as the device has them
};

SetupSheet setupSheet(const VantorOneModel &model, const SetupSheetOptions &options = {});
SetupSheet setupSheet(const VantorConnectModel &model, const SetupSheetOptions &options = {});

// The sheet as plain text: the title, the identity lines, then each section
// under its heading with "label: text" lines.
QString setupSheetText(const SetupSheet &sheet);

} // namespace vantor
