// The flat push button: bevel states, Enter, the greyed caption while disabled, and a shared
// caption following the language.
#include "accessories/TRe2Buttn.h"
#include "i18n/core/Language.h"

#include <QFile>
#include <QTemporaryDir>

#include <QSignalSpy>
#include <QTest>

// Each test builds its own button, so no state carries over between them.
class TestRe2Buttn : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aNewButton()
    {
        TRe2Buttn b("ok");
        // A new button is 75 by 25, flat, counts the mouse as outside until an enter event, and
        // takes Tab focus.
        QCOMPARE(b.size(), QSize(75, 25));
        QCOMPARE(b.CurrentBevel(), TRe2Buttn::Bevel::None);
        QVERIFY(b.MouseOutside());
        QVERIFY(b.focusPolicy() & Qt::TabFocus);
    }

    void enterClicksOnceAndSinksUntilReleased()
    {
        TRe2Buttn b("ok");
        QSignalSpy clicks(&b, &QAbstractButton::clicked);
        // Return clicks on the press, not the release: the count is already 1, and the bevel stays
        // lowered while the key is held.
        QTest::keyPress(&b, Qt::Key_Return);
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(b.CurrentBevel(), TRe2Buttn::Bevel::Lowered);
        QTest::keyRelease(&b, Qt::Key_Return);
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(b.CurrentBevel(), TRe2Buttn::Bevel::None); // the mouse is not over it
        // The keypad Enter clicks the same way as Return.
        QTest::keyClick(&b, Qt::Key_Enter);
        QCOMPARE(clicks.size(), 2);
    }

    void hoverRaisesAndLeavingFlattens()
    {
        TRe2Buttn b("ok");
        // The enter event is sent directly, so no real pointer has to be over the button.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(&b, &enter);
        QCOMPARE(b.CurrentBevel(), TRe2Buttn::Bevel::Raised);
        QVERIFY(!b.MouseOutside());
        QTest::mousePress(&b, Qt::LeftButton);
        QCOMPARE(b.CurrentBevel(), TRe2Buttn::Bevel::Lowered);
        QTest::mouseRelease(&b, Qt::LeftButton);
        // Released with the mouse still inside, the button goes back to raised, not flat.
        QCOMPARE(b.CurrentBevel(), TRe2Buttn::Bevel::Raised);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&b, &leave);
        QCOMPARE(b.CurrentBevel(), TRe2Buttn::Bevel::None);
        QVERIFY(b.MouseOutside());
    }

    void disablingGreysTheCaptionAndEnablingRestoresIt()
    {
        TRe2Buttn b("ok");
        b.setFontColor(Qt::red);
        b.setEnabled(false);
        // While disabled the shown colour differs from red, and EnabledFontColor keeps red so
        // enabling can restore it.
        QVERIFY(b.FontColor() != QColor(Qt::red));
        QCOMPARE(b.EnabledFontColor(), QColor(Qt::red));
        b.setEnabled(true);
        QCOMPARE(b.FontColor(), QColor(Qt::red));
        // A colour set while disabled shows once enabled.
        b.setEnabled(false);
        // A colour set while disabled updates the kept enabled colour, not the one shown.
        b.setFontColor(Qt::blue);
        b.setEnabled(true);
        QCOMPARE(b.FontColor(), QColor(Qt::blue));
    }

    // A shared caption follows a new language, unless the button was given a caption of its own.
    void sharedCaptionsFollowTheLanguage()
    {
        QTemporaryDir dir;
        QFile lng(dir.filePath("Quorvale.LNG"));
        QVERIFY(lng.open(QIODevice::WriteOnly));
        lng.write("[Portuguese]\r\nbutton_close=Fechar\r\n");
        lng.close();
        OpenLanguageFile(lng.fileName());
        CurrentLanguage = "English";
        // Both buttons start with the shared caption; setText gives "own" a caption of its own, so
        // the language change below leaves it alone.
        TRe2Buttn shared(Caption::Close()), own(Caption::Close());
        own.setText("Calcular");
        QEvent change(QEvent::LanguageChange);
        CurrentLanguage = "Portuguese";
        QApplication::sendEvent(&shared, &change);
        QApplication::sendEvent(&own, &change);
        QCOMPARE(shared.text() + "|" + own.text(), QString("Fechar|Calcular"));
        // Closes the file and restores English so the global language state is left as it was
        // found.
        CloseLanguageFile();
        CurrentLanguage = "English";
    }
};

QTEST_MAIN(TestRe2Buttn)
#include "tst_re2buttn.moc"
