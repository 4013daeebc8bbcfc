/*
 * Maps the load interface onto the record's three components: constant power (PL, QL), constant
 * current (IP, IQ) and constant admittance (YP, YQ). Each getter goes through InService, which
 * divides by base and gives zero when STATUS is 0. Each setter multiplies by base and always
 * returns true. GetTotal sums the three components in record units before the single conversion.
 */
#include "PTILoad.h"

bool PTILoad::SetBus(int bus)
{
    I() = bus;
    return true;
}

bool PTILoad::SetID(const std::string& id)
{
    ID() = id;
    return true;
}

std::complex<double> PTILoad::InService(double p, double q, double base) const
{
    // STATUS 0 marks the load out of service, so every getter reads (0, 0).
    if (STATUS() == 0)
        return {};
    return {p / base, q / base};
}

std::complex<double> PTILoad::GetConstantPower(double base) const
{
    return InService(PL(), QL(), base);
}

bool PTILoad::SetConstantPower(std::complex<double> pq, double base)
{
    PL() = pq.real() * base;
    QL() = pq.imag() * base;
    return true;
}

std::complex<double> PTILoad::GetConstantCurrent(double base) const
{
    return InService(IP(), IQ(), base);
}

bool PTILoad::SetConstantCurrent(std::complex<double> pq, double base)
{
    IP() = pq.real() * base;
    IQ() = pq.imag() * base;
    return true;
}

std::complex<double> PTILoad::GetConstantAdmittance(double base) const
{
    return InService(YP(), YQ(), base);
}

bool PTILoad::SetConstantAdmittance(std::complex<double> pq, double base)
{
    YP() = pq.real() * base;
    YQ() = pq.imag() * base;
    return true;
}

std::complex<double> PTILoad::GetTotal(double base) const
{
    // PL 10, QL 5, IP 2 and YQ 1 on base 10 give ((10+2+0)/10, (5+0+1)/10) = (1.2, 0.6).
    return InService(PL() + IP() + YP(), QL() + IQ() + YQ(), base);
}

bool PTILoad::SetStatus(int status)
{
    STATUS() = status;
    return true;
}

bool PTILoad::operator==(const PTILoad& o) const
{
    // BusIndex and the demand curve are not compared.
    return I() == o.I() && ID() == o.ID() && STATUS() == o.STATUS() && AREA() == o.AREA()
        && ZONE() == o.ZONE() && PL() == o.PL() && QL() == o.QL() && IP() == o.IP()
        && IQ() == o.IQ() && YP() == o.YP() && YQ() == o.YQ();
}
