/*
 * Shows one extra-picture slot and keeps the text the save reads from it. A picture label, the
 * upload label and the delete button share one grid cell above the slot's own remote picture.
 * Visibility of the upload label follows from m_state, m_showsStored and m_hovered together, so a
 * change to one of them has to be followed by ShowUploadLabel.
 */
#include "IntPopupModelUploadEditor_AddedPic_Item.h"
#include "Clickable_QLabel.h"
#include "EditorFileChoice.h"
#include "My_button.h"
#include "PopupResources.h"
#include "UiHelpers.h"

#include <QGridLayout>

namespace {
// 5 * 1024 * 1024 bytes, the 5M named in the refusal text.
constexpr qint64 kPictureLimit = 5242880;
const QString kUploadStyle =
    QStringLiteral("QLabel{background:rgba(45,62,80,200);color:white;font:12px;border-radius:2px;}");
} // namespace

IntPopupModelUploadEditor_AddedPic_Item::IntPopupModelUploadEditor_AddedPic_Item(QWidget* parent)
    : MyHttpPicQlabel(parent) {
    InitThisUI();
}

void IntPopupModelUploadEditor_AddedPic_Item::InitThisUI() {
    InitPopupImages();
    setFixedSize(m_width, m_height);
    setCursor(Qt::ArrowCursor);
    setAutoFillBackground(true);
    SetBackgroundColor(this, 245, 245, 245, 0);

    m_layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_layout);
    m_pictureLabel = new QLabel(this);
    m_pictureLabel->setObjectName(QStringLiteral("pictureLabel"));
    m_pictureLabel->setFixedSize(m_width, m_height);
    // Sibling widgets made later lie on top, so the picture label has to be created before the
    // upload label and the button that share its cell.
    m_layout->addWidget(m_pictureLabel, 0, 0);

    m_uploadLabel = new Clickable_QLabel(this);
    m_uploadLabel->setObjectName(QStringLiteral("uploadLabel"));
    m_uploadLabel->setText(QStringLiteral("点击上传"));
    m_uploadLabel->setAlignment(Qt::AlignCenter);
    m_uploadLabel->setFixedSize(75, 28);
    m_uploadLabel->setStyleSheet(kUploadStyle);
    m_layout->addWidget(m_uploadLabel, 0, 0, Qt::AlignCenter);

    m_deleteButton = new My_button(1, this);
    m_deleteButton->setObjectName(QStringLiteral("deleteButton"));
    m_deleteButton->SetImageFile(QStringLiteral(":images/kiv_interior/detail/btn_delete.png"));
    m_layout->addWidget(m_deleteButton, 0, 0, Qt::AlignTop | Qt::AlignRight);

    connect(m_uploadLabel, &Clickable_QLabel::clicked, this,
            &IntPopupModelUploadEditor_AddedPic_Item::Slot_ql_state_wait_upload_clicked);
    connect(m_deleteButton, &My_button::clicked, this,
            &IntPopupModelUploadEditor_AddedPic_Item::Slot_mbtn_delete_pic_clicked);
    // The signal alone does not prove a picture: with a null pixmap the slot still counts as empty
    // and keeps offering the upload.
    connect(this, &MyHttpPicQlabel::signal_http_pic_loaded, this, [this] {
        m_showsStored = !pixmap().isNull();
        ShowUploadLabel();
    });
    SetState(0);
}

void IntPopupModelUploadEditor_AddedPic_Item::SetState(int state) {
    m_state = state;
    m_pictureLabel->setVisible(state == 1);
    ShowUploadLabel();
    // State 1 does not show the button here; enterEvent does that when the pointer comes in.
    if (state != 1)
        m_deleteButton->hide();
}

void IntPopupModelUploadEditor_AddedPic_Item::ShowUploadLabel() {
    // In state 0 the label is visible without a stored picture, and with one only while hovered;
    // in state 1 it is hidden either way.
    m_uploadLabel->setVisible(m_state != 1 && (!m_showsStored || m_hovered));
}

// Leaves the stored picture and m_showsStored alone, so the remote picture is seen again once the
// chosen one is gone.
void IntPopupModelUploadEditor_AddedPic_Item::Reset() {
    m_pictureText.clear();
    m_pictureLabel->clear();
    SetState(0);
}

void IntPopupModelUploadEditor_AddedPic_Item::ClearShownPicture() {
    SetPictureUrl(QString()); // a stored picture still on its way is dropped too
    clear();
    m_showsStored = false;
    ShowUploadLabel();
}

void IntPopupModelUploadEditor_AddedPic_Item::Slot_mbtn_delete_pic_clicked() {
    Reset();
    // Must follow Reset, which empties the text; in the other order the removal would be lost and
    // the slot would look untouched to the save.
    m_pictureText = QStringLiteral("del");
    ClearShownPicture();
}

void IntPopupModelUploadEditor_AddedPic_Item::Slot_ql_state_wait_upload_clicked() {
    const QString path = EditorFileChoice::Choose(QStringLiteral("选择图片文件"),
                                                  QStringLiteral("Images (*.jpg *.jpeg *.png )"),
                                                  kPictureLimit, QStringLiteral("图片不能大于5M;"), this);
    if (path.isEmpty())
        return;
    // Also replaces a "del", so a picture chosen after a removal is sent as a path. A cancelled or
    // refused choice never gets here and keeps the old text.
    m_pictureText = path;
    SetLabelPictureCropped(m_pictureLabel, m_width, m_height, path, false);
    SetState(1);
}

void IntPopupModelUploadEditor_AddedPic_Item::enterEvent(QEnterEvent* event) {
    MyHttpPicQlabel::enterEvent(event);
    // Set before ShowUploadLabel, which reads it to uncover the upload label over a stored
    // picture.
    m_hovered = true;
    if (m_state == 1)
        m_deleteButton->show();
    ShowUploadLabel();
}

void IntPopupModelUploadEditor_AddedPic_Item::leaveEvent(QEvent* event) {
    MyHttpPicQlabel::leaveEvent(event);
    m_hovered = false;
    m_deleteButton->hide();
    ShowUploadLabel();
}
