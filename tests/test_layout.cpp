// The main window as it opens: size, places, stacking, texts, fonts, keyboard
// order; and its pictures, pixel by pixel: the car, the six die faces, the icon.

#include "window_probe.h"

#include "ui/main/form1_layout.h"
#include "ui/pictures.h"
#include "ui/screen_fit.h"

#include <QFontInfo>
#include <QSet>

#include <algorithm>

namespace {

const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0), red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255),
           darkBlue = qRgb(0, 0, 128), cyan = qRgb(0, 255, 255);

// The colours of an image.
QSet<QRgb> colours(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const auto *pixels = reinterpret_cast<const QRgb *>(rgb.constBits());
    return QSet<QRgb>(pixels, pixels + rgb.width() * rgb.height());
}

// The colours of one row, left to right, each run of a colour once.
QList<QRgb> rowRuns(const QImage &image, int y)
{
    QList<QRgb> runs;
    for (int x = 0; x < image.width(); ++x)
        if (runs.isEmpty() || runs.last() != (image.pixel(x, y) | 0xff000000))
            runs << (image.pixel(x, y) | 0xff000000);
    return runs;
}

} // namespace

class LayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { form = startedWindow(); }
    void cleanup() { form.reset(); }

    void smallScreensMoveAWindowJustEnough_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("opensAt");
        const QRect main(257, 99, 490, 608), help(206, 111, 617, 577);
        QTest::newRow("main, 1024x768") << main << QRect(0, 0, 1024, 768) << QPoint(257, 99);
        QTest::newRow("main, 800x600: lower edge, then top first")
            << main << QRect(0, 0, 800, 600) << QPoint(257, 0);
        QTest::newRow("main, 640x480") << main << QRect(0, 0, 640, 480) << QPoint(150, 0);
        QTest::newRow("main, panel above and beside") << main << QRect(300, 40, 1000, 700) << QPoint(300, 99);
        QTest::newRow("help, 1024x768") << help << QRect(0, 0, 1024, 768) << QPoint(206, 111);
        QTest::newRow("help, 800x600") << help << QRect(0, 0, 800, 600) << QPoint(183, 23);
        QTest::newRow("help, 640x480") << help << QRect(0, 0, 640, 480) << QPoint(23, 0);
    }

    void smallScreensMoveAWindowJustEnough()
    {
        QFETCH(QRect, stored);
        QFETCH(QRect, available);
        QFETCH(QPoint, opensAt);
        QCOMPARE(fittedOnScreen(stored, available), QRect(opensAt, stored.size()));
    }

    void everyControlLiesInsideTheClientArea()
    {
        for (QWidget *child : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            QVERIFY2(form->rect().contains(child->geometry()), qPrintable(child->objectName()));
    }

    void logCellLiesBelowTheNumberItCounts_data()
    {
        QTest::addColumn<int>("k");
        for (int k : {1, 10, 11, 16, 20, 21, 25, 30, 31, 39, 40})
            QTest::newRow(qPrintable(QString::number(k))) << k;
    }

    void logCellLiesBelowTheNumberItCounts()
    {
        QFETCH(int, k);
        const auto numbers = form->findChildren<QLabel *>(QRegularExpression(u"^Lab\\d+$"_s));
        const auto number
            = std::ranges::find_if(numbers, [k](QLabel *each) { return each->text() == QString::number(k); });
        QVERIFY(number != numbers.end());
        const QRect cell = logCell(form.get(), k)->geometry();
        QCOMPARE(cell.left(), (*number)->geometry().left());
        QCOMPARE(cell.top(), (*number)->geometry().top() + 24); // one pixel shared with the number's border
    }

    void wideCellSixteenIsCoveredByItsNeighbour()
    {
        QLabel *sixteen = logCell(form.get(), 16), *seventeen = logCell(form.get(), 17);
        QCOMPARE(sixteen->width(), logCell(form.get(), 15)->width() + 8);
        const auto children = form->children();
        QVERIFY(children.indexOf(seventeen) > children.indexOf(sixteen));
        QVERIFY(seventeen->geometry().contains(sixteen->geometry().topRight()));
    }

    void backFirstAreaIsTheFixedAreaMovedRight_data()
    {
        QTest::addColumn<QString>("fixed");
        QTest::addColumn<QString>("backFirst");
        QTest::newRow("heading") << u"Label18"_s << u"Label19"_s;
        QTest::newRow("count title") << u"Label12"_s << u"Label14"_s;
        QTest::newRow("count") << u"Label11"_s << u"Label15"_s;
        QTest::newRow("down") << u"Command12"_s << u"Command13"_s;
        QTest::newRow("up") << u"Command11"_s << u"Command14"_s;
        QTest::newRow("road") << u"Label10"_s << u"Label16"_s;
        for (int k = 1; k <= 6; ++k) {
            QTest::newRow(qPrintable(u"space %1 button"_s.arg(k)))
                << u"Command%1"_s.arg(4 + k) << u"Command%1"_s.arg(14 + k);
            QTest::newRow(qPrintable(u"space %1 car"_s.arg(k))) << u"car%1"_s.arg(k) << u"car%1"_s.arg(6 + k);
        }
    }

    void backFirstAreaIsTheFixedAreaMovedRight()
    {
        QFETCH(QString, fixed);
        QFETCH(QString, backFirst);
        const QRect left = control(form.get(), fixed)->geometry();
        const QRect right = control(form.get(), backFirst)->geometry();
        QCOMPARE(right.left() - left.left(), 3720 / 15);
        QCOMPARE(right.top(), left.top());
        // The headings differ in length, so only their left edges line up.
        if (fixed != u"Label18")
            QCOMPARE(right.size(), left.size());
    }

    void buttonsLieInFrontOfEverythingElse()
    {
        // Children are stacked in their order, the last in front.
        QVERIFY(
            std::ranges::is_partitioned(form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly),
                                        [](QWidget *child) { return !qobject_cast<QPushButton *>(child); }));
    }

    void dieFacesShareOneCornerHigherInFront()
    {
        // Which face is in front, as the user sees it on the die's spot.
        const auto pixel
            = [this](int x, int y) { return form->grab().toImage().pixel(384 + x, 256 + y) | 0xff000000; };
        const QRgb grey = form->palette().color(QPalette::Window).rgb();
        face(form.get(), 3)->show();
        QCOMPARE(pixel(15, 15), black); // face 3's middle pip covers face 1's red one
        QCOMPARE(pixel(31, 15), white); // face 1's right column, beyond the smaller face 3
        QCOMPARE(pixel(15, 32), grey);  // below both: the window
        face(form.get(), 1)->hide();
        QCOMPARE(pixel(31, 15), grey);
        face(form.get(), 6)->show();
        QCOMPARE(pixel(9, 7), black);   // face 6's top left pip, where face 3 is white
        QCOMPARE(pixel(15, 32), white); // face 6 is a row taller
    }

    void freshWindowLooksTheSameEveryWay_data()
    {
        // Presses, then what a fresh window shows; "roll" rolls and stops the die.
        QTest::addColumn<QStringList>("presses");
        QTest::newRow("as it opens") << QStringList{};
        QTest::newRow("another, shown but never activated") << QStringList{"another"};
        QTest::newRow("reset at once") << QStringList{"Command2"};
        QTest::newRow("reset after a round") << QStringList{
            "roll", "Command7", "Command17", "Command17", "Command11", "Command14", "Command2"};
        QStringList forty(40, u"roll"_s);
        QTest::newRow("reset after the fortieth roll") << (forty << u"Command2"_s);
    }

    // A fresh window, line by line of its snapshot (a name, then what it shows):
    // every button enabled but stop, the right area's spaces blank, no car, face
    // 1 alone, the log empty, both counts 0, the die at rest and nothing counted.
    void freshWindowLooksTheSameEveryWay()
    {
        QFETCH(QStringList, presses);
        const QStringList opened = snapshot(*form);
        const std::pair<const char *, const char *> fresh[] = {
            {"Command1", "'.+' visible=1 enabled=0"},
            {"Command([2-9]|1[0-4]|21)", "'.+' visible=1 enabled=1"},
            {"Command(1[5-9]|20)", "'' visible=1 enabled=1"},
            {"car\\d+", "'' visible=0 enabled=1"},
            {"Labme\\d+", "'' visible=1 enabled=1"},
            {"Label1[15]", "' 0' visible=1 enabled=1"},
            {"Image11", "visible=1"},
            {"Image1[2-6]", "visible=0"},
            {"Timer1", "active=0"},
            {"fields", "dice=1 rolls=1 anim=1 fixedMoves=0 freeMoves=0( fixed\\d=-1 free\\d=0){6} .*"},
        };
        for (const auto &[names, shows] : fresh) {
            const QStringList lines = opened.filter(QRegularExpression(u"^(%1) "_s.arg(names)));
            QVERIFY2(!lines.isEmpty(), names);
            const QRegularExpression line(u"^(%1) %2$"_s.arg(QLatin1String(names), QString::fromUtf8(shows)));
            for (const QString &each : lines)
                QVERIFY2(line.match(each).hasMatch(), qPrintable(each));
        }
        for (const QString &press : presses) {
            if (press == u"another") {
                Form1 another;
                another.show();
                QCOMPARE(snapshot(another), opened);
                return;
            }
            if (press == u"roll")
                rollAndStop(*form, 3);
            else
                clickButton(form.get(), press);
        }
        QCOMPARE(snapshot(*form), opened);
    }

    void fontsResolveToAJapaneseGothic()
    {
        QLabel *title = label(form.get(), u"Label1"_s);
        const QFontInfo info(title->font());
        QVERIFY2(info.family().contains(u"Gothic") || info.family().contains(u"ゴシック"),
                 qPrintable(info.family()));
        QCOMPARE(info.pixelSize(), 21); // 15.75 points at 96 dots per inch
        QVERIFY(title->font().bold());
        QCOMPARE(QFontInfo(button(form.get(), "Command3")->font()).pixelSize(), 12);
        QCOMPARE(QFontInfo(logCell(form.get(), 1)->font()).pixelSize(), 20);
        QCOMPARE(QFontInfo(label(form.get(), u"Label13"_s)->font()).pixelSize(), 15);
        QVERIFY(QFontMetrics(title->font()).inFont(u'験'));
    }

    // Tab reaches every enabled button once before it comes round to the first,
    // the right count's ↑ that has the focus at opening, and Shift+Tab goes back the
    // same way.
    void tabOrderStartsAtTheRightUpButton()
    {
        QWidget *first = button(form.get(), "Command14");
        QCOMPARE(QApplication::focusWidget(), first);
        QList<QWidget *> forward{first};
        for (QTest::keyClick(first, Qt::Key_Tab);
             QApplication::focusWidget() != first && forward.size() <= 21;
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab))
            forward.append(QApplication::focusWidget());
        QList<QWidget *> enabled = form->findChildren<QWidget *>();
        enabled.removeIf(
            [](QWidget *each) { return !qobject_cast<QPushButton *>(each) || !each->isEnabled(); });
        QCOMPARE(QSet<QWidget *>(forward.cbegin(), forward.cend()),
                 QSet<QWidget *>(enabled.cbegin(), enabled.cend()));
        QCOMPARE(forward.size(), enabled.size());
        for (qsizetype i = forward.size() - 1; i >= 0; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QCOMPARE(QApplication::focusWidget(), forward[i]);
        }
    }

    void carHasItsColoursAndShape()
    {
        const QImage car = carImage();
        QCOMPARE(car.size(), QSize(22, 32));
        QCOMPARE(colours(car), (QSet<QRgb>{white, red, blue, cyan, darkBlue}));
        QCOMPARE(car, car.mirrored(true, false)); // the car is symmetric left to right
        QCOMPARE(rowRuns(car, 0), QList<QRgb>{white});
        QCOMPARE(rowRuns(car, 31), QList<QRgb>{white});
        // The lamps face the back wall, at the top.
        QCOMPARE(rowRuns(car, 1), (QList<QRgb>{white, red, white, red, white}));
        QCOMPARE(car.pixel(10, 5) | 0xff000000, cyan);  // front window
        QCOMPARE(car.pixel(10, 26) | 0xff000000, cyan); // rear window
    }

    // Row by row the same colours in the same order as the car, only longer.
    void iconIsTheCarDrawnWider()
    {
        const QImage icon = iconImage(), car = carImage();
        QCOMPARE(icon.size(), QSize(32, 32));
        QVERIFY(!icon.hasAlphaChannel());
        for (int y = 0; y < 32; ++y)
            QCOMPARE(rowRuns(icon, y), rowRuns(car, y));
        const QList<QSize> sizes = programIcon().availableSizes();
        QVERIFY(sizes.contains(QSize(32, 32)));
        QVERIFY(sizes.contains(QSize(64, 64)));
        // Larger sizes are whole-pixel blocks of the one map.
        const QImage large = programIcon().pixmap(QSize(64, 64)).toImage();
        QCOMPARE(large.pixel(2 * 6, 2 * 1) | 0xff000000, red);
        QCOMPARE(large.pixel(2 * 6 + 1, 2 * 1 + 1) | 0xff000000, red);
    }

    void dieFaceHasItsPips_data()
    {
        QTest::addColumn<int>("pips");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("places"); // the pips' thirds of the face, row by row from the top
        QTest::newRow("1") << 1 << QSize(32, 32) << "... .o. ...";
        QTest::newRow("2") << 2 << QSize(31, 31) << "..o ... o..";
        QTest::newRow("3") << 3 << QSize(31, 31) << "..o .o. o..";
        QTest::newRow("4") << 4 << QSize(31, 31) << "o.o ... o.o";
        QTest::newRow("5") << 5 << QSize(31, 31) << "o.o .o. o.o";
        QTest::newRow("6") << 6 << QSize(32, 33) << "o.o o.o o.o";
    }

    // Each face as the window shows it alone on the die's spot.
    void dieFaceHasItsPips()
    {
        QFETCH(int, pips);
        QFETCH(QSize, size);
        QFETCH(QString, places);
        for (int other = 1; other <= 6; ++other)
            face(form.get(), other)->setVisible(other == pips);
        const QImage shot = form->grab().toImage();
        // At its natural size: the spot is as large as the largest faces, and the
        // window's grey shows where this face does not reach.
        const QRect spot(384, 256, 32, 33), drawn(spot.topLeft(), size);
        QCOMPARE(pixelsOf(shot, form->palette().color(QPalette::Window).rgb()) & spot, QRegion(spot) - drawn);
        const QImage image = shot.copy(drawn);
        // Round dots, 7 pixels across; face 1's red one 8.
        const QRgb ink = pips == 1 ? red : black;
        const int across = pips == 1 ? 8 : 7;
        QCOMPARE(colours(image), (QSet<QRgb>{white, ink}));
        QCOMPARE(image, image.mirrored(true, true)); // the same upside down
        // A dot is the ink's rectangles that touch, taken from the top down.
        QList<QRect> dots;
        for (const QRect &part : pixelsOf(image, ink)) {
            const auto dot = std::ranges::find_if(
                dots, [&](QRect d) { return d.adjusted(0, 0, 0, 1).intersects(part); });
            if (dot == dots.end())
                dots << part;
            else
                *dot |= part;
        }
        QCOMPARE(dots.size(), pips);
        QString found = u"... ... ..."_s;
        for (const QRect &dot : dots) {
            QCOMPARE(dot.size(), QSize(across, across));
            const QPoint centre = dot.center();
            found[centre.y() * 3 / size.height() * 4 + centre.x() * 3 / size.width()] = u'o';
        }
        QCOMPARE(found, places);
    }

    void parkedCarShowsWhiteCornersOnGrey()
    {
        clickButton(form.get(), "Command7"); // car 3 parks in the middle of the left lane
        const QImage shot = form->grab().toImage();
        const QPoint at = carPicture(form.get(), 3)->pos();
        QCOMPARE(shot.pixel(at) | 0xff000000, white);
        QCOMPARE(shot.pixel(at + QPoint(21, 31)) | 0xff000000, white);
        QCOMPARE(shot.pixel(at + QPoint(10, 12)) | 0xff000000, blue);
        QCOMPARE(shot.pixel(at + QPoint(-1, 0)) | 0xff000000, form->palette().color(QPalette::Window).rgb());
    }

private:
    std::unique_ptr<Form1> form;
};

PARKING_TEST_MAIN(LayoutTest)
#include "test_layout.moc"
