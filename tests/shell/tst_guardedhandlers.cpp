// A screen's handler that meets a store error while the program runs: the error box is shown, the
// error goes no further than the handler (not through Qt's signal code, not out of a click), and
// the program goes on working.
#include "accessories/TRe2Buttn.h"
#include "masterdata/MasterTestSupport.h"
#include "masterdata/TForm_MateriaPrima.h"
#include "shell/Application.h"
#include "shell/ConnectGuarded.h"
#include "shell/MessageBox.h"
#include "store/Records.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

using namespace testsupport;

namespace {

class Receiver : public QObject {
public:
    void Take(int value) { taken.append(value); }
    void Fail() { throw std::runtime_error("it went wrong"); }
    QList<int> taken;
};

class Sender : public QObject {
    Q_OBJECT
public:
    Q_SIGNAL void twoValues(int first, int second);
};

} // namespace

class TestGuardedHandlers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { MessageBox::clearShown(); }

    // The handler takes the leading arguments it asks for; what it throws becomes an error box; the
    // connection ends with the receiver.
    void handlersGetTheirArgumentsAndTheirErrorsStopAtTheBox()
    {
        ScriptedMessages messages;
        Sender sender;
        auto receiver = std::make_unique<Receiver>();
        QList<int> pairs;
        ConnectGuarded(&sender, &Sender::twoValues, receiver.get(), &Receiver::Take);
        ConnectGuarded(&sender, &Sender::twoValues, receiver.get(), &Receiver::Fail);
        ConnectGuarded(&sender, &Sender::twoValues, receiver.get(), [&](int a, int b) { pairs << a << b; });
        emit sender.twoValues(3, 4);
        QCOMPARE(receiver->taken, QList<int>({3}));
        QCOMPARE(pairs, QList<int>({3, 4}));
        QCOMPARE(messages.texts(), QStringList({"it went wrong"}));
        QCOMPARE(MessageBox::shown().first().kind, MessageBox::Error);

        receiver.reset();
        emit sender.twoValues(5, 6);
        QCOMPARE(pairs, QList<int>({3, 4}));
    }

    // The raw-material file becomes a folder while its screen is open: Add shows the store's error,
    // pressed by the mouse or called directly, and once the file is back the same screen stores.
    void aStoreErrorInAScreenIsShownAndTheProgramGoesOn()
    {
        MasterScreens app;
        auto* s = app.open<TForm_MateriaPrima>("menu_EditMateriaPrima");
        QVERIFY(s);
        const QString file = app.path(DataFile::MateriasPrimas);
        const QByteArray kept = readFile(file);
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkpath(file));

        typeInto(s->ComboBox_MateriaPrima, "Poliestireno");
        typeInto(s->ComboBox_MateriaUn, "kg");
        typeInto(s->ComboBox_MateriaFornecedor, "Resinas");
        click(s->Button_MateriaAdd);
        // The check for an existing material and supplier reads the file first: the error is the one box.
        QCOMPARE(app.messages.count(), 1);
        QCOMPARE(MessageBox::shown().last().kind, MessageBox::Error);
        QVERIFY2(MessageBox::lastText().contains("MateriasPrimas.DAT"), qPrintable(MessageBox::lastText()));

        app.messages.clear();
        s->Button_MateriaAdd->click(); // no event dispatch around it: the helper alone catches
        QCOMPARE(app.messages.count(), 1);
        QCOMPARE(MessageBox::shown().last().kind, MessageBox::Error);
        QVERIFY(app.form->CurrentScreen() == s);

        QVERIFY(QDir(file).removeRecursively());
        writeFile(file, kept);
        app.messages.clear();
        click(s->Button_MateriaAdd);
        QCOMPARE(app.messages.count(), 1); // the new-supplier question only
        const auto lines = recordsOf<MateriaPrimaRecord>(file);
        QCOMPARE(lines.size(), size_t(1));
        QCOMPARE(lines[0].MateriaPrima.text(), QString("Poliestireno"));
    }
};

int main(int argc, char** argv)
{
    Application app(argc, argv);
    TestGuardedHandlers test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guardedhandlers.moc"
