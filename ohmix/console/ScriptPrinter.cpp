/*
 * Lays the script out once as a plain-text document against the printer, then paints it page by
 * page, sliding a body-tall window down the layout and numbering each page.
 */
#include "ScriptPrinter.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

int PrintScript(QPrinter& printer, const QString& text, const QFont& pageFont)
{
    QPainter painter;
    // No page is printed, and 0 is returned, when painting on the printer cannot start.
    if (!painter.begin(&printer))
        return 0;
    // Two centimetres in device pixels, dots per inch times 2 / 2.54; at 600 dpi that is 472.
    const int margin = static_cast<int>(printer.logicalDpiY() * 2 / 2.54);
    const QRect body(QPoint(margin, margin),
                     QPoint(printer.width() - margin - 1, printer.height() - margin - 1));
    QFont font(pageFont);
    font.setPointSize(10);

    QTextDocument document;
    // Laid out in the printer's units, so the text width and heights compare with the body's.
    document.documentLayout()->setPaintDevice(&printer);
    document.setDefaultFont(font);
    document.setPlainText(text);
    document.setTextWidth(body.width());
    const qreal textHeight = document.size().height();

    painter.setFont(font);
    const int ascent = painter.fontMetrics().ascent();
    int page = 1;
    for (;;) {
        const QRectF view(0, (page - 1) * body.height(), body.width(), body.height());
        painter.save();
        // Moves the page's slice of the document to the body's top left corner.
        painter.translate(body.left(), body.top() - view.top());
        document.drawContents(&painter, view);
        painter.restore();

        const QString number = QString::number(page);
        painter.drawText(body.right() - painter.fontMetrics().horizontalAdvance(number),
                         body.bottom() + ascent + 5, number);
        // Stops once the pages so far cover the text's height; page 1 is always printed.
        if (page * body.height() >= textHeight)
            break;
        printer.newPage();
        ++page;
    }
    painter.end();
    return page;
}
