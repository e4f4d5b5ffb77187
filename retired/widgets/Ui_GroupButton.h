#pragma once

// Kept for compatibility: compiled into the client, created by nothing.

#include <QString>
#include <QWidget>

class MyButtonAlphaBack;
class QGridLayout;

// Two joined buttons, "软装" and "硬装", one of them selected; a click selects it and reports 1 or 2.
class Ui_GroupButton : public QWidget {
    Q_OBJECT

public:
    // The integer is not used.
    Ui_GroupButton(QWidget* parent, int unused);

    void SetTexts(QString first, QString second);
    // 1 gives the first button its selected look and the second its normal one; any other number the reverse.
    void Select(int n);
    int GetSelected() const { return selected; }

signals:
    void signal_btn_clicked(int n);

public slots:
    void slot_first_btn_clicked();
    void slot_second_btn_clicked();

private:
    void InitThisUI();

    QGridLayout* layout = nullptr;
    MyButtonAlphaBack* firstButton = nullptr;
    MyButtonAlphaBack* secondButton = nullptr;
    QWidget* parentWidget = nullptr;
    int selected = 1;
};
