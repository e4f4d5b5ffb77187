/*
 * Shows a heading over a strip of five item widgets that are created once and refilled for each
 * record. SetData hides each item and passes it its element or a null value; the item shows itself
 * again when its picture arrives. Because the items live as long as the block, the owner can
 * connect to them once through Items().
 */
#include "IntPopupDetailAndDownload_RecommendModel.h"
#include "DetailBlockStyle.h"
#include "IntPopupDetailAndDownload_RecommendModel_Item.h"
#include "UiHelpers.h"

#include <json/value.h>

#include <QGridLayout>
#include <QLabel>

namespace {
constexpr int kItemCount = 5;
}

IntPopupDetailAndDownload_RecommendModel::IntPopupDetailAndDownload_RecommendModel(QWidget* parent)
    : QWidget(parent) {
    InitThisUI();
}

void IntPopupDetailAndDownload_RecommendModel::InitThisUI() {
    // The height is the 23 pixel heading plus the 121 pixel strip.
    setFixedSize(474, 144);
    auto* layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    QLabel* heading = DetailBlockStyle::Heading(QStringLiteral("   类似推荐"), this);
    heading->setObjectName(QStringLiteral("recommendHeading"));
    heading->setFixedHeight(23);
    layout->addWidget(heading, 0, 0);

    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("recommendStrip"));
    strip->setFixedSize(474, 121);
    strip->setAutoFillBackground(true);
    SetBackgroundColor(strip, 211, 217, 220, 0);
    auto* stripLayout = new QGridLayout(strip);
    ZeroGridLayoutSpacing(stripLayout);
    // With these margins the 113 pixel items fill the strip's 121 pixels exactly. Across, five
    // items of 88, four gaps of 5 and both margins need 468 of the 474 pixels.
    stripLayout->setContentsMargins(4, 4, 4, 4);
    stripLayout->setHorizontalSpacing(5);
    for (int i = 0; i < kItemCount; ++i) {
        auto* item = new IntPopupDetailAndDownload_RecommendModel_Item(strip);
        item->setObjectName(QStringLiteral("recommendItem%1").arg(i));
        item->hide();
        stripLayout->addWidget(item, 0, i, Qt::AlignLeft | Qt::AlignVCenter);
        m_items << item;
    }
    stripLayout->setColumnStretch(kItemCount, 1);
    layout->addWidget(strip, 1, 0);
}

void IntPopupDetailAndDownload_RecommendModel::SetData(const Json::Value& recommendList) {
    // Anything but an array counts as empty. With three elements, items 0 to 2 are filled and
    // items 3 and 4 get a null value.
    const int count = recommendList.isArray() ? qMin(int(recommendList.size()), kItemCount) : 0;
    for (int i = 0; i < kItemCount; ++i) {
        m_items.at(i)->hide();
        // An item without a model also drops the picture it still fetched for the previous one.
        m_items.at(i)->SetData(i < count ? recommendList[Json::ArrayIndex(i)] : Json::Value());
    }
}
