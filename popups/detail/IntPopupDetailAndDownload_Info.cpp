/*
 * Shows five captioned values of one model record in a two-column grid. The constructor creates
 * the value labels in caption order and keeps them in m_values; SetData then writes to them by
 * position, turning the price and the version list into text first. Clear puts the placeholder
 * back without touching the layout.
 */
#include "IntPopupDetailAndDownload_Info.h"
#include "DetailBlockStyle.h"
#include "ReplyText.h"
#include "UiHelpers.h"

#include <json/value.h>

#include <QGridLayout>
#include <QLabel>
#include <QStringList>

namespace {

// Entry i here, entry i of kValueNames and position i in SetData describe the same row, so a row
// is added, removed or moved in all three places together.
const char* const kCaptions[] = {"产品尺寸：", "资源大小：", "模型版本：", "模型价格：", "上传时间："};
const char* const kNoValue = "---";
const char* const kValueNames[] = {"measureValue", "sizeValue", "versionsValue", "priceValue", "dateValue"};

// Joins the names of the versions whose "isCheck" is a real boolean true; a number or a string
// there does not count. With A checked, B unchecked and C checked the result is "A,C". A record
// without a "versions" array gives an empty string.
QString CheckedVersions(const Json::Value& record) {
    QStringList names;
    if (!record.isObject() || !record.isMember("versions") || !record["versions"].isArray())
        return QString();
    for (const Json::Value& version : record["versions"])
        if (version.isObject() && version["isCheck"].isBool() && version["isCheck"].asBool())
            names << ReplyText::TextOf(version, "name");
    return names.join(QLatin1Char(','));
}

// A missing, non-numeric, zero or negative price reads as free. The 'g' format drops trailing
// zeros, so 12.50 becomes "12.5 积分".
QString PriceText(const Json::Value& record) {
    double price = 0;
    if (record.isObject() && record.isMember("price") && record["price"].isNumeric())
        price = record["price"].asDouble();
    if (price > 0)
        return QStringLiteral("%1 积分").arg(QString::number(price, 'g', 15));
    return QStringLiteral("免费");
}

} // namespace

IntPopupDetailAndDownload_Info::IntPopupDetailAndDownload_Info(QWidget* parent) : QWidget(parent) {
    InitThisUI();
}

void IntPopupDetailAndDownload_Info::InitThisUI() {
    setFixedSize(270, 152);
    auto* layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    QLabel* heading = DetailBlockStyle::Heading(QStringLiteral("模型规格："), this);
    heading->setObjectName(QStringLiteral("infoHeading"));
    layout->addWidget(heading, 0, 0, 1, 2);
    // Each pass takes a 16 pixel gap row and then a content row: the captions land in rows 2, 4,
    // 6, 8 and 10, and row ends at 11, which takes the spare height.
    int row = 1;
    for (int i = 0; i < int(std::size(kCaptions)); ++i) {
        layout->setRowMinimumHeight(row++, 16);
        QLabel* caption =
            DetailBlockStyle::Text(QString::fromUtf8(kCaptions[i]), DetailBlockStyle::DefaultColour(), this);
        QLabel* value = DetailBlockStyle::Text(QString::fromLatin1(kNoValue), DetailBlockStyle::DefaultColour(), this);
        value->setObjectName(QString::fromLatin1(kValueNames[i]));
        layout->addWidget(caption, row, 0);
        layout->addWidget(value, row, 1);
        m_values << value;
        ++row;
    }
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(row, 1);
}

void IntPopupDetailAndDownload_Info::SetData(const Json::Value& record) {
    m_values.at(0)->setText(ReplyText::TextOf(record, "measure"));
    m_values.at(1)->setText(ReplyText::TextOf(record, "skpSize"));
    m_values.at(2)->setText(CheckedVersions(record));
    m_values.at(3)->setText(PriceText(record));
    m_values.at(4)->setText(ReplyText::TextOf(record, "createdDate"));
}

void IntPopupDetailAndDownload_Info::Clear() {
    for (QLabel* value : std::as_const(m_values))
        value->setText(QString::fromLatin1(kNoValue));
}
