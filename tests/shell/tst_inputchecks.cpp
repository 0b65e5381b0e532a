// Checks of typed numbers, dates and designations, and the keys quantity and date boxes accept.
#include "i18n/core/Language.h"
#include "shell/InputChecks.h"
#include "store/Clock.h"
#include "store/RegionalSettings.h"
#include "store/StoreError.h"
#include "support/ShellTestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace testsupport;

class TestInputChecks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The program clock is pinned to 10 March 2026, 09:00 before any test runs, so anything in the
    // checks that reads the clock sees the same moment on every run.
    void initTestCase() { Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(9, 0))); }

    // CheckNumberEdit is tested on a box in a shown window, first under the point settings and
    // then under the comma settings. Valid text passes without a message. Refused text gives a
    // message and puts the focus back in the box, with the typed text kept.
    void numbers()
    {
        // Messages raised while this object lives are collected, so the test can count them and
        // compare their texts.
        ScriptedMessages messages;
        ScopedRegionalSettings point(RegionalSettings::pointLocale());
        QWidget window;
        auto* box = new QLineEdit(&window);
        auto* other = new QLineEdit(&window);
        window.show();
        // The focus checks further down only work in a visible, active window. That is why the box
        // and its neighbour sit in a window that has been shown and waited for.
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // An empty box counts as valid, and the check writes "0" into it.
        QVERIFY(CheckNumberEdit(box)); // empty: "0" and valid
        QCOMPARE(box->text(), QString("0"));
        // These are accepted under the point settings: a plain integer, a point decimal, an
        // exponent form and a number with spaces around it.
        for (const QString ok : {"12", "0.5", "1.5E3", " 7 "}) {
            box->setText(ok);
            QVERIFY2(CheckNumberEdit(box), qPrintable(ok));
        }
        QCOMPARE(messages.count(), 0);

        // The focus is moved away before each refused check. The hasFocus checks then show that
        // CheckNumberEdit itself brought the focus back to the box.
        other->setFocus();
        box->setText("-3");
        QVERIFY(!CheckNumberEdit(box));
        // A negative value gets LangMsg[5] straight after the quoted text. The malformed texts
        // below get LangMsg[4] instead.
        QCOMPARE(messages.texts().last(), "'-3'" + LangMsg[5]);
        QVERIFY(box->hasFocus());
        QCOMPARE(box->text(), QString("-3"));

        // Under the point settings these are refused as malformed: a comma decimal, letters, two
        // points and a lone point.
        for (const QString bad : {"1,5", "abc", "1.2.3", "."}) {
            other->setFocus();
            box->setText(bad);
            QVERIFY2(!CheckNumberEdit(box), qPrintable(bad));
            QCOMPARE(messages.texts().last(), "'" + bad + "'" + LangMsg[4]);
            QVERIFY(box->hasFocus());
        }

        // The comma settings replace the point ones for the rest of the test. The same two texts
        // now swap results, so the decimal separator is read when the check runs.
        ScopedRegionalSettings comma(RegionalSettings::commaLocale());
        box->setText("1,5");
        QVERIFY(CheckNumberEdit(box));
        box->setText("1.5");
        QVERIFY(!CheckNumberEdit(box));
    }

    // CheckDateEdit follows the separator and the short date pattern of the settings in force. It
    // never rewrites the box text, whether the date is accepted or refused.
    void dates()
    {
        ScriptedMessages messages;
        QLineEdit box;
        {
            ScopedRegionalSettings point(RegionalSettings::pointLocale()); // dd/MM/yyyy
            // A day or month of one digit is accepted, and so is 29 February of the leap year
            // 2024.
            for (const QString ok : {"02/06/2024", "2/6/2024", "29/02/2024"}) {
                box.setText(ok);
                QVERIFY2(CheckDateEdit(&box), qPrintable(ok));
                QCOMPARE(box.text(), ok); // not changed
            }
            QCOMPARE(messages.count(), 0);
            // These are refused: empty text, the wrong separator, a two-digit year, no year, days
            // that do not exist (31 February, and 29 February in a non-leap year), text before or
            // after the date, the year first, and a three-digit day.
            for (const QString bad : {"", "02-06-2024", "02/06/24", "2/6", "31/02/2024", "29/02/2023", "02/06/2024x",
                                      " 02/06/2024", "2024/06/02", "002/06/2024"}) {
                box.setText(bad);
                QVERIFY2(!CheckDateEdit(&box), qPrintable(bad));
                // The refusal message is the quoted text, two spaces and LangMsg[11].
                QCOMPARE(messages.texts().last(), "'" + bad + "'  " + LangMsg[11]);
                QCOMPARE(box.text(), bad);
            }
            // A year outside 1900 to 2099 is a typing slip, refused as such.
            for (const QString slip : {"01/01/0026", "31/12/1899", "01/01/2100", "09/09/9999"}) {
                // Each of these dates is well formed, but its year is out of range. It gets its
                // own literal message rather than LangMsg[11].
                box.setText(slip);
                QVERIFY2(!CheckDateEdit(&box), qPrintable(slip));
                QCOMPARE(messages.texts().last(), "'" + slip + "'  has a year outside 1900 to 2099 ..!  Please correct.");
            }
            // Both ends of the year range are accepted, so the bounds are inclusive.
            for (const QString edge : {"01/01/1900", "31/12/2099"}) {
                box.setText(edge);
                QVERIFY2(CheckDateEdit(&box), qPrintable(edge));
            }
        }
        {
            ScopedRegionalSettings comma(RegionalSettings::commaLocale()); // dd-MM-yyyy
            box.setText("02-06-2024");
            QVERIFY(CheckDateEdit(&box));
            box.setText("02/06/2024");
            QVERIFY(!CheckDateEdit(&box));
        }
        {
            // These settings keep '-' as the separator but put the year first. "02-06-2024" has
            // the right separator and is still refused, so the pattern's field order is checked
            // too, not only the separator.
            RegionalSettings iso = RegionalSettings::pointLocale();
            iso.dateSeparator = '-';
            iso.shortDatePattern = "yyyy-MM-dd";
            ScopedRegionalSettings year(iso);
            box.setText("2024-06-02");
            QVERIFY(CheckDateEdit(&box));
            box.setText("02-06-2024");
            QVERIFY(!CheckDateEdit(&box));
        }
    }

    // HasIllegalCharacters returns true when the text holds any refused character, and raises one
    // LangMsg[50] for each such character.
    void illegalCharacters()
    {
        ScriptedMessages messages;
        // Accented letters, digits, spaces and a comma are all allowed.
        QVERIFY(!HasIllegalCharacters("Parafuso 10 mm, aço"));
        QCOMPARE(messages.count(), 0);
        // "a/b:c" holds two refused characters, '/' and ':', so two messages come out.
        QVERIFY(HasIllegalCharacters("a/b:c"));
        QCOMPARE(messages.texts(), QStringList({LangMsg[50], LangMsg[50]}));
        messages.clear();
        // After the clear, this C++ literal is four characters, '*', ';', '\' and '|', so exactly
        // four messages are counted.
        QVERIFY(HasIllegalCharacters("*;\\|"));
        QCOMPARE(messages.count(), 4);
    }

    // SetQuantityKeys and SetDateKeys install key filters on a line edit or an editable combo box.
    // Typed characters the filter does not accept are dropped, while editing keys and shortcuts
    // still reach the box.
    void keyFilters()
    {
        ScopedRegionalSettings point(RegionalSettings::pointLocale());
        QWidget window;
        auto* quantity = new QLineEdit(&window);
        auto* date = new QLineEdit(&window);
        auto* list = new QComboBox(&window);
        // The combo box must be editable to have a line edit that takes typed text.
        list->setEditable(true);
        SetQuantityKeys(quantity);
        SetDateKeys(date);
        SetQuantityKeys(list);
        window.show();

        // Under the point settings each key is tried in turn. '1' is kept, ',' dropped, '2', '.'
        // and '5' kept, 'a' and '-' dropped, '3' kept and ' ' dropped, which gives "12.53".
        typeInto(quantity, "1,2.5a-3 ");
        QCOMPARE(quantity->text(), QString("12.53")); // the comma is not this locale's separator
        // Backspace removes the last '3'. Then Home followed by Delete removes the leading '1', so
        // the editing keys pass the filter.
        QTest::keyClick(quantity, Qt::Key_Backspace);
        QCOMPARE(quantity->text(), QString("12.5"));
        QTest::keyClick(quantity, Qt::Key_Home);
        QTest::keyClick(quantity, Qt::Key_Delete);
        QCOMPARE(quantity->text(), QString("2.5"));
        // Ctrl+A selects the whole text, so the following Backspace empties the box.
        QTest::keyClick(quantity, Qt::Key_A, Qt::ControlModifier); // shortcuts pass
        QTest::keyClick(quantity, Qt::Key_Backspace);
        QCOMPARE(quantity->text(), QString());

        // In a date box only digits and the point settings' '/' pass, so '-' and 'x' are dropped.
        typeInto(date, "02/06-2024x");
        QCOMPARE(date->text(), QString("02/062024"));
        // The combo box is filtered like a quantity box: ',' and 'z' are dropped.
        typeInto(list, "4,5.1z");
        QCOMPARE(list->currentText(), QString("45.1"));

        // Under the comma settings the quantity box keeps both ',' and '.' and drops '/'. The date
        // box keeps '-' and drops '/'.
        ScopedRegionalSettings comma(RegionalSettings::commaLocale());
        quantity->clear();
        date->clear();
        typeInto(quantity, "1,2.5/");
        QCOMPARE(quantity->text(), QString("1,2.5"));
        typeInto(date, "02-06/2024");
        QCOMPARE(date->text(), QString("02-062024"));

        // The static accepts() is checked directly: control characters 12 and 8 are accepted, and
        // the letter 'e' is not a date key.
        QVERIFY(InputKeyFilter::accepts(InputKeyFilter::Quantity, QChar(12)));
        QVERIFY(InputKeyFilter::accepts(InputKeyFilter::Date, QChar(8)));
        QVERIFY(!InputKeyFilter::accepts(InputKeyFilter::Date, 'e'));
    }

    // StepDateEdit adds a number of days to the date in the box and writes the result back in the
    // pattern. 28/02/2024 plus 1 gives the leap day. Minus 30 from 29/02/2024 goes 29 days back to
    // 31/01 and one more to 30/01/2024.
    void stepDate()
    {
        ScopedRegionalSettings point(RegionalSettings::pointLocale());
        QLineEdit box("28/02/2024");
        StepDateEdit(&box, 1);
        QCOMPARE(box.text(), QString("29/02/2024"));
        StepDateEdit(&box, -30);
        QCOMPARE(box.text(), QString("30/01/2024"));
        box.setText("nonsense");
        // Text that is not a date makes StepDateEdit throw ConversionError, with no message.
        QVERIFY_THROWS_EXCEPTION(ConversionError, StepDateEdit(&box, 1));
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestInputChecks)
#include "tst_inputchecks.moc"
