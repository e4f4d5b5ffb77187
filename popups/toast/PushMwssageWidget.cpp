/*
 * Builds one small toast window and refills it for each pushed message that PushMessage_DataDriver
 * holds. The constructor lays out the widgets once and leaves the window hidden. LoadMessage
 * starts the decoding of the picture, and Fill, called directly or as the decoder's callback,
 * writes the texts and shows the window. Texts, link and message id are read from the driver when
 * they are needed, so the widget keeps no copy of them. The m_loads counter ties a decoded picture
 * to the load that asked for it, and closing just hides the window, ready for the next message.
 */
#include "PushMwssageWidget.h"
#include "C_TextButton_A.h"
#include "MyButtonAlphaBack.h"
#include "My_button.h"
#include "NewsPicture.h"
#include "PopupResources.h"
#include "PushMessage_DataDriver.h"
#include "ServiceWebLink.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

namespace {
constexpr int kWidth = 252;
constexpr int kHeight = 172;
constexpr int kPageId = 5;
constexpr int kTitleLimit = 18;
// The limit drops beside a picture because the picture's column takes its width from the title's
// column. The summary wraps and keeps one limit in both cases.
constexpr int kTitleLimitWithPicture = 11;
constexpr int kSummaryLimit = 40;
const QSize kPictureBox(80, 90);

const char* const kTitleBarStyle = "background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0.2 "
                                   "rgba(54,178,230,230),stop:1 rgba(255,255,255,1));"
                                   "border-top-left-radius:3px;border-top-right-radius:3px;";
} // namespace

PushMwssageWidget::PushMwssageWidget(int) : QWidget(nullptr) {
    InitPopupImages();
    setObjectName(QStringLiteral("PushMwssageWidget"));
    InitThisUI();
    UiDriverManager::Instance()->RegisterPage(this, kPageId);
}

void PushMwssageWidget::InitThisUI() {
    setWindowFlags(Qt::FramelessWindowHint);
    setFixedSize(kWidth, kHeight);
    setWindowTitle(tr("KIV"));
    setWindowIcon(QIcon(QStringLiteral(":/images/kiv/kiv.ico")));

    // The background is a child outside the grid with a geometry of its own. It is created first,
    // so the title bar, content and bottom made after it are stacked above it; made later, it
    // would cover them.
    m_background = new QWidget(this);
    m_background->setObjectName(QStringLiteral("background"));
    m_background->setAttribute(Qt::WA_StyledBackground);
    m_background->setGeometry(0, 0, kWidth, kHeight);
    m_background->setStyleSheet(
        QStringLiteral("background:rgb(255,248,242);border:1px solid gray;border-radius:3px"));

    m_grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_grid);

    m_titleBar = new QWidget(this);
    m_titleBar->setObjectName(QStringLiteral("titleBar"));
    m_titleBar->setAttribute(Qt::WA_StyledBackground);
    m_titleBar->setStyleSheet(QString::fromLatin1(kTitleBarStyle));
    m_caption = new QLabel(QStringLiteral("Halvo中国"), m_titleBar);
    m_caption->setObjectName(QStringLiteral("caption"));
    m_caption->setStyleSheet(QStringLiteral("color:rgb(253,253,253);background:transparent;"));
    // 48 wide, or as wide as the caption needs in the font in use.
    m_caption->setGeometry(5, 6, qMax(48, m_caption->fontMetrics().horizontalAdvance(m_caption->text()) + 2),
                           18);
    m_closeButton = new My_button(3, m_titleBar);
    m_closeButton->setObjectName(QStringLiteral("btnClose"));
    m_closeButton->SetImageFile(QStringLiteral(":/images/kiv/common/btn_close_window_1.png"));
    // The button ends at 213 + 36 = 249, which leaves 3 pixels to the right edge of the 252 wide
    // window.
    m_closeButton->setGeometry(213, 1, 36, 21);
    m_closeButton->setStyleSheet(QStringLiteral("background:transparent;"));

    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("content"));
    m_picture = new My_button(1, m_content);
    m_picture->setObjectName(QStringLiteral("picture"));
    // Hidden until Fill has an image. A hidden widget takes no room in a grid layout, so the text
    // column widens by itself when there is no picture.
    m_picture->hide();
    // The message's texts come from the service: plain, never markup.
    m_title = new C_TextButton_A(m_content);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(QStringLiteral("color:rgb(26,77,108);font:bold;"));
    m_summary = new C_TextButton_A(m_content);
    m_summary->setObjectName(QStringLiteral("summary"));
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setWordWrap(true);
    m_summary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_summary->setStyleSheet(QStringLiteral("color:rgb(26,77,108);"));
    m_contentGrid = new QGridLayout(m_content);
    ZeroGridLayoutSpacing(m_contentGrid);
    // The margins are empty columns and rows with a minimum size. Columns 0, 2 and 4 take 10
    // pixels each and column 3 takes the rest, so without a picture the texts get 252 - 30 = 222
    // pixels.
    m_contentGrid->setColumnMinimumWidth(0, 10);
    m_contentGrid->setColumnMinimumWidth(2, 10);
    m_contentGrid->setColumnStretch(3, 1);
    m_contentGrid->setColumnMinimumWidth(4, 10);
    m_contentGrid->setRowMinimumHeight(0, 5);
    m_contentGrid->setRowMinimumHeight(2, 5);
    m_contentGrid->setRowStretch(3, 1);
    // The picture spans rows 1 to 3, which centres it beside the title, the gap and the summary
    // together instead of beside the title alone.
    m_contentGrid->addWidget(m_picture, 1, 1, 3, 1, Qt::AlignCenter);
    m_contentGrid->addWidget(m_title, 1, 3);
    m_contentGrid->addWidget(m_summary, 3, 3);

    m_bottom = new QWidget(this);
    m_bottom->setObjectName(QStringLiteral("bottom"));
    m_separator = new QLabel(m_bottom);
    m_separator->setObjectName(QStringLiteral("separator"));
    m_separator->setGeometry(5, 0, 238, 2);
    m_separator->setStyleSheet(QStringLiteral("border-top:1px solid lightgray;"));
    m_viewButton = new MyButtonAlphaBack(m_bottom, 1, false, true);
    m_viewButton->setObjectName(QStringLiteral("btnView"));
    m_viewButton->setGeometry(180, 8, 60, 24);
    m_viewButton->SetIcon(QStringLiteral(":/images/kiv/common/icon_search.png"));
    m_viewButton->SetText(QStringLiteral("查看"));
    m_viewButton->SetToolTipText(QStringLiteral("点击查看详情"));

    // The title bar takes 30 pixels and the bottom 40, so the stretching middle row gets 172 - 30
    // - 40 = 102.
    m_grid->setRowMinimumHeight(0, 30);
    m_grid->setRowStretch(1, 1);
    m_grid->setRowMinimumHeight(2, 40);
    m_grid->addWidget(m_titleBar, 0, 0);
    m_grid->addWidget(m_content, 1, 0);
    m_grid->addWidget(m_bottom, 2, 0);
    SetRoundedMask(this, 3);

    // Placed once: 8 pixels from the right and the bottom of the primary screen's available area.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        m_screenArea = screen->availableGeometry();
    // For an available area of 1920 x 1040 that starts at (0, 0), the toast goes to (1660, 860).
    move(m_screenArea.width() - kWidth - 8, m_screenArea.height() - kHeight - 8);

    connect(m_viewButton, &MyButtonAlphaBack::clicked, this, &PushMwssageWidget::slot_open_msg_on_web);
    connect(m_title, &C_TextButton::clicked, this, &PushMwssageWidget::slot_open_msg_on_web);
    connect(m_summary, &C_TextButton::clicked, this, &PushMwssageWidget::slot_open_msg_on_web);
    connect(m_closeButton, &My_button::clicked, this, &PushMwssageWidget::slot_btn_close);
}

