#ifndef OHMIX_SCRIPT_PRINTER_H
#define OHMIX_SCRIPT_PRINTER_H

#include <QFont>
#include <QString>

class QPrinter;

// Prints a script as plain text (never read as markup) in the page's font at
// 10 points, inside a 2 cm margin, with the page number under each page's
// body on the right. Returns the number of pages printed.
int PrintScript(QPrinter& printer, const QString& text, const QFont& pageFont);

#endif
