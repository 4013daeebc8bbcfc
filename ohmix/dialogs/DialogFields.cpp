#include "DialogFields.h"

#include <cmath>

#include <QComboBox>
#include <QLocale>
#include <QRegularExpression>

#include "UserDialogs.h"

namespace {

QLocale StrictC()
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    return c;
}

} // namespace

bool ReadReal(const QString& text, double& value)
{
    bool ok = false;
    const double read = StrictC().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

bool ReadNonNegativeReal(const QString& text, double& value)
{
    double read = 0.0;
    if (!ReadReal(text, read) || read < 0.0)
        return false;
    value = read;
    return true;
}

bool ReadPositiveReal(const QString& text, double& value)
{
    double read = 0.0;
    if (!ReadReal(text, read) || read <= 0.0)
        return false;
    value = read;
    return true;
}

bool ReadRealInRange(const QString& text, double low, double high, double& value)
{
    double read = 0.0;
    if (!ReadReal(text, read) || read < low || read > high)
        return false;
    value = read;
    return true;
}

bool ReadInt(const QString& text, int& value)
{
    bool ok = false;
    const int read = StrictC().toInt(text.trimmed(), &ok);
    if (!ok)
        return false;
    value = read;
    return true;
}

bool ReadNonNegativeInt(const QString& text, int& value)
{
    int read = 0;
    if (!ReadInt(text, read) || read < 0)
        return false;
    value = read;
    return true;
}

bool ReadIdentifier(const QString& text, std::string& quoted)
{
    static const QRegularExpression rule(QRegularExpression::anchoredPattern("[A-Z0-9]{1,2}"));
    if (!rule.match(text).hasMatch())
        return false;
    quoted = "'" + text.leftJustified(2, ' ').toStdString() + "'";
    return true;
}

QString ShowReal(double value) { return QString::number(value, 'g', 6); }

QString ShowInt(int value) { return QString::number(value, 10); }

QString ShowIdentifier(const std::string& quoted)
{
    const QString text = FromRecordText(quoted);
    return text.mid(1, text.size() - 2).trimmed();
}

QString FromRecordText(const std::string& text) { return QString::fromLatin1(text.c_str()); }

bool ToRecordText(const QString& text, std::string& out)
{
    for (const QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    out = text.toLatin1().toStdString();
    return true;
}

void ShowCode(QComboBox* box, int code, int offset) { box->setCurrentIndex(code - offset); }

int ReadCode(const QComboBox* box, int recordCode, int offset)
{
    return box->currentIndex() < 0 ? recordCode : box->currentIndex() + offset;
}

void FireWarning(const QString& message) { Dialogs().warning(nullptr, "Irregular Input", message); }
