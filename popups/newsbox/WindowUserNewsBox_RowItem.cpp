/*
 * Shows one news message as a clickable row with a title, a time, a summary and perhaps a picture.
 * SetNewsData stores the fields and chooses between two arrangements: shorter texts beside a
 * picture, or longer ones after ShowWithoutPicture has given its room away. The fetcher can report
 * a picture as missing later or while Show still runs, and the row then changes to the second
 * arrangement. A click opens the link and then emits the message's id.
 */
#include "WindowUserNewsBox_RowItem.h"
#include "NewsPictureFetcher.h"
#include "ServiceWebLink.h"
#include "TextHelpers.h"
#include "UiHelpers.h"
#include "WindowUserNewsBox_ViewTable.h"

#include <QGridLayout>
#include <QLabel>

namespace {
// The size of the picture label and also the box given to the fetcher, so a picture scaled for
// this row fits its label.
constexpr int kPictureWidth = 84;
constexpr int kPictureHeight = 63;

// Service texts are shown as they are, never read as markup.
QLabel* TextLabel(QWidget* parent, const char* name, const char* style) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QString::fromLatin1(style));
    return label;
}
} // namespace

WindowUserNewsBox_RowItem::WindowUserNewsBox_RowItem(WindowUserNewsBox_ViewTable* table,
                                                     NewsPictureFetcher* pictures)
    : Father_Table_Row(table, true), m_pictures(pictures) {
    setObjectName(QStringLiteral("WindowUserNewsBox_RowItem"));
    InitThisUI();
    if (m_pictures)
        connect(m_pictures, &NewsPictureFetcher::pictureMissing, this, [this](QLabel* label) {
            // The fetcher's signal reaches each row connected to it, so a row answers only for its
            // own label.
            if (label == m_pictureView)
                ShowWithoutPicture();
        });
}

