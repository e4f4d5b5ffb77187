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
    // A count below 0 is not known: before the first answer of a grid, or after one that failed. The line
    // then stops before "共有 " rather than claim 0.
    void SetCount(int count);
    void SetTexts(const QString& lead, const QString& tail);
    // The line as it reads: lead, number and tail as one text.
    QString GetText() const;

private:
    void ShowLead();

    QString lead;
    bool countKnown = false;
    QGridLayout* grid = nullptr;
    QLabel* leadLabel = nullptr;
    QLabel* numberLabel = nullptr;
    QLabel* tailLabel = nullptr;
};
