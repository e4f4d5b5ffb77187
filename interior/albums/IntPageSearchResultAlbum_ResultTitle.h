#pragma once

#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;

// The breadcrumb over an Interior album grid ("我的模型 > 我的收藏集 > " and the like), in one grey label.
class IntPageSearchResultAlbum_ResultTitle : public QWidget {
    Q_OBJECT
public:
    explicit IntPageSearchResultAlbum_ResultTitle(QWidget* parent);

    void SetTitle(const QString& text);
    QString GetTitle() const;

private:
    QGridLayout* grid = nullptr;
    QLabel* titleLabel = nullptr;
};