void WindowUserNewsBox_RowItem::InitThisUI() {
    setFixedHeight(100);
    setCursor(Qt::PointingHandCursor);
    SetBackgroundColor(this, 255, 255, 255, 0);

    m_pictureView = new QLabel(this);
    m_pictureView->setObjectName(QStringLiteral("pictureView"));
    m_pictureView->setFixedSize(kPictureWidth, kPictureHeight);
    m_pictureView->setAlignment(Qt::AlignCenter);
    m_titleLabel = TextLabel(this, "titleLabel", "color:rgb(68,68,68);font:bold 13px;");
    m_titleLabel->setFixedSize(350, 15);
    m_timeLabel = TextLabel(this, "timeLabel", "color:rgb(138,138,138);font:10px;");
    m_timeLabel->setFixedSize(90, 11);
    m_timeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_summaryLabel = TextLabel(this, "summaryLabel", "color:rgb(68,68,68);font:13px;");
    m_summaryLabel->setFixedWidth(450);
    m_summaryLabel->setWordWrap(true);

    m_grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_grid);
    // Columns 0 and 4 are the side margins, 1 holds the picture, 2 the gap beside it and 3 the
    // texts, which take the spare width. SetNewsData and ShowWithoutPicture change only columns 1
    // and 2.
    m_grid->setColumnMinimumWidth(0, 22);
    m_grid->setColumnStretch(3, 1);
    m_grid->setColumnMinimumWidth(4, 22);
    m_grid->setRowMinimumHeight(0, 20);
    m_grid->setRowStretch(1, 1);
    m_grid->setRowMinimumHeight(2, 20);
    m_grid->addWidget(m_pictureView, 1, 1, Qt::AlignCenter);
    m_textGrid = new QGridLayout;
    ZeroGridLayoutSpacing(m_textGrid);
    m_textGrid->setRowMinimumHeight(0, 25);
    m_textGrid->setRowStretch(2, 1);
    m_textGrid->addWidget(m_titleLabel, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_textGrid->addWidget(m_timeLabel, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
    // Spans both columns, under the title and the time; row 2 takes the spare height.
    m_textGrid->addWidget(m_summaryLabel, 2, 0, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->addLayout(m_textGrid, 1, 3);

    m_separator = new QWidget(this);
    m_separator->setObjectName(QStringLiteral("separator"));
    m_separator->setAttribute(Qt::WA_StyledBackground);
    // The separator lies over the row from x 22 to 577 at its full height, though only its top
    // border shows. Without this attribute it would take the clicks and the hover meant for the
    // row.
    m_separator->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_separator->setStyleSheet(QStringLiteral("border-top:1px dotted rgb(179,179,179);"));
    m_separator->setGeometry(22, 0, 555, 100);
    m_separator->raise();

    connect(this, &ListRowBase::clicked, this, &WindowUserNewsBox_RowItem::slot_this_clicked);
}

void WindowUserNewsBox_RowItem::SetNewsData(int id, const StringMap& message) {
    m_id = id;
    // The full texts are kept because they may be cut twice: the title to 24 beside a picture and
    // to 31 without one, the summary to 49 and to 63.
    m_title = message.value(QStringLiteral("title"));
    m_summary = message.value(QStringLiteral("summary"));
    m_time = message.value(QStringLiteral("time"));
    m_url = message.value(QStringLiteral("url"));
    m_picture = message.value(QStringLiteral("pic"));
    m_timeLabel->setText(m_time);
    if (m_picture.isEmpty()) {
        ShowWithoutPicture();
        return;
    }
    m_grid->setColumnStretch(1, 0);
    m_grid->setColumnStretch(2, 0);
    // Only a lower bound: the picture label's fixed width of 84 is larger and decides.
    m_grid->setColumnMinimumWidth(1, 65);
    m_grid->setColumnMinimumWidth(2, 10);
    // Both texts are set before Show is called. Show can report a known missing picture before it
    // returns, and the longer texts of ShowWithoutPicture must then be the last ones set.
    m_titleLabel->setText(ElideToWidth(m_title, 24));
    m_summaryLabel->setText(ElideToWidth(m_summary, 49));
    // A picture that cannot be had gives its room back rather than leave an empty gap.
    if (m_pictures)
        m_pictures->Show(m_picture, m_pictureView, QSize(kPictureWidth, kPictureHeight));
}

void WindowUserNewsBox_RowItem::ShowWithoutPicture() {
    m_pictureView->clear();
    // With the minimum widths of columns 1 and 2 gone as well, the texts start at 22 + 1 = 23
    // instead of 22 + 84 + 10 = 116. That makes room for the summary to grow from 450 to 530.
    m_pictureView->setFixedWidth(1);
    m_grid->setColumnMinimumWidth(1, 0);
    m_grid->setColumnMinimumWidth(2, 0);
    m_titleLabel->setFixedWidth(430);
    m_summaryLabel->setFixedWidth(530);
    // Cut from the stored title, since the label may already hold the shorter text.
    m_titleLabel->setText(ElideToWidth(m_title, 31));
    m_summaryLabel->setText(ElideToWidth(m_summary, 63));
}

void WindowUserNewsBox_RowItem::slot_this_clicked() {
    OpenServiceWebLink(m_url, QStringLiteral("WindowUserNewsBox_RowItem"));
    // Emitted whether or not the link was opened, so a message without a usable address is still
    // reported as clicked.
    emit signal_this_clicked(m_id);
}

void WindowUserNewsBox_RowItem::MouseInLook() {
    // The base goes first, so the colour set here is the last one applied. A selected row keeps
    // the look the base gave it.
    Father_Table_Row::MouseInLook();
    if (!selected)
        SetBackgroundColor(this, 245, 245, 245, 0);
}

void WindowUserNewsBox_RowItem::MouseOutLook() {
    Father_Table_Row::MouseOutLook();
    // Back to the white that InitThisUI set.
    if (!selected)
        SetBackgroundColor(this, 255, 255, 255, 0);
}
