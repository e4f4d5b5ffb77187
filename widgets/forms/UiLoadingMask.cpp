#include "UiLoadingMask.h"

#include "IF_UiPageHost.h"
#include "My_button_Style_B.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QMovie>
#include <QMutexLocker>

UiLoadingMask::UiLoadingMask(QWidget* parent) : QWidget(parent) {
    InitWidgetImages();
    SetBackgroundColorAlpha(this, 50, 50, 50, 50, 0);
    gifLabel = new QLabel(this);
    waitMovie = new QMovie(QStringLiteral(":/images/control_common/waiting_3.gif"), QByteArray(), this);
    textLabel = new QLabel(this);
    SetTextColor(QStringLiteral("rgb(51,51,51)"));
    textLabel->setText(QStringLiteral("skp文件下载中..."));
    errorCloseButton = new My_button_Style_B(2, this);
    errorCloseButton->setObjectName(QStringLiteral("errorCloseButton"));
    errorCloseButton->SetImageFile(QStringLiteral(":images/kiv/common/btn_close_window_2.png"));
    errorCloseButton->SetState(2);
    errorCloseButton->SetToolTipText(QStringLiteral("关闭错误提示"));
    errorCloseButton->hide();
    gifLabel->setObjectName(QStringLiteral("gifLabel"));
    textLabel->setObjectName(QStringLiteral("textLabel"));
    // The message stands on a panel of its own: through the translucent mask alone, the labels and
    // pictures of the page under it ran into its text and close button.
    messagePanel = new QWidget(this);
    messagePanel->setObjectName(QStringLiteral("messagePanel"));
    messagePanel->setContentsMargins(18, 10, 18, 10);
    messagePanel->setAutoFillBackground(true);
    SetPanelColor(QColor(255, 255, 255));

    frameGrid = new QGridLayout;
    ZeroGridLayoutSpacing(frameGrid);
    frameGrid->setRowStretch(0, 1);
    frameGrid->setRowStretch(1, 0);
    frameGrid->setRowStretch(2, 1);
    frameGrid->setColumnStretch(0, 1);
    frameGrid->setColumnStretch(1, 0);
    frameGrid->setColumnStretch(2, 1);
    centreGrid = new QGridLayout;
    ZeroGridLayoutSpacing(centreGrid);
    // The turning picture's lowest dots reached into the first letters of the line under it.
    centreGrid->setVerticalSpacing(6);
    for (int row = 0; row < 3; ++row)
        centreGrid->setRowStretch(row, 0);
    setLayout(frameGrid);
    messagePanel->setLayout(centreGrid);
    frameGrid->addWidget(messagePanel, 1, 1, Qt::AlignCenter);
    centreGrid->addWidget(gifLabel, 0, 0, Qt::AlignCenter);
    gifLabel->setMovie(waitMovie);
    centreGrid->addWidget(textLabel, 1, 0, Qt::AlignCenter);
    centreGrid->addWidget(errorCloseButton, 2, 0, Qt::AlignCenter);

    connect(errorCloseButton, &My_button::clicked, this, &UiLoadingMask::slot_click_btn_error_close);
    hide();
    if (IF_UiPageHost* host = IF_UiPageHost::Registered())
        host->RegisterPage(kPageId, this);
}

void UiLoadingMask::SetTextColor(const QString& color) {
    textLabel->setStyleSheet(QStringLiteral("color:%1;font:bold 12px;").arg(color));
}

void UiLoadingMask::SetPanelColor(const QColor& color) {
    QPalette palette = messagePanel->palette();
    palette.setColor(QPalette::Window, color);
    messagePanel->setPalette(palette);
}

void UiLoadingMask::slot_turn_on_mask(bool on, QString text) {
    if (on) {
        textLabel->setText(text);
        // A new wait: no close button of an error before stands under its text.
        errorCloseButton->hide();
        show();
        // Placed at once: shown while its parent itself is being shown (a page's load started from that page's
        // first show), or after its parent's layout last ran while it was hidden, it was left a small box in
        // the corner until a later turn.
        if (QLayout* layout = parentWidget() ? parentWidget()->layout() : nullptr) {
            layout->invalidate();
            layout->activate();
        }
        gifLabel->show();
        waitMovie->start();
    } else {
        hide();
        waitMovie->stop();
    }
}

void UiLoadingMask::slot_turn_on_mask(bool on) {
    slot_turn_on_mask(on, QStringLiteral("loading..."));
}

void UiLoadingMask::slot_turn_on_mask_error(QString text) {
    waitMovie->stop();
    // A stopped spinner beside an error would still read as "wait".
    gifLabel->hide();
    textLabel->setText(text);
    errorCloseButton->show();
}

void UiLoadingMask::slot_turn_on_mask_error() {
    slot_turn_on_mask_error(QStringLiteral("内部错误。"));
}

void UiLoadingMask::slot_click_btn_error_close() {
    errorCloseButton->hide();
    slot_turn_on_mask(false, QStringLiteral("loading..."));
    emit signal_error_closed();
}

void UiLoadingMask::slot_show_load(int downloadId) {
    int running = 0;
    {
        QMutexLocker lock(&downloadIdsMutex);
        downloadIds.push_back(downloadId);
        running = static_cast<int>(downloadIds.size());
    }
    textLabel->setText(QStringLiteral("%1个skp文件正在下载中").arg(running));
    show();
    gifLabel->show();
    waitMovie->start();
}

void UiLoadingMask::slot_done_load(int downloadId) {
    int running = 0;
    {
        QMutexLocker lock(&downloadIdsMutex);
        downloadIds.remove(downloadId);
        running = static_cast<int>(downloadIds.size());
    }
    if (running < 1) {
        hide();
        waitMovie->stop();
    } else {
        textLabel->setText(QStringLiteral("%1个skp文件正在下载中...").arg(running));
    }
}
