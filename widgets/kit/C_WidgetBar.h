#pragma once

#include <QString>
#include <QWidget>

class QGridLayout;

// A bar drawn from pictureFolder + "left.png", a stretching "midd.png" and "right.png" (the folder ends
// in "/").
class C_WidgetBar : public QWidget {
    Q_OBJECT
public:
    C_WidgetBar(const QString& pictureFolder, int width, int height, QWidget* parent = nullptr);

private:
    void InitThisUI();

    QWidget* m_owner = nullptr;
    QString m_pictureFolder;
    int m_width = 0;
    int m_height = 0;
    QGridLayout* m_grid = nullptr;
    QWidget* m_left = nullptr;
    QWidget* m_middle = nullptr;
    QWidget* m_right = nullptr;
};
