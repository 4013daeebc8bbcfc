#include <QtTest>

#include <QComboBox>

#include "DialogFields.h"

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
};

void DialogFieldsTest::realsAreReadInTheCLocale_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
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
    double read = -7.0;
    QCOMPARE(ReadReal(text, read), ok);
    QCOMPARE(read, ok ? value : -7.0);
    QLocale::setDefault(QLocale::c());
}

void DialogFieldsTest::integersRefuseDecimalsAndSeparators_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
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
    QCOMPARE(ReadNonNegativeInt(text, value), ok);
    if (!ok)
        QCOMPARE(value, -7);
}

void DialogFieldsTest::identifiersAreUpperCaseLettersAndDigits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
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
    QCOMPARE(ReadIdentifier(text, quoted), !stored.isEmpty());
    QCOMPARE(QString::fromStdString(quoted), stored.isEmpty() ? QString("unchanged") : stored);
}

void DialogFieldsTest::shownFieldsDropQuotesAndOuterBlanks()
{
    QCOMPARE(ShowIdentifier("' 1'"), QString("1"));
    QCOMPARE(ShowIdentifier("'1 '"), QString("1"));
    QCOMPARE(ShowReal(1.0 / 3.0), QString("0.333333"));
    QCOMPARE(ShowReal(1e9), QString("1e+09"));
    std::string latin;
    QVERIFY(ToRecordText(QString::fromUtf8("Zürich"), latin));
    QCOMPARE(latin.size(), std::size_t(6));
    QCOMPARE(FromRecordText(latin), QString::fromUtf8("Zürich"));
    QVERIFY(!ToRecordText(QString::fromUtf8("Σ"), latin));
}

void DialogFieldsTest::aComboShowingNoEntryKeepsTheCode()
{
    QComboBox box;
    box.addItems({"load", "generator", "slack", "disconnected"});
    ShowCode(&box, 3, 1);
    QCOMPARE(box.currentText(), QString("slack"));
    QCOMPARE(ReadCode(&box, 3, 1), 3);
    ShowCode(&box, 9, 1);  // a code the box has no entry for
    QCOMPARE(box.currentIndex(), -1);
    QCOMPARE(ReadCode(&box, 9, 1), 9);
}

QTEST_MAIN(DialogFieldsTest)
#include "DialogFieldsTest.moc"
