#pragma once

// Helpers shared by the widget tests: find the real controls by their names
// and click them the way a user does.

#include "app/form1.h"
#include "sound/mm_control.h"
#include "sound/multimedia_control.h"
#include "ui/focus_frame.h"
#include "ui/fonts.h"
#include "ui/help/form2.h"
#include "ui/main/accessibility.h"
#include "ui/main/picture_box.h"

#include <QAccessible>
#include <QApplication>
#include <QBitmap>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

template <typename T = QWidget> T *control(const QWidget *window, const QString &name)
{
    T *found = window->findChild<T *>(name);
    if (!found)
        qFatal("no control named %s", qPrintable(name));
    return found;
}

// A button by its control name, "Command1" to "Command21".
inline QPushButton *button(const QWidget *window, const QString &name)
{
    return control<QPushButton>(window, name);
}

// The names of the buttons beside space k (1 to 6) of each parking area.
inline QString fixedSpaceButton(int k) { return u"Command%1"_s.arg(4 + k); }
inline QString backFirstSpaceButton(int k) { return u"Command%1"_s.arg(14 + k); }

inline QLabel *label(const QWidget *window, const QString &name) { return control<QLabel>(window, name); }

inline QLabel *logCell(const QWidget *window, int k) { return label(window, u"Labme%1"_s.arg(k)); }

inline PictureBox *carPicture(const QWidget *window, int i)
{
    return control<PictureBox>(window, u"car%1"_s.arg(i));
}

// One face of the die; the die itself is the picture named Image1.
inline DieFace *face(const QWidget *window, int pips)
{
    return control<DieFace>(window, u"Image1%1"_s.arg(pips));
}

// The pixels of one colour in an image.
inline QRegion pixelsOf(const QImage &image, QRgb colour)
{
    return QRegion(QBitmap::fromImage(
        image.convertToFormat(QImage::Format_RGB32).createMaskFromColor(colour, Qt::MaskOutColor)));
}

inline void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

inline void clickButton(const QWidget *window, const QString &name) { click(button(window, name)); }

// The help windows there are, shown or not.
inline QList<Form2 *> helpWindows()
{
    QList<Form2 *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *help = qobject_cast<Form2 *>(widget))
            windows.append(help);
    return windows;
}

// The die's timer, whose ticks run the faces.
inline QTimer *dieTimer(const QWidget *window) { return control<QTimer>(window, u"Timer1"_s); }

// Opens the help window with HELP, and waits until it is active.
inline Form2 *openHelp(Form1 &form)
{
    clickButton(&form, "Command21");
    Form2 *help = form.helpWindow();
    if (help && !QTest::qWaitForWindowActive(help))
        qWarning("the help window did not become active");
    return help;
}

// Faces on view, in pip order.
inline QList<int> visibleFaces(const QWidget *window)
{
    QList<int> faces;
    for (int pips = 1; pips <= 6; ++pips)
        if (face(window, pips)->isVisible())
            faces.append(pips);
    return faces;
}

// What a screen reader is told while this lives: the name of each
// notification as it appears, as the platform's accessibility bridge gets
// it. The platform's accessibility is switched on, as a running screen
// reader does.
class SpokenNotifications
{
public:
    SpokenNotifications()
    {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        previous = QAccessible::installUpdateHandler(&heard);
        listening = this;
    }
    ~SpokenNotifications()
    {
        QAccessible::installUpdateHandler(previous);
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        listening = nullptr;
    }
    QStringList texts;

private:
    static void heard(QAccessibleEvent *event)
    {
        if (event->type() != QAccessible::ObjectShow)
            return;
        const QAccessibleInterface *shown = event->accessibleInterface();
        if (shown && shown->role() == QAccessible::Notification)
            listening->texts.append(shown->text(QAccessible::Name));
    }
    static inline SpokenNotifications *listening = nullptr;
    QAccessible::UpdateHandler previous = nullptr;
};

