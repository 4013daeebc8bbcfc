#ifndef OHMIX_THREE_BUS_DRAWING_H
#define OHMIX_THREE_BUS_DRAWING_H

#include "CapacitorItem.h"
#include "CostCurve.h"
#include "GeneratorItem.h"
#include "LoadItem.h"
#include "PolylineTestSupport.h"

// Add Generator, Add Load or Add Capacitor, then a click on the bus at p.
template <typename Kind>
inline Kind* AddTo(const EditorFixture& editor, const char* action, const QPoint& p)
{
    editor.trigger(action);
    editor.click(p);
    return qgraphicsitem_cast<Kind*>(editor.view()->selection);
}

inline void SetLine(PTIBranch& branch, double r, double x, double b)
{
    branch.R() = r;
    branch.X() = x;
    branch.B() = b;
}

// Three buses drawn with the mouse: swing bus 1 with a generator, load bus 2
// with a load and a capacitor, generator bus 3; lines 1-2 and 1-3 and a
// transformer 2-3. Bars: 100..148 at y 50, 300..348 at y 250, 500..548 at
// y 50. The records are set after drawing, which left the editor's network
// to be built by the first study.
struct ThreeBuses : EditorFixture {
    BusItem* swing = addBus(QPoint(124, 50));
    BusItem* loadBus = addBus(QPoint(324, 250));
    BusItem* pvBus = addBus(QPoint(524, 50));
    GeneratorItem* slack = AddTo<GeneratorItem>(*this, "addGeneratorAction", QPoint(110, 50));
    GeneratorItem* pv = AddTo<GeneratorItem>(*this, "addGeneratorAction", QPoint(510, 50));
    LoadItem* load = AddTo<LoadItem>(*this, "addLoadAction", QPoint(310, 250));
    CapacitorItem* capacitor = AddTo<CapacitorItem>(*this, "addCapacitorAction", QPoint(340, 250));
    BranchItem* line12 = DrawBranch(*this, QPoint(140, 50), QPoint(320, 250));
    BranchItem* line13 = DrawBranch(*this, QPoint(144, 50), QPoint(504, 50));
    TransformerItem* transformer = DrawTransformer(*this, QPoint(344, 250), QPoint(540, 50));

    ThreeBuses()
    {
        swing->bus.IDE() = 3;
        swing->bus.VM() = 1.04;
        pvBus->bus.IDE() = 2;
        pvBus->bus.VM() = 1.01;
        loadBus->bus.IDE() = 1;
        loadBus->bus.PL() = load->load.PL() = 90.0;
        loadBus->bus.QL() = load->load.QL() = 30.0;
        slack->generator.VS() = 1.04;
        pv->generator.PG() = 40.0;
        pv->generator.VS() = 1.01;
        capacitor->shunt.MODSW() = 0;
        capacitor->shunt.BINIT() = 15.0;
        SetLine(line12->branch, 0.02, 0.06, 0.03);
        SetLine(line13->branch, 0.01, 0.05, 0.02);
        SetLine(transformer->record.BranchPart(), 0.0, 0.08, 0.0);
        transformer->record.BranchPart().RATIO() = 0.98;
        slack->cost = CostCurve({5.0, 20.0, 0.01}, 0.0, 200.0);
        pv->cost = CostCurve({2.0, 25.0}, 10.0, 80.0);
        load->cost = CostCurve({0.0, 40.0, -0.05}, 0.0, 120.0);
    }
};

// The drawing's power flow worked out by hand (per unit, radians): the load
// bus at 1.007434 / -0.022667, the generator bus at 1.01 / 0.006701.
constexpr double HandLoadBusMagnitude = 1.007434;
constexpr double HandLoadBusAngle = -0.022667;
constexpr double HandPvBusAngle = 0.006701;

#endif
