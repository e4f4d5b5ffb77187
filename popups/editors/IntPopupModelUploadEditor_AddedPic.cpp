/*
 * Lays out four picture slots under a hint and lets the editor form treat them as one value. The
 * slots hold the texts; this widget joins them for the save and passes resets and stored pictures
 * on. Clear undoes the user's choices, while ClearShownPictures removes the remote pictures, so a
 * full restart needs both.
 */
#include "IntPopupModelUploadEditor_AddedPic.h"
#include "IntPopupModelUploadEditor_AddedPic_Item.h"
#include "ReplyText.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QStringList>

#include <json/value.h>

namespace {
constexpr int kSlots = 4;
constexpr int kGap = 7;
} // namespace

IntPopupModelUploadEditor_AddedPic::IntPopupModelUploadEditor_AddedPic(QWidget* parent)
    : QWidget(parent), m_parent(parent) {
    InitThisUI();
}

void IntPopupModelUploadEditor_AddedPic::InitThisUI() {
    setFixedSize(361, 124);
    m_layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_layout);

    auto* hint = new QLabel(QStringLiteral("( 图片格式：jpg | png ，5M以内 )"), this);
    hint->setObjectName(QStringLiteral("pictureHint"));
    hint->setStyleSheet(QStringLiteral("color:rgb(122,133,139);font:12px;"));
    hint->setFixedHeight(23);
    hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_layout->addWidget(hint, 0, 0);

    m_strip = new QWidget(this);
    m_strip->setObjectName(QStringLiteral("pictureSlots"));
    // The width is that of four slots of 85 and three gaps: 4 * 85 + 3 * 7 = 361.
    m_strip->setFixedSize(361, 100);
    m_stripLayout = new QGridLayout(m_strip);
    ZeroGridLayoutSpacing(m_stripLayout);
    for (int i = 0; i < kSlots; ++i) {
        auto* item = new IntPopupModelUploadEditor_AddedPic_Item(m_strip);
        item->setObjectName(QStringLiteral("pictureItem%1").arg(i));
        // Slots take the even columns 0, 2, 4 and 6; the odd columns 1, 3 and 5 between them are
        // the gaps.
        m_stripLayout->addWidget(item, 0, 2 * i, Qt::AlignLeft | Qt::AlignTop);
        if (i + 1 < kSlots)
            m_stripLayout->setColumnMinimumWidth(2 * i + 1, kGap);
        m_items.insert(i, item);
    }
    m_stripLayout->setRowStretch(1, 1);
    m_layout->addWidget(m_strip, 1, 0);
}

void IntPopupModelUploadEditor_AddedPic::Clear() {
    for (IntPopupModelUploadEditor_AddedPic_Item* item : m_items)
        item->Reset();
}

QString IntPopupModelUploadEditor_AddedPic::GetPicturesText() const {
    QStringList texts;
    // QMap iterates in key order, so the position in the text is the slot number: "/a.jpg" in slot
    // 1 alone gives "|/a.jpg||".
    for (IntPopupModelUploadEditor_AddedPic_Item* item : m_items)
        texts << item->GetPicturePath();
    return texts.join(QLatin1Char('|'));
}

void IntPopupModelUploadEditor_AddedPic::SetPictures(const Json::Value& pictures) {
    if (!pictures.isArray())
        return;
    // Elements past the fourth are skipped, and a shorter array leaves the remaining slots showing
    // what they had.
    for (Json::ArrayIndex i = 0; i < pictures.size() && i < Json::ArrayIndex(kSlots); ++i) {
        const Json::Value& picture = pictures[i];
        m_items.value(int(i))->SetPictureUrl(ReplyText::TextOf(picture, "urlPrefix") +
                                             ReplyText::TextOf(picture, "thumb"));
    }
}

void IntPopupModelUploadEditor_AddedPic::ClearShownPictures() {
    for (IntPopupModelUploadEditor_AddedPic_Item* item : m_items)
        item->ClearShownPicture();
}

bool IntPopupModelUploadEditor_AddedPic::HasChosenPicture() const {
    for (IntPopupModelUploadEditor_AddedPic_Item* item : m_items) {
        const QString text = item->GetPicturePath();
        // "del" marks a removed picture, not a path, so it does not count as a choice.
        if (!text.isEmpty() && text != QLatin1String("del"))
            return true;
    }
    return false;
}
