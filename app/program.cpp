#include "app/program.h"

#include "app/form1.h"
#include "ui/focus_frame.h"
#include "ui/fonts.h"
#include "ui/main/accessibility.h"
#include "ui/window_activation.h"

#include <QApplication>

#ifdef Q_OS_WASM
#include <emscripten.h>

namespace {

// In the browser exec() hands the page back to the browser and never returns:
// the program ends once its main window has closed (after はい), and the page
// then says so, and how to start it again.
class EndWithWindow : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // From the browser's own timer, after the handler: Qt's event loop
        // has stopped by then.
        if (event->type() == QEvent::Close)
            emscripten_async_call([](void *) { emscripten_force_exit(0); }, nullptr, 0);
        return false;
    }
};

} // namespace
#endif

int runProgram(int argc, char *argv[], const std::function<void(Form1 &)> &beforeShow)
{
#ifdef Q_OS_WASM
    // The program takes no typed text. Without an input method the page
    // gives the keyboard to the window that is active, as a desktop does;
    // with one, it stays with a hidden text field, and a window opened or
    // closed leaves it where it was.
    qputenv("QT_IM_MODULE", "none");
#endif
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("parking-dice"));
    QApplication::setDesktopFileName(QStringLiteral(PARKING_APP_ID));
    installFontSubstitutes();
    installAccessibleNames();
    installFocusFrameStyle();

    Form1 form;
#ifdef Q_OS_WASM
    EndWithWindow ending;
    form.installEventFilter(&ending);
#endif
    if (beforeShow)
        beforeShow(form);
    showWithItsFocus(&form, [&form] {
#ifdef Q_OS_WASM
        // In the browser, where the page is the program's screen, the main
        // window stands at the page's top left without a frame, at its own
        // size (full screen, each frame of the die would copy the whole
        // page); the help window and the quit question open framed over it.
        form.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        form.move(0, 0);
        form.setVisible(true);
#else
        form.show();
#endif
        form.activateWindow();
    });
    // The window, and with it the sound thread, ends before the application.
    return QApplication::exec();
}
