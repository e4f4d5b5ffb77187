#pragma once

#include <QWidget>

class C_TextButton_A;
class Ui_KeySearcher;

// The small pop-up under the search box: how many models the search found, as an underlined link to the
// result page (page 312). The texture link (page 313) is built but never shown.
//
// The pop-up lies over the mini column's tab row. A press anywhere but on its link closes it and goes on
// to the widget beneath, so no click is lost to it; following the link closes it too.
class SearchResultList : public QWidget {
    Q_OBJECT

public:
    explicit SearchResultList(Ui_KeySearcher* searcher);

    void SetCounts(int modelCount, int textureCount);

signals:
    void signal_click_btn_search_result(int pageId);

public slots:
    void Slot_click_btn_model_result();
    void Slot_click_btn_texture_result();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    C_TextButton_A* modelLink = nullptr;
    C_TextButton_A* textureLink = nullptr;
    Ui_KeySearcher* searcher = nullptr;
};
