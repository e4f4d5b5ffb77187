#pragma once

#include <QString>
#include <QWidget>

class My_button;
class QGridLayout;
class QLabel;
class QMovie;

// A picture button (picturePath + ".png") that the owner can turn into its loading animation
// (picturePath + ".gif") while the work it started runs.
class Ui_ButtonLoadingNow : public QWidget {
    Q_OBJECT

public:
    Ui_ButtonLoadingNow(QString picturePath, QWidget* parent);

    void SetLoading(bool on);
    bool IsLoading() const { return loading; }

signals:
    void signal_btn_clicked();

public slots:
    void slot_btn_load_clicked();

private:
    QGridLayout* layout = nullptr;
    My_button* button = nullptr;
    QLabel* gifLabel = nullptr;
    QMovie* movie = nullptr;
    QString picturePath;
    bool loading = false;
};
