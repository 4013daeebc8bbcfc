#ifndef RAWCASE_RAWCASE_H
#define RAWCASE_RAWCASE_H

// The whole interface of the raw case library.
#include <rawcase/PTIAreaInterchange.h>
#include <rawcase/PTIBranch.h>
#include <rawcase/PTIBus.h>
#include <rawcase/PTIBusNames.h>
#include <rawcase/PTICaseBase.h>
#include <rawcase/PTIGenerator.h>
#include <rawcase/PTILoad.h>
#include <rawcase/PTIParse.h>
#include <rawcase/PTISwitchedShunt.h>
#include <rawcase/PTITransformerAdjustment.h>
#include <rawcase/PTITwoTerminalDC.h>

#endif
