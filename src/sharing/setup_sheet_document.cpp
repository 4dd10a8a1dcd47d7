#include "setup_sheet_document.h"

#include <functional>

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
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

// The layout works in 96 dpi pixels.
constexpr double layoutDpi = 96.0;

// Lays the document out on pages of `pageSize` (layout pixels) and moves a
// section to the next page where it would leave its heading, or a few of its
// lines, apart from the rest while it fits on one page.
void paginate(QTextDocument &document, const QSizeF &pageSize, const SetupSheet &sheet)
{
    // The sections' headings follow the title and the identity lines, in order.
    QStringList headings;
    for (const SetupSheet::Section &section : sheet.sections)
        headings << section.heading;
    const auto isHeading = [&headings](const QTextBlock &block) { return headings.contains(block.text()); };
    document.setDocumentMargin(marginPoints * layoutDpi / 72.0);
    document.setPageSize(pageSize);
    const double pageHeight = pageSize.height();
    const double contentHeight = pageHeight - 2 * document.documentMargin();
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    const auto pageOf = [&](const QTextBlock &block, bool bottom) {
        const QRectF rect = layout->blockBoundingRect(block);
        // A block reaching into the bottom margin goes on the next page.
        return int((bottom ? rect.bottom() - 1 + document.documentMargin() : rect.top()) / pageHeight);
    };
    // Past the title and identity lines, which all fit on the first page.
    QTextBlock block = document.begin();
    for (int skip = 0; skip < 1 + int(sheet.identity.size()) && block.isValid(); ++skip)
        block = block.next();
    for (; block.isValid(); block = block.next()) {
        if (!isHeading(block))
            continue;
        QTextBlock last = block;
        while (last.next().isValid() && !isHeading(last.next()) && !last.next().text().isEmpty())
            last = last.next();
        const double height = layout->blockBoundingRect(last).bottom() - layout->blockBoundingRect(block).top();
        if (pageOf(block, false) == pageOf(last, true) || height > contentHeight)
            continue;
        QTextBlockFormat format = block.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(block).setBlockFormat(format);
    }
}

// Every page: the document's part for it, and a head line with the device's
// name and the page's number.
void paintPages(QTextDocument &document, const SetupSheet &sheet, QPainter &painter, const QSizeF &pageSize,
                const std::function<void()> &newPage, int onlyPage = -1)
{
    const int pages = document.pageCount();
    const double margin = document.documentMargin();
    QFont headFont = document.defaultFont();
    // In layout pixels: a size in points would follow the device's resolution, not the painter's scale.
    headFont.setPixelSize(qRound(bodyPoints * 0.8 * layoutDpi / 72.0));
    for (int page = 0; page < pages; ++page) {
        if (onlyPage >= 0 && page != onlyPage)
            continue;
        if (onlyPage < 0 && page > 0)
            newPage();
        painter.save();
        painter.translate(0, -page * pageSize.height());
        document.drawContents(&painter, QRectF(QPointF(0, page * pageSize.height()), pageSize));
        painter.restore();
        painter.save();
        painter.setFont(headFont);
        painter.setPen(Qt::black);
        const QString head = QCoreApplication::translate("SetupSheet", "%1, page %2 of %3")
                                     .arg(sheet.deviceName).arg(page + 1).arg(pages);
        painter.drawText(QRectF(margin, margin * 0.35, pageSize.width() - 2 * margin, margin * 0.5),
                         Qt::AlignRight | Qt::AlignVCenter, head);
        painter.restore();
    }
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
    QPainter painter(&device);
    const QRectF paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const double scaleX = device.logicalDpiX() / layoutDpi;
    const double scaleY = device.logicalDpiY() / layoutDpi;
    painter.scale(scaleX, scaleY);
    const QSizeF pageSize(paint.width() / scaleX, paint.height() / scaleY);
    paginate(*document, pageSize, sheet);
    paintPages(*document, sheet, painter, pageSize, [&device] { device.newPage(); });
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
    const QSizeF points = pageSize.size(QPageSize::Point);
    const QSizeF pagePixels = points * (layoutDpi / 72.0);
    paginate(*document, pagePixels, sheet);

    const double scale = dpi / layoutDpi;
    QImage image((pagePixels * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    if (page < 0 || page >= document->pageCount())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    paintPages(*document, sheet, painter, pagePixels, [] {}, page);
    return image;
}

} // namespace vantor
