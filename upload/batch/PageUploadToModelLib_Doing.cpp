/*
 * Follows one upload run from its waiting state to its end. Start puts the page into the paused
 * state, and the first button then toggles m_paused and passes it on to the driver. The driver
 * answers with progress reports, which fill the bar, the count and the file line. A run ends
 * either when a report's done count reaches its total or when the user confirms the stop; both
 * ways go through ShowEnded, which sets m_finished. From then on the stop button only hides the
 * page, until the next Start clears the flag.
 */
#include "PageUploadToModelLib_Doing.h"
#include "Kiv_ModelLib_DataDriver.h"
#include "MyButtonAlphaBack.h"
#include "UiHelpers.h"
#include "UploadFormParts.h"
#include "UploadResources.h"

#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>

namespace {

const QString kProgressStyle = QStringLiteral(
    "QProgressBar{border:1px solid rgb(34,119,227);border-radius:2px;text-align:center;"
    "background-image:url(:/images/kiv/tranfer_history/bg_progress_back.png);}"
    "QProgressBar::chunk{background-image:url(:/images/kiv/tranfer_history/bg_progress_chunk.png);}");

// How many failed files the end line names before it only counts the rest.
constexpr int kFailuresNamed = 3;

Kiv_ModelLib_DataDriver* Driver() {
    return Kiv_ModelLib_DataDriver::Instance();
}

QWidget* Separator(QWidget* parent, const char* name) {
    return UploadFormParts::FlatLine(parent, QLatin1String(name), QColor(27, 50, 128), 1);
}

} // namespace

PageUploadToModelLib_Doing::PageUploadToModelLib_Doing(QWidget* owner) : QWidget(owner), m_owner(owner) {
    InitUploadImages();
    setObjectName(QStringLiteral("PageUploadToModelLib_Doing"));
    InitThisUI();
    // Queued, so the slot runs later from this page's event loop and not inside the driver's emit,
    // whichever thread that comes from.
    connect(Driver(), &Kiv_ModelLib_DataDriver::signal_update_progress, this,
            &PageUploadToModelLib_Doing::slot_update_progress, Qt::QueuedConnection);
    connect(m_pauseButton, &MyButtonAlphaBack::clicked, this,
            &PageUploadToModelLib_Doing::slot_btn_pause_continue_clicked);
    connect(m_stopButton, &MyButtonAlphaBack::clicked, this,
            &PageUploadToModelLib_Doing::slot_btn_cancel_finish_clicked);
}

