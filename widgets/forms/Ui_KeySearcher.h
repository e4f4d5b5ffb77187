#pragma once

#include "KeywordRepeatGuard.h"

#include <QString>
#include <QWidget>

class My_button;
class MyQLineEdit_B;
class QGridLayout;
class SearchResultList;

// The mini window's search box: a keyword edit with a search button. The button or Enter asks the owner to
// search (signal_click_btn_ok(); the owner reads the keyword from the edit), except that an unchanged
// keyword is not searched again within 5 seconds of the last search.
class Ui_KeySearcher : public QWidget {
    Q_OBJECT

public:
    explicit Ui_KeySearcher(QWidget* parent);

    void ClearKeyword();
    // Restarts the 5-second window for the last keyword.
    void ResetSearchTime();
    // The edit the owner reads the keyword from.
    MyQLineEdit_B* KeywordEdit() const { return keywordEdit; }

signals:
    void signal_click_btn_ok();
    void signal_search_key_changed(QString keyword);
    void signal_result_btn_clicked(int pageId);

public slots:
    void Slot_click_btn_ok();
    void slot_show_result_list(int modelCount, int textureCount);

private:
    QGridLayout* frameGrid = nullptr;
    QGridLayout* barGrid = nullptr;
    My_button* okButton = nullptr;
    MyQLineEdit_B* keywordEdit = nullptr;
    SearchResultList* resultList = nullptr;
    KeywordRepeatGuard repeatGuard{5};
};
