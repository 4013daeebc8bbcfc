#ifndef OHMIX_DIALOGS_DIALOGFIELDS_H
#define OHMIX_DIALOGS_DIALOGFIELDS_H

#include <string>

#include <QString>

class QComboBox;

// The field forms of the property dialogs. Numbers are read in the C locale
// with group separators refused ("10,000" fails), must be finite (no "inf"
// or "nan"), and an empty text fails. Each reader stores its value only on
// success.
bool ReadReal(const QString& text, double& value);
bool ReadNonNegativeReal(const QString& text, double& value);
bool ReadPositiveReal(const QString& text, double& value);
// low <= value <= high.
bool ReadRealInRange(const QString& text, double low, double high, double& value);
// Base 10, no decimals ("2.0" fails).
bool ReadInt(const QString& text, int& value);
bool ReadNonNegativeInt(const QString& text, int& value);
// One or two characters, each A-Z or 0-9, nothing stripped or converted;
// stored padded with blanks to two and quoted: "1" -> "'1 '".
bool ReadIdentifier(const QString& text, std::string& quoted);

// How fields are shown: reals 'g' with precision 6, integers base 10,
// identifiers without their quotes and outer blanks ("' 1'" shows "1").
QString ShowReal(double value);
QString ShowInt(int value);
QString ShowIdentifier(const std::string& quoted);
// A record text (8-bit, Latin-1) for a widget, and back. ToRecordText is
// false for characters that Latin-1 cannot hold.
QString FromRecordText(const std::string& text);
bool ToRecordText(const QString& text, std::string& out);

// Coded fields: the combo box shows entry code - offset; a combo box
// showing no entry keeps the record's code.
void ShowCode(QComboBox* box, int code, int offset);
int ReadCode(const QComboBox* box, int recordCode, int offset);

// The "Irregular Input" warning of the element dialogs.
void FireWarning(const QString& message);

#endif
