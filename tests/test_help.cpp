// The help window: how it opens and closes, and the text it prints; reset
// beside it, and the quit question.

#include "window_probe.h"

#include "ui/help/help_text.h"
#include "ui/help/print_picture.h"

class HelpTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { form = startedWindow(); }
    void cleanup()
    {
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void textUsesItsExactCharacters()
    {
        const QStringList &lines = helpLines();
        QCOMPARE(lines[1], u"\u3000\u3010\u554f\u3000\u3000\u984c\u3011"_s);
        QCOMPARE(lines[16], u"\u3000\u3010\u64cd\u4f5c\u65b9\u6cd5\u3011"_s);
        QCOMPARE(lines[28], lines[31]);
        QCOMPARE(lines[28], u"\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u307e\u3059\u3002"_s);
        // Line 30: three half-width middle dots and one half-width blank before the ending.
        QVERIFY(lines[29].contains(u"\u2461\u2192\uff65\uff65\uff65\u2192\u2464"_s));
        QVERIFY(lines[29].endsWith(u"\u7a7a\u767d \u3068\u5909\u308f\u308a\u307e\u3059\u3002"_s));
        QVERIFY(lines[17].contains(u"\uff3b\u30b5\u30a4\u30b3\u30ed\u505c\u307e\u308b\uff3d"_s));
        QVERIFY(lines[23].contains(u"\u2460\uff5e\u2465"_s));
        QVERIFY(lines[32].contains(u"\uff3b\u2191\uff3d"_s));
        QVERIFY(lines[18].startsWith(u"\u3000\u3000\u3000\u3000\u3000\u3000\u3000 \u25a0"_s));
        QVERIFY(lines[2].contains(u"\uff11\u968e"_s) && lines[2].contains(u'\uff13')
                && lines[2].contains(u'\uff16'));
        QVERIFY(lines[7].endsWith(u"\u8eca\uff12"_s));
        // Nothing but these blanks, none at a line's end: no tab, no other space
        // character.
        QCOMPARE(lines.size(), 34);
        for (const QString &line : lines) {
            QVERIFY(!line.endsWith(u' ') && !line.endsWith(u'\u3000'));
            for (QChar c : line)
                QVERIFY(!c.isSpace() || c == u' ' || c == u'\u3000');
        }
    }

    void helpOpensAsOneUnownedWindow()
    {
        QVERIFY(!form->helpWindow());
        Form2 *help = openHelp(*form);
        QVERIFY(help);
        QVERIFY(help->isVisible());
        QVERIFY(!help->parentWidget());
        QCOMPARE(help->windowTitle(), u" ソラミネの実験＿ヘルプ（設問と操作方法）"_s);
        // All on view: the window on the screen, its two controls inside it and
        // apart.
        QVERIFY(help->screen()->availableGeometry().contains(help->frameGeometry()));
        QVERIFY(help->rect().contains(help->Picture1->geometry()));
        QVERIFY(help->rect().contains(help->Command1->geometry()));
        QVERIFY(!help->Picture1->geometry().intersects(help->Command1->geometry()));
        QCOMPARE(help->Command1->text(), u"閉じる"_s);
        QCOMPARE(QApplication::focusWidget(), help->Command1);
        QCOMPARE(helpWindows().size(), 1);
    }

    void helpAgainBringsTheSameWindowForward_data()
    {
        QTest::addColumn<bool>("minimised"); // or behind the main window
        QTest::newRow("behind the main window") << false;
        QTest::newRow("minimised") << true;
    }

    void helpAgainBringsTheSameWindowForward()
    {
        QFETCH(bool, minimised);
        Form2 *help = openHelp(*form);
        if (minimised) {
            help->showMinimized();
            QTRY_VERIFY(help->isMinimized());
        } else {
            form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(form.get()));
        }
        QCOMPARE(openHelp(*form), help);
        QCOMPARE(helpWindows().size(), 1);
        QTRY_VERIFY(!help->isMinimized());
        QVERIFY(help->isVisible());
        QTRY_COMPARE(QGuiApplication::focusWindow(), help->windowHandle());
    }

    // As drawn, every line is on view: a line's band of the picture holds ink
    // where the line has text, and the picture's last row, where a line too low
    // would be cut, holds none. (A long line may reach the right edge: it is cut
    // there, never wrapped.)
    void everyActivationPrintsTheTextOnceFromTheTop()
    {
        Form2 *help = openHelp(*form);
        const QImage first = help->Picture1->grab().toImage();
        QCOMPARE(help->Picture1->printedLines(), helpLines());
        const int lineHeight = help->Picture1->lineHeight();
        const QRegion ink = QRegion(first.rect()) - pixelsOf(first, qRgb(255, 255, 255));
        for (int line = 0; line < helpLines().size(); ++line) {
            const QRect band(0, line * lineHeight, first.width(), lineHeight);
            QVERIFY2(first.rect().contains(band), qPrintable(u"line %1 below the picture"_s.arg(line + 1)));
            QCOMPARE(ink.intersects(band), !helpLines()[line].isEmpty());
        }
        QVERIFY(!ink.intersects(QRect(0, first.height() - 1, first.width(), 1)));
        for (int round = 0; round < 5; ++round) {
            form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(form.get()));
            help->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(help));
            QCOMPARE(help->Picture1->printedLines(), helpLines());
            QCOMPARE(help->Picture1->grab().toImage(), first);
        }
    }

    void closeButtonUnloadsTheWindow()
    {
        QPointer<Form2> help = openHelp(*form);
        const QRect where = help->geometry();
        click(help->Command1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(help.isNull());
        QVERIFY(!form->helpWindow());
        Form2 *fresh = openHelp(*form);
        QVERIFY(fresh);
        QCOMPARE(fresh->geometry(), where); // opens where it first did
        QCOMPARE(fresh->Picture1->printedLines(), helpLines());
    }

    void mainWindowKeepsWorkingBesideIt()
    {
        const QPointer<Form2> help = openHelp(*form);
        clickButton(form.get(), "Command7");
        QVERIFY(carPicture(form.get(), 3)->isVisible());
        rollAndStop(*form, 2);
        QVERIFY(!logCell(form.get(), 1)->text().isEmpty());
        clickButton(form.get(), "Command11");
        QCOMPARE(label(form.get(), u"Label11"_s)->text(), u" 1"_s);
        QVERIFY(help->isVisible());
        clickButton(form.get(), "Command2"); // reset leaves it open
        QVERIFY(help && help->isVisible());
    }

    void closingTheMainWindowClosesTheHelpWindow()
    {
        QPointer<Form2> help = openHelp(*form);
        form.reset();
        QVERIFY(help.isNull());
    }

    void closeBoxOfTheMainWindowEndsTheProgramWithoutAQuestion()
    {
        QStringList cues;
        form = startedWindow(&cues);
        QPointer<Form2> help = openHelp(*form);
        cues.clear();
        // The program's event loop, as main() runs it: closing the main window as
        // the title bar's close box does ends it, although the help window is open.
        QTimer::singleShot(0, form.get(), [this] { QVERIFY(form->close()); });
        QTimer guard; // a help window kept the program alive
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, qApp, [] { QApplication::exit(1); });
        guard.start(5000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(cues.isEmpty()); // no cue, and no question was asked
        form.reset();            // what main() does once the event loop ends
        QVERIFY(help.isNull());
    }

    void firstShowingPrintsEvenWithoutTheFocus()
    {
        Form2 help;
        help.show(); // not activated
        QCOMPARE(help.Picture1->printedLines(), helpLines());
    }

    void quitAnsweredNoChangesNothing()
    {
        clickButton(form.get(), "Command7");
        clickButton(form.get(), "Command4"); // the die runs while the question is asked
        const QStringList before = snapshot(*form);
        QuitAnswer seen;
        answerQuitQuestion(u"no"_s, &seen);
        clickButton(form.get(), "Command3");
        QCOMPARE(seen.title, u"ソラミネの実験"_s);
        QCOMPARE(seen.text, u"終了していいですか？"_s);
        seen.buttons.sort();
        QCOMPARE(seen.buttons, (QStringList{u"いいえ"_s, u"はい"_s}));
        QCOMPARE(seen.defaultButton, u"はい"_s);
        QVERIFY(!seen.hadIcon);
        QVERIFY(form->isVisible());
        QVERIFY(dieTimer(form.get())->isActive());
        // Only the run's face may have moved on while the question was up.
        const auto withoutDie = [](QStringList list) {
            list.removeIf([](const QString &line) {
                return line.startsWith(u"Image1") || line.startsWith(u"fields ");
            });
            return list;
        };
        QCOMPARE(withoutDie(snapshot(*form)), withoutDie(before));
    }

    void aHeldKeyAnswersNothing_data()
    {
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<bool>("pressesQuit"); // the key's first press is what presses 終了
        QTest::newRow("Return") << QKeyCombination(Qt::Key_Return) << true;
        QTest::newRow("Enter on the number pad") << (Qt::KeypadModifier | Qt::Key_Enter) << true;
        QTest::newRow("Esc") << QKeyCombination(Qt::Key_Escape) << false;
    }

    // A key held down on 終了 repeats into the question; the repeats answer
    // neither はい (the default) nor いいえ: the answer needs a new press.
    void aHeldKeyAnswersNothing()
    {
        QFETCH(QKeyCombination, key);
        QFETCH(bool, pressesQuit);
        bool upAfterRepeats = false;
        QTimer::singleShot(0, [&] {
            QPointer<QWidget> box = QApplication::activeModalWidget();
            if (!box)
                return;
            if (QTest::qWaitFor([box] { return box->isAncestorOf(QApplication::focusWidget()); })) {
                for (int i = 0; i < 20 && box && box->isVisible(); ++i) {
                    QKeyEvent repeat(QEvent::KeyPress, key.key(), key.keyboardModifiers(), QString(), true);
                    QApplication::sendEvent(box->focusWidget(), &repeat);
                }
                upAfterRepeats = box && box->isVisible();
            }
            if (box && box->isVisible())
                QTest::keyClick(box, Qt::Key_Escape); // a new press: いいえ
        });
        QWidget *quit = form->findChild<QWidget *>(u"Command3"_s);
        if (pressesQuit) {
            quit->setFocus();
            QTest::keyPress(quit, key.key(), key.keyboardModifiers());
        } else {
            click(quit);
        }
        QVERIFY(upAfterRepeats);
        QVERIFY(form->isVisible());
        QVERIFY(!QApplication::activeModalWidget());
    }

private:
    std::unique_ptr<Form1> form;
};

PARKING_TEST_MAIN(HelpTest)
#include "test_help.moc"
