// Reset beside the help window, and the quit question.

#include "window_probe.h"

class ResetQuitTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function, so every test starts from a freshly shown and activated main
    // window.
    void init() { form = startedWindow(); }
    void cleanup()
    {
        form.reset();
        // Runs pending deleteLater deletions now, so that windows closed during a test do not live
        // on into the next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void resetLeavesTheHelpWindowOpen();
    void quitAnsweredNoChangesNothing();
    void aHeldKeyAnswersNothing_data();
    void aHeldKeyAnswersNothing();

private:
    std::unique_ptr<Form1> form;
};

void ResetQuitTest::resetLeavesTheHelpWindowOpen()
{
    clickButton(form.get(), "Command21");
    // A QPointer becomes null if the help window is deleted, so the check below catches it being
    // deleted as well as hidden.
    QPointer<Form2> help = form->helpWindow();
    clickButton(form.get(), "Command2");
    QVERIFY(help && help->isVisible());
}

void ResetQuitTest::quitAnsweredNoChangesNothing()
{
    clickButton(form.get(), "Command7");
    clickButton(form.get(), "Command4"); // the die runs while the question is asked
    // Taken after the roll starts, so timer ticks while the question is up are the only change
    // expected.
    const QStringList before = snapshot(*form);
    QuitAnswer seen;
    // Queues the answer on a zero timer; it fires inside the question's modal loop, which the
    // click below opens, so it must be called first.
    answerQuitQuestion(QStringLiteral("no"), &seen);
    clickButton(form.get(), "Command3");
    QCOMPARE(seen.title, QStringLiteral("ソラミネの実験"));
    QCOMPARE(seen.text, QStringLiteral("終了していいですか？"));
    QCOMPARE(seen.buttons.size(), 2);
    QVERIFY(seen.buttons.contains(QStringLiteral("はい")));
    QVERIFY(seen.buttons.contains(QStringLiteral("いいえ")));
    QCOMPARE(seen.defaultButton, QStringLiteral("はい"));
    // hadIcon starts true, so this passes only if the queued answer really read the box.
    QVERIFY(!seen.hadIcon);
    QVERIFY(form->isVisible());
    QVERIFY(form->findChild<QTimer *>(QStringLiteral("Timer1"))->isActive());
    // Only the run's face may have moved on while the question was up.
    QStringList after = snapshot(*form), expected = before;
    // Drops the die picture and faces (names starting Image1) and the fields line, which the
    // running timer keeps changing.
    const auto withoutDie = [](QStringList list) {
        list.removeIf(
            [](const QString &line) { return line.startsWith(u"Image1") || line.startsWith(u"fields "); });
        return list;
    };
    QCOMPARE(withoutDie(after), withoutDie(expected));
}

void ResetQuitTest::aHeldKeyAnswersNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("pressesQuit"); // the key's first press is what presses 終了
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true;
    QTest::newRow("Enter on the number pad")
        << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << true;
    // Esc cannot press 終了, so that row opens the question with the mouse and then holds Esc in it.
    QTest::newRow("Esc") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << false;
}

// A key held down on 終了 repeats into the question; the repeats answer
// neither はい (the default) nor いいえ: the answer needs a new press.
void ResetQuitTest::aHeldKeyAnswersNothing()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, pressesQuit);
    bool upAfterRepeats = false;
    // Fires inside the modal loop that the press or click below starts.
    QTimer::singleShot(0, [&] {
        QPointer<QWidget> box = QApplication::activeModalWidget();
        if (!box)
            return;
        // Repeats are sent only once the focus is inside the box; if the box never takes it, none
        // are sent and the check on upAfterRepeats fails.
        if (QTest::qWaitFor([box] { return box->isAncestorOf(QApplication::focusWidget()); })) {
            for (int i = 0; i < 20 && box && box->isVisible(); ++i) {
                // The last argument marks the event as an auto-repeat, as a held key sends.
                QKeyEvent repeat(QEvent::KeyPress, key, modifiers, QString(), true);
                QApplication::sendEvent(box->focusWidget(), &repeat);
            }
            upAfterRepeats = box && box->isVisible();
        }
        if (box && box->isVisible())
            QTest::keyClick(box, Qt::Key_Escape); // a new press: いいえ
    });
    QWidget *quit = form->findChild<QWidget *>(QStringLiteral("Command3"));
    if (pressesQuit) {
        quit->setFocus();
        // A press with no release: it opens the question and the key stays held.
        QTest::keyPress(quit, Qt::Key(key), modifiers);
    } else {
        click(quit);
    }
    QVERIFY(upAfterRepeats);
    QVERIFY(form->isVisible());
    QVERIFY(!QApplication::activeModalWidget());
}

PARKING_TEST_MAIN(ResetQuitTest)
#include "test_reset_quit.moc"
