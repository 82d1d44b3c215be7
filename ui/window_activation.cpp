#include "ui/window_activation.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace {

class KeyboardReturn : public QObject
{
public:
    KeyboardReturn(QWidget *closing, QWidget *window)
        : QObject(closing)
        , window(window)
    {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Once the closing window is gone, where no window of the program has
        // the keyboard; not where the program ends with it.
        if (event->type() == QEvent::Hide && window) {
            QTimer::singleShot(0, window.data(), [to = window] {
                const QWidget *active = QApplication::activeWindow();
                if (to && to->isVisible() && (!active || !active->isVisible()))
                    to->activateWindow();
            });
        }
        return false;
    }

private:
    QPointer<QWidget> window;
};

} // namespace

ProgramWindow::ProgramWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{}

bool ProgramWindow::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate || (event->type() == QEvent::Show && !shown)) {
        shown = true;
        Form_Activate();
    }
    return handled;
}

void showInFront(QWidget *window)
{
    // A minimised window, or one unmapped behind Qt's back, still counts as
    // visible, and showing it again would do nothing: it is mapped afresh.
    const QWindow *handle = window->windowHandle();
    if (window->isVisible() && (window->isMinimized() || (handle && !handle->isExposed())))
        window->hide();
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    showWithItsFocus(window, [window] {
        window->setVisible(true); // not show(), which is full screen in the browser
        window->raise();
        window->activateWindow();
    });
}

void showWithItsFocus(QWidget *window, const std::function<void()> &show)
{
    QPointer<QWidget> focus = window->focusWidget();
    for (QWidget *next = window->nextInFocusChain(); !focus && next != window; next = next->nextInFocusChain())
        if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisibleTo(window)
            && window->isAncestorOf(next))
            focus = next;
    show();
    if (focus && window->focusWidget() != focus)
        focus->setFocus(Qt::ActiveWindowFocusReason);
}

void returnKeyboardOnClose(QWidget *closing, QWidget *window)
{
    closing->installEventFilter(new KeyboardReturn(closing, window));
}