void PageUploadToModelLib_Doing::InitThisUI() {
    SetBackgroundColorAlpha(this, 5, 5, 5, 180, 0);

    m_frame = new QWidget(this);
    m_frame->setObjectName(QStringLiteral("doingFrame"));
    m_frame->setFixedSize(280, 330);
    SetBackgroundColor(m_frame, 250, 250, 250, 0);

    m_folderLine = new QLabel(QStringLiteral("目录：---"), m_frame);
    m_folderLine->setObjectName(QStringLiteral("folderLine"));
    m_folderLine->setFixedSize(260, 60);
    m_folderLine->setWordWrap(true);
    // Plain text keeps a folder name that looks like markup from being rendered as rich text; the
    // file line needs the same.
    m_folderLine->setTextFormat(Qt::PlainText);

    m_progress = new QProgressBar(m_frame);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setFixedSize(260, 12);
    m_progress->setAlignment(Qt::AlignCenter);
    m_progress->setStyleSheet(kProgressStyle);
    // Minimum and maximum both 0 make the bar a busy indicator without a percentage, until the
    // first report sets a real total.
    m_progress->setRange(0, 0);
    m_progress->setValue(0);

    m_countLine = new QLabel(QStringLiteral("--/---"), m_frame);
    m_countLine->setObjectName(QStringLiteral("countLine"));

    m_fileLine = new QLabel(QStringLiteral("正在上传：---"), m_frame);
    m_fileLine->setObjectName(QStringLiteral("fileLine"));
    m_fileLine->setFixedSize(260, 70);
    m_fileLine->setWordWrap(true);
    m_fileLine->setTextFormat(Qt::PlainText);
    m_fileLine->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_pauseButton = UploadFormParts::Button(m_frame, QStringLiteral("开始"), QStringLiteral("pauseButton"),
                                            QColor(161, 203, 136), QColor(97, 172, 45));
    m_stopButton = UploadFormParts::Button(m_frame, QStringLiteral("终止"), QStringLiteral("stopButton"),
                                           QColor(223, 164, 167), QColor(203, 59, 68));
    m_logButton = UploadFormParts::Button(m_frame, QStringLiteral("打开日志"), QStringLiteral("logButton"));

    m_frameLayout = new QGridLayout(m_frame);
    ZeroGridLayoutSpacing(m_frameLayout);
    m_frameLayout->setColumnMinimumWidth(0, 10);
    m_frameLayout->setColumnStretch(1, 1);
    m_frameLayout->setColumnMinimumWidth(2, 10);
    // Rows 7 and 9 hold the buttons and get their 34 pixels further down; row 6 is empty and
    // stretches, which pushes the buttons to the bottom of the frame.
    const int minimumHeights[] = {60, 10, 50, 30, 70, 10, 0, 0, 0, 0};
    for (int row = 0; row < 10; ++row)
        m_frameLayout->setRowMinimumHeight(row, minimumHeights[row]);
    m_frameLayout->setRowStretch(6, 1);
    m_frameLayout->addWidget(m_folderLine, 0, 1);
    m_frameLayout->addWidget(Separator(m_frame, "doingSeparator1"), 1, 1);
    m_frameLayout->addWidget(m_progress, 2, 1, Qt::AlignHCenter | Qt::AlignBottom);
    m_frameLayout->addWidget(m_countLine, 3, 1);
    m_frameLayout->addWidget(m_fileLine, 4, 1);
    m_frameLayout->addWidget(Separator(m_frame, "doingSeparator2"), 5, 1);
    m_frameLayout->addWidget(m_pauseButton, 7, 1, Qt::AlignLeft);
    m_frameLayout->addWidget(m_stopButton, 7, 1, Qt::AlignRight);
    m_frameLayout->addWidget(Separator(m_frame, "doingSeparator3"), 8, 1);
    m_frameLayout->addWidget(m_logButton, 9, 1, Qt::AlignRight);
    m_frameLayout->setRowMinimumHeight(7, 34);
    m_frameLayout->setRowMinimumHeight(9, 34);

    m_layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_layout);
    m_layout->addWidget(m_frame, 0, 0, Qt::AlignCenter);
}

QString PageUploadToModelLib_Doing::BreakLongText(const QString& text) {
    QString broken = text;
    // The number of breaks comes from the original length, while the positions count the breaks
    // already inserted. A text of 100 characters gets two breaks, at 40 and 80, so its lines hold
    // 40, 38 and 22 characters. A text of exactly 40 characters ends with a break, and a shorter
    // one stays as it is.
    const int breaks = int(text.size()) / 40;
    for (int i = 1; i <= breaks; ++i)
        broken.insert(i * 40, QStringLiteral("\r\n"));
    return broken;
}

void PageUploadToModelLib_Doing::ShowFolder(const QString& folder) {
    m_folderLine->setText(QStringLiteral("目录：%1").arg(BreakLongText(folder)));
}

// The bar and the count are left alone here, since the scan's report may already have filled them
// in. Both flags are reset, or the buttons would still act as they did at the end of the previous
// run.
void PageUploadToModelLib_Doing::Start(const QString& folder) {
    ShowFolder(folder);
    m_fileLine->setText(QStringLiteral("正在上传：---"));
    // A run begins paused, so the first click on the first button turns the flag to false and lets
    // the driver go.
    m_paused = true;
    m_finished = false;
    m_pauseButton->SetText(QStringLiteral("开始"));
    m_pauseButton->show();
    m_stopButton->SetText(QStringLiteral("终止"));
    show();
    raise();
}

