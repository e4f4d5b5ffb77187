#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>

// Answers the message boxes a test's code opens, one answer per box in order, and records each box as
// "title|text". An answer is a button's text ("去充值中心") or the name of a standard button ("Yes",
// "Cancel", "Ok"). A box that comes after the answers ran out is closed with its escape button and recorded
// all the same.
class ModalBoxAnswerer : public QObject {
public:
    QStringList boxes;

    explicit ModalBoxAnswerer(QStringList answers = {}) : m_answers(std::move(answers)) {
        connect(&m_timer, &QTimer::timeout, this, [this] { AnswerActiveBox(); });
        m_timer.start(20);
    }

private:
    void AnswerActiveBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A box lives on the stack of the call that opened it, so a later box may reuse its address.
        if (!box || box->property("answeredByTest").toBool())
            return;
        box->setProperty("answeredByTest", true);
        boxes << box->windowTitle() + QLatin1Char('|') + box->text();
        const QString answer = m_answers.isEmpty() ? QString() : m_answers.takeFirst();
        QAbstractButton* chosen = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            const QString name = ButtonName(box, button);
            if (!answer.isEmpty() && (button->text() == answer || name == answer))
                chosen = button;
        }
        if (chosen)
            chosen->click();
        else
            box->reject();
    }

    static QString ButtonName(QMessageBox* box, QAbstractButton* button) {
        switch (box->standardButton(button)) {
        case QMessageBox::Yes:
            return QStringLiteral("Yes");
        case QMessageBox::Cancel:
            return QStringLiteral("Cancel");
        case QMessageBox::Ok:
            return QStringLiteral("Ok");
        default:
            return QString();
        }
    }

    QStringList m_answers;
    QTimer m_timer;
};
