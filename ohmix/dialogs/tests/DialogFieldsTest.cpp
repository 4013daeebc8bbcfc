/*
 * Tests the helpers every property dialog fills its edits with and reads them back from. Each Read
 * function returns false and leaves its output untouched on bad text, which the cases show by
 * presetting -7 or "unchanged". Each Show or Fill function also keeps the record's exact value
 * with the edit, so an edit still holding the shown text reads back that value unchecked, while
 * changed text is parsed and checked. Reals are read in the C locale whatever the default locale
 * is.
 */
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "DialogFields.h"
#include "FormParts.h"

// The field forms every property dialog reads its edits with.
class DialogFieldsTest : public QObject {
    Q_OBJECT
private slots:
    void realsAreReadInTheCLocale_data();
    void realsAreReadInTheCLocale();
    void integersRefuseDecimalsAndSeparators_data();
    void integersRefuseDecimalsAndSeparators();
    void identifiersAreUpperCaseLettersAndDigits_data();
    void identifiersAreUpperCaseLettersAndDigits();
    void shownFieldsDropQuotesAndOuterBlanks();
    void aComboShowingNoEntryKeepsTheCode();
    void aFieldLeftAsShownGivesBackWhatItWasFilledWith();
    void aStatusLeftAsShownKeepsTheRecords();

private:
    // An edit holding `text` as if typed.
    static std::unique_ptr<QLineEdit> Typed(const QString& text)
    {
        // Set with setText only, so the edit keeps no record value and every read parses the text.
        auto edit = std::make_unique<QLineEdit>();
        edit->setText(text);
        return edit;
    }
    // An edit filled with an integer and left as shown.
    static std::unique_ptr<QLineEdit> Filled(int value)
    {
        auto edit = std::make_unique<QLineEdit>();
        // Filled through ShowInt, so the shown integer is kept and read back without a check.
        ShowInt(edit.get(), value);
        return edit;
    }
};

void DialogFieldsTest::realsAreReadInTheCLocale_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    // Plain, exponent and negative forms are read; empty text, letters, any comma, inf, nan and an
    // overflowing 1e999 are refused.
    QTest::newRow("plain") << "1.05" << true << 1.05;
    QTest::newRow("exponent") << "1e3" << true << 1000.0;
    QTest::newRow("negative") << "-0.5" << true << -0.5;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("group separator") << "10,000" << false << 0.0;
    QTest::newRow("decimal comma") << "1,5" << false << 0.0;
    QTest::newRow("infinity") << "inf" << false << 0.0;
    QTest::newRow("not a number") << "nan" << false << 0.0;
    QTest::newRow("overflow") << "1e999" << false << 0.0;
}

void DialogFieldsTest::realsAreReadInTheCLocale()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // A German user's locale must not change what the dialogs accept.
    QLocale::setDefault(QLocale(QLocale::German));
    // The -7 shows that a refused read leaves the output as it was.
    double read = -7.0;
    QCOMPARE(ReadReal(Typed(text).get(), read), ok);
    QCOMPARE(read, ok ? value : -7.0);
    // Restores the C locale as the default for the rest of the cases.
    QLocale::setDefault(QLocale::c());
}

void DialogFieldsTest::integersRefuseDecimalsAndSeparators_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    // Only plain digits that fit an int pass: a decimal point, a sign, a separator, eleven digits
    // or empty text fail.
    QTest::newRow("zero") << "0" << true;
    QTest::newRow("decimal") << "2.0" << false;
    QTest::newRow("negative") << "-1" << false;
    QTest::newRow("group separator") << "1,000" << false;
    QTest::newRow("too large") << "99999999999" << false;
    QTest::newRow("empty") << "" << false;
}

void DialogFieldsTest::integersRefuseDecimalsAndSeparators()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    int value = -7;
    QCOMPARE(ReadNonNegativeInt(Typed(text).get(), value), ok);
    if (!ok)
        QCOMPARE(value, -7);
}

void DialogFieldsTest::identifiersAreUpperCaseLettersAndDigits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    // One or two upper-case letters or digits pass, stored quoted and padded to two: "1" becomes
    // "'1 '"; lower case, blanks, dashes and a third character fail.
    QTest::newRow("one digit") << "1" << "'1 '";
    QTest::newRow("ten") << "10" << "'10'";
    QTest::newRow("letters") << "AB" << "'AB'";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("lower case") << "a" << "";
    QTest::newRow("trailing blank") << "1 " << "";
    QTest::newRow("dash") << "A-" << "";
    QTest::newRow("three") << "ABC" << "";
}

void DialogFieldsTest::identifiersAreUpperCaseLettersAndDigits()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    std::string quoted = "unchanged";
    // Succeeds exactly when a stored form is expected, and leaves quoted as "unchanged" otherwise.
    QCOMPARE(ReadIdentifier(Typed(text).get(), quoted), !stored.isEmpty());
    QCOMPARE(QString::fromStdString(quoted), stored.isEmpty() ? QString("unchanged") : stored);
}

