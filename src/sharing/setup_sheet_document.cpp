#include "setup_sheet_document.h"

#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

namespace vantor {

namespace {

constexpr int bodyPoints = 12;
// The page's margin, as QTextDocument::print() leaves it (2 cm) around the text.
constexpr double marginPoints = 72.0 * 2.0 / 2.54;

QString html(const SetupSheet &sheet)
{
    const auto line = [](const SetupSheet::Line &l) {
        return QStringLiteral("<p style=\"margin-top:2px; margin-bottom:2px\"><b>%1:</b> %2</p>\n")
                .arg(l.label.toHtmlEscaped(), l.text.toHtmlEscaped());
    };
    QString text = QStringLiteral("<h1 style=\"font-size:20pt\">%1</h1>\n").arg(sheet.title.toHtmlEscaped());
    for (const SetupSheet::Line &l : sheet.identity)
        text += line(l);
    for (const SetupSheet::Section &section : sheet.sections) {
        text += QStringLiteral("<h2 style=\"font-size:15pt; margin-top:14px; margin-bottom:4px\">%1</h2>\n")
                        .arg(section.heading.toHtmlEscaped());
        for (const SetupSheet::Line &l : section.lines)
            text += line(l);
    }
    return text;
}

} // namespace

QLocale paperLocale()
{
    for (const char *variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
        const QString name = qEnvironmentVariable(variable).section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
        if (!name.isEmpty())
            return QLocale(name);
    }
    return QLocale::system();
}

QString safeFileName(const QString &title)
{
    QString name;
    for (const QChar c : title) {
        if (c == QLatin1Char(':'))
            name += QStringLiteral(" -");
        else if (c.unicode() < 0x20 || QStringLiteral("\\/*?\"<>|").contains(c))
            name += QLatin1Char('_');
        else
            name += c;
    }
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("_") : name;
}

QPageSize setupSheetPageSize(const QLocale &locale)
{
    return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4);
}

std::unique_ptr<QTextDocument> setupSheetDocument(const SetupSheet &sheet)
{
    auto document = std::make_unique<QTextDocument>();
    QFont font = document->defaultFont();
    font.setPointSize(bodyPoints);
    // Spacing turns off ligatures, so that the PDF's text copies and searches
    // as typed ("Office", not the "ffi" ligature).
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.1);
    document->setDefaultFont(font);
    document->setMetaInformation(QTextDocument::DocumentTitle, sheet.title);
    document->setHtml(html(sheet));
    return document;
}

void printSetupSheet(const SetupSheet &sheet, QPagedPaintDevice &device)
{
    const auto document = setupSheetDocument(sheet);
    document->print(&device);
}

bool writeSetupSheetPdf(const SetupSheet &sheet, const QString &file, const QPageSize &pageSize, QString *whyNot)
{
    QPdfWriter writer(file);
    writer.setTitle(sheet.title);
    writer.setCreator(QStringLiteral("Vantor Setup"));
    writer.setPageSize(pageSize);
    // The document keeps its own 2 cm margin when printed.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    printSetupSheet(sheet, writer);
    // QPdfWriter reports no failure of its own: check that the file is there.
    QFile written(file);
    if (!written.exists() || written.size() == 0) {
        if (whyNot)
            *whyNot = QStringLiteral("Cannot write %1").arg(file);
        return false;
    }
    return true;
}

QImage setupSheetPageImage(const SetupSheet &sheet, const QPageSize &pageSize, int page, int dpi)
{
    const auto document = setupSheetDocument(sheet);
    // The layout works in 96 dpi pixels; the picture scales them to dpi.
    constexpr double layoutDpi = 96.0;
    const QSizeF points = pageSize.size(QPageSize::Point);
    const QSizeF pagePixels = points * (layoutDpi / 72.0);
    const double margin = marginPoints * layoutDpi / 72.0;
    document->setDocumentMargin(margin);
    document->setPageSize(pagePixels);

    const double scale = dpi / layoutDpi;
    QImage image((pagePixels * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    if (page < 0 || page >= document->pageCount())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    painter.translate(0, -page * pagePixels.height());
    document->drawContents(&painter, QRectF(QPointF(0, page * pagePixels.height()), pagePixels));
    return image;
}

} // namespace vantor
