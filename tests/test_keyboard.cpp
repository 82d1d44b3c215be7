// The experiment with the keyboard alone, and what a screen reader is told.

#include "window_probe.h"

#include "ui/announcer.h"
#include "ui/focus_frame.h"
#include "ui/help/help_text.h"
#include "ui/help/print_picture.h"

#include <QAccessible>
#include <QProxyStyle>

#include <cmath>

namespace {

// The contrast ratio of two colours as the accessibility guidelines define it,
// worked out here rather than by the style that chose the colour.
double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &colour) {
        const auto linear
            = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
               + 0.0722 * linear(colour.blueF());
    };
    const double x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// Presses Tab until the button of this name has the focus; the number
// of presses is bounded by the keyboard order's length.
bool tabTo(const QWidget *window, const QString &name)
{
    for (int presses = 0; presses < 25; ++presses) {
        if (QApplication::focusWidget() == button(window, name))
            return true;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return false;
}

void press(const QWidget *window, const QString &name)
{
    QVERIFY2(tabTo(window, name), qPrintable(name + u" never gets the focus"_s));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
}

QString spokenName(QWidget *widget)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

} // namespace

class KeyboardTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { form = startedWindow(); }
    void cleanup() { form.reset(); }

    void keysThatPressAButton_data()
    {
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<bool>("presses");
        QTest::newRow("Space") << QKeyCombination(Qt::Key_Space) << true;
        QTest::newRow("Return") << QKeyCombination(Qt::Key_Return) << true;
        QTest::newRow("Enter on the number pad") << (Qt::KeypadModifier | Qt::Key_Enter) << true;
        QTest::newRow("Ctrl+Space, the input method's switch")
            << (Qt::ControlModifier | Qt::Key_Space) << false;
        QTest::newRow("Alt+Space") << (Qt::AltModifier | Qt::Key_Space) << false;
        QTest::newRow("Meta+Space") << (Qt::MetaModifier | Qt::Key_Space) << false;
        QTest::newRow("Shift+Space") << (Qt::ShiftModifier | Qt::Key_Space) << false;
        QTest::newRow("Ctrl+Return") << (Qt::ControlModifier | Qt::Key_Return) << false;
        QTest::newRow("Esc") << QKeyCombination(Qt::Key_Escape) << false;
    }

    // The keys on a focused button of each window, held down for a while (the
    // key repeating), then let go: a button is pressed once or not at all.
    void keysThatPressAButton()
    {
        QFETCH(QKeyCombination, key);
        QFETCH(bool, presses);
        const auto hold = [&](QWidget *widget) {
            for (const bool repeated : {false, true, true, true}) {
                QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers(), QString(), repeated);
                QApplication::sendEvent(widget, &press);
            }
            QKeyEvent release(QEvent::KeyRelease, key.key(), key.keyboardModifiers());
            QApplication::sendEvent(widget, &release);
        };

        QVERIFY(tabTo(form.get(), "Command11")); // the left area's count, up
        hold(QApplication::focusWidget());
        QCOMPARE(label(form.get(), u"Label11"_s)->text(), presses ? u" 1"_s : u" 0"_s);

        QPointer<Form2> help = openHelp(*form);
        QVERIFY(help && help->isActiveWindow());
        hold(help->Picture1); // the text takes no key of a button's
        QVERIFY(help && help->isVisible());
        hold(help->Command1); // 閉じる
        QCOMPARE(!help || !help->isVisible(), presses);
    }

    void namesFollowWhatIsShownAndPressesAreAnnounced_data()
    {
        // Buttons pressed in turn, then a car's picture clicked (0: none); a
        // button's name then, and what was said last (its name, where empty).
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<int>("picture");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("said");
        const auto row = [](const char *tag, const QStringList &presses, int picture, const char *named,
                            const char *name, const char *said = "") {
            QTest::newRow(tag) << presses << picture << QString::fromLatin1(named) << QString::fromUtf8(name)
                               << QString::fromUtf8(said);
        };
        row("left ③, empty", {}, 0, "Command7", "固定するとき 駐車位置3 空き");
        row("left ③ parks", {"Command7"}, 0, "Command7", "固定するとき 駐車位置3 車3");
        row("left ③ leaves", {"Command7", "Command7"}, 0, "Command7", "固定するとき 駐車位置3 空き");
        row("left ③ out by its picture", {"Command7"}, 3, "Command7", "固定するとき 駐車位置3 空き");
        row("right, not pressed", {}, 0, "Command15", "固定しないとき 駐車位置1 空き");
        row("right ③ to ②", {"Command17", "Command17"}, 0, "Command17", "固定しないとき 駐車位置3 車2");
        row("right out by its picture", {"Command17", "Command17"}, 9, "Command17",
            "固定しないとき 駐車位置3 空き");
        row("right, blank again", QStringList(7, "Command20"), 0, "Command20",
            "固定しないとき 駐車位置6 空き");
        row("left count up, twice", {"Command11", "Command11"}, 0, "Command11",
            "固定するとき どかし回数 上へ 現在2");
        row("left down", {}, 0, "Command12", "固定するとき どかし回数 下へ 現在0");
        row("right down at 0", {"Command13"}, 0, "Command13", "固定しないとき どかし回数 下へ 現在0");
        row("right count down", {"Command14", "Command14", "Command13"}, 0, "Command13",
            "固定しないとき どかし回数 下へ 現在1");
        row("right up", {"Command14"}, 0, "Command14", "固定しないとき どかし回数 上へ 現在1");
        row("roll, by its caption", {}, 0, "Command4", "サイコロころがる");
        row("reset", {"Command11", "Command2"}, 0, "Command11", "固定するとき どかし回数 上へ 現在0",
            "初期化しました");
    }

    void namesFollowWhatIsShownAndPressesAreAnnounced()
    {
        QFETCH(QStringList, presses);
        QFETCH(int, picture);
        QFETCH(QString, named);
        QFETCH(QString, name);
        QFETCH(QString, said);
        SpokenNotifications spoken;
        for (const QString &number : presses)
            clickButton(form.get(), number);
        if (picture)
            click(carPicture(form.get(), picture));
        QCOMPARE(spokenName(button(form.get(), named)), name);
        QCOMPARE(spoken.texts.size(), presses.size() + (picture ? 1 : 0)); // every press, once
        if (!spoken.texts.isEmpty())
            QCOMPARE(spoken.texts.last(), said.isEmpty() ? name : said);
    }

    void logCellIsNamedByItsRollAndResult()
    {
        QCOMPARE(spokenName(logCell(form.get(), 16)), u"16回目 まだ振っていません"_s);
        rollAndStop(*form);
        QCOMPARE(spokenName(logCell(form.get(), 1)), u"1回目 %1"_s.arg(form->diceValue));
    }

    void theDieIsAnnouncedOnlyWhenItStops()
    {
        SpokenNotifications spoken;
        clickButton(form.get(), "Command4");
        for (int tick = 0; tick < 50; ++tick)
            form->Timer1_Timer();
        QCOMPARE(spoken.texts.size(), 0);
        clickButton(form.get(), "Command1");
        QCOMPARE(spoken.texts, QStringList{u"出た目 %1、1回目"_s.arg(form->diceValue)});
    }

    void focusStaysWhereItIsOnAPressNotByTheKeyboard()
    {
        // (Roll and stop by the keyboard hand the focus on: wholeExperimentWithTheKeyboard.)
        QVERIFY(tabTo(form.get(), "Command15"));
        button(form.get(), "Command4")->click();
        QCOMPARE(QApplication::focusWidget(), button(form.get(), "Command15"));
    }

    // Forty rolls with the keyboard alone, each car parked or taken out on both
    // sides and a move counted, as a pair plays a whole experiment: the log
    // fills in order, the cars and counts show what was pressed;
    // after the fortieth the die is done, the focus moves on to HELP and a
    // screen reader hears so; and a key more in the same rhythm changes nothing.
    void wholeExperimentWithTheKeyboard()
    {
        SpokenNotifications spoken;
        QStringList results;
        QList<bool> parked(7, false); // on the left, by car
        int steps = 0;                // of the right area's deepest left space
        for (int roll = 1; roll <= 40; ++roll) {
            press(form.get(), "Command4");
            for (int tick = 0; tick < roll % 5; ++tick)
                form->Timer1_Timer();
            QCOMPARE(QApplication::focusWidget(), button(form.get(), "Command1"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // stop
            const int car = form->diceValue;
            results << numberText(car);
            for (int k = 1; k <= 40; ++k)
                QCOMPARE(logCell(form.get(), k)->text(), results.value(k - 1));
            if (roll == 40)
                break;
            QCOMPARE(QApplication::focusWidget(), button(form.get(), "Command4"));
            press(form.get(), fixedSpaceButton(car)); // the left area
            for (int step = 0; step < car; ++step)    // the right area, deepest left space
                press(form.get(), "Command19");
            press(form.get(), roll % 2 ? "Command11" : "Command14");
            parked[car] = !parked[car];
            steps += car;
            QCOMPARE(carPicture(form.get(), car)->isVisible(), parked[car]);
            QCOMPARE(button(form.get(), "Command19")->text(), form->spaceMarks((steps - 1) % 7 + 1));
            QCOMPARE(carPicture(form.get(), 11)->isVisible(), (steps - 1) % 7 + 1 != 7);
        }
        QCOMPARE(label(form.get(), u"Label11"_s)->text(), numberText(20));
        QCOMPARE(label(form.get(), u"Label15"_s)->text(), numberText(19));
        QCOMPARE(QApplication::focusWidget(), button(form.get(), "Command21"));
        QCOMPARE(spoken.texts.value(spoken.texts.size() - 1),
                 u"出た目 %1、40回目、記録はここまでです、HELP が選ばれています"_s.arg(form->diceValue));
        QVERIFY(!button(form.get(), "Command4")->isEnabled());
        QVERIFY(!button(form.get(), "Command1")->isEnabled());
        // One more Enter and Space in the stop's rhythm open and close HELP; the
        // die stays done.
        const QStringList done = snapshot(*form);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(QTest::qWaitForWindowActive(form->helpWindow()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        button(form.get(), "Command4")->click(); // disabled: no forty-first roll
        QCOMPARE(snapshot(*form), done);
    }

    void helpIsReadLineByLine()
    {
        Form2 *help = openHelp(*form);
        QVERIFY(help && help->isActiveWindow());
        QTest::keyClick(help->Command1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), help->Picture1);
        QAccessibleTextInterface *text
            = QAccessible::queryAccessibleInterface(help->Picture1)->textInterface();
        QVERIFY(text);
        const auto lineAtCaret = [text] {
            int start = 0, end = 0;
            return text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end)
                .remove(u'\n');
        };
        QCOMPARE(lineAtCaret(), helpLines().first());
        QTest::keyClick(help->Picture1, Qt::Key_Down);
        QTest::keyClick(help->Picture1, Qt::Key_Down);
        QCOMPARE(lineAtCaret(), helpLines().at(2));
        QTest::keyClick(help->Picture1, Qt::Key_End);
        QTest::keyClick(help->Picture1, Qt::Key_Down); // stays on the last line
        QCOMPARE(lineAtCaret(), helpLines().last());
        QTest::keyClick(help->Picture1, Qt::Key_Home);
        QTest::keyClick(help->Picture1, Qt::Key_Up);
        QCOMPARE(lineAtCaret(), helpLines().first());
    }

    void keyboardComesBackWhereItWas_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<int>("closingKey"); // pressed in the window that opened
        QTest::newRow("help closed by Space on 閉じる") << "Command21" << int(Qt::Key_Space);
        QTest::newRow("help closed by Enter on 閉じる") << "Command21" << int(Qt::Key_Return);
        QTest::newRow("quit question answered いいえ by Esc") << "Command3" << int(Qt::Key_Escape);
    }

    // Once the help window or the quit question closes, the main window has the
    // keyboard again, on the button that opened it: the next Space presses it.
    void keyboardComesBackWhereItWas()
    {
        QFETCH(QString, opener);
        QFETCH(int, closingKey);
        QWidget *openedBy = button(form.get(), opener);
        QTimer::singleShot(0, [this, closingKey] {
            QWidget *opened = QApplication::activeModalWidget();
            if (!opened)
                opened = form->helpWindow();
            if (opened && QTest::qWaitForWindowActive(opened))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(closingKey));
            if (opened && opened->isVisible())
                opened->close(); // not closed by the key: the checks below fail
        });
        press(form.get(), opener);
        QTRY_VERIFY(!form->helpWindow() && !QApplication::activeModalWidget());
        QTRY_COMPARE(QApplication::activeWindow(), form.get());
        QCOMPARE(QApplication::focusWidget(), openedBy);
    }

    void focusFrameShowsTheFocusAlone_data()
    {
        QTest::addColumn<QString>("control"); // window.control
        QTest::newRow("main window, first in the keyboard order") << "Form1.Command14";
        QTest::newRow("help window, 閉じる") << "Form2.Command1";
        QTest::newRow("help window, its text") << "Form2.Picture1";
    }

    void focusFrameShowsTheFocusAlone()
    {
        QFETCH(QString, control);
        Form2 *help = openHelp(*form);
        QVERIFY(help && help->isActiveWindow());
        const auto grabs = [&] { return QList<QImage>{form->grab().toImage(), help->grab().toImage()}; };

        // With no control focused, both windows look exactly as the platform's style draws them.
        QApplication::focusWidget()->clearFocus();
        const QList<QImage> unfocused = grabs();
        QApplication::setStyle(qobject_cast<QProxyStyle *>(QApplication::style())->baseStyle()->name());
        const bool same = grabs() == unfocused;
        installFocusFrameStyle();
        QVERIFY(same);

        // Focused, the control alone changes: a frame of one colour along its edge
        // that stands out from its face and from the window.
        QWidget *window = control.startsWith(u"Form1") ? static_cast<QWidget *>(form.get()) : help;
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QWidget *focused = ::control(window, control.section(u'.', 1));
        focused->setFocus();
        const QImage before = unfocused[window == help], after = window->grab().toImage();
        const QRect edge = focused->geometry(),
                    inside = edge.marginsRemoved(QMargins() + FocusFrameStyle::frameWidth);
        QRect changed;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                changed |= after.pixel(x, y) != before.pixel(x, y) ? QRect(x, y, 1, 1) : QRect();
        QCOMPARE(changed, edge);
        const QRegion frame = QRegion(edge) - inside;
        const QColor colour = after.pixelColor(edge.topLeft());
        QCOMPARE(pixelsOf(after, colour.rgb()) & frame, frame);
        QVERIFY(contrast(colour, before.pixelColor(inside.left() + 1, inside.center().y())) >= 3); // face
        QVERIFY(contrast(colour, window->palette().color(QPalette::Window)) >= 3);
    }

    void dieIsNamedByItsFaceAtRest()
    {
        QWidget *die = control(form.get(), u"Image1"_s);
        QCOMPARE(spokenName(die), u"サイコロの目 1"_s);
        clickButton(form.get(), "Command4");
        form->Timer1_Timer();
        form->Timer1_Timer();
        QCOMPARE(visibleFaces(form.get()), QList<int>{3});
        QCOMPARE(spokenName(die), u"サイコロの目 1"_s); // not renamed on every tick
        clickButton(form.get(), "Command1");
        QCOMPARE(spokenName(die), u"サイコロの目 %1"_s.arg(form->diceValue));
        clickButton(form.get(), "Command2");
        QCOMPARE(spokenName(die), u"サイコロの目 1"_s);
    }

private:
    std::unique_ptr<Form1> form;
};

PARKING_TEST_MAIN(KeyboardTest)
#include "test_keyboard.moc"
