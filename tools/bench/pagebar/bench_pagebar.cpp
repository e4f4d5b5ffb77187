// The page-number bar of a paged list: how long making one takes until it has painted once, and how long a move
// to another page and a pointer passing over a number take, for the Interior and the Generic looks.
// Usage: bench_pagebar [rounds (40)]
#include "BenchSupport.h"
#include "IF_SelectPagesBar_Item.h"
#include "IntSelectPagesBar.h"
#include "SelectPagesBar.h"
#include "start/ClientLooks.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

IF_SelectPagesBar* MakeBar(bool interior, QWidget* parent) {
    if (interior)
        return new IntSelectPagesBar(300, 3, parent);
    return new SelectPagesBar(300, 3, parent);
}

double Ms(const QElapsedTimer& timer) {
    return timer.nsecsElapsed() / 1e6;
}

// From the constructor to the bar laid out and painted once inside a shown page, with a page count and a page
// as a list sets them on its first reply.
double BuildOnce(bool interior, QWidget* page) {
    QElapsedTimer timer;
    timer.start();
    IF_SelectPagesBar* bar = MakeBar(interior, page);
    page->layout()->addWidget(bar);
    bar->SetPageCount(20);
    bar->SetCurrentPage(1, false);
    bar->show();
    bar->grab();
    const double ms = Ms(timer);
    delete bar;
    return ms;
}

// A walk over the bar as a reader pages through: each move lays the bar out again and repaints it; the pointer
// enters and leaves a number cell on the way.
double RestyleWalk(bool interior, QWidget* page) {
    IF_SelectPagesBar* bar = MakeBar(interior, page);
    page->layout()->addWidget(bar);
    bar->SetPageCount(20);
    bar->show();
    bar->grab();
    const QList<IF_SelectPagesBar_Item*> cells =
        bar->findChildren<IF_SelectPagesBar_Item*>(QStringLiteral("pageCell"));
    QElapsedTimer timer;
    timer.start();
    for (int p : {2, 6, 7, 12, 17, 20, 1}) {
        bar->SetCurrentPage(p, false);
        for (IF_SelectPagesBar_Item* cell : {cells.value(1), cells.value(4)}) {
            QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
            QApplication::sendEvent(cell, &enter);
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(cell, &leave);
        }
        bar->grab();
    }
    const double ms = Ms(timer);
    delete bar;
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ApplyClientLooks(app);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;

    QWidget page;
    page.setObjectName(QStringLiteral("benchPage"));
    new QVBoxLayout(&page);
    page.resize(900, 60);
    page.show();

    std::vector<double> build[2];
    std::vector<double> restyle[2];
    // Every round counts, the first one too, with the caches (fonts, pictures) as cold as they are then.
    for (int i = 0; i < rounds; ++i) {
        for (int look = 0; look < 2; ++look) {
            build[look].push_back(BuildOnce(look == 1, &page));
            restyle[look].push_back(RestyleWalk(look == 1, &page));
        }
    }
    Bench::PrintFigures("Generic bar: made and painted once", build[0], "ms");
    Bench::PrintFigures("Interior bar: made and painted once", build[1], "ms");
    Bench::PrintFigures("Generic bar: 7 moves and 14 hovers", restyle[0], "ms");
    Bench::PrintFigures("Interior bar: 7 moves and 14 hovers", restyle[1], "ms");
    // Goals: a bar is a small part of a page made within a 50 ms turn.
    Bench::PrintResult("pagebar-interior-build", build[1], "ms", 5);
    Bench::PrintResult("pagebar-generic-build", build[0], "ms", 5);
    return 0;
}