void DialogFieldsTest::shownFieldsDropQuotesAndOuterBlanks()
{
    // Quotes and blanks on either side are dropped, so "' 1'" and "'1 '" both show as "1".
    QCOMPARE(ShowIdentifier("' 1'"), QString("1"));
    QCOMPARE(ShowIdentifier("'1 '"), QString("1"));
    // Six significant digits are shown, switching to exponent form for 1e9.
    QCOMPARE(ShowReal(1.0 / 3.0), QString("0.333333"));
    QCOMPARE(ShowReal(1e9), QString("1e+09"));
    std::string latin;
    // The text is stored as Latin-1, one byte per character: "Zürich" takes six bytes and converts
    // back intact, while Σ has no Latin-1 byte and is refused.
    QVERIFY(ToRecordText(QString::fromUtf8("Zürich"), latin));
    QCOMPARE(latin.size(), std::size_t(6));
    QCOMPARE(FromRecordText(latin), QString::fromUtf8("Zürich"));
    QVERIFY(!ToRecordText(QString::fromUtf8("Σ"), latin));
}

void DialogFieldsTest::aComboShowingNoEntryKeepsTheCode()
{
    QComboBox box;
    box.addItems({"load", "generator", "slack", "disconnected"});
    // The box shows the code minus the first code as its index: 3 with first code 1 selects index
    // 2, "slack".
    ShowCode(&box, 3, 1);
    QCOMPARE(box.currentText(), QString("slack"));
    QCOMPARE(ReadCode(&box, 3, 1), 3);
    // Code 9 would need index 8, which the box lacks, so it shows no entry and ReadCode gives back
    // 9 unchanged.
    ShowCode(&box, 9, 1);  // a code the box has no entry for
    QCOMPARE(box.currentIndex(), -1);
    QCOMPARE(ReadCode(&box, 9, 1), 9);
}

// Six digits shown, a blank dropped, a name cut to the edit's length: an
// edit left alone reads as the record's value, which checks between fields
// see; only a text the user changed is read and checked.
void DialogFieldsTest::aFieldLeftAsShownGivesBackWhatItWasFilledWith()
{
    const double vm = 1.0195151506750444;
    QLineEdit real;
    ShowReal(&real, vm);
    // Six digits are shown, yet the read below returns the full kept value.
    QCOMPARE(real.text(), QString("1.01952"));
    double read = 0.0;
    int number = 0;
    QVERIFY(ReadReal(&real, read));
    QCOMPARE(read, vm);
    // Not checked again alone; checked whole against a field the user typed.
    QVERIFY(ReadNonNegativeInt(Filled(-1).get(), number));
    QCOMPARE(number, -1);
    read = 0.0;
    // The kept value passes the range check although it is above 1.0.
    QVERIFY(ReadRealInRange(&real, 0.9, 1.0, read));
    QCOMPARE(read, vm);
    // Against a typed bound of 1.0195 the full kept value 1.01951515... is checked and found too
    // large.
    QVERIFY(!ReadRealAtMost(&real, Typed("1.0195").get(), read));
    QLineEdit bound;
    ShowReal(&bound, 1.0195);
    // Neither edit was typed, so the pair passes even though the kept value is above 1.0195.
    QVERIFY(ReadRealAtMost(&real, &bound, read));
    real.setText("1.0195");
    // Text equal to the shown text again brings back the kept value.
    real.setText("1.01952");  // typed back as it was shown
    QVERIFY(ReadReal(&real, read));
    QCOMPARE(read, vm);
    // "1.019520" differs from the shown text though it is the same number, so it is parsed to
    // 1.01952.
    real.setText("1.019520");
    QVERIFY(ReadReal(&real, read));
    QCOMPARE(read, 1.01952);

    QLineEdit identifier;
    ShowIdentifier(&identifier, "' 1'");
    std::string quoted;
    QVERIFY(ReadIdentifier(&identifier, quoted));
    // The kept identifier keeps its leading blank, though typing "1" would store "'1 '".
    QCOMPARE(quoted, std::string("' 1'"));
    identifier.setText("2");
    QVERIFY(ReadIdentifier(&identifier, quoted));
    QCOMPARE(quoted, std::string("'2 '"));

    QLineEdit name;
    name.setMaxLength(8);
    // The shown text is cut to the edit's maximum of eight characters, while the full quoted value
    // is kept.
    FillField(&name, "BUS-1       ", QByteArray("'BUS-1       '"));
    QCOMPARE(name.text(), QString("BUS-1   "));
    QCOMPARE(KeptValue(&name).toByteArray(), QByteArray("'BUS-1       '"));
    name.setText("BUS-2   ");
    // Any change of text drops the kept value.
    QVERIFY(!KeptValue(&name).isValid());

    // A non-finite value is refused as its text would be.
    QLineEdit infinite;
    ShowReal(&infinite, std::numeric_limits<double>::infinity());
    QVERIFY(!ReadReal(&infinite, read));
}

void DialogFieldsTest::aStatusLeftAsShownKeepsTheRecords()
{
    QCheckBox box;
    // A non-zero status shows checked.
    ShowStatus(&box, 2);
    QVERIFY(box.isChecked());
    // Left checked, the read returns the original status 2; unchecked it returns 0, and a status 0
    // box checked by the user returns 1.
    QCOMPARE(ReadStatus(&box, 2), 2);
    box.setChecked(false);
    QCOMPARE(ReadStatus(&box, 2), 0);
    ShowStatus(&box, 0);
    box.setChecked(true);
    QCOMPARE(ReadStatus(&box, 0), 1);
}

QTEST_MAIN(DialogFieldsTest)
#include "DialogFieldsTest.moc"
