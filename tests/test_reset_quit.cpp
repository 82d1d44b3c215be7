// Reset, the quit question and the cues the three top-bar buttons give.

#include "window_probe.h"

#include "ui/help/form2.h"

class ResetQuitTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        cues.clear();
        form = startedWindow(&cues);
    }
    void cleanup()
    {
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void topBarButtonsGiveTheirCue_data();
    void topBarButtonsGiveTheirCue();
    void resetRightAfterStartChangesNothingVisible();
    void afterResetTheRunStartsFromFaceOne();
    void resetLeavesTheHelpWindowOpen();
    void quitAnsweredNoChangesNothing();
    void aHeldKeyAnswersNothing_data();
    void aHeldKeyAnswersNothing();

private:
    std::unique_ptr<Form1> form;
    QStringList cues;
};

void ResetQuitTest::topBarButtonsGiveTheirCue_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::newRow("reset") << "Command2"
                           << "pinpon.wav";
    QTest::newRow("HELP") << "Command21"
                          << "pinpon.wav";
    QTest::newRow("quit") << "Command3"
                          << "endpinpon.wav";
}

void ResetQuitTest::topBarButtonsGiveTheirCue()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    for (int press = 1; press <= 2; ++press) {
        if (name == u"Command3")
            answerQuitQuestion(QStringLiteral("no"));
        clickButton(form.get(), name);
        // Each press sounds its own file from the start, whatever the one
        // before left playing or open.
        QCOMPARE(cues.count(u"Sound"), press);
        const QStringList last = cues.mid(cues.lastIndexOf(u"Stop"));
        QCOMPARE(last.last(), u"Sound");
        QVERIFY2(last.contains(u"Close")
                     && last.indexOf(QStringLiteral("file:") + file) < last.indexOf(u"Open"),
                 qPrintable(cues.join(u' ')));
    }
}

void ResetQuitTest::resetRightAfterStartChangesNothingVisible()
{
    const QStringList before = snapshot(*form);
    clickButton(form.get(), "Command2");
    QCOMPARE(snapshot(*form), before);
    QCOMPARE(cues.count(u"Sound"), 1);
}

void ResetQuitTest::afterResetTheRunStartsFromFaceOne()
{
    rollAndStop(*form, 3);
    clickButton(form.get(), "Command2");
    QCOMPARE(visibleFaces(form.get()), QList<int>{1});
    clickButton(form.get(), "Command4");
    form->Timer1_Timer();
    QCOMPARE(form->animFace, 2);
    QCOMPARE(visibleFaces(form.get()), QList<int>{2});
}

void ResetQuitTest::resetLeavesTheHelpWindowOpen()
{
    clickButton(form.get(), "Command21");
    QPointer<Form2> help = form->helpWindow();
    clickButton(form.get(), "Command2");
    QVERIFY(help && help->isVisible());
}

void ResetQuitTest::quitAnsweredNoChangesNothing()
{
    clickButton(form.get(), "Command7");
    clickButton(form.get(), "Command4"); // the die runs while the question is asked
    const QStringList before = snapshot(*form);
    QuitAnswer seen;
    answerQuitQuestion(QStringLiteral("no"), &seen);
    clickButton(form.get(), "Command3");
    QCOMPARE(seen.title, QStringLiteral("ソラミネの実験"));
    QCOMPARE(seen.text, QStringLiteral("終了していいですか？"));
    QCOMPARE(seen.buttons.size(), 2);
    QVERIFY(seen.buttons.contains(QStringLiteral("はい")));
    QVERIFY(seen.buttons.contains(QStringLiteral("いいえ")));
    QCOMPARE(seen.defaultButton, QStringLiteral("はい"));
    QVERIFY(!seen.hadIcon);
    QVERIFY(form->isVisible());
    QVERIFY(form->findChild<QTimer *>(QStringLiteral("Timer1"))->isActive());
    // Only the run's face may have moved on while the question was up.
    QStringList after = snapshot(*form), expected = before;
    const auto withoutDie = [](QStringList list) {
        list.removeIf(
            [](const QString &line) { return line.startsWith(u"Image1") || line.startsWith(u"dice="); });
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
    QTimer::singleShot(0, [&] {
        QPointer<QWidget> box = QApplication::activeModalWidget();
        if (!box)
            return;
        if (QTest::qWaitFor([box] { return box->isAncestorOf(QApplication::focusWidget()); })) {
            for (int i = 0; i < 20 && box && box->isVisible(); ++i) {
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
