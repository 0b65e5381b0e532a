// Reading large files fast: distinct field contents numbered in a table of their own, and plain
// numbers read straight from a field's bytes with the result of reading its text.
#include "store/DecimalText.h"
#include "store/FieldNumbers.h"
#include "store/RegionalSettings.h"

#include <QTest>

#include <cmath>
#include <cstring>

class TestFieldNumbers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void contentsAreNumberedInOrderOfFirstAppearance()
    {
        FieldNumbers<10> numbers;
        bool isNew = false;
        QCOMPARE(numbers.number("01/01/2026", 10, &isNew), 0);
        QVERIFY(isNew);
        QCOMPARE(numbers.number("01/01/2026", 10, &isNew), 0); // the last one met again
        QVERIFY(!isNew);
        QCOMPARE(numbers.number("01/01/202", 9, &isNew), 1); // a prefix is another content
        QVERIFY(isNew);
        QCOMPARE(numbers.number("", 0, &isNew), 2);
        QCOMPARE(numbers.number("01/01/2026", 10, &isNew), 0);
        QVERIFY(!isNew);
        // Thousands of contents: the table grows and every number stays.
        char text[10];
        for (int i = 0; i < 5000; ++i) {
            const int n = std::snprintf(text, sizeof text, "q%d", i);
            QCOMPARE(numbers.number(text, n), 3 + i);
        }
        for (int i = 4999; i >= 0; i -= 7) {
            const int n = std::snprintf(text, sizeof text, "q%d", i);
            QCOMPARE(numbers.number(text, n, &isNew), 3 + i);
            QVERIFY(!isNew);
        }
        QCOMPARE(numbers.size(), 5003);
        QCOMPARE(numbers.bytes(1), QByteArray("01/01/202"));
        // A stored field: its text up to its length, the bytes after it ignored.
        FixedString<10> field{};
        std::memcpy(field.data, "q12xxxxxxx", 10);
        field.len = 3;
        QCOMPARE(numbers.number(field), 3 + 12);
    }

    void plainNumbersReadFromBytesAsFromTheirText_data()
    {
        QTest::addColumn<char>("separator");
        QTest::addColumn<QByteArray>("text");
        const char* texts[] = {"0", "-0", "+5", "10", "-4", "2.5", "-1234.125", "0.1", "0.3", "123456789012345",
                               "1234567890123456", "9007199254740993", "0.000000000000001", "1.", ".5", "-", "",
                               " 5", "5 ", "1e3", "1,5", "1.2.3", "abc", "12a", "00012.50", "\xe9"};
        for (const char separator : {'.', ','})
            for (const char* t : texts)
                QTest::addRow("'%c' %s", separator, t) << separator << QByteArray(t);
    }
    void plainNumbersReadFromBytesAsFromTheirText()
    {
        QFETCH(char, separator);
        QFETCH(QByteArray, text);
        RegionalSettings formats = RegionalSettings::pointLocale();
        formats.decimalSeparator = QLatin1Char(separator);
        RegionalSettings::setCurrent(formats);
        const auto fromText = DecimalText::parse(QString::fromLatin1(text));
        const auto fromBytes = DecimalText::parse(text.constData(), int(text.size()));
        QCOMPARE(fromBytes.has_value(), fromText.has_value());
        if (fromText) {
            QVERIFY(*fromBytes == *fromText); // the same double, not only a near one
            QCOMPARE(std::signbit(*fromBytes), std::signbit(*fromText));
        }
        RegionalSettings::setCurrent(RegionalSettings::pointLocale());
    }
};

QTEST_GUILESS_MAIN(TestFieldNumbers)
#include "tst_fieldnumbers.moc"
