// The experiment through its buttons: the die (roll, the run's ticks, stop,
// and the log of 40) and its random source, both parking areas and the move
// counters.

#include "window_probe.h"

#include <cmath>

// Each test gets a fresh Form1 from init and loses it in cleanup, so parked cars, move counts, log
// rows and the run's face all start over every time.
class ExperimentTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        clockTime.reset();
        // The lambda reads clockTime whenever the die asks for the time, so setting it later in a
        // test still fixes the seed; while it is empty, timeOfDay() answers.
        form = startedWindow(nullptr, [this] { return clockTime ? *clockTime : timeOfDay(); });
        timer = dieTimer(form.get());
    }
    void cleanup() { form.reset(); }

    void rollStartsTheRun()
    {
        clickButton(form.get(), "Command4");
        checkButtons(false, true, false);
        QVERIFY(timer->isActive());
        QCOMPARE(visibleFaces(form.get()), QList<int>{1}); // nothing is hidden until the first tick
        QVERIFY(button(form.get(), "Command3")->isEnabled());
        QVERIFY(button(form.get(), "Command21")->isEnabled());
    }

    void stopReturnsToRestWithOneFace()
    {
        // Three ticks and a stop complete one roll; the result doesn't depend on the tick count.
        rollAndStop(*form, 3);
        checkButtons(true, false, true);
        QVERIFY(!timer->isActive());
        QCOMPARE(visibleFaces(form.get()), QList<int>{form->diceValue});
        // The logged result is a space and then a digit, as numberText writes it; the pattern
        // below allows only faces 1 to 6.
        QCOMPARE(logCell(form.get(), 1)->text(), numberText(form->diceValue));
        QVERIFY(logCell(form.get(), 1)->text().contains(QRegularExpression(u"^ [1-6]$"_s)));
        // After one completed roll, rollCount reads 2 and the result is in log cell 1.
        QCOMPARE(form->rollCount, 2);
    }

    void runStepsThroughTheFacesAndGoesOnAfterAStop()
    {
        clickButton(form.get(), "Command4");
        QList<int> seen;
        for (int tick = 0; tick < 8; ++tick) {
            form->Timer1_Timer();
            seen.append(form->animFace);
            QVERIFY(visibleFaces(form.get()).contains(form->animFace));
        }
        // From face 1, each tick moves one face and 6 wraps to 1, so eight ticks end on 3.
        QCOMPARE(seen, (QList<int>{2, 3, 4, 5, 6, 1, 2, 3}));
        clickButton(form.get(), "Command1");
        QCOMPARE(form->animFace, 3); // the stop leaves the run where it was
        clickButton(form.get(), "Command4");
        form->Timer1_Timer();
        QCOMPARE(form->animFace, 4);
    }

    void previousFaceStaysUntilTheRunPassesIt()
    {
        // Stop on a result of 5 while the run stands on 2.
        int seed = 0;
        // Searches seeds 0, 1, 2 and so on for a clock reading whose first draw after randomize()
        // gives face 5; the window is expected to make that same draw at the stop.
        for (;; ++seed) {
            DieRandom probe([seed] { return float(seed); });
            probe.randomize();
            if (dieFace(probe.next()) == 5)
                break;
        }
        clockTime = float(seed);
        // A single tick leaves the run on 2, apart from the result of 5.
        rollAndStop(*form, 1);
        QCOMPARE(form->diceValue, 5);
        QCOMPARE(form->animFace, 2);

        clickButton(form.get(), "Command4");
        form->Timer1_Timer(); // run: 3, the result 5 still shows
        QCOMPARE(visibleFaces(form.get()), (QList<int>{3, 5}));
        form->Timer1_Timer(); // 4
        QCOMPARE(visibleFaces(form.get()), (QList<int>{4, 5}));
        form->Timer1_Timer(); // the run reaches 5
        QCOMPARE(visibleFaces(form.get()), QList<int>{5});
        form->Timer1_Timer(); // and hides it on leaving
        QCOMPARE(visibleFaces(form.get()), QList<int>{6});
        clickButton(form.get(), "Command1");
        QCOMPARE(visibleFaces(form.get()).size(), 1);
    }

    void realTimerMovesTheFaces()
    {
        // Faces seen at every tick of the real timer: sampling animFace from the
        // test's own polls misses a face that shows for 10 ms on a slow machine.
        QList<int> seen;
        // Recording in the timeout handler sees every tick; disconnecting before the stop keeps
        // seen fixed while it is checked.
        const auto watch = connect(timer, &QTimer::timeout, this, [&] { seen.append(form->animFace); });
        clickButton(form.get(), "Command4");
        // Seven faces cover every step of the cycle once, including 6 to 1.
        QTRY_VERIFY_WITH_TIMEOUT(seen.size() >= 7, 5000); // round again
        disconnect(watch);
        // For example 6 must be followed by 1, since 6 % 6 + 1 = 1.
        for (qsizetype i = 1; i < seen.size(); ++i)
            QCOMPARE(seen[i], seen[i - 1] % 6 + 1);
        clickButton(form.get(), "Command1");
        const qint16 stopped = form->animFace;
        // Several 10 ms ticks fit in 50 ms, so a timer left running would change animFace.
        QTest::qWait(50);
        QCOMPARE(form->animFace, stopped); // no tick after the stop
    }

    void resultDependsOnTheClockNotOnTheRun_data()
    {
        QTest::addColumn<float>("time");
        // Seconds since midnight, from the start of the day to just below 86400.
        QTest::newRow("just after midnight") << 0.001f;
        QTest::newRow("a school morning") << 32400.25f;
        QTest::newRow("just before midnight") << 86399.99f;
    }

    void resultDependsOnTheClockNotOnTheRun()
    {
        QFETCH(float, time);
        clockTime = time;
        QList<int> results;
        // The run isn't reset by a roll, so these tick counts stop it on 1, 2, 6 and 5 in turn;
        // one clock reading must still give one result.
        for (int ticks : {0, 1, 4, 11}) {
            rollAndStop(*form, ticks);
            results.append(form->diceValue);
        }
        QCOMPARE(results, QList<int>(4, results.first()));
    }

    void valuesAreSinglePrecisionInTheUnitInterval()
    {
        // Seeded directly, without a clock.
        DieRandom random;
        random.seed(12345.678f);
        for (int i = 0; i < 100000; ++i) {
            const float r = random.next();
            QVERIFY(r >= 0.0f && r < 1.0f);
            // Multiplying by 2^24 must leave no fraction: values are multiples of 2^-24.
            QCOMPARE(std::ldexp(double(r), 24), std::floor(std::ldexp(double(r), 24)));
            QVERIFY(dieFace(r) >= 1 && dieFace(r) <= 6);
        }
    }

    void sameSeedSameValue()
    {
        float now = 100.5f;
        DieRandom random([&now] { return now; });
        random.randomize();
        const float first = random.next();
        random.randomize();
        QCOMPARE(random.next(), first);
        // A clock reading 0.001 s later is a different float and must change the first draw.
        now = 100.501f;
        random.randomize();
        QVERIFY(random.next() != first);
    }

    void faceOfAValue_data()
    {
        QTest::addColumn<float>("r");
        QTest::addColumn<int>("face");
        QTest::newRow("0") << 0.0f << 1;
        // Just below 1/6 gives 1, while the single-precision 1/6 gives 2, so the edge of each
        // sixth is pinned from both sides.
        QTest::newRow("just below 1/6") << std::nextafter(1.0f / 6.0f, 0.0f) << 1;
        QTest::newRow("1/6 in single precision") << 1.0f / 6.0f << 2;
        QTest::newRow("1/2") << 0.5f << 4;
        QTest::newRow("just below 5/6") << std::nextafter(5.0f / 6.0f, 0.0f) << 5;
        // 1 - 2^-24, the largest value, still gives 6.
        QTest::newRow("1 - 2^-24, the largest value") << std::nextafter(1.0f, 0.0f) << 6;
    }

    void faceOfAValue()
    {
        QFETCH(float, r);
        QFETCH(int, face);
        QCOMPARE(dieFace(r), face);
    }

    // Presses, as a pupil makes them: "F3" the left area's button beside space 3,
    // "B3" the right area's, "P9" the ninth car's picture (1 to 6 on the left,
    // 7 to 12 on the right); "B3x7" seven presses. What the window then shows:
    // each car's picture ('o' on view), and the right area's six captions ('.'
    // where blank). The left area's captions never change.
    void pressesShowTheCars_data()
    {
        // cars holds one character per car 1 to 12, and right holds the captions of right spaces 1
        // to 6.
        QTest::addColumn<QString>("presses");
        QTest::addColumn<QString>("cars");
        QTest::addColumn<QString>("right");
        // Turns the three C strings of a row into QStrings so each row fits on one or two lines.
        const auto row = [](const char *name, const char *presses, const char *cars, const char *right) {
            QTest::newRow(name) << QString::fromUtf8(presses) << QString::fromUtf8(cars)
                                << QString::fromUtf8(right);
        };
        row("left: each button parks its own car", "F1 F2 F3 F4 F5 F6", "oooooo......", "......");
        row("left: a second press takes it out, the others stay", "F1 F2 F3 F4 F5 F6 F4", "ooo.oo......",
            "......");
        // F2 parks car 2 and P2, its picture, takes it out.
        row("left: a picture takes its car out", "F2 P2", "............", "......");
        // After P2, button 2 needs two presses to park car 2 again, as this row and the next show.
        row("left: after a picture, the button's next press parks nothing", "F2 P2 F2", "............",
            "......");
        row("left: and the one after parks again", "F2 P2 F2 F2", ".o..........", "......");
        // Right space k shows car 6 + k, so B4 shows car 10, the tenth character.
        row("right: a first press parks ①", "B4", ".........o..", "...①..");
        row("right: the sixth ⑥", "B4x6", ".........o..", "...⑥..");
        // A right space cycles through seven states, ① to ⑥ and then empty, so presses count
        // modulo 7: both 8 = 7 + 1 and 15 = 14 + 1 land on ①.
        row("right: the seventh empties the space", "B4x7", "............", "......");
        row("right: the eighth starts again at ①", "B4x8", ".........o..", "...①..");
        row("right: and so on", "B4x15", ".........o..", "...①..");
        row("right: each space steps on its own", "B1 B2x2 B3x3 B4x4 B5x5 B6x6", "......oooooo", "①②③④⑤⑥");
        // Each right space keeps its own count, so one press on each of B1 to B6 shows cars 7 to
        // 12, each at ①.
        row("right: the same car on several buttons", "B1 B2 B3 B4 B5 B6", "......oooooo", "①①①①①①");
        row("right: an emptied space and an untouched one look alike", "B2x7", "............", "......");
        row("right: and both go on at ①", "B2x7 B1 B2", "......oo....", "①①....");
        // Car 9 belongs to space 3, so only car 12 at ⑤ remains.
        row("right: a picture takes its car out, the others stay", "B3x3 B6x5 P9", "...........o", ".....⑤");
        // B6 now shows ① rather than ⑥: the picture press restarted the count of every right
        // space, not only space 3.
        row("right: and every space starts again at ①", "B3x3 B6x5 P9 B6 B3", "........o..o", "..①..①");
        row("left picture: the right spaces keep their cars", "B5x2 F1 P1", "..........o.", "....②.");
        // A left picture restarts the counts too: B5 after P1 gives ① where ③ would have followed
        // ②.
        row("left picture: and start again at ①", "B5x2 F1 P1 B5", "..........o.", "....①.");
    }

    void pressesShowTheCars()
    {
        QFETCH(QString, presses);
        QFETCH(QString, cars);
        QFETCH(QString, right);
        // Each token is a letter, a number and an optional xN repeat, so "B4x15" means number 4
        // pressed 15 times and a token without x is pressed once. F goes to the left button, B to
        // the right one, and anything else clicks the car picture with that number.
        for (const QString &press : presses.split(u' ', Qt::SkipEmptyParts)) {
            const QStringList times = press.mid(1).split(u'x');
            const int number = times.first().toInt();
            for (int n = times.size() > 1 ? times.last().toInt() : 1; n > 0; --n) {
                if (press.front() == u'F')
                    clickButton(form.get(), fixedSpaceButton(number));
                else if (press.front() == u'B')
                    clickButton(form.get(), backFirstSpaceButton(number));
                else
                    click(carPicture(form.get(), number));
            }
        }
        QString shown, captions;
        // Builds both strings in the rows' format: 'o' for each visible car from 1 to 12, and '.'
        // for each blank right caption.
        for (int i = 1; i <= 12; ++i)
            shown += carPicture(form.get(), i)->isVisible() ? u'o' : u'.';
        for (int k = 1; k <= 6; ++k) {
            const QString text = button(form.get(), backFirstSpaceButton(k))->text();
            captions += text.isEmpty() ? u"."_s : text;
            // After every row's presses, the left buttons must still read ① to ⑥ in order.
            QCOMPARE(button(form.get(), fixedSpaceButton(k))->text(), QString(u"①②③④⑤⑥"_s.at(k - 1)));
        }
        QCOMPARE(shown, cars);
        QCOMPARE(captions, right);
    }

    void counterStepsAndShowsItsCount_data()
    {
        QTest::addColumn<QString>("up");
        QTest::addColumn<QString>("down");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("other");
        // Left counter: Command11 up, Command12 down, shown in Label11. Right counter: Command14
        // up, Command13 down, shown in Label15. Each row checks that the other label stays at
        // zero.
        QTest::newRow("left") << u"Command11"_s << u"Command12"_s << u"Label11"_s << u"Label15"_s;
        QTest::newRow("right") << u"Command14"_s << u"Command13"_s << u"Label15"_s << u"Label11"_s;
    }

    void counterStepsAndShowsItsCount()
    {
        QFETCH(QString, up);
        QFETCH(QString, down);
        QFETCH(QString, shown);
        QFETCH(QString, other);
        // numberText puts a space before the number, so the twelfth press shows " 12".
        for (int press = 1; press <= 12; ++press) {
            clickButton(form.get(), up);
            QCOMPARE(label(form.get(), shown)->text(), numberText(press));
        }
        clickButton(form.get(), down);
        QCOMPARE(label(form.get(), shown)->text(), u" 11"_s);
        clickButton(form.get(), up);
        QCOMPARE(label(form.get(), shown)->text(), u" 12"_s);
        QCOMPARE(label(form.get(), other)->text(), u" 0"_s);
        // The sum of 12, with the other label at " 0", shows that only one of fixedMoves and
        // freeMoves moved.
        QCOMPARE(form->fixedMoves + form->freeMoves, 12);
    }

    void countersStopAtTheirBounds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("left");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        // Down at 0 stays at 0; up at 32767, the qint16 maximum, stays there rather than wrapping
        // to -32768; down from the top still moves, so reaching the ceiling doesn't lock the
        // counter.
        QTest::newRow("left down at 0") << "Command12" << true << 0 << 0;
        QTest::newRow("right down at 0") << "Command13" << false << 0 << 0;
        QTest::newRow("left up at the top") << "Command11" << true << 32767 << 32767;
        QTest::newRow("right up at the top") << "Command14" << false << 32767 << 32767;
        QTest::newRow("left down from the top") << "Command12" << true << 32767 << 32766;
    }

    void countersStopAtTheirBounds()
    {
        QFETCH(QString, name);
        QFETCH(bool, left);
        QFETCH(int, before);
        QFETCH(int, after);
        // A reference to the form's own field lets the test start the counter at a bound without
        // 32767 presses and read back exactly what the press left.
        qint16 &count = left ? form->fixedMoves : form->freeMoves;
        QLabel *shown = label(form.get(), left ? u"Label11"_s : u"Label15"_s);
        count = static_cast<qint16>(before);
        shown->setText(u"stale"_s); // the press rewrites the label even when the count stays
        clickButton(form.get(), name);
        QCOMPARE(count, after);
        QCOMPARE(shown->text(), numberText(after));
    }

    void areasNeverTouchTheDieTheLogOrTheCounts()
    {
        // Two ticks and a stop put a result into log cell 1 before any parking press.
        rollAndStop(*form, 2);
        const QString logged = logCell(form.get(), 1)->text();
        const qint16 dice = form->diceValue, rolls = form->rollCount;
        // Presses every left and right space button once, then the pictures of car 8 (right area)
        // and car 3 (left area).
        for (int k = 1; k <= 6; ++k) {
            clickButton(form.get(), fixedSpaceButton(k));
            clickButton(form.get(), backFirstSpaceButton(k));
        }
        click(carPicture(form.get(), 8));
        click(carPicture(form.get(), 3));
        QCOMPARE(form->fixedMoves, 0);
        QCOMPARE(form->freeMoves, 0);
        QCOMPARE(form->diceValue, dice);
        QCOMPARE(form->rollCount, rolls);
        QCOMPARE(logCell(form.get(), 1)->text(), logged);
        // An empty log cell 2 shows that no press wrote a new log row.
        QVERIFY(logCell(form.get(), 2)->text().isEmpty());
        QCOMPARE(visibleFaces(form.get()), QList<int>{dice});
        // Parking presses leave the die at rest with roll still available.
        QVERIFY(button(form.get(), "Command4")->isEnabled());
    }

private:
    void checkButtons(bool roll, bool stop, bool reset)
    {
        QCOMPARE(button(form.get(), "Command4")->isEnabled(), roll);
        QCOMPARE(button(form.get(), "Command1")->isEnabled(), stop);
        QCOMPARE(button(form.get(), "Command2")->isEnabled(), reset);
    }

    std::optional<float> clockTime; // what the die's clock says, where a test sets it
    std::unique_ptr<Form1> form;
    QTimer *timer = nullptr;
};

PARKING_TEST_MAIN(ExperimentTest)
#include "test_experiment.moc"
