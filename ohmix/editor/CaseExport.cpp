// The drawing written as a raw case with its supply and demand files.

#include "PowerMain.h"

#include <algorithm>
#include <ostream>

#include "AttachedItemHooks.h"
#include "BranchItem.h"
#include "BusItem.h"
#include "CapacitorItem.h"
#include "EditorGlobals.h"
#include "GeneratorItem.h"
#include "ItemRegistries.h"
#include "LoadItem.h"
#include "TransformerItem.h"

// Writes up to three title lines, then bus, generator, branch and transformer adjustment data,
// each section closed by a "0 /" line. Each transformer appears twice: its branch part goes with
// the branch data, and its full record goes with the adjustment data.
void PowerMain::writeRawCase(std::ostream& out)
{
    // For example, five comment lines give three title lines, and none give no titles.
    const std::size_t titles = std::min<std::size_t>(EditorNet.Com.size(), 3);
    for (std::size_t line = 0; line < titles; ++line)
        out << EditorNet.Com[line] << '\n';
    for (const BusItem* bus : BusItems)
        out << bus->bus << '\n';
    out << "0 / END OF BUS DATA, BEGIN GENERATOR DATA\n";
    for (const GeneratorItem* gen : GeneratorItems)
        out << gen->generator << '\n';
    out << "0 / END OF GENERATOR DATA, BEGIN BRANCH DATA\n";
    for (const BranchItem* branch : BranchItems)
        out << branch->branch << '\n';
    // Transformer branch parts come after all plain branches, in transformer registry order.
    for (const TransformerItem* transformer : TransformerItems)
        out << transformer->record.BranchPart() << '\n';
    out << "0 / END OF BRANCH DATA, BEGIN TRANSFORMER ADJUSTMENT DATA\n";
    for (const TransformerItem* transformer : TransformerItems)
        out << transformer->record << '\n';
    // Area and two-terminal DC sections are written empty.
    out << "0 / END OF TRANSFORMER ADJUSTMENT DATA, BEGIN AREA DATA\n"
        << "0 / END OF AREA DATA, BEGIN TWO-TERMINAL DC DATA\n"
        << "0 / END OF TWO-TERMINAL DC DATA, BEGIN SWITCHED SHUNT DATA\n";
    for (const CapacitorItem* capacitor : CapacitorItems)
        out << capacitor->shunt << '\n';
    out << "0 / END OF SWITCHED SHUNT DATA\n";
}

void PowerMain::writeDemandFile(std::ostream& out)
{
    // Each load writes its own demand line, in LoadItems order.
    for (const LoadItem* load : LoadItems)
        load->writeDemandLine(out);
}

void PowerMain::writeSupplyFile(std::ostream& out)
{
    // Each generator writes its own supply line, in GeneratorItems order.
    for (const GeneratorItem* gen : GeneratorItems)
        gen->writeSupplyLine(out);
}
