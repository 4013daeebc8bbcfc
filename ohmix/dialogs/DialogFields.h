#ifndef OHMIX_DIALOGS_DIALOGFIELDS_H
#define OHMIX_DIALOGS_DIALOGFIELDS_H

#include <string>

#include <QString>
#include <QVariant>

class QCheckBox;
class QComboBox;
class QLineEdit;

// A field remembers what it was filled with: the value and the text that
// showed it. While its text stands as shown, reading the field gives that
// value back whole, although a real shows six digits, an identifier loses
// its blanks and an edit cuts a text to its maximum length: an OK on fields
// the user left alone gives the record back bit for bit. A field left as
// shown is not checked again: the record it came from is taken as it is
// (a negative reactance, a negative controlled bus). Only a text the user
// changed is read and checked for its form.
void FillField(QLineEdit* edit, const QString& text, const QVariant& value);
// The value the edit was filled with while it still shows that text; an
// invalid variant once the text changed, or when it was never filled.
QVariant KeptValue(const QLineEdit* edit);
// Whether the edit still shows the text it was filled with.
bool LeftAsShown(const QLineEdit* edit);
// Whether a check between the two fields is made: not when both were left
// as shown, else against the values both hold.
bool EitherChanged(const QLineEdit* a, const QLineEdit* b);

// The field forms of the property dialogs. Numbers are read in the C locale
// with group separators refused ("10,000" fails), must be finite (no "inf"
// or "nan"), and an empty text fails. Each reader stores its value only on
// success; a field left as shown gives its kept value, unchecked but for
// being finite.
bool ReadReal(const QLineEdit* edit, double& value);
bool ReadNonNegativeReal(const QLineEdit* edit, double& value);
bool ReadPositiveReal(const QLineEdit* edit, double& value);
// low <= value <= high.
bool ReadRealInRange(const QLineEdit* edit, double low, double high, double& value);
// Base 10, no decimals ("2.0" fails).
bool ReadInt(const QLineEdit* edit, int& value);
bool ReadNonNegativeInt(const QLineEdit* edit, int& value);
// One or two characters, each A-Z or 0-9, nothing stripped or converted;
// stored padded with blanks to two and quoted: "1" -> "'1 '".
bool ReadIdentifier(const QLineEdit* edit, std::string& quoted);

// How fields are shown: reals 'g' with precision 6, integers base 10,
// identifiers without their quotes and outer blanks ("' 1'" shows "1").
QString ShowReal(double value);
QString ShowInt(int value);
QString ShowIdentifier(const std::string& quoted);
// Fill an edit with a real, an integer or a quoted identifier, remembering it.
void ShowReal(QLineEdit* edit, double value);
void ShowInt(QLineEdit* edit, int value);
void ShowIdentifier(QLineEdit* edit, const std::string& quoted);
// A record text (8-bit, Latin-1) for a widget, and back. ToRecordText is
// false for characters that Latin-1 cannot hold.
QString FromRecordText(const std::string& text);
bool ToRecordText(const QString& text, std::string& out);

// Coded fields: the combo box shows entry code - offset; a combo box
// showing no entry keeps the record's code.
void ShowCode(QComboBox* box, int code, int offset);
int ReadCode(const QComboBox* box, int recordCode, int offset);
// Status fields: checked for a status other than 0. A box left as shown
// keeps the record's status, else it reads 1 checked and 0 cleared.
void ShowStatus(QCheckBox* box, int status);
int ReadStatus(const QCheckBox* box, int recordStatus);

// The "Irregular Input" warning of the element dialogs.
void FireWarning(const QString& message);

#endif
