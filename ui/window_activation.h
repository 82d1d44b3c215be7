#pragma once

#include <QWidget>

#include <functional>

// One of the program's windows: a title bar with its system menu, minimise
// and close boxes, and no maximise box, as the windows keep their size. Its
// Form_Activate runs on each activation by the window system, and on the
// first showing, which counts even where the window manager does not give a
// newly shown window the focus.
class ProgramWindow : public QWidget
{
public:
    explicit ProgramWindow(QWidget *parent = nullptr);
    virtual void Form_Activate() = 0;

protected:
    bool event(QEvent *event) override;

private:
    bool shown = false;
};

// Shows a window in front and active, also where the user minimised it or
// something else took it off the screen. It opens framed at its own size,
// also where the platform shows a window full screen (in the browser, where
// QWidget::show() does that).
void showInFront(QWidget *window);

// Runs `show`, which shows `window`, and leaves the keyboard focus on the
// control that was to have it: the window's focus, or the first of its tab
// order. Where the window system activates a window while it is being shown
// (the browser), Qt would hand the focus on to the next control, its
// controls not being visible yet.
void showWithItsFocus(QWidget *window, const std::function<void()> &show);

// Gives the keyboard back to `window`, its focus where it was, when `closing`
// closes and no window of the program has the keyboard then: what a window
// manager does on a desktop, and what the browser, which has none, leaves
// undone.
void returnKeyboardOnClose(QWidget *closing, QWidget *window);
