#pragma once

#include "KeywordRepeatGuard.h"

#include <QString>
#include <QWidget>

class My_button;
class MyQLineEdit_B;
class QGridLayout;

// The keyword box of the public album pages: an edit line and a search button. A search is accepted only
// when its simplified text differs from the last accepted one or that one is more than 5 seconds old, so a
// repeated Enter does not fetch the same list again. The clock is WidgetTime::Now, which tests set.
class TopPageIndexCollections_Searcher : public QWidget {
    Q_OBJECT
public:
    explicit TopPageIndexCollections_Searcher(QWidget* parent);

    // The last accepted text, not what the edit line shows now.
    QString GetSearchText() const { return repeatGuard.LastKeyword(); }
    // Empties the edit line; the last accepted text stays.
    void ClearSearchText();
    // Puts the text into the edit line without reporting an edit.
    void SetSearchText(const QString& text);
    // Only the edit line and the button; the caller then fixes the bar's size.
    void SetCompact();

signals:
    void signal_click_btn_ok();
    void signal_search_key_changed(QString text);
    void signal_result_btn_clicked(int id);

public slots:
    void Slot_click_btn_ok();

private:
    void InitThisUI();

    QGridLayout* layout = nullptr;
    QGridLayout* innerLayout = nullptr;
    My_button* searchButton = nullptr;
    MyQLineEdit_B* edit = nullptr;
    QWidget* parentWidget = nullptr;
    KeywordRepeatGuard repeatGuard{5};
};
