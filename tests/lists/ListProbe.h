#pragma once

#include <algorithm>

#include "AccountSession.h"
#include "FatherTableFastReload.h"
#include "Father_Table.h"
#include "Father_Table_Flow.h"
#include "Father_Table_Flow_FastReload.h"
#include "Father_Table_Flow_FastReload_Row.h"
#include "Father_Table_Flow_Row.h"
#include "Father_Table_Row.h"
#include "FlowLayout.h"

#include <QCoreApplication>
#include <QLayout>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QScrollArea>
#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <functional>
#include <type_traits>

// What a probe table did, kept outside the table so that a test can read it after the table is gone.
struct ListProbe {
    bool holdAtGate = false; // LoadData waits for `gate` before it finishes
    QSemaphore started;      // released when LoadData begins
    QSemaphore gate;         // released by the test
    std::atomic<int> loadsEnded{0};
    std::atomic<bool> loadOnGuiThread{false};
    std::atomic<quint64> sessionPastGate{0}; // the session LoadData works in once past the gate
    int rebuilds = 0;
    bool rebuildOffGuiThread = false;
    std::function<void()> duringRebuild; // runs inside RebuildRows before the rows are cleared
};

// A row of fixed size that shows its selection to the test.
template <class RowBase> class ProbeRow : public RowBase {
public:
    template <class Table> explicit ProbeRow(Table* table) : RowBase(table) { this->setFixedSize(100, 40); }
    ProbeRow(Father_Table* table, bool link) : RowBase(table, link) { this->setFixedSize(100, 40); }
    bool IsSelected() const { return this->selected; }
    // A box layout asks each item this once per pass over its items: the passes this row was part of.
    bool hasHeightForWidth() const override {
        ++layoutPasses;
        return RowBase::hasHeightForWidth();
    }
    mutable int layoutPasses = 0;
};

// A list base made concrete: LoadData appends its argument to the table's own records, RebuildRows makes
// one row per record.
template <class TableBase, class RowBase> class ProbeTable : public TableBase {
public:
    template <class... Args>
    ProbeTable(ListProbe* probe, Args... args) : TableBase(args...), m_probe(probe) {}

    QList<ProbeRow<RowBase>*> ShownRows() {
        QList<ProbeRow<RowBase>*> out;
        for (QWidget* w : this->rows)
            out.append(static_cast<ProbeRow<RowBase>*>(w));
        return out;
    }
    void ClearNow() { this->ClearRows(); }
    bool FillerPlaced() const { return this->rowsLayout->indexOf(this->fillerWidget) >= 0; }
    QLayout* RowsLayout() const { return this->rowsLayout; }

protected:
    void LoadData(int arg) override {
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            m_probe->loadOnGuiThread = true;
        m_probe->started.release();
        if (m_probe->holdAtGate)
            m_probe->gate.acquire();
        m_probe->sessionPastGate = AccountSession::OfThisWork().serial;
        {
            QMutexLocker lock(&m_recordsMutex);
            m_records.append(arg);
        }
        ++m_probe->loadsEnded;
        if constexpr (std::is_base_of_v<FatherTableFastReload, TableBase> ||
                      std::is_base_of_v<Father_Table_Flow_FastReload, TableBase>)
            this->EmitReload();
        else
            this->dirty = true;
    }

    void RebuildRows() override {
        ++m_probe->rebuilds;
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            m_probe->rebuildOffGuiThread = true;
        if (m_probe->duringRebuild)
            m_probe->duringRebuild();
        this->ClearRows();
        QList<int> records;
        {
            QMutexLocker lock(&m_recordsMutex);
            records = m_records;
        }
        for (int i = 0; i < records.size(); ++i) {
            ProbeRow<RowBase>* row = makeRow();
            this->rowsLayout->addWidget(row);
            QMutexLocker lock(&this->rowsMutex);
            this->rows.push_back(row);
        }
        this->rowsLayout->addWidget(this->fillerWidget);
    }

private:
    ProbeRow<RowBase>* makeRow() {
        if constexpr (std::is_same_v<RowBase, Father_Table_Row>)
            return new ProbeRow<RowBase>(this, true);
        else
            return new ProbeRow<RowBase>(this);
    }

    ListProbe* m_probe;
    QMutex m_recordsMutex;
    QList<int> m_records;
};

using VerticalTimerTable = ProbeTable<Father_Table, Father_Table_Row>;
using VerticalFastTable = ProbeTable<FatherTableFastReload, Father_Table_Row>;
using FlowTimerTable = ProbeTable<Father_Table_Flow, Father_Table_Flow_Row>;
using FlowFastTable = ProbeTable<Father_Table_Flow_FastReload, Father_Table_Flow_FastReload_Row>;

