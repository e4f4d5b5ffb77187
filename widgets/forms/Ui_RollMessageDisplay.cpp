/*
 * Shows one service message at a time and rolls to the next on a one-second ticker, or either way
 * by the two buttons. Each roll asks the registered page host for a text and its address, keeps
 * the address for a click on the message and slides the label in. SetRunning shows the strip and
 * starts the ticker, or hides it and stops. The tick count is shared: a manual roll resets it,
 * which puts off the next automatic one.
 */
#include "Ui_RollMessageDisplay.h"

#include "C_TextButton.h"
#include "IF_UiPageHost.h"
#include "LogWriter.h"
#include "My_button_Style_B.h"
#include "ShellHelpers.h"
#include "UiHelpers.h"
#include "WidgetTime.h"

#include <QGridLayout>
#include <QPropertyAnimation>
#include <QUrl>

namespace {

My_button_Style_B* rollButton(QWidget* parent, const QString& picture, const QString& tip,
                              const QString& name) {
    auto* button = new My_button_Style_B(1, parent);
    button->setObjectName(name);
    button->SetImageFile(picture);
    button->SetToolTipText(tip);
    return button;
}

} // namespace

Ui_RollMessageDisplay::Ui_RollMessageDisplay(QWidget* parent) : QWidget(parent) {
    InitWidgetImages();
    setFixedWidth(335);
    // An explicit hide keeps the strip hidden when its parent is shown, until SetRunning(true).
    hide();
    auto* up = rollButton(this, QStringLiteral(":/images/kiv/rollmessage/btn_roll_up.png"),
                          QStringLiteral("上一条"), QStringLiteral("upButton"));
    auto* down = rollButton(this, QStringLiteral(":/images/kiv/rollmessage/btn_roll_down.png"),
                            QStringLiteral("下一条"), QStringLiteral("downButton"));
    messageLabel = new C_TextButton(this);
    messageLabel->setObjectName(QStringLiteral("messageLabel"));
    messageLabel->setStyleSheet(QStringLiteral("color:rgb(51,51,51);"));
    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    // Columns 1 and 2 hold the buttons, column 3 is a 5-pixel gap, and column 5 takes the spare
    // width so that the message stays at the left.
    layout->setColumnMinimumWidth(1, 13);
    layout->addWidget(up, 0, 1);
    layout->setColumnMinimumWidth(2, 13);
    layout->addWidget(down, 0, 2);
    layout->setColumnMinimumWidth(3, 5);
    layout->addWidget(messageLabel, 0, 4);
    layout->setColumnStretch(5, 1);
    connect(up, &My_button::clicked, this, &Ui_RollMessageDisplay::slot_btn_show_up_clicked);
    connect(down, &My_button::clicked, this, &Ui_RollMessageDisplay::slot_btn_show_down_clicked);
    connect(messageLabel, &C_TextButton::clicked, this, &Ui_RollMessageDisplay::slot_btn_msg_txt_clicked);
}

// Leaves the tick count alone, so a restart goes on counting from where it stopped.
void Ui_RollMessageDisplay::SetRunning(bool on) {
    // One ticker at a time: a second start must not double the pace.
    WidgetTime::KillTimer(this, tickTimerId);
    tickTimerId = 0;
    setVisible(on);
    if (on)
        tickTimerId = WidgetTime::StartTimer(this, 1000);
}

void Ui_RollMessageDisplay::slot_btn_show_up_clicked() {
    ticksSinceRoll = 0;
    Roll(false);
}

void Ui_RollMessageDisplay::slot_btn_show_down_clicked() {
    ticksSinceRoll = 0;
    Roll(true);
}

void Ui_RollMessageDisplay::slot_btn_msg_txt_clicked() {
    // The address comes from the service: only a web page may be opened, never a local file or program.
    const QUrl url(link, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    // An address without a scheme, such as a bare host name, is not opened either. An empty link
    // ends here too, but without a log entry.
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        if (!link.isEmpty())
            LogWriter::Instance()->Write(QStringLiteral("[rolling message] not a web address, not opened"),
                                         2);
        return;
    }
    OpenUrl(url);
}

void Ui_RollMessageDisplay::timerEvent(QTimerEvent* event) {
    // An automatic roll leaves the count at 1 after the increment, so the next comes 11 ticks
    // later. After a button click the count is 0 and it takes 12. Every timer event of this widget
    // counts, so a second timer would quicken the pace.
    if (ticksSinceRoll > 10) {
        Roll(true);
        ticksSinceRoll = 0;
    }
    ++ticksSinceRoll;
}

// With no host registered, text and address stay empty, which blanks the label and clears the old
// link.
void Ui_RollMessageDisplay::Roll(bool next) {
    QString text;
    QString address;
    if (IF_UiPageHost* host = IF_UiPageHost::Registered())
        host->GetRollMessage(text, address, next ? 1 : -1);
    link = address;
    // A text of 25 characters stays whole; one of 30 becomes 23 plus three dots, 26 in all.
    if (text.size() > 25)
        text = text.left(23) + QStringLiteral("...");
    messageLabel->SetPlainText(text);
    // The label must have its new size before its geometry is read as the end of the slide.
    messageLabel->adjustSize();
    const QRect target = messageLabel->geometry();
    QRect start = target;
    // The next message comes down from above the strip, the previous one up from below; a 16-pixel
    // label starts at -16 for the next.
    start.moveTop(next ? -target.height() : height());
    auto* animation = new QPropertyAnimation(messageLabel, "geometry", messageLabel);
    animation->setDuration(500);
    animation->setStartValue(start);
    animation->setEndValue(target);
    // The animation deletes itself when done, or goes with the label if that is destroyed first.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
