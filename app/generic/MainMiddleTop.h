#pragma once

#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;

// The 30-pixel title strip over the content pages: it shows the current page's title, drags the frameless
// window and toggles its size on a double click.
class MainMiddleTop : public QWidget {
    Q_OBJECT
public:
    explicit MainMiddleTop(QWidget* parent);

    void SetTitleText(QString title);
    QString GetTitleText() const;

signals:
    void signal_main_middle_top_double_clicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QWidget* m_leftPiece = nullptr;
    QWidget* m_middlePiece = nullptr;
    QLabel* m_title = nullptr;
    QGridLayout* m_grid = nullptr;
    QGridLayout* m_middleGrid = nullptr;
};