QString PushMwssageWidget::Shorten(const QString& text, int limit) {
    if (text.size() <= limit)
        return text;
    // With the limit 18, a text of 18 characters stays whole, and one of 19 becomes its first 16
    // plus three dots. A shortened text is therefore limit + 1 characters long.
    return text.left(limit - 2) + QStringLiteral("...");
}

void PushMwssageWidget::LoadMessage() {
    // The number is taken before the picture is looked at, so a message without a picture also
    // makes a decode still under way for an earlier message out of date.
    const int load = ++m_loads;
    const QString picture = PushMessage_DataDriver::Instance()->GetPicturePath();
    if (picture.isEmpty()) {
        Fill(load, QImage());
        return;
    }
    // The callback holds its own copy of the load number. Reading m_loads there instead would
    // always match and let an old picture through.
    NewsPicture::FromFile(picture, kPictureBox, NewsPicture::Fit::CentredSquare, this,
                          [this, load](const QImage& image) { Fill(load, image); });
}

void PushMwssageWidget::Fill(int load, const QImage& picture) {
    // If load 2 starts while the picture of load 1 is being decoded, the late result arrives with
    // 1 against a count of 2 and changes nothing. Otherwise the older picture would appear beside
    // the newer message's texts.
    if (load != m_loads)
        return;
    PushMessage_DataDriver* message = PushMessage_DataDriver::Instance();
    // The driver asks for the toast only after the picture's download has ended: a picture that cannot be
    // read now never will be, and the message shows without it.
    int titleLimit = kTitleLimit;
    // A message with no picture and a picture that failed to decode both arrive as a null image.
    // The hide matters because the window is reused: the previous message's picture may still be
    // showing.
    if (picture.isNull()) {
        m_picture->hide();
    } else {
        titleLimit = kTitleLimitWithPicture;
        m_picture->SetImage(QPixmap::fromImage(picture));
        m_picture->show();
    }
    m_title->SetText(Shorten(message->GetTitle(), titleLimit));
    m_summary->SetText(Shorten(message->GetSummary(), kSummaryLimit));
    // Comes last, so the toast appears with its picture and texts already in place.
    showNormal();
}

void PushMwssageWidget::slot_open_msg_on_web() {
    PushMessage_DataDriver* message = PushMessage_DataDriver::Instance();
    OpenServiceWebLink(message->GetUrl(), QStringLiteral("PushMwssageWidget"));
    slot_btn_close();
    // The message is marked read before the unread count is reloaded, so that the new count can
    // take the mark into account. Both steps follow whether or not the link was opened, as no
    // result is looked at.
    message->SetMessageRead(message->GetMessageId());
    UiDriverManager::Instance()->Slot_reload_unread_user_new_count();
}

void PushMwssageWidget::slot_btn_close() {
    // The widget is neither deleted nor is the message marked read here; that is left to
    // slot_open_msg_on_web, which calls this slot too.
    hide();
}
