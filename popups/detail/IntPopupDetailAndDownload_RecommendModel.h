#pragma once

#include <QList>
#include <QWidget>

class IntPopupDetailAndDownload_RecommendModel_Item;
namespace Json {
class Value;
}

// "类似推荐": up to five similar models under the detail popup's pictures.
class IntPopupDetailAndDownload_RecommendModel : public QWidget {
    Q_OBJECT
public:
    explicit IntPopupDetailAndDownload_RecommendModel(QWidget* parent);

    // The record's "recommendList": its first five elements, each shown once its picture came.
    void SetData(const Json::Value& recommendList);
    const QList<IntPopupDetailAndDownload_RecommendModel_Item*>& Items() const { return m_items; }

private:
    void InitThisUI();

    QList<IntPopupDetailAndDownload_RecommendModel_Item*> m_items;
};
