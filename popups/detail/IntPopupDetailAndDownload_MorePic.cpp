/*
 * Lays out four reusable thumbnail labels between two arrow images and links each one to the
 * address of its large picture. SetPictures hides the labels, gives each a new address and refills
 * the map; a label comes back into view once its own picture has arrived. A click travels as the
 * label's index through Slot_this_clicked, which looks up the large address and emits it.
 */
#include "IntPopupDetailAndDownload_MorePic.h"
#include "MyHttpPicQlabel.h"
#include "ReplyText.h"
#include "UiHelpers.h"

#include <json/value.h>

#include <QGridLayout>
#include <QLabel>

namespace {
constexpr int kPictureCount = 4;
}

IntPopupDetailAndDownload_MorePic::IntPopupDetailAndDownload_MorePic(QWidget* parent) : QWidget(parent) {
    InitThisUI();
}

void IntPopupDetailAndDownload_MorePic::InitThisUI() {
    setFixedSize(474, 98);
    setAutoFillBackground(true);
    SetBackgroundColor(this, 211, 217, 220, 0);
    auto* layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    layout->setHorizontalSpacing(8);

    // The arrows only frame the strip: four pictures always fit.
    auto* left = new QLabel(this);
    left->setObjectName(QStringLiteral("morePicLeft"));
    left->setPixmap(QPixmap(QStringLiteral(":images/kiv_interior/detail/btn_item_detail_left.png")));
    auto* right = new QLabel(this);
    right->setObjectName(QStringLiteral("morePicRight"));
    right->setPixmap(QPixmap(QStringLiteral(":images/kiv_interior/detail/btn_item_detail_right.png")));
    layout->addWidget(left, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout->setColumnStretch(1, 1);
    for (int i = 0; i < kPictureCount; ++i) {
        auto* picture = new MyHttpPicQlabel(this);
        picture->setObjectName(QStringLiteral("morePic%1").arg(i));
        picture->setFixedSize(86, 86);
        // The id equals the position in m_pictures and the key in m_largePictures, which is how a
        // click finds its address.
        picture->SetId(i);
        picture->hide();
        connect(picture, &MyHttpPicQlabel::Iclicked, this,
                &IntPopupDetailAndDownload_MorePic::Slot_this_clicked);
        // The pictures take columns 2 to 5. Columns 1 and 6 stretch equally and so keep the group
        // centred between the arrows in columns 0 and 7.
        layout->addWidget(picture, 0, 2 + i);
        m_pictures << picture;
    }
    layout->setColumnStretch(2 + kPictureCount, 1);
    layout->addWidget(right, 0, 3 + kPictureCount, Qt::AlignRight | Qt::AlignVCenter);
}

void IntPopupDetailAndDownload_MorePic::SetPictures(const Json::Value& imageContent) {
    // Emptied first because a shorter list would otherwise leave the previous model's addresses
    // under the higher indexes.
    m_largePictures.clear();
    // An array of six gives 4, one of two gives 2, and anything but an array gives 0.
    const int count = imageContent.isArray() ? qMin(int(imageContent.size()), kPictureCount) : 0;
    for (int i = 0; i < kPictureCount; ++i) {
        MyHttpPicQlabel* picture = m_pictures.at(i);
        picture->hide();
        if (i >= count) {
            // An empty address drops what the label still fetched for the previous model, which would
            // otherwise show itself when it arrives.
            picture->SetPictureUrl(QString());
            continue;
        }
        const Json::Value& element = imageContent[Json::ArrayIndex(i)];
        const QString prefix = ReplyText::TextOf(element, "urlPrefix");
        picture->SetPictureUrl(prefix + ReplyText::TextOf(element, "thumb"));
        m_largePictures.insert(i, prefix + ReplyText::TextOf(element, "image"));
    }
}

void IntPopupDetailAndDownload_MorePic::Slot_this_clicked(int index) {
    // For an index without an entry value() returns an empty string, so the signal can carry an
    // empty address.
    emit Signal_MorePic_clicked(m_largePictures.value(index));
}
