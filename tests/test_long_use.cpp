// Long runs. Random use of both windows: every event a user can cause, in a
// seeded, reproducible order, with the window's invariants checked after each
// one; PARKING_SEED picks the sequence, PARKING_EVENTS its length. Opening and
// closing the help window, and resetting, again and again leave the number of
// widgets and the memory where they were. And the die's random source over a
// whole day of seeds.

#include "window_probe.h"

#include "ui/help/print_picture.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <array>
#include <numeric>
#include <ranges>

#ifdef __SANITIZE_ADDRESS__
#include <cstddef>
// AddressSanitizer's own figure (GCC ships no header that declares it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

// A number of at least `least` from the environment, or `otherwise`.
uint fromEnvironment(const char *name, uint otherwise, uint least = 0)
{
    bool ok = false;
    const uint number = qEnvironmentVariable(name).toUInt(&ok);
    return ok && number >= least ? number : otherwise;
}

// Memory the program holds on the heap, in KiB: what it allocated and did not
// free, whatever the allocator keeps of freed memory for later. Under
// AddressSanitizer its own allocator serves every allocation, and glibc's
// figures stay still.
long heapInUseKiB()
{
#ifdef __SANITIZE_ADDRESS__
    return long(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    const struct mallinfo2 info = mallinfo2();
    return long((info.uordblks + info.hblkhd) / 1024);
#endif
}

double chiSquare(const auto &counts, double expected)
{
    return std::transform_reduce(counts.begin(), counts.end(), 0.0, std::plus<>(), [expected](double count) {
        return (count - expected) * (count - expected) / expected;
    });
}

// Critical values at the 1 % level.
constexpr double chiSquare5 = 15.086, chiSquare35 = 57.342;

} // namespace

