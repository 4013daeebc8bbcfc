// Optimisation-based studies. They need a numerical library that the main
// program does not carry: each entry point says so and returns 0, changing
// nothing in the network.

#include "Net.h"

#include "ConsoleOutput.h"

#include <iostream>

// DC optimal power flow with flexible generation; returns the cost 0.
double Net::DCOPFFlexG()
{
    ConsoleOut("IMSL library is needed for DCOPFFlexG()\n", std::cout);
    return 0.0;
}

// DC optimal power flow with flexible demand; returns 0.
double Net::DCOPFFlexD()
{
    ConsoleOut("IMSL library is needed for DCOPFFlexD()\n", std::cout);
    return 0.0;
}

// DC optimal power flow with flexible generation and demand; returns 0.
double Net::DCOPFFlexGD()
{
    ConsoleOut("IMSL library is needed for DCOPFFlexGD()\n", std::cout);
    return 0.0;
}

// Economic dispatch; returns 0.
double Net::ED()
{
    ConsoleOut("IMSL is needed for ED()\n", std::cout);
    return 0.0;
}
