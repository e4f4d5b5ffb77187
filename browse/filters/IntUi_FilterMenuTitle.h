#pragma once

#include <QLabel>

class My_button;
class QGridLayout;

// The chip of a chosen filter value in the Interior bar's top band: "group：value" in a thin frame with a
// delete button. Stands in for the Interior edition's own chip until that edition's pages land; it keeps the
// chip's contract (text, width rule, delete signal).
class IntUi_FilterMenuTitle : public QLabel {
    Q_OBJECT

public:
    explicit IntUi_FilterMenuTitle(QWidget* parent);

    QString GetText() const;

signals:
    void signal_clear_choose();

public slots:
    // Shows "title：value", 12 px a character plus 39, and the chip itself.
    void Slot_UpdateTitleValue(QString title, QString value);
    void slot_del_button_clicked();

private:
    QGridLayout* grid = nullptr;
    QLabel* textLabel = nullptr;
    My_button* deleteButton = nullptr;
    QLabel* frameLabel = nullptr;
    QWidget* parentWidget = nullptr;
};
