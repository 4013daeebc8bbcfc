#ifndef OHMIX_EDITOR_SOLVEDRECORDFIELDS_H
#define OHMIX_EDITOR_SOLVEDRECORDFIELDS_H

#include <complex>
#include <vector>

class PTIBus;
class PTIGenerator;

// What a Newton-Raphson solution of EditorNet writes into the drawing's
// records, saved so that a run which did not converge can put it back: every
// bus record's VM and VA with the bus's working state (the voltage the next
// solution starts from, the type and the generation sum that the console's
// studies of "enet" read), every generator record's PG and QG. The solution
// writes nothing else into them: bus types, loads and shunts stay as they
// are.
class SolvedRecordFields {
public:
    // The fields of the drawing's records as they stand.
    SolvedRecordFields();
    // Puts them back into the same records; the drawing must not have
    // gained or lost an item since.
    void restore() const;

private:
    struct BusFields {
        PTIBus* record;
        double magnitude, angle;               // VM pu, VA degrees
        double workingMagnitude, workingAngle; // pu, radians
        int workingType;
        std::complex<double> generation; // pu
    };
    struct GeneratorFields {
        PTIGenerator* record;
        double active, reactive; // PG MW, QG Mvar
    };
    std::vector<BusFields> buses;
    std::vector<GeneratorFields> generators;
};

#endif
