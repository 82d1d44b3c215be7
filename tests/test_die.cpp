// The die through its buttons: roll, the run's ticks, stop, and the log of 40;
// and its random source.

#include "window_probe.h"

#include <cmath>

// Each test drives a Form1 built fresh in init and destroyed in cleanup, so no roll count, log row
// or run position carries over from one test to the next.
class DieTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        clockTime.reset();
        // The lambda reads clockTime each time the die asks for the time, so a test that sets
        // clockTime after init still decides the seed; while it is empty the real timeOfDay()
        // answers.
        form = startedWindow(nullptr, [this] { return clockTime ? *clockTime : timeOfDay(); });
        timer = dieTimer(form.get());
    }
    void cleanup() { form.reset(); }

    void rollStartsTheRun();
    void stopReturnsToRestWithOneFace();
    void runStepsThroughTheFacesAndGoesOnAfterAStop();
    void previousFaceStaysUntilTheRunPassesIt();
    void realTimerMovesTheFaces();
    void resultDependsOnTheClockNotOnTheRun_data();
    void resultDependsOnTheClockNotOnTheRun();
    void valuesAreSinglePrecisionInTheUnitInterval();
    void sameSeedSameValue();
    void faceOfAValue_data();
    void faceOfAValue();

private:
    // Arguments follow roll (Command4), stop (Command1), reset (Command2): a run shows (false,
    // true, false) and a stop returns to (true, false, true).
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

void DieTest::rollStartsTheRun()
{
    clickButton(form.get(), "Command4");
    checkButtons(false, true, false);
    QVERIFY(timer->isActive());
    QCOMPARE(visibleFaces(form.get()), QList<int>{1}); // nothing is hidden until the first tick
    QVERIFY(button(form.get(), "Command3")->isEnabled());
    QVERIFY(button(form.get(), "Command21")->isEnabled());
}

void DieTest::stopReturnsToRestWithOneFace()
{
    // Three ticks and a stop; the tick count doesn't matter here, only that one roll has
    // completed.
    rollAndStop(*form, 3);
    checkButtons(true, false, true);
    QVERIFY(!timer->isActive());
    QCOMPARE(visibleFaces(form.get()), QList<int>{form->diceValue});
    // Log cell 1 holds the result as numberText writes it, a space and then the digit, which the
    // pattern below pins to one face from 1 to 6.
    QCOMPARE(logCell(form.get(), 1)->text(), numberText(form->diceValue));
    QVERIFY(logCell(form.get(), 1)->text().contains(QRegularExpression(QStringLiteral("^ [1-6]$"))));
    // After one roll and stop, rollCount is 2 and the result sits in log cell 1.
    QCOMPARE(form->rollCount, 2);
}

void DieTest::runStepsThroughTheFacesAndGoesOnAfterAStop()
{
    clickButton(form.get(), "Command4");
    QList<int> seen;
    for (int tick = 0; tick < 8; ++tick) {
        form->Timer1_Timer();
        seen.append(form->animFace);
        QVERIFY(visibleFaces(form.get()).contains(form->animFace));
    }
    // The run starts on face 1 and moves one face per tick, wrapping from 6 back to 1, so eight
    // ticks end on 3.
    QCOMPARE(seen, (QList<int>{2, 3, 4, 5, 6, 1, 2, 3}));
    clickButton(form.get(), "Command1");
    QCOMPARE(form->animFace, 3); // the stop leaves the run where it was
    clickButton(form.get(), "Command4");
    form->Timer1_Timer();
    QCOMPARE(form->animFace, 4);
}

