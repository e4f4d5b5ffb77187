#pragma once

#include "Father_Table_Row.h"
#include "StringMap.h"

#include <QString>

class NewsPictureFetcher;
class QGridLayout;
class QLabel;
class WindowUserNewsBox_ViewTable;

// One unread news message of the user news box (100 high): its picture when it has one, title, time and
// summary. A click opens the message's link and reports the message id.
class WindowUserNewsBox_RowItem : public Father_Table_Row {
    Q_OBJECT
public:
    WindowUserNewsBox_RowItem(WindowUserNewsBox_ViewTable* table, NewsPictureFetcher* pictures);

    // The message's texts "title", "summary", "time", "url" and "pic" (each empty when missing).
    void SetNewsData(int id, const StringMap& message);
    int GetNewsId() const { return m_id; }

signals:
    void signal_this_clicked(int id);

public slots:
    void slot_this_clicked();

protected:
    void MouseInLook() override;
    void MouseOutLook() override;

private:
    void InitThisUI();
    // The texts across the whole row, with no room kept for a picture.
    void ShowWithoutPicture();

    NewsPictureFetcher* m_pictures = nullptr;
    int m_id = 0;
    QString m_title;
    QString m_summary;
    QString m_time;
    QString m_url;
    QString m_picture;

    QGridLayout* m_grid = nullptr;
    QGridLayout* m_textGrid = nullptr;
    QLabel* m_pictureView = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_timeLabel = nullptr;
    QLabel* m_summaryLabel = nullptr;
    QWidget* m_separator = nullptr;
};
