#pragma once

#include <QLabel>

class My_button;
class QGridLayout;

// The small boxed title of a chosen filter value: "name：value" in a thin frame with a delete button; the
// frame lightens under the pointer. The delete hides the title and asks its owner to drop the choice.
class IntUi_FilterMenuTitle : public QLabel {
    Q_OBJECT

public:
    explicit IntUi_FilterMenuTitle(QWidget* parent);

    QString GetText() const;

signals:
    void signal_clear_choose();

public slots:
    // Shows "name：value" at 12 px a character plus 39, any value (the empty one too), and the title itself.
    void Slot_UpdateTitleValue(QString title, QString value);
    void slot_del_button_clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void InitThisUI();

    QGridLayout* grid = nullptr;
    QLabel* textLabel = nullptr;
    My_button* deleteButton = nullptr;
    QLabel* frameLabel = nullptr;
    QWidget* parentWidget = nullptr;
};