void DieTest::previousFaceStaysUntilTheRunPassesIt()
{
    // Stop on a result of 5 while the run stands on 2.
    int seed = 0;
    // Tries seeds 0, 1, 2 and so on until a DieRandom whose clock reads that seed gives face 5 on
    // its first draw after randomize(). The window's result at the stop is expected to come from
    // that same first draw.
    for (;; ++seed) {
        DieRandom probe([seed] { return float(seed); });
        probe.randomize();
        if (dieFace(probe.next()) == 5)
            break;
    }
    clockTime = float(seed);
    // One tick moves the run from 1 to 2, so the stop leaves the run on 2 and the result on 5, two
    // different faces.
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

void DieTest::realTimerMovesTheFaces()
{
    // Faces seen at every tick of the real timer: sampling animFace from the
    // test's own polls misses a face that shows for 10 ms on a slow machine.
    QList<int> seen;
    // Recording inside the timeout handler sees every tick, and the connection is dropped before
    // the stop so no later append changes seen after its check.
    const auto watch = connect(timer, &QTimer::timeout, this, [&] { seen.append(form->animFace); });
    clickButton(form.get(), "Command4");
    // Seven faces are a full round of six plus one, so the wrap from 6 to 1 is among the steps
    // checked.
    QTRY_VERIFY_WITH_TIMEOUT(seen.size() >= 7, 5000); // round again
    disconnect(watch);
    // Each face must follow the one before it: 3 then 4, and 6 then 1 because 6 % 6 + 1 = 1.
    for (qsizetype i = 1; i < seen.size(); ++i)
        QCOMPARE(seen[i], seen[i - 1] % 6 + 1);
    clickButton(form.get(), "Command1");
    const qint16 stopped = form->animFace;
    // 50 ms spans several 10 ms ticks, so a timer still firing would have moved animFace.
    QTest::qWait(50);
    QCOMPARE(form->animFace, stopped); // no tick after the stop
}

void DieTest::resultDependsOnTheClockNotOnTheRun_data()
{
    QTest::addColumn<float>("time");
    // Times are seconds since midnight, from just above 0 to just below 86400.
    QTest::newRow("just after midnight") << 0.001f;
    QTest::newRow("a school morning") << 32400.25f;
    QTest::newRow("just before midnight") << 86399.99f;
}

void DieTest::resultDependsOnTheClockNotOnTheRun()
{
    QFETCH(float, time);
    clockTime = time;
    QList<int> results;
    // The run carries over between rolls, so 0, 1, 4 and 11 ticks stop it on faces 1, 2, 6 and 5.
    // With one fixed clock reading, all four results must still match.
    for (int ticks : {0, 1, 4, 11}) {
        rollAndStop(*form, ticks);
        results.append(form->diceValue);
    }
    // QList<int>(4, first) is four copies of the first result.
    QCOMPARE(results, QList<int>(4, results.first()));
}

void DieTest::valuesAreSinglePrecisionInTheUnitInterval()
{
    // Seeded directly, with no clock involved.
    DieRandom random;
    random.seed(12345.678f);
    for (int i = 0; i < 100000; ++i) {
        const float r = random.next();
        QVERIFY(r >= 0.0f && r < 1.0f);
        // Scaling by 2^24 must give a whole number, so every value is a multiple of 2^-24 with no
        // more than 24 fractional bits.
        QCOMPARE(std::ldexp(double(r), 24), std::floor(std::ldexp(double(r), 24)));
        QVERIFY(dieFace(r) >= 1 && dieFace(r) <= 6);
    }
}

void DieTest::sameSeedSameValue()
{
    float now = 100.5f;
    DieRandom random([&now] { return now; });
    random.randomize();
    const float first = random.next();
    random.randomize();
    QCOMPARE(random.next(), first);
    // 100.5 and 100.501 are different floats, so a clock reading one thousandth of a second later
    // must give a different first draw.
    now = 100.501f;
    random.randomize();
    QVERIFY(random.next() != first);
}

void DieTest::faceOfAValue_data()
{
    QTest::addColumn<float>("r");
    QTest::addColumn<int>("face");
    QTest::newRow("0") << 0.0f << 1;
    // The rows pin both sides of each sixth: the float just below 1/6 gives 1, while 1/6 rounded
    // to single precision already gives 2.
    QTest::newRow("just below 1/6") << std::nextafter(1.0f / 6.0f, 0.0f) << 1;
    QTest::newRow("1/6 in single precision") << 1.0f / 6.0f << 2;
    // 0.5 is where the fourth sixth, [1/2, 2/3), begins, so it gives 4.
    QTest::newRow("1/2") << 0.5f << 4;
    QTest::newRow("just below 5/6") << std::nextafter(5.0f / 6.0f, 0.0f) << 5;
    // The largest float below 1 is 1 - 2^-24, and it must still give 6, never 7.
    QTest::newRow("1 - 2^-24, the largest value") << std::nextafter(1.0f, 0.0f) << 6;
}

void DieTest::faceOfAValue()
{
    QFETCH(float, r);
    QFETCH(int, face);
    QCOMPARE(dieFace(r), face);
}

PARKING_TEST_MAIN(DieTest)
#include "test_die.moc"
