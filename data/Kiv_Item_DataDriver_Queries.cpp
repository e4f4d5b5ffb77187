// The query texts of the model-list requests. Fields appear in the service's order and only when given;
// every text value is percent-encoded, numbers are written in decimal.
#include "Kiv_Item_DataDriver.h"
#include "ModelQueryArgs.h"

#include <QStringList>

namespace {

class QueryParts {
public:
    void Number(const char* key, int value) {
        m_parts << QLatin1String(key) + QLatin1Char('=') + QString::number(value);
    }
    void Text(const char* key, const QString& value) {
        m_parts << QLatin1String(key) + QLatin1Char('=') + DataDriver::PercentEncode(value);
    }
    QString Joined() const { return m_parts.join(QLatin1Char('&')); }

private:
    QStringList m_parts;
};

// "12:34;56:78" -> "34;78": the value id of every "attribute:value" pair; a piece without ":" adds
// nothing, empty pieces are kept as pieces.
QString ValueIds(const QString& attributes) {
    QStringList values;
    const QStringList pairs = attributes.split(QLatin1Char(';'));
    for (const QString& pair : pairs) {
        const QStringList parts = pair.split(QLatin1Char(':'));
        if (parts.size() >= 2)
            values << parts.at(1);
    }
    return values.join(QLatin1Char(';'));
}

// The fields both model-page queries share, in their order. The attribute text is written whenever the
// record has one, in the form the service takes; the page field's name differs between the services.
QueryParts ModelParts(const ModelQueryArgs& a, const QString& attributes, const char* pageKey) {
    QueryParts q;
    if (!a.GetKeyword().isEmpty())
        q.Text("name", a.GetKeyword());
    if (a.GetUserId() > 0)
        q.Number("userId", a.GetUserId());
    if (a.GetCategoryId() > 0)
        q.Number("categoryId", a.GetCategoryId());
    if (a.GetCategoryType() > 0)
        q.Number("categorytype", a.GetCategoryType());
    if (!a.GetAttributes().isEmpty())
        q.Text("attributes", attributes);
    if (!a.GetSortKey().isEmpty())
        q.Text("sortKey", a.GetSortKey());
    if (a.GetIsFree() >= 0)
        q.Number("isFree", a.GetIsFree());
    if (a.GetCloudType() >= 0)
        q.Number("cloudType", a.GetCloudType());
    if (a.GetType() > 0)
        q.Number("type", a.GetType());
    if (a.GetPageSize() > 0)
        q.Number("pageSize", a.GetPageSize());
    if (a.GetPage() > 0)
        q.Number(pageKey, a.GetPage());
    return q;
}

} // namespace

QString Kiv_Item_DataDriver::BuildApiQuery(const ModelQueryArgs& a) {
    return ModelParts(a, a.GetAttributes(), "currentPage").Joined();
}

QString Kiv_Item_DataDriver::BuildDesignQuery(const ModelQueryArgs& a) {
    QueryParts q = ModelParts(a, ValueIds(a.GetAttributes()), "page");
    if (a.GetMyAll() > 0)
        q.Number("myAll", a.GetMyAll());
    return q.Joined();
}

QString Kiv_Item_DataDriver::BuildInnerSearchQuery(const ModelQueryArgs& a) {
    QueryParts q;
    if (!a.GetKeyword().isEmpty())
        q.Text("keywords", a.GetKeyword());
    if (a.GetCategoryId() > 0)
        q.Number("ctg", a.GetCategoryId());
    if (a.GetIsFree() >= 0)
        q.Number("isFree", a.GetIsFree());
    if (a.GetPageSize() > 0)
        q.Number("page_num", a.GetPageSize());
    if (a.GetPage() > 0)
        q.Number("page", a.GetPage());
    return q.Joined();
}