// A stand-in for the window's sound device that hears what a listener
// would: at each "Sound", the file then open, as "pinpon.wav".
struct HeardCues : MultimediaControl
{
    QStringList *heard;
    QString named, open;
    explicit HeardCues(QStringList *heard)
        : heard(heard)
    {}
    void setFileName(const QString &name) override { named = name; }
    void setCommand(const QString &command) override
    {
        if (command == u"Open")
            open = named;
        else if (command == u"Close")
            open.clear();
        else if (command == u"Sound")
            *heard << open;
    }
};

// A main window shown and active, as at program start; with the program's own
// sound device, or one whose cues are heard into `cues`, and its die seeded
// from `clock`.
inline std::unique_ptr<Form1> startedWindow(QStringList *cues = nullptr, DieRandom::Clock clock = timeOfDay)
{
    std::unique_ptr<MultimediaControl> sound;
    if (cues)
        sound = std::make_unique<HeardCues>(cues);
    else
        sound = std::make_unique<MMControl>();
    auto form = std::make_unique<Form1>(std::move(sound), std::move(clock));
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        qWarning("the main window did not become active");
    return form;
}

// What a user sees of every control, and the experiment's fields: a line
// each, its name first.
inline QStringList snapshot(const Form1 &form)
{
    QStringList seen;
    for (const QWidget *child : form.findChildren<QWidget *>()) {
        QString text;
        if (auto *label = qobject_cast<const QLabel *>(child))
            text = label->text();
        else if (auto *button = qobject_cast<const QAbstractButton *>(child))
            text = button->text();
        seen << QString::asprintf("%s '%s' visible=%d enabled=%d", qUtf8Printable(child->objectName()),
                                  qUtf8Printable(text), child->isVisible(), child->isEnabled());
    }
    for (const DieFace *face : form.findChildren<DieFace *>())
        seen << u"%1 visible=%2"_s.arg(face->objectName()).arg(face->isVisible());
    auto fields
        = QString::asprintf("fields dice=%d rolls=%d anim=%d fixedMoves=%d freeMoves=%d", form.diceValue,
                            form.rollCount, form.animFace, form.fixedMoves, form.freeMoves);
    for (int k = 1; k <= 6; ++k)
        fields += u" fixed%1=%2 free%1=%3"_s.arg(k).arg(form.fixedSpot(k)).arg(form.freeSpot(k));
    for (int i = 0; i <= 7; ++i)
        fields += u" mark%1='%2'"_s.arg(i).arg(form.spaceMarks(i));
    seen << fields;
    seen << u"Timer1 active=%1"_s.arg(dieTimer(&form)->isActive());
    return seen;
}

// Runs the die for `ticks` timer ticks (delivered by hand) and stops it.
inline void rollAndStop(Form1 &form, int ticks = 0)
{
    clickButton(&form, "Command4"); // roll
    for (int i = 0; i < ticks; ++i)
        form.Timer1_Timer();
    clickButton(&form, "Command1"); // stop
}

// Answers the quit question ("yes" or "no") once it is up, and reports what
// it showed.
struct QuitAnswer
{
    QString title, text, defaultButton;
    QStringList buttons;
    bool hadIcon = true;
};

inline void answerQuitQuestion(const QString &answer, QuitAnswer *seen = nullptr)
{
    QTimer::singleShot(0, [answer, seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            qFatal("no quit question");
        if (seen) {
            seen->title = box->windowTitle();
            seen->text = box->text();
            seen->hadIcon = box->icon() != QMessageBox::NoIcon;
            seen->defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            for (QAbstractButton *button : box->buttons())
                seen->buttons << button->text();
        }
        click(box->findChild<QPushButton *>(answer));
    });
}

// Every widget test starts the application the way main() does.
#define PARKING_TEST_MAIN(TestClass)                                                                         \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        QApplication app(argc, argv);                                                                        \
        installFontSubstitutes();                                                                            \
        installAccessibleNames();                                                                            \
        installFocusFrameStyle();                                                                            \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
