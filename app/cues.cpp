// Sound cues, the HELP button and the quit question.

#include "app/form1.h"
#include "sound/mm_control.h"
#include "ui/button_keys.h"
#include "ui/help/form2.h"
#include "ui/window_activation.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

void Form1::giveCue(const QString &file)
{
    MMControl1->setCommand(QStringLiteral("Stop"));
    MMControl1->setCommand(QStringLiteral("Close"));
    MMControl1->setFileName(file);
    MMControl1->setCommand(QStringLiteral("Open"));
    MMControl1->setCommand(QStringLiteral("Sound"));
}

void Form1::Command21_Click()
{
    giveCue(QStringLiteral("pinpon.wav"));
    if (!help) {
        help = new Form2; // no owner: it lives beside the main window
        returnKeyboardOnClose(help, this);
    }
    showInFront(help);
}

void Form1::Command3_Click()
{
    giveCue(QStringLiteral("endpinpon.wav"));
    auto *question = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("ソラミネの実験"),
                                     QStringLiteral("終了していいですか？"), QMessageBox::NoButton, this);
    question->setObjectName(QStringLiteral("quitQuestion"));
    question->setWindowModality(Qt::ApplicationModal);
    QPushButton *yes = question->addButton(QStringLiteral("はい"), QMessageBox::YesRole);
    QPushButton *no = question->addButton(QStringLiteral("いいえ"), QMessageBox::NoRole);
    yes->setObjectName(QStringLiteral("yes"));
    no->setObjectName(QStringLiteral("no"));
    question->setDefaultButton(yes);
    yes->setFocus(); // as the question opens
    question->setEscapeButton(no);
    // A key still held from the press on 終了 answers nothing: the answer
    // needs a key pressed anew.
    pressButtonsWithKeys(question);
    returnKeyboardOnClose(question, this);
    const auto answer = [this, question, yes] {
        if (question->clickedButton() != yes)
            return;
        // Every window closes, the help window too, and no handler runs after this.
        ui.Timer1->stop();
        QApplication::closeAllWindows();
        QApplication::exit(0);
    };
#ifdef Q_OS_WASM
    // The browser has no nested event loop: the question is shown, modal as
    // on the desktop, and its answer handled when it comes.
    question->setAttribute(Qt::WA_DeleteOnClose);
    connect(question, &QDialog::finished, this, answer);
    showWithItsFocus(question, [question] { question->show(); });
#else
    question->exec();
    answer();
    delete question;
#endif
}
