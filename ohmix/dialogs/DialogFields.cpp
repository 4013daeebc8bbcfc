/*
 * Keeps each field's original text and value as two dynamic properties on the QLineEdit itself and
 * builds every reader on them. KeptValue hands back the stored value only while the text is
 * unchanged; the Read functions return that value, or else parse the trimmed text in a strict C
 * locale and apply their own test. The Show functions format a value and fill the edit through
 * FillField in one step. The combo and check box helpers map record codes and statuses to widget
 * states and back, keeping the record's code where no entry is shown and its status where the box
 * is left as shown.
 */
#include "DialogFields.h"

#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>

#include "UserDialogs.h"

namespace {

// The edit's memory, kept with the edit itself.
const char* const FilledText = "filledText";
const char* const FilledValue = "filledValue";

// The C locale reads '.' as the decimal point whatever the user's locale, and group separators are
// refused on top of that.
QLocale StrictC()
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    return c;
}

} // namespace

void FillField(QLineEdit* edit, const QString& text, const QVariant& value)
{
    edit->setText(text);
    // What the edit shows, after its maximum length has cut the text.
    edit->setProperty(FilledText, edit->text());
    // The value is stored as given, so its variant type decides which reader can take it back.
    edit->setProperty(FilledValue, value);
}

QVariant KeptValue(const QLineEdit* edit)
{
    const QVariant shown = edit->property(FilledText);
    // An edit never filled has no property, which gives an invalid result.
    if (!shown.isValid() || edit->text() != shown.toString())
        return QVariant();
    return edit->property(FilledValue);
}

bool LeftAsShown(const QLineEdit* edit) { return KeptValue(edit).isValid(); }

bool EitherChanged(const QLineEdit* a, const QLineEdit* b)
{
    return !LeftAsShown(a) || !LeftAsShown(b);
}

namespace {

// The kept value of a field left as shown, else the text read and judged
// by `accept`.
template <typename Accept>
bool ReadRealWhere(const QLineEdit* edit, double& value, Accept accept)
{
    const QVariant kept = KeptValue(edit);
    // Only a kept double counts; a field filled with an int value is parsed from its text instead.
    const bool asShown = kept.typeId() == QMetaType::Double;
    bool ok = asShown;
    const double read = asShown ? kept.toDouble() : StrictC().toDouble(edit->text().trimmed(), &ok);
    // Finiteness is checked on kept and parsed values alike, the caller's test only on parsed
    // ones.
    if (!ok || !std::isfinite(read) || (!asShown && !accept(read)))
        return false;
    value = read;
    return true;
}

template <typename Accept>
bool ReadIntWhere(const QLineEdit* edit, int& value, Accept accept)
{
    const QVariant kept = KeptValue(edit);
    // A kept int is returned with no test, not even the sign test of ReadNonNegativeInt.
    if (kept.typeId() == QMetaType::Int) {
        value = kept.toInt();
        return true;
    }
    bool ok = false;
    // Decimal and out-of-range texts make toInt fail: "2.0" and "99999999999" both give false.
    const int read = StrictC().toInt(edit->text().trimmed(), &ok);
    if (!ok || !accept(read))
        return false;
    value = read;
    return true;
}

} // namespace

bool ReadReal(const QLineEdit* edit, double& value)
{
    return ReadRealWhere(edit, value, [](double) { return true; });
}

bool ReadNonNegativeReal(const QLineEdit* edit, double& value)
{
    return ReadRealWhere(edit, value, [](double read) { return read >= 0.0; });
}

bool ReadPositiveReal(const QLineEdit* edit, double& value)
{
    return ReadRealWhere(edit, value, [](double read) { return read > 0.0; });
}

bool ReadRealInRange(const QLineEdit* edit, double low, double high, double& value)
{
    return ReadRealWhere(edit, value, [low, high](double read) { return read >= low && read <= high; });
}

bool ReadInt(const QLineEdit* edit, int& value)
{
    return ReadIntWhere(edit, value, [](int) { return true; });
}

bool ReadNonNegativeInt(const QLineEdit* edit, int& value)
{
    return ReadIntWhere(edit, value, [](int read) { return read >= 0; });
}

bool ReadIdentifier(const QLineEdit* edit, std::string& quoted)
{
    const QVariant kept = KeptValue(edit);
    // A kept identifier is the record's own quoted text, blanks and all.
    if (kept.typeId() == QMetaType::QByteArray) {
        quoted = kept.toByteArray().toStdString();
        return true;
    }
    // Anchored, so the whole text must match: lowercase letters, blanks, an empty text and three
    // characters are all refused.
    static const QRegularExpression rule(QRegularExpression::anchoredPattern("[A-Z0-9]{1,2}"));
    const QString text = edit->text();
    if (!rule.match(text).hasMatch())
        return false;
    // leftJustified pads on the right: "A" becomes "'A '", while "AB" stays "'AB'".
    quoted = "'" + text.leftJustified(2, ' ').toStdString() + "'";
    return true;
}

// Six significant digits: 1234567.0 shows as "1.23457e+06", which is why the readers return the
// kept value rather than this text.
QString ShowReal(double value) { return QString::number(value, 'g', 6); }

QString ShowInt(int value) { return QString::number(value, 10); }

QString ShowIdentifier(const std::string& quoted)
{
    const QString text = FromRecordText(quoted);
    // Drops the first and last characters, the quotes, then trims the blanks they enclosed.
    return text.mid(1, text.size() - 2).trimmed();
}

void ShowReal(QLineEdit* edit, double value) { FillField(edit, ShowReal(value), value); }

void ShowInt(QLineEdit* edit, int value) { FillField(edit, ShowInt(value), value); }

void ShowIdentifier(QLineEdit* edit, const std::string& quoted)
{
    // Kept as a QByteArray so that ReadIdentifier returns the quoted bytes unchanged.
    FillField(edit, ShowIdentifier(quoted), QByteArray::fromStdString(quoted));
}

// Reads up to the first NUL byte, each byte one character.
QString FromRecordText(const std::string& text) { return QString::fromLatin1(text.c_str()); }

bool ToRecordText(const QString& text, std::string& out)
{
    // Any character above 0xFF fails before out is touched.
    for (const QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    out = text.toLatin1().toStdString();
    return true;
}

// With offset 1, code 3 selects index 2.
void ShowCode(QComboBox* box, int code, int offset) { box->setCurrentIndex(code - offset); }

int ReadCode(const QComboBox* box, int recordCode, int offset)
{
    // Index 2 with offset 1 gives code 3; no entry (index -1) gives recordCode.
    return box->currentIndex() < 0 ? recordCode : box->currentIndex() + offset;
}

void ShowStatus(QCheckBox* box, int status) { box->setChecked(status != 0); }

int ReadStatus(const QCheckBox* box, int recordStatus)
{
    // A record status of 2 on a box still checked stays 2; clearing the box gives 0.
    if (box->isChecked() == (recordStatus != 0))
        return recordStatus;
    return box->isChecked() ? 1 : 0;
}

// Shown without a parent widget.
void FireWarning(const QString& message) { Dialogs().warning(nullptr, "Irregular Input", message); }