// Common end of finished and stopped runs. With m_finished set, the stop button no longer asks
// anything but closes the page, and late reports are dropped while the page is visible.
void PageUploadToModelLib_Doing::ShowEnded(const QString& line) {
    m_fileLine->setText(line);
    m_finished = true;
    m_stopButton->SetText(QStringLiteral("完成"));
    m_pauseButton->hide();
}

void PageUploadToModelLib_Doing::slot_update_progress(int done, int total, QString name) {
    // A task in hand when the user stopped goes on to the end of its files; its reports change nothing on
    // the page that shows the end. A hidden page takes every report: the first of a new run comes from the
    // scan before the page is shown.
    if (m_finished && isVisible())
        return;
    // The range has to be set before the value, because QProgressBar ignores a value outside its
    // current range.
    m_progress->setMaximum(total);
    m_progress->setMinimum(0);
    m_progress->setValue(done);
    m_countLine->setText(QStringLiteral("%1/%2").arg(done).arg(total));
    // Only a report below the total names a file in hand; one with done equal to total, 0 of 0
    // included, goes on to the end line.
    if (done < total) {
        m_fileLine->setText(QStringLiteral("正在上传：%1").arg(BreakLongText(name)));
        return;
    }
    // Files that did not arrive end the run all the same, and are named.
    QString line = QStringLiteral("上传结束！");
    const QStringList failed = Driver()->GetFailedFiles();
    if (!failed.isEmpty()) {
        QStringList names;
        // mid() copes with a list shorter than three, and section() with -1 keeps what follows the
        // last slash, so only the file name is shown.
        for (const QString& path : failed.mid(0, kFailuresNamed))
            names << path.section(QLatin1Char('/'), -1);
        // The count is filled in before the names, so a file name that contains a place marker
        // such as %1 is not itself replaced.
        line += QStringLiteral("\r\n%1 个文件上传失败：%2")
                    .arg(failed.size())
                    .arg(names.join(QStringLiteral("，")));
        // With 5 failed files the line gives the count 5, three names and the ellipsis; with
        // exactly 3 there is no ellipsis.
        if (failed.size() > kFailuresNamed)
            line += QStringLiteral("…");
    }
    ShowEnded(line);
}

void PageUploadToModelLib_Doing::slot_btn_pause_continue_clicked() {
    // The flag is flipped first; the caption then names what the next click will do, and the
    // driver gets the new state.
    m_paused = !m_paused;
    if (m_paused) {
        m_pauseButton->SetText(QStringLiteral("继续"));
    } else {
        m_pauseButton->SetText(QStringLiteral("暂停"));
        m_stopButton->show();
    }
    Driver()->slot_SetLoopPause(m_paused);
}

void PageUploadToModelLib_Doing::slot_btn_cancel_finish_clicked() {
    if (m_finished) {
        hide();
        return;
    }
    // The driver is paused while the question is open, but m_paused is not touched, so it still
    // holds the user's own choice.
    Driver()->slot_SetLoopPause(true);
    const QMessageBox::StandardButton answer =
        QMessageBox::question(nullptr, QStringLiteral("确认:"), QStringLiteral("确定要终止本次上传任务?"),
                              QMessageBox::Yes | QMessageBox::Cancel);
    if (answer != QMessageBox::Yes) {
        // Any answer but yes restores the state from before the question: a running upload goes on
        // and a paused one stays paused.
        Driver()->slot_SetLoopPause(m_paused);
        return;
    }
    Driver()->slot_SetLoopIsOver();
    ShowEnded(QStringLiteral("上传终止！"));
}

void PageUploadToModelLib_Doing::slot_refresh_ctg_list() {}
