// The floor the program is measured against: the same main window without
// behaviour. The program's own layout builds it (every control at its place
// with its text, font, frame and colour), the window paints the car park's
// lines and shows the die's first face and the counts' zeros, as the program
// does at start; then a 10 ms timer steps the die's faces. Nothing else of
// the program runs: no handlers, no sound device, no screen reader's names,
// no focus frame, no following of the screen.

#include "bench/bench_probe.h"
#include "ui/fonts.h"
#include "ui/main/form1_layout.h"
#include "ui/main/picture_box.h"
#include "ui/pictures.h"

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

class PlainWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (form1LinesReach(event->rect())) {
            QPainter painter(this);
            paintForm1Lines(painter, palette().color(QPalette::WindowText), event->rect());
        }
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installFontSubstitutes();

    PlainWindow window;
    window.setWindowTitle(QStringLiteral(" 簡単なソラミネとシミュレーション"));
    window.setWindowIcon(programIcon());
    window.setFont(mappedFont(windowFontPoints));
    window.setGeometry(form1Geometry());
    window.setFixedSize(form1Geometry().size());
    const Form1Ui ui = buildForm1(&window);
    ui.Label11->setText(QStringLiteral(" 0"));
    ui.Label15->setText(QStringLiteral(" 0"));

    int face = 1;
    QObject::connect(ui.Timer1, &QTimer::timeout, [&] {
        ui.Image1(face)->hide();
        face = face % 6 + 1;
        ui.Image1(face)->show();
    });
    ui.Timer1->start();

    installBenchProbe(&window, ui.Timer1);
    window.show();
    return QApplication::exec();
}
