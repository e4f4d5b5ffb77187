/*
 * Builds one row of tag buttons from the album driver's hot tags and keeps the widget as wide as
 * the buttons that fit. LoadTags creates the buttons once, FitInto stores a width limit, and both
 * end in Fit, so they may be called in either order.
 */
#include "PageIndexCollectionsAlbum_SimpleTags.h"
#include "HotTagButtonLook.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "MyButtonAlphaBack.h"
#include "UiHelpers.h"

#include <QGridLayout>

namespace {
constexpr int kShownTags = 5;
constexpr int kGap = 3;
} // namespace

PageIndexCollectionsAlbum_SimpleTags::PageIndexCollectionsAlbum_SimpleTags(QWidget* parent)
    : QWidget(parent), parentWidget(parent) {
    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
}

void PageIndexCollectionsAlbum_SimpleTags::LoadTags() {
    if (loaded)
        return;
    loaded = true;
    QList<QPair<int, QString>> tags;
    Kiv_UserCollections_DataDriver::Instance()->GetHotTags(&tags);
    const int shown = qMin(kShownTags, static_cast<int>(tags.size()));
    for (int i = 0; i < shown; ++i) {
        auto* button = new MyButtonAlphaBack(this, 1, true);
        button->setObjectName(QStringLiteral("simpleTag_%1").arg(tags[i].first));
        ApplyHotTagButtonLook(button);
        button->SetClickId(tags[i].first);
        button->SetText(tags[i].second);
        // The width follows the text length: a tag of 4 characters gets 15 * 4 + 10 = 70 pixels.
        button->setFixedSize(15 * tags[i].second.size() + 10, 28);
        connect(button, &MyButtonAlphaBack::Iclicked, this,
                &PageIndexCollectionsAlbum_SimpleTags::signal_tag_item_clicked);
        // Buttons in the even columns, 3-pixel gaps between them.
        if (i > 0)
            layout->setColumnMinimumWidth(2 * i - 1, kGap);
        layout->addWidget(button, 0, 2 * i);
        buttons << button;
    }
    // Column 10 lies past the last possible button column, 8, and takes the spare width, so the
    // buttons stay packed to the left.
    layout->setColumnStretch(2 * kShownTags, 1);
    Fit();
}

void PageIndexCollectionsAlbum_SimpleTags::FitInto(int width) {
    maxWidth = width;
    Fit();
}

void PageIndexCollectionsAlbum_SimpleTags::Fit() {
    int used = 0;
    bool fits = true;
    for (int i = 0; i < buttons.size(); ++i) {
        // With a limit of 200 and buttons 70, 100 and 40 wide, the running width is 70, then 173,
        // then 216: the third is hidden and the strip becomes 173 wide.
        const int next = used + (i > 0 ? kGap : 0) + buttons[i]->width();
        fits = fits && next <= maxWidth;
        buttons[i]->setVisible(fits);
        if (fits)
            used = next;
    }
    // With no visible button the strip keeps a width of 1 pixel.
    setFixedSize(qMax(used, 1), height());
}
