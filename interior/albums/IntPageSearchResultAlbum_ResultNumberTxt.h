#pragma once

#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;

// The count over an Interior album grid: a grey lead, the number in a lighter grey and a grey tail
// ("共有 " 12 " 个收藏集").
class IntPageSearchResultAlbum_ResultNumberTxt : public QWidget {
    Q_OBJECT
public:
    explicit IntPageSearchResultAlbum_ResultNumberTxt(QWidget* parent);

    // An empty keyword: the lead "搜索结果 > 精选集 > 共有 "; else "“keyword”搜索结果 > 精选集 > 共有 ".
    void SetKeywordAndCount(const QString& keyword, int count);
    void SetCount(int count);
    void SetTexts(const QString& lead, const QString& tail);
    // Lead, number and tail as one text.
    QString GetText() const;

private:
    QGridLayout* grid = nullptr;
    QLabel* leadLabel = nullptr;
    QLabel* numberLabel = nullptr;
    QLabel* tailLabel = nullptr;
};
