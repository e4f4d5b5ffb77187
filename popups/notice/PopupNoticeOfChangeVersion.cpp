/*
 * Shows a picture-backed question with two painted answers and a close button, and records the
 * outcome through AppSetting. Slot_ReloadThisUI stamps the time of showing, and both answers can
 * set the flag that stops the reminders: "yes" at once, "no" only after a second question. Every
 * way out ends in signal_close_clicked; the widget does not hide itself, so whoever listens to
 * that signal has to take it away.
 */
#include "PopupNoticeOfChangeVersion.h"
#include "AppSetting.h"
#include "Clickable_QLabel.h"
#include "My_button.h"
#include "PictureJobs.h"
#include "PopupResources.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "WidgetTime.h"

#include <QGridLayout>
#include <QImage>
#include <QImageReader>
#include <QMessageBox>
#include <QPixmap>

namespace {

const char kKey[] = "PopupNoticeOfChangeVersion";
const char kBackground[] = ":images/kiv/others/bg_notice_of_change_version.png";
const char kTimeKey[] = "LastTime_PopupNoticeOfChangeVersion";
const char kNeverKey[] = "isNever_PopupNoticeOfChangeVersion";
const char kYesStyle[] = ".Clickable_QLabel{background:rgb(11,84,171);border:1px solid rgb(11,84,171);"
                         "border-radius:3px;color:rgb(253,253,253);font: 18px;}";
const char kNoStyle[] = ".Clickable_QLabel{background:rgb(136,143,150);border:1px solid rgb(136,143,150);"
                        "border-radius:3px;color:rgb(253,253,253);font: 18px;}";

Clickable_QLabel* MakeAnswer(const QString& name, const QString& text, const char* style, QWidget* parent) {
    auto* answer = new Clickable_QLabel(parent);
    answer->setObjectName(name);
    answer->setText(text);
    answer->setFixedSize(76, 36);
    answer->setAlignment(Qt::AlignCenter);
    answer->setStyleSheet(QString::fromLatin1(style));
    answer->SetPassMouseEvents(false);
    return answer;
}

// The flag is the text "1" under kNeverKey; nothing in this class clears it again.
void NeverAgain() {
    AppSetting::Instance()->SetTmpValue(QString::fromLatin1(kNeverKey), QStringLiteral("1"));
}

} // namespace

PopupNoticeOfChangeVersion::PopupNoticeOfChangeVersion(QWidget* parent)
    : QWidget(parent), m_container(parent) {
    InitPopupImages();
    setObjectName(QString::fromLatin1(kKey));
    InitThisUI();
}

void PopupNoticeOfChangeVersion::InitThisUI() {
    m_grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_grid);
    // The notice is its picture's size, read from the file's head. The picture itself is decoded on a worker
    // and fills the background as soon as it is there: decoded here, on the turn a new user's first sign-in
    // asks for the notice, it held the window some 100 ms.
    const QString background = QString::fromLatin1(kBackground);
    // The size has to be fixed first: size() is the target handed to the picture job below, and
    // width() places the close button.
    setFixedSize(QImageReader(background).size());
    PictureJobs::Load(background, size(), PictureJobs::Fit::Shrink, this, [this](const QImage& picture) {
        // A picture that fails to load only leaves the background unpainted; the buttons do not
        // depend on it.
        if (picture.isNull())
            return;
        SetBackgroundPixmap(this, QPixmap::fromImage(picture));
        setAutoFillBackground(true);
    });

    m_yes = MakeAnswer(QStringLiteral("yes"), QStringLiteral("是"), kYesStyle, this);
    m_yes->move(444, 303);
    m_no = MakeAnswer(QStringLiteral("no"), QStringLiteral("否"), kNoStyle, this);
    m_no->move(541, 303);
    m_close = new My_button(1, this);
    m_close->setObjectName(QStringLiteral("closeButton"));
    m_close->SetImageFile(QStringLiteral(":images/kiv/others/btn_notice_of_change_version_close.png"));
    // Keeps the button 12 from the right edge whatever the picture's width: at 800 wide, a button
    // 20 wide would sit at x = 768.
    m_close->move(width() - m_close->width() - 12, 11);

    // The close button goes straight to the signal, so it stores no answer and leaves the reminder
    // flag as it was.
    connect(m_close, &My_button::clicked, this, &PopupNoticeOfChangeVersion::signal_close_clicked);
    connect(m_no, &Clickable_QLabel::clicked, this, &PopupNoticeOfChangeVersion::slot_ok_cancel);
    connect(m_yes, &Clickable_QLabel::clicked, this, &PopupNoticeOfChangeVersion::slot_ok_clicked);
}

void PopupNoticeOfChangeVersion::Slot_ReloadThisUI(QString key, QString args) {
    Q_UNUSED(args);
    // Requests for other popups' keys are ignored, so they cannot overwrite the time stamp.
    if (key != QLatin1String(kKey))
        return;
    AppSetting::Instance()->SetTmpValue(QString::fromLatin1(kTimeKey),
                                        WidgetTime::Now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

void PopupNoticeOfChangeVersion::slot_ok_clicked() {
    // The flag is stored and the notice closed before the login tip is asked for, so the tip does
    // not open under a notice still in place.
    NeverAgain();
    emit signal_close_clicked();
    UiDriverManager::Instance()->ShowInteriorLoginTip();
}

void PopupNoticeOfChangeVersion::slot_ok_cancel() {
    // The question box blocks until it is answered. Cancel keeps the reminders, but the notice
    // closes either way.
    if (QMessageBox::question(nullptr, QStringLiteral("选择:"), QStringLiteral("是否以后不再提醒?"),
                              QMessageBox::Yes | QMessageBox::Cancel) == QMessageBox::Yes)
        NeverAgain();
    emit signal_close_clicked();
}