// A row that knows whether it was filled and counts the times it was painted before that, and the most rows
// alive at once.
class SlicedRow : public Father_Table_Flow_FastReload_Row {
public:
    explicit SlicedRow(Father_Table_Flow_FastReload* table) : Father_Table_Flow_FastReload_Row(table) {
        setFixedSize(60, 30);
        mostAlive = std::max(mostAlive, ++alive);
    }
    ~SlicedRow() override { --alive; }
    void Fill(int key) { m_key = key; }
    int Key() const { return m_key; }
    static inline int paintedUnfilled = 0;
    static inline int alive = 0;
    static inline int mostAlive = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        if (m_key < 0)
            ++paintedUnfilled;
    }

private:
    int m_key = -1;
};

// A flow list that builds its rows in slices: a load of page p makes `count` rows with the keys
// p * 1000 + i.
class SlicedTable : public Father_Table_Flow_FastReload {
public:
    SlicedTable(QWidget* parent, int count) : Father_Table_Flow_FastReload(parent, 2), m_count(count) {}

    QList<SlicedRow*> ShownRows() {
        QList<SlicedRow*> out;
        for (QWidget* w : rows)
            out.append(static_cast<SlicedRow*>(w));
        return out;
    }
    QLayout* RowsLayout() const { return rowsLayout; }
    bool FillerPlaced() const { return rowsLayout->indexOf(fillerWidget) >= 0; }

protected:
    void LoadData(int page) override {
        QList<int> keys;
        for (int i = 0; i < m_count; ++i)
            keys.append(page * 1000 + i);
        {
            QMutexLocker lock(&m_keysMutex);
            m_keys = keys;
        }
        EmitReload();
    }

    void RebuildRows() override {
        ClearRows();
        QList<int> keys;
        {
            QMutexLocker lock(&m_keysMutex);
            keys = m_keys;
        }
        BuildRowsInSlices(
            int(keys.size()),
            [this, keys](int i) {
                auto* row = new SlicedRow(this);
                row->Fill(keys.at(i));
                rowsLayout->addWidget(row);
                QMutexLocker lock(&rowsMutex);
                rows.push_back(row);
            },
            [this] { rowsLayout->addWidget(fillerWidget); });
    }

private:
    int m_count;
    QMutex m_keysMutex;
    QList<int> m_keys;
};

// A vertical list whose rebuild makes `count` probe rows in slices.
class SlicedColumn : public Father_Table {
public:
    SlicedColumn(QWidget* parent, int count) : Father_Table(parent, 2, false), m_count(count) {}

    QList<ProbeRow<Father_Table_Row>*> ShownRows() {
        QList<ProbeRow<Father_Table_Row>*> out;
        for (QWidget* w : rows)
            out.append(static_cast<ProbeRow<Father_Table_Row>*>(w));
        return out;
    }
    void RebuildNow() { RunRebuild(); }

protected:
    void LoadData(int) override {}
    void RebuildRows() override {
        ClearRows();
        BuildRowsInSlices(m_count, [this](int) {
            auto* row = new ProbeRow<Father_Table_Row>(this, true);
            rowsLayout->addWidget(row);
            QMutexLocker lock(&rowsMutex);
            rows.push_back(row);
        });
    }

private:
    int m_count;
};

// A flow list that shows a page of `total` rows a batch of 20 at a time, as the model lists do: the first
// batch on a load, the next one each time it is asked (signal_collide_bottom), none past the page's end.
// Counts the asks.
class PagedFlowTable : public Father_Table_Flow_FastReload {
public:
    static constexpr int kBatch = 20;

    PagedFlowTable(QWidget* parent, int total) : Father_Table_Flow_FastReload(parent, 2), m_total(total) {
        connect(this, &ListFlowTableBase::signal_collide_bottom, this, [this] {
            ++asks;
            AddBatch();
        });
    }
    int asks = 0;
    QScrollArea* Area() const { return scrollArea; }
    void RebuildNow() { RebuildRows(); }

protected:
    void LoadData(int) override { EmitReload(); }
    void RebuildRows() override {
        ClearRows();
        AddBatch();
    }

private:
    void AddBatch() {
        rowsLayout->removeWidget(fillerWidget);
        for (int i = 0; i < kBatch && GetRowCount() < m_total; ++i) {
            auto* row = new ProbeRow<Father_Table_Flow_FastReload_Row>(this);
            rowsLayout->addWidget(row);
            QMutexLocker lock(&rowsMutex);
            rows.push_back(row);
        }
        rowsLayout->addWidget(fillerWidget);
    }

    int m_total;
};

// The four bases by name, as the data tables of the tests name them.
inline ListTableBase* MakeProbeTable(const QString& kind, ListProbe* probe, QWidget* parent, int style = 2) {
    if (kind == "vertical timer")
        return new VerticalTimerTable(probe, parent, style, true);
    if (kind == "vertical fast")
        return new VerticalFastTable(probe, parent, style);
    if (kind == "flow timer")
        return new FlowTimerTable(probe, parent, style);
    return new FlowFastTable(probe, parent, style);
}
