#pragma once

#include <QList>
#include <QMutex>
#include <QWidget>

class QGridLayout;
class QLabel;

// The bottom bar's download indicator: how many model files are downloading, hidden while none is.
class MyLoadingShow : public QWidget {
    Q_OBJECT
public:
    explicit MyLoadingShow(QWidget* parent);

    QString GetText() const;

signals:
    void signal_button_clicked();

public slots:
    // A download of the key started (a key started twice counts twice).
    void slot_show_load(int key);
    // Every entry of the key ends.
    void slot_done_load(int key);

private:
    QGridLayout* m_grid = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_text = nullptr;
    QWidget* m_parent = nullptr;
    QList<int> m_keys;
    QMutex m_keysMutex;
};