class LongUseTest : public QObject
{
    Q_OBJECT

private slots:
    void randomUseKeepsEveryInvariant()
    {
        const quint32 seed = fromEnvironment("PARKING_SEED", 20261209u);
        const int events = int(fromEnvironment("PARKING_EVENTS", 100'000, 1));
        QRandomGenerator random(seed);
        auto form = startedWindow();
        // Counts near the top are reached too: start one of them close to it.
        form->freeMoves = 32760;
        form->Form_Activate();
        for (int n = 1; n <= events; ++n) {
            const QString event = causeEvent(*form, random);
            QCoreApplication::processEvents(); // what the event loop delivers next: activations, real ticks
            const QString broken = brokenInvariant(*form);
            if (!broken.isEmpty())
                QFAIL(qPrintable(u"seed %1, event %2 (%3): %4"_s.arg(seed).arg(n).arg(event, broken)));
        }
        qInfo("%d events with seed %u", events, seed);
    }

    void repeatedUseDoesNotGrow_data()
    {
        QTest::addColumn<bool>("help");
        QTest::newRow("help opened and closed") << true;
        QTest::newRow("reset") << false;
    }

    void repeatedUseDoesNotGrow()
    {
        QFETCH(bool, help);
        auto form = startedWindow();
        auto once = [&] {
            if (help) {
                clickButton(form.get(), "Command21");
                QCoreApplication::processEvents();
                click(form->helpWindow()->Command1);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            } else {
                rollAndStop(*form, 1);
                clickButton(form.get(), "Command7");
                clickButton(form.get(), "Command2");
            }
            // The updates that showing and hiding post are delivered as the event
            // loop would; left queued, they would look like growth.
            QCoreApplication::processEvents();
        };
        // Warm up first: font and glyph caches and the style's pixmaps fill once.
        for (int i = 0; i < 100; ++i)
            once();
        const qsizetype widgets = QApplication::allWidgets().size();
        const long heapBefore = heapInUseKiB();
        for (int i = 0; i < 1000; ++i)
            once();
        const long heapAfter = heapInUseKiB();
        QCOMPARE(QApplication::allWidgets().size(), widgets);
        // 1000 rounds within 256 KiB is less than 256 bytes a round, smaller than
        // any widget or any line of text; a help window left behind would be
        // 1.3 MiB of printed image alone. The resident size would tell nothing: the
        // allocator keeps freed pages of the large images for reuse.
        QVERIFY2(heapAfter - heapBefore < 256,
                 qPrintable(u"the heap grew by %1 KiB"_s.arg(heapAfter - heapBefore)));
    }

    void facesAreFairOverAWholeDayOfSeeds()
    {
        // Every millisecond of the day, as the clock gives it in single precision;
        // milliseconds that round to one seed are one draw. Faces must be uniform,
        // and the faces of neighbouring seeds independent of each other.
#ifdef __SANITIZE_ADDRESS__
        QSKIP("86 million seedings take too long under the sanitizers");
#endif
        std::array<double, 6> faces{};
        std::array<double, 36> pairs{};
        DieRandom random;
        float previousSeed = -1;
        int previousFace = 0;
        long draws = 0;
        for (long ms = 0; ms < 86'400'000; ++ms) {
            const float seed = static_cast<float>(double(ms) / 1000.0);
            if (seed == previousSeed)
                continue;
            random.seed(seed);
            const int face = dieFace(random.next());
            faces[face - 1] += 1;
            if (previousFace)
                pairs[(previousFace - 1) * 6 + face - 1] += 1;
            previousSeed = seed;
            previousFace = face;
            ++draws;
        }
        const double faceStatistic = chiSquare(faces, draws / 6.0);
        const double pairStatistic = chiSquare(pairs, (draws - 1) / 36.0);
        qInfo("%ld seeds; chi-square of faces %.2f (5 df), of neighbouring pairs %.2f (35 df)", draws,
              faceStatistic, pairStatistic);
        QVERIFY(faceStatistic < chiSquare5);
        QVERIFY(pairStatistic < chiSquare35);
    }

private:
    QString brokenInvariant(Form1 &form) const
    {
        const bool running = dieTimer(&form)->isActive();
        if (form.diceValue < 1 || form.diceValue > 6 || form.animFace < 1 || form.animFace > 6)
            return u"die value out of range"_s;
        const QList<int> faces = visibleFaces(&form);
        if (!running && faces != QList<int>{form.diceValue})
            return u"at rest the face shown is not the result"_s;
        if (running) {
            for (int shown : faces)
                if (shown != form.animFace && shown != form.diceValue)
                    return u"a face neither of the run nor of the result is shown"_s;
            if (faces.isEmpty())
                return u"the running die shows no face"_s;
        }

        int filled = 0;
        static const QRegularExpression result(u"^ [1-6]$"_s);
        for (int k = 1; k <= 40; ++k) {
            const QString text = logCell(&form, k)->text();
            if (text.isEmpty())
                continue;
            if (k != filled + 1)
                return u"the log has a gap before cell %1"_s.arg(k);
            if (!result.match(text).hasMatch())
                return u"log cell %1 reads '%2'"_s.arg(k).arg(text);
            ++filled;
        }
        if (form.rollCount != (filled == 40 ? 40 : filled + 1))
            return u"rollCount %1 with %2 results logged"_s.arg(form.rollCount).arg(filled);

        const bool roll = button(&form, "Command4")->isEnabled(),
                   stop = button(&form, "Command1")->isEnabled(),
                   reset = button(&form, "Command2")->isEnabled();
        if (running && (roll || !stop || reset))
            return u"buttons of a running die"_s;
        if (!running && (stop || !reset || roll != (filled < 40)))
            return u"buttons of a die at rest"_s;
        for (QPushButton *each : form.findChildren<QPushButton *>())
            if (!each->isEnabled()
                && !QStringList{"Command1", "Command2", "Command4"}.contains(each->objectName()))
                return each->objectName() + u" disabled"_s;

        for (auto [count, name] :
             {std::pair{form.fixedMoves, "Label11"}, std::pair{form.freeMoves, "Label15"}}) {
            if (count < 0)
                return u"a negative count"_s;
            if (label(&form, QString::fromLatin1(name))->text() != numberText(count))
                return u"%1 does not show its count"_s.arg(QLatin1String(name));
        }

        for (int k = 1; k <= 6; ++k) {
            const qint16 spot = form.fixedSpot(k);
            if (spot != 1 && spot != -1)
                return u"fixedSpot(%1) is %2"_s.arg(k).arg(spot);
            if (spot == -1 && carPicture(&form, k)->isVisible())
                return u"car(%1) shown in an empty fixed space"_s.arg(k);
            if (button(&form, fixedSpaceButton(k))->text() != form.spaceMarks(k))
                return u"a fixed-space caption changed"_s;

            const qint16 step = form.freeSpot(k);
            const QString caption = button(&form, backFirstSpaceButton(k))->text();
            if (std::ranges::none_of(std::views::iota(1, 8),
                                     [&](int i) { return caption == form.spaceMarks(i); }))
                return u"%1 reads '%2'"_s.arg(backFirstSpaceButton(k), caption);
            if (step < 0 || step > 7)
                return u"freeSpot(%1) is %2"_s.arg(k).arg(step);
            if (step >= 1 && step <= 6
                && (caption != form.spaceMarks(step) || !carPicture(&form, 6 + k)->isVisible()))
                return u"space %1 at step %2 does not show its car"_s.arg(k).arg(step);
            if (step == 0 && (!caption.isEmpty() || carPicture(&form, 6 + k)->isVisible()))
                return u"space %1 at step 0 is not empty"_s.arg(k);
        }

        qsizetype helps = 0;
        for (Form2 *help : helpWindows())
            helps += !help->testAttribute(Qt::WA_WState_Hidden);
        if (helps > 1 || (helps == 1) != (form.helpWindow() != nullptr))
            return u"%1 help windows"_s.arg(helps);
        if (Form2 *help = form.helpWindow(); help && help->Picture1->printedLines().size() != 34)
            return u"the help window shows %1 lines"_s.arg(help->Picture1->printedLines().size());
        return {};
    }

    QString causeEvent(Form1 &form, QRandomGenerator &random)
    {
        const int pick = random.bounded(1000);
        auto *timer = dieTimer(&form);
        if (pick < 350) { // a tick, whenever the timer would give one
            if (timer->isActive()) {
                form.Timer1_Timer();
                return u"tick"_s;
            }
            return u"no tick (timer off)"_s;
        }
        if (pick < 880) { // any button of the main window, disabled ones included
            QString name = u"Command%1"_s.arg(1 + random.bounded(21));
            if (name == u"Command3" && random.bounded(20) != 0)
                name = u"Command4"_s; // quit asks a modal question: keep it rarer
            if (name == u"Command3")
                answerQuitQuestion(u"no"_s);
            clickButton(&form, name);
            return u"click "_s + name;
        }
        if (pick < 960) { // a visible car picture
            QList<int> visible;
            for (int i = 1; i <= 12; ++i)
                if (carPicture(&form, i)->isVisible())
                    visible.append(i);
            if (visible.isEmpty())
                return u"no car to click"_s;
            const int i = visible[random.bounded(int(visible.size()))];
            click(carPicture(&form, i));
            return u"click car(%1)"_s.arg(i);
        }
        if (pick < 980) {
            QEvent activate(QEvent::WindowActivate);
            QCoreApplication::sendEvent(&form, &activate);
            return u"main window activated"_s;
        }
        Form2 *help = form.helpWindow();
        if (!help)
            return u"no help window"_s;
        if (pick < 990) {
            QEvent activate(QEvent::WindowActivate);
            QCoreApplication::sendEvent(help, &activate);
            return u"help window activated"_s;
        }
        click(help->Command1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return u"help closed"_s;
    }
};

PARKING_TEST_MAIN(LongUseTest)
#include "test_long_use.moc"
