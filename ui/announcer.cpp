#include "ui/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

#ifdef Q_OS_WASM
#include <QAbstractButton>

#include <emscripten/val.h>
#endif

namespace {

QAccessibleInterface *notificationRole(const QString &className, QObject *object)
{
    if (className == u"Announcer" && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget *window)
    : QWidget(window)
{
    static const bool installed = [] {
        QAccessible::installFactory(notificationRole);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("announcer"));
    setGeometry(0, 0, 1, 1); // a plain widget: even shown, it paints nothing
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void Announcer::say(const QString &text)
{
    setAccessibleName(text);
    // Showing it is what a screen reader hears; hidden again before the
    // window is next painted, and never when nobody listens.
    if (QAccessible::isActive() && window()->isVisible()) {
        show();
        hide();
    }
#ifdef Q_OS_WASM
    // The page keeps its own copy of each control's name, which it changes
    // only when told: the buttons' names follow what the window shows.
    for (QAbstractButton *control : window()->findChildren<QAbstractButton *>()) {
        QAccessibleEvent changed(control, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
    // The page's screen reader hears the page's live region, where Qt's
    // controls in the page announce nothing: the text is put there as a new
    // paragraph, so that the same text twice is heard twice.
    using emscripten::val;
    val region = val::global("document").call<val>("getElementById", std::string("announcements"));
    if (!region.isNull()) {
        val paragraph = val::global("document").call<val>("createElement", std::string("p"));
        paragraph.set("textContent", text.toStdString());
        region.call<void>("replaceChildren", paragraph);
    }
#endif
}

QString Announcer::nameOf(QWidget *control)
{
    const QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

void Announcer::sayNameOf(QWidget *control) { say(nameOf(control)); }
