#pragma once

#include <QLabel>

class My_button;
class QGridLayout;

// The chosen tag over an album grid: "caption name" in a thin frame with a delete button, hidden while no tag
// (or "全部") is chosen. The delete hides it and asks the bar to drop the tag.
class TagsFilterMenuTitle : public QLabel {
    Q_OBJECT
public:
    explicit TagsFilterMenuTitle(QWidget* parent);

    QString GetText() const;

signals:
    void signal_clear_choose();

public slots:
    void slot_del_button_clicked();
    void Slot_UpdateTitleValue(QString name, QString value);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QGridLayout* grid = nullptr;
    QLabel* textLabel = nullptr;
    My_button* deleteButton = nullptr;
    QLabel* frameLabel = nullptr;
    QWidget* parentWidget = nullptr;
};
