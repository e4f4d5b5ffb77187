#pragma once

#include <QString>
#include <QWidget>

class Clickable_QLabel;
class My_button_Style_B;
class QGridLayout;
class QLabel;

// The icon, caption and number of a counter on the Interior tiles ("收藏", "模型", "下载"…). Its icon has two
// frames: 1 the highlighted one, 2 the normal one; a checked counter keeps frame 1 after the pointer left.
// A click on the icon or the caption is the counter's click.
class IntPageCollectionsIndex_NumberDisplay : public QWidget {
    Q_OBJECT
public:
    // styledByRows: the caption's and number's look comes from the row sheet of the list the counter sits in
    // (LabelRules), not from a sheet of each label's own, which every counter would parse and polish again.
    IntPageCollectionsIndex_NumberDisplay(QWidget* parent, const QString& iconPath, const QString& caption,
                                          bool styledByRows = false);

    // The look of the caption and number of counters inside `scope` (a type selector), for a row sheet.
    static QString LabelRules(const QString& scope);

    void SetCaption(const QString& caption);
    void SetNumber(int number);
    void SetNumberHidden(bool hidden);
    // Icon frame 1 when checked, else 2.
    void SetChecked(bool checked);
    bool IsChecked() const { return selected; }
    // Flips the checked state and moves the number one up (now checked) or down, never below 0.
    void Toggle();
    int GetNumber() const;
    int GetIconState() const;

signals:
    void signal_clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

    QGridLayout* grid = nullptr;
    My_button_Style_B* iconButton = nullptr;
    Clickable_QLabel* captionLabel = nullptr;
    QLabel* numberLabel = nullptr;
    bool selected = false;
    QWidget* parentWidget = nullptr;
};
