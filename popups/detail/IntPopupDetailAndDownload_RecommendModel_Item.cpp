/*
 * Shows one model as a picture above its shortened name. SetData stores the id, starts the picture
 * and sets the texts, while the picture label's loaded signal makes the whole item visible. Clicks
 * on the picture are passed straight on as the item's own signal.
 */
#include "IntPopupDetailAndDownload_RecommendModel_Item.h"
#include "DetailBlockStyle.h"
#include "MyHttpPicQlabel.h"
#include "ReplyText.h"
#include "TextHelpers.h"
#include "UiHelpers.h"

#include <json/value.h>

#include <QGridLayout>
#include <QLabel>

IntPopupDetailAndDownload_RecommendModel_Item::IntPopupDetailAndDownload_RecommendModel_Item(QWidget* parent)
    : QWidget(parent) {
    InitThisUI();
}

void IntPopupDetailAndDownload_RecommendModel_Item::InitThisUI() {
    // The height is the sum of the 96 pixel picture and the 17 pixel name.
    setFixedSize(88, 113);
    setAutoFillBackground(true);
    SetBackgroundColor(this, 182, 192, 196, 0);
    auto* layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    m_picture = new MyHttpPicQlabel(this);
    m_picture->setObjectName(QStringLiteral("recommendPicture"));
    m_picture->setFixedSize(88, 96);
    m_name = DetailBlockStyle::Text(QString(), QStringLiteral("rgb(38,50,64)"), this);
    m_name->setObjectName(QStringLiteral("recommendName"));
    m_name->setFixedHeight(17);
    m_name->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_picture, 0, 0);
    layout->addWidget(m_name, 1, 0);
    connect(m_picture, &MyHttpPicQlabel::signal_http_pic_loaded, this,
            &IntPopupDetailAndDownload_RecommendModel_Item::Slot_http_pic_loaded);
    connect(m_picture, &MyHttpPicQlabel::Iclicked, this,
            &IntPopupDetailAndDownload_RecommendModel_Item::Signal_pic_clicked);
}

// Hides only the picture, not the item itself: the caller hides the item first, or the new name
// would show at once above an empty picture area.
void IntPopupDetailAndDownload_RecommendModel_Item::SetData(const Json::Value& element) {
    m_modelId = ReplyText::IntOf(element, "id");
    const QString name = ReplyText::TextOf(element, "name");
    m_picture->hide();
    m_picture->SetId(m_modelId);
    m_picture->SetPictureUrl(ReplyText::TextOf(element, "thumb"));
    // The label has room for about six full-width characters, so the tooltip carries the whole
    // name.
    m_name->setText(ElideToWidth(name, 6));
    setToolTip(PlainToolTip(name));
}

void IntPopupDetailAndDownload_RecommendModel_Item::Slot_http_pic_loaded(QString) {
    // isHidden() looks at the item's own flag, so an item that is merely inside a hidden popup
    // does not count as hidden.
    if (isHidden())
        show();
}
