#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

// The middle area of an edition's window (page 3): the title strip over the content pages, and the hosts of
// the album and tag forms. Both editions implement it, so the page manager drives either through it.
class IF_MainMiddle : public QWidget {
    Q_OBJECT
public:
    // The parent, when given, is the container whose layout places the area: an area built inside it is
    // styled once, not again for each level it is moved into.
    explicit IF_MainMiddle(QWidget* parent = nullptr) : QWidget(parent) {}

    // Builds the area and all its pages.
    virtual void InitThisUI() = 0;
    // Shows the title in the title strip.
    virtual void SetPageTitle(QString title) = 0;
    // The window rectangle changed.
    virtual void PlaceRightEdge(const QRect& windowRect) = 0;

public slots:
    virtual void Slot_LoadDetailImage(QString pictureUrl, QString name) = 0;
    // Opens the album create (2) or gather (1) form.
    virtual void Slot_ShowCollectionsPopForm(int type) = 0;
    // Opens the tag forms on that sub page.
    virtual void Slot_ShowTagsForm(int page) = 0;

protected:
    // Opens the page of an album or tag form host; a stand-in made in a host's stead ignores it.
    static void ShowFormHostPage(QWidget* host, int page);
    // Opens the tag forms host on the page, made over this area on first use.
    void ShowTagsFormsPage(QWidget*& tagsForms, int page);
};
