#include "ConsoleCharacters.h"

#include "Scanner.h"

namespace {
bool takenByConsole(char32_t c)
{
    return c == u'\n' || c == u'\t' || (c >= 32 && c <= 126) || (c >= 160 && c <= 255);
}

// "'é' (U+00E9)"; only the code for a character the console cannot show
// (its text is 8-bit) or one that shows nothing.
QString named(char32_t c)
{
    const QString code = "U+" + QString::number(c, 16).toUpper().rightJustified(4, u'0');
    return c >= 160 && c <= 255 ? QString("'%1' (%2)").arg(QChar(c), code) : code;
}

QString refusal(const QString& command, qsizetype at, char32_t c, const QString& why)
{
    const qsizetype line = command.left(at).count(u'\n') + 1;
    return QString("Not run: line %1 holds %2, %3").arg(line).arg(named(c), why);
}
}

InterpreterCommand ToInterpreterCommand(const QString& command)
{
    for (qsizetype i = 0; i < command.size(); ++i) {
        char32_t c = command[i].unicode();
        if (command[i].isHighSurrogate() && i + 1 < command.size() && command[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(command[i], command[i + 1]);
        if (!takenByConsole(c))
            return {{}, refusal(command, i, c, "which the console does not take")};
    }
    std::string text = command.toLatin1().toStdString();
    // Latin-1 gives one byte per character: the offset is the character's.
    const std::size_t outside = ohmix_scan::firstByteOutsideStringsAndComments(text);
    if (outside != std::string::npos)
        return {{}, refusal(command, static_cast<qsizetype>(outside), static_cast<unsigned char>(text[outside]),
                            "which the language takes only in strings and comments")};
    return {std::move(text), {}};
}
