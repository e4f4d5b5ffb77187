#pragma once

#include <QMap>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QWidget>

class MyUiMyTagsList_Row;
class QGridLayout;
class QScrollArea;
class QVBoxLayout;

// The tags the signed-in user has given to albums, one row per tag, in the mini window's album menu. A click
// selects the row and reports its index and tag id.
//
// The tags are asked of the service once per sign-in, on the service-call pool, and shown when they come and
// from the album driver's cache afterwards; a reload after signing out, or as another user, empties the list
// and asks again, so one user's tags never show for the next.
//
// Rows not made yet are made a slice per turn of the event loop (ListTableBase's slice budget), out of sight,
// and the list shows its tags at once when the last one is made: an account's two dozen tags came with the
// first click on its albums, and made in one go they held the GUI thread 30-70 ms beside busy cores, on top
// of the page that click shows.
class MyUiMyTagsList : public QWidget {
    Q_OBJECT
public:
    explicit MyUiMyTagsList(QWidget* parent);

    // The shell reaches these by name.
    // Rebuilds the rows from what the driver holds, and again once the tags asked for come; height 24 a
    // row, at most 385.
    Q_INVOKABLE void ReloadTags();
    Q_INVOKABLE void ClearSelection();
    // Whether the tags of the current sign-in have been asked for.
    Q_INVOKABLE bool IsLoaded() const;
    // True while rows of the tags to show are still being made (the list still shows what it showed).
    bool IsBuildingRows() const { return m_building; }
    void SetScrollStyle(int style);

signals:
    void signal_btn_Iclicked(int index, int tagId);

public slots:
    void slot_this_clicked(int index, int tagId);

private:
    void Select(int index);
    // The rows of the tags the driver holds, when the service answered this sign-in's request: the rows still
    // to make are made first (MakeRows), and the list changes when they are all there (ShowMadeRows).
    void ShowTags();
    // Makes the rows still missing for m_tags, a slice's worth, and the next slice at a later turn; shows the
    // tags once none is missing.
    void MakeRows();
    void ScheduleMakeRows(int delayMs);
    void ShowMadeRows();

    QGridLayout* layout = nullptr;
    QVBoxLayout* rowsLayout = nullptr;
    QWidget* line = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollContent = nullptr;
    QMutex rowsMutex;
    QMap<int, MyUiMyTagsList_Row*> rows;
    bool loaded = false;
    // The account's session the tags were asked for in (AccountSession serial; 0 for none) and whether the
    // service answered.
    quint64 loadedFor = 0;
    bool loadSucceeded = false;
    // The tags to show while their rows are made; m_building until they are shown.
    QList<QPair<int, QString>> m_tags;
    bool m_building = false;
    bool m_turnScheduled = false;
};
