/*
 * Maps the generator interface onto the record's fields. Bus, identifier, voltage setpoint and
 * status go straight to I, ID, VS and STAT. Outputs and limits convert between per unit on the
 * caller's base and the record's stored values: reads divide by base and writes multiply by it.
 * Output reads give zero when STAT is 0, while limit reads ignore status. Every setter returns
 * true.
 */
#include "PTIGenerator.h"

#include <ostream>

#include <RecordWriteBack.h>

PTIGenerator::PTIGenerator()
{
    // Overrides the identifier after the field record's own default construction has run.
    ID() = "'1 '";
}

bool PTIGenerator::SetBus(int bus)
{
    I() = bus;
    return true;
}

bool PTIGenerator::SetID(const std::string& id)
{
    ID() = id;
    return true;
}

bool PTIGenerator::SetVoltageSetpoint(double voltage)
{
    VS() = voltage;
    return true;
}

std::complex<double> PTIGenerator::GetOutput(double base) const
{
    // Out of service gives (0, 0) whatever PG and QG hold. In service, PG 50 and QG 10 on base 100
    // give (0.5, 0.1).
    if (STAT() == 0)
        return {};
    return {PG() / base, QG() / base};
}

// PG and QG keep their values where pq is what they give (RecordWriteBack.h).
bool PTIGenerator::SetOutput(std::complex<double> pq, double base)
{
    // With base 100, SetOutput({0.2, -0.1}) ends with PG 20 and QG -10.
    PG() = PowerWrittenBack(PG(), pq.real(), base);
    QG() = PowerWrittenBack(QG(), pq.imag(), base);
    return true;
}

std::complex<double> PTIGenerator::GetMinOutput(double base) const
{
    // Limits are converted even when STAT is 0, unlike GetOutput.
    return {PB() / base, QB() / base};
}

bool PTIGenerator::SetMinOutput(std::complex<double> pq, double base)
{
    PB() = pq.real() * base;
    QB() = pq.imag() * base;
    return true;
}

std::complex<double> PTIGenerator::GetMaxOutput(double base) const
{
    return {PT() / base, QT() / base};
}

bool PTIGenerator::SetMaxOutput(std::complex<double> pq, double base)
{
    PT() = pq.real() * base;
    QT() = pq.imag() * base;
    return true;
}

bool PTIGenerator::SetStatus(int status)
{
    STAT() = status;
    return true;
}

bool PTIGenerator::operator==(const PTIGenerator& o) const
{
    // Only record fields are compared, so BusIndex and Cost play no part.
    return I() == o.I() && ID() == o.ID() && PG() == o.PG() && QG() == o.QG() && QT() == o.QT()
        && QB() == o.QB() && VS() == o.VS() && IREG() == o.IREG() && MBASE() == o.MBASE()
        && ZR() == o.ZR() && ZX() == o.ZX() && RT() == o.RT() && XT() == o.XT()
        && GTAP() == o.GTAP() && STAT() == o.STAT() && RMPCT() == o.RMPCT() && PT() == o.PT()
        && PB() == o.PB();
}

std::ostream& operator<<(std::ostream& os, const PTIGenerator& gen)
{
    // The cast picks the field record's stream operator, so the output is exactly the raw record
    // line.
    return os << static_cast<const PTIGeneratorFields&>(gen);
}
