#pragma once

#include <memory>

#include <QImage>
#include <QLocale>
#include <QPageSize>

#include "setup_sheet.h"

class QPagedPaintDevice;
class QTextDocument;

namespace vantor {

// The locale the system's paper size follows: LC_ALL, else LC_PAPER, else LANG.
QLocale paperLocale();

// Letter where the locale measures in inches (the United States), A4 elsewhere.
QPageSize setupSheetPageSize(const QLocale &locale = paperLocale());

// A file name for `title` that FAT and exFAT accept: no "\/:*?"<>|", no
// control characters, no trailing dot or space ("Setup Sheet - Vantor One").
QString safeFileName(const QString &title);

// The sheet as a document in readable type (12 pt text, 20 pt title), one
// "label: text" paragraph per line, so that it reads the same printed, as a
// PDF and turned back into text. Needs a QGuiApplication (fonts).
std::unique_ptr<QTextDocument> setupSheetDocument(const SetupSheet &sheet);

// Prints the sheet on a printer or a PDF writer, paginated for its page size.
void printSetupSheet(const SetupSheet &sheet, QPagedPaintDevice &device);

// Writes the sheet as a PDF file; false (with the reason) when it cannot.
bool writeSetupSheetPdf(const SetupSheet &sheet, const QString &file, const QPageSize &pageSize, QString *whyNot);

// Page `page` (from 0) as a picture on a white page, for the screenshots.
QImage setupSheetPageImage(const SetupSheet &sheet, const QPageSize &pageSize, int page = 0, int dpi = 96);

} // namespace vantor
